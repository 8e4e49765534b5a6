// SPDX-License-Identifier: MIT
// The start of the program to its first painted main window, and its peak memory, beside
// the same for a bare Qt Widgets window (the floor). Each run starts a fresh process; the
// figures are the medians of interleaved runs. Run it inside a D-Bus session too
// (dbus-run-session -- pylko_startup_bench), as a desktop has one, and on a real X server
// (QT_QPA_PLATFORM=xcb), where the first paint follows the window's mapping.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct Figures {
    double medianMs = 0;
    double peakMiB = 0;
};
std::map<std::string, Figures> g_figures;

// Starts `path`, waits for its "painted" line and its end; returns the seconds to the line
// and the process's peak resident memory in KiB.
bool RunOnce(const char* path, double& seconds, long& peakKiB) {
    int out[2];
    if (pipe(out) != 0) {
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    char* argv[] = {const_cast<char*>(path), nullptr};
    pid_t pid = 0;
    const auto start = std::chrono::steady_clock::now();
    const int spawned = posix_spawn(&pid, path, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        return false;
    }
    char buffer[64];
    const ssize_t got = read(out[0], buffer, sizeof buffer);
    const auto painted = std::chrono::steady_clock::now();
    close(out[0]);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    seconds = std::chrono::duration<double>(painted - start).count();
    peakKiB = usage.ru_maxrss;
    return got > 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

double Median(std::vector<double> values) {
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    const std::size_t mid = values.size() / 2;
    return values.size() % 2 != 0 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

// The floor and the program, one after the other in every iteration, the one that goes first
// taking turns: a machine that slows down or speeds up during the run does so for both.
void BM_StartToFirstPaint(benchmark::State& state) {
    // PYLKO_FLOOR_PROBE and PYLKO_STARTUP_PROBE in the environment stand in for the probes
    // built beside the benchmark: another build's program against this build's floor.
    const auto probe = [](const char* variable, const char* built) {
        const char* given = std::getenv(variable);
        return given != nullptr && *given != '\0' ? given : built;
    };
    const char* const paths[] = {probe("PYLKO_FLOOR_PROBE", PYLKO_FLOOR_PROBE),
                                 probe("PYLKO_STARTUP_PROBE", PYLKO_STARTUP_PROBE)};
    std::vector<double> times[2];
    long peak[2] = {0, 0};
    int round = 0;
    for (auto _ : state) {
        double both = 0;
        for (int k = 0; k < 2; ++k) {
            const int which = (k + round) % 2;
            double seconds = 0;
            long kib = 0;
            if (!RunOnce(paths[which], seconds, kib)) {
                state.SkipWithError(which == 0 ? "the floor did not paint" : "pylko did not paint");
                return;
            }
            times[which].push_back(seconds);
            peak[which] = std::max(peak[which], kib);
            both += seconds;
        }
        state.SetIterationTime(both);
        ++round;
    }
    const double floor = Median(times[0]) * 1000;
    const double pylko = Median(times[1]) * 1000;
    state.counters["floor_ms"] = floor;
    state.counters["pylko_ms"] = pylko;
    state.counters["ratio"] = floor > 0 ? pylko / floor : 0;
    g_figures["floor"] = {floor, peak[0] / 1024.0};
    g_figures["pylko"] = {pylko, peak[1] / 1024.0};
}

// 41 pairs by default; --benchmark_min_time does not apply, iterations are fixed.
BENCHMARK(BM_StartToFirstPaint)->UseManualTime()->Iterations(41)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char* argv[]) {
    // The probes inherit the platform: offscreen unless another one is set.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (g_figures.count("floor") != 0 && g_figures.count("pylko") != 0) {
        const Figures& f = g_figures["floor"];
        const Figures& p = g_figures["pylko"];
        std::printf(
            "\nmedians of interleaved runs\nstart-up to first paint: pylko %.1f ms, floor %.1f ms, "
            "ratio %.2f\n",
            p.medianMs, f.medianMs, p.medianMs / f.medianMs);
        std::printf("peak memory: pylko %.1f MiB, floor %.1f MiB, ratio %.2f\n", p.peakMiB,
                    f.peakMiB, p.peakMiB / f.peakMiB);
    }
    return 0;
}

// The start of the program to its first painted main window, and its peak memory, beside
// the same for a bare Qt Widgets window (the floor). Each run starts a fresh process.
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

void BM_StartToFirstPaint(benchmark::State& state, const char* name, const char* path) {
    std::vector<double> times;
    long peak = 0;
    for (auto _ : state) {
        double seconds = 0;
        long kib = 0;
        if (!RunOnce(path, seconds, kib)) {
            state.SkipWithError("the probe did not paint");
            return;
        }
        state.SetIterationTime(seconds);
        times.push_back(seconds);
        peak = std::max(peak, kib);
    }
    std::sort(times.begin(), times.end());
    const double median = times.empty() ? 0 : times[times.size() / 2];
    state.counters["peak_MiB"] = peak / 1024.0;
    state.counters["median_ms"] = median * 1000;
    g_figures[name] = {median * 1000, peak / 1024.0};
}

BENCHMARK_CAPTURE(BM_StartToFirstPaint, floor, "floor", PYLKO_FLOOR_PROBE)
    ->UseManualTime()
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StartToFirstPaint, pylko, "pylko", PYLKO_STARTUP_PROBE)
    ->UseManualTime()
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);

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
        std::printf("\nstart-up to first paint: pylko %.1f ms, floor %.1f ms, ratio %.2f\n",
                    p.medianMs, f.medianMs, p.medianMs / f.medianMs);
        std::printf("peak memory: pylko %.1f MiB, floor %.1f MiB, ratio %.2f\n", p.peakMiB,
                    f.peakMiB, p.peakMiB / f.peakMiB);
    }
    return 0;
}

#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the libFuzzer targets with clang and runs each for a short, bounded time; then replays
# what the run found through a build that counts lines, and reports how much of src/results the
# inputs reached (lines and branches).
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${PYLKO_FUZZ_SECONDS:-20}
jobs=${PYLKO_JOBS:-$(nproc)}
CXX=clang++ cmake -S . -B build/fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPYLKO_FUZZ=ON \
    -DPYLKO_TESTS=OFF -DPYLKO_BENCH=OFF -DPYLKO_SANITIZE=ON >/dev/null
cmake --build build/fuzz --parallel "$jobs" --target fuzz_results

# The fuzzer adds what it finds to its working corpus; the seeds in the repository stay as they are.
work=build/fuzz/corpus
rm -rf "$work"
mkdir -p "$work"
cp fuzz/corpus/* "$work"/
echo "Fuzzing the results file for ${seconds}s"
build/fuzz/fuzz/fuzz_results "$work" -max_len=400 -max_total_time="$seconds" -print_final_stats=1 \
    -artifact_prefix=build/fuzz/ \
    2>build/fuzz/fuzz.log || { tail -50 build/fuzz/fuzz.log; exit 1; }
grep -E '^(stat::number_of_executed_units|Done)' build/fuzz/fuzz.log || tail -3 build/fuzz/fuzz.log
grep -oE 'exec/s: [0-9]+' build/fuzz/fuzz.log | tail -1

# Coverage: the same target without the sanitizers, counting, run once over the corpus.
CXX=clang++ cmake -S . -B build/fuzzcov -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPYLKO_FUZZ=ON \
    -DPYLKO_FUZZ_COVERAGE=ON -DPYLKO_TESTS=OFF -DPYLKO_BENCH=OFF -DPYLKO_SANITIZE=OFF >/dev/null
cmake --build build/fuzzcov --parallel "$jobs" --target fuzz_results >/dev/null
profiles=build/fuzzcov/profiles
rm -rf "$profiles"
mkdir -p "$profiles"
LLVM_PROFILE_FILE="$profiles/%p.profraw" build/fuzzcov/fuzz/fuzz_results -runs=0 "$work" \
    >/dev/null 2>&1
llvm-profdata merge -sparse "$profiles"/*.profraw -o "$profiles/all.profdata"
echo "Coverage of src/results by the corpus:"
llvm-cov report build/fuzzcov/fuzz/fuzz_results -instr-profile="$profiles/all.profdata" \
    src/results | awk 'BEGIN { printf "  %-22s %7s  %8s\n", "file", "lines", "branches" }
    /^TOTAL|\.cpp|\.h / {
        printf "  %-22s %7s  %8s\n", $1, $10, $13 }'

#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the libFuzzer targets with clang and runs each for a short, bounded time.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${PYLKO_FUZZ_SECONDS:-20}
CXX=clang++ cmake -S . -B build/fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPYLKO_FUZZ=ON \
    -DPYLKO_TESTS=OFF -DPYLKO_BENCH=OFF -DPYLKO_SANITIZE=ON >/dev/null
cmake --build build/fuzz --parallel "$(nproc)" --target fuzz_results

# The fuzzer adds what it finds to its working corpus; the seeds in the repository stay as they are.
work=build/fuzz/corpus
mkdir -p "$work"
cp fuzz/corpus/* "$work"/
echo "Fuzzing the results file for ${seconds}s"
build/fuzz/fuzz/fuzz_results "$work" -max_len=400 -max_total_time="$seconds" -print_final_stats=1 \
    -artifact_prefix=build/fuzz/ \
    2>build/fuzz/fuzz.log || { tail -50 build/fuzz/fuzz.log; exit 1; }
grep -E '^(stat::number_of_executed_units|Done)' build/fuzz/fuzz.log || tail -3 build/fuzz/fuzz.log

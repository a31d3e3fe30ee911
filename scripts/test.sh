#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
bash scripts/lint-tests.sh
cmake -S . -B build/tests -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTESSALY_SANITIZE=ON -DTESSALY_BENCH=ON
cmake --build build/tests
cd build/tests
ctest --output-on-failure --timeout 300 -j "$(nproc)"
# Every reader of outside input, fuzzed briefly so that a regression shows.
cd ../..
bash scripts/fuzz.sh 5

#!/usr/bin/env bash
# Simulates RUNS power cuts (default 1000) under the store's real saves, reorders and restores,
# and checks the files written outside the database. Every test run does a short round of 50.
# TESSALY_POWERLOSS_SEED picks another sequence of cuts.
set -euo pipefail
cd "$(dirname "$0")/.."
runs="${1:-1000}"
bash scripts/deps.sh
cmake -S . -B build/tests -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTESSALY_SANITIZE=ON -DTESSALY_BENCH=ON >/dev/null
cmake --build build/tests --target tessaly_powerloss_tests
QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0 TESSALY_POWERLOSS_CUTS="$runs" \
  build/tests/tests/tessaly_powerloss_tests

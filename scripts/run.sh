#!/usr/bin/env bash
# Builds Tessaly (release) and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DTESSALY_TESTS=OFF
cmake --build build/release --target tessaly
exec build/release/src/tessaly "$@"

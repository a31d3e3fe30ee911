#!/usr/bin/env bash
# Builds the libFuzzer targets (tests/fuzz) with clang in build/fuzz and runs each for SECONDS
# (default 60). Inputs that add coverage go to build/fuzz/corpus/<target>; the seeds in
# tests/fuzz/corpus/<target> are only read. A crash or broken invariant stops the script and
# leaves the input in build/fuzz/artifacts/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
bash scripts/deps.sh
CC=clang-14 CXX=clang++-14 cmake -S . -B build/fuzz -G Ninja -DTESSALY_FUZZ=ON >/dev/null
cmake --build build/fuzz
mkdir -p build/fuzz/artifacts build/fuzz/logs
for program in build/fuzz/tests/fuzz/fuzz_*; do
  [ -f "$program" ] && [ -x "$program" ] || continue
  name="${program##*/fuzz_}"
  mkdir -p "build/fuzz/corpus/$name"
  options=(-max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 -print_final_stats=1
           -artifact_prefix="build/fuzz/artifacts/$name-")
  [ -f "tests/fuzz/dict/$name.dict" ] && options+=(-dict="tests/fuzz/dict/$name.dict")
  log="build/fuzz/logs/$name.log"
  if ! ASAN_OPTIONS=detect_leaks=0 "$program" "${options[@]}" "build/fuzz/corpus/$name" \
      "tests/fuzz/corpus/$name" >"$log" 2>&1; then
    tail -n 60 "$log"
    echo "fuzz: $name failed; the input is in build/fuzz/artifacts/" >&2
    exit 1
  fi
  echo "fuzz: $name: $(grep -E '^#[0-9]+' "$log" | tail -n 1)"
done

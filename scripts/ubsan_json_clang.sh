#!/usr/bin/env bash
# Builds the JSON reader's tests with clang and its undefined-behaviour sanitizer, in a folder of
# their own (build-ubsan-json/, or QUELLIX_UBSAN_JSON_BUILD_DIR), and runs them. Any report
# stops the test that made it, so a clean run is a pass.
#   scripts/ubsan_json_clang.sh          # 2 build jobs; QUELLIX_JOBS=N for another number
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build="${QUELLIX_UBSAN_JSON_BUILD_DIR:-$here/build-ubsan-json}"
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/ccache}"
export CCACHE_BASEDIR="$here"
export CCACHE_NOHASHDIR=true
launcher=()
if command -v ccache >/dev/null; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
cmake -S "$here/scripts/ubsan_json_clang" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_CXX_COMPILER=clang++ -DQUELLIX_SOURCE_DIR="$here" "${launcher[@]}" >/dev/null
cmake --build "$build" --parallel "${QUELLIX_JOBS:-2}"
ctest --test-dir "$build" --output-on-failure --timeout 300

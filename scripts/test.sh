#!/usr/bin/env bash
# Builds everything (program, tests, benchmarks) with warnings as errors and the address and
# undefined-behaviour sanitizers, then runs every test.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/scripts/install-deps.sh"
build="${QUELLIX_TEST_BUILD_DIR:-$here/build-test}"
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DQUELLIX_WERROR=ON -DQUELLIX_SANITIZE=ON -DQUELLIX_BUILD_TESTS=ON -DQUELLIX_BUILD_BENCH=ON \
  -DQUELLIX_SHARED_LIBS=ON -DQUELLIX_DEBUG_INFO=line
cmake --build "$build" --parallel "$(nproc)"
cd "$build"
ctest --output-on-failure --parallel "$(nproc)" --timeout 300

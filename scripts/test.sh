#!/usr/bin/env bash
# Builds everything (program, tests, benchmarks) with warnings as errors and the address and
# undefined-behaviour sanitizers, then runs every test.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/scripts/install-deps.sh"
build="${QUELLIX_TEST_BUILD_DIR:-$here/build-test}"
# The compiler cache lives outside the build folder and the checkout and keys its entries on paths
# relative to the checkout, so a second run on this machine compiles only what changed, even after
# the build folder is removed. A clone in another folder reuses only the sources compiled without
# a precompiled header: a precompiled header holds its own folder's path, and so does the option
# that loads it. Precompiled headers are cached as well, with the sloppiness ccache asks for them.
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/ccache}"
export CCACHE_BASEDIR="$here"
export CCACHE_NOHASHDIR=true
export CCACHE_SLOPPINESS="pch_defines,time_macros,include_file_mtime,include_file_ctime"
export CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-8G}"
config=(-G Ninja -DCMAKE_BUILD_TYPE=Debug
  -DQUELLIX_WERROR=ON -DQUELLIX_SANITIZE=ON -DQUELLIX_BUILD_TESTS=ON -DQUELLIX_BUILD_BENCH=ON
  -DQUELLIX_SHARED_LIBS=ON -DQUELLIX_DEBUG_INFO=line)
# Configured again when the options or the installed packages changed; otherwise the build itself
# configures again when a CMake file changes. A configure at every run would make every target's
# moc step run again.
if [ ! -f "$build/build.ninja" ] || [ "$(cat "$build/test_config" 2>/dev/null)" != "${config[*]}" ] ||
  [ /var/lib/dpkg/status -nt "$build/test_config" ]; then
  cmake -S "$here" -B "$build" "${config[@]}"
  printf '%s\n' "${config[*]}" >"$build/test_config"
fi
cmake --build "$build" --parallel "$(nproc)"
"$here/scripts/ctest_on_cores.sh" "$build" "$(nproc)"

#!/usr/bin/env bash
# Prints what a clean build costs, so that a change to the build (or a source that grows heavy) can
# be checked against the figures before it lands. It configures a fresh build folder, builds it on
# N cores with the compiler cache off, and reads the result: wall and CPU time, C++ lines in the
# tree and CPU-seconds per thousand of them, the costliest steps from .ninja_log with the reasons
# (compile time, object size, headers pulled in, which heavy ones), and the time of the test run.
# Not part of the test command: it is a measuring tool, run by hand.
#
#   scripts/build_cost.sh [options] [N]
#     N                 cores to build and test on (default 2); the build is pinned to cores
#                       0..N-1 unless --cpus says otherwise
#     --cpus LIST       taskset core list to pin to, e.g. 0,1 or 2-5
#     --dir DIR         build folder (default: a new temporary one); it is wiped first
#     --config NAME     "test" (default: what scripts/test.sh builds) or "release" (what
#                       scripts/run.sh builds: RelWithDebInfo, static libraries, no tests)
#     --cmake ARGS      extra arguments for the configure step (one string, split on spaces)
#     --touch [FILE]    also time the rebuild after touching FILE (default: a feature controller)
#     --no-tests        do not run ctest
#     --top K           how many of the costliest steps to list (default 10)
#     --keep            keep the build folder (a temporary one is removed otherwise)
#     --report-only     with --dir: do not build, report on what that folder holds (its clean
#                       build must have been made by this script, which keeps the times there)
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)

jobs=2
cpus=""
dir=""
config=test
extra_cmake=""
touch_file=""
run_tests=1
top=10
keep=0
report_only=0
default_touch=src/features/profile/controllers/profile_controller.cpp

while [ $# -gt 0 ]; do
  case "$1" in
    --cpus) cpus=$2; shift 2 ;;
    --dir) dir=$2; shift 2 ;;
    --config) config=$2; shift 2 ;;
    --cmake) extra_cmake=$2; shift 2 ;;
    --touch)
      if [ $# -gt 1 ] && [ -n "$2" ] && [ "${2#-}" = "$2" ] && [ -e "$here/$2" ]; then
        touch_file=$2; shift 2
      else
        touch_file=$default_touch; shift
      fi ;;
    --no-tests) run_tests=0; shift ;;
    --top) top=$2; shift 2 ;;
    --keep) keep=1; shift ;;
    --report-only) report_only=1; shift ;;
    -h|--help) sed -n '2,/^set -euo/p' "$0" | sed '$d; s/^# \{0,1\}//'; exit 0 ;;
    [0-9]*) jobs=$1; shift ;;
    *) echo "unknown argument: $1" >&2; exit 2 ;;
  esac
done
[ -n "$cpus" ] || cpus="0-$((jobs - 1))"

for tool in cmake ninja taskset awk /usr/bin/time; do
  command -v "$tool" >/dev/null || { echo "missing $tool: run scripts/install-deps.sh" >&2; exit 1; }
done

if [ "$report_only" = 1 ]; then
  [ -n "$dir" ] && [ -f "$dir/build-cost/build.time" ] ||
    { echo "--report-only needs --dir of a folder this script built" >&2; exit 2; }
elif [ -z "$dir" ]; then
  dir=$(mktemp -d "${TMPDIR:-/tmp}/quellix-build-cost.XXXXXX")
  [ "$keep" = 1 ] || trap 'rm -rf "$dir"' EXIT
else
  rm -rf "$dir"
  mkdir -p "$dir"
fi
dir=$(cd "$dir" && pwd)

case "$config" in
  test)
    config_args=(-DCMAKE_BUILD_TYPE=Debug -DQUELLIX_WERROR=ON -DQUELLIX_SANITIZE=ON
      -DQUELLIX_BUILD_TESTS=ON -DQUELLIX_BUILD_BENCH=ON -DQUELLIX_SHARED_LIBS=ON
      -DQUELLIX_DEBUG_INFO=line) ;;
  release)
    config_args=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUELLIX_BUILD_TESTS=OFF
      -DQUELLIX_BUILD_BENCH=OFF)
    run_tests=0 ;;
  *) echo "unknown --config $config (test or release)" >&2; exit 2 ;;
esac
# shellcheck disable=SC2206
[ -z "$extra_cmake" ] || config_args+=($extra_cmake)

# A compiler cache would measure the cache, not the build.
export CCACHE_DISABLE=1
log="$dir/build-cost"
mkdir -p "$log"

# Runs a command pinned and timed; leaves "wall user sys" in $log/$1.time.
timed() {
  local name=$1; shift
  /usr/bin/time -f "%e %U %S" -o "$log/$name.time" taskset -c "$cpus" "$@"
}
# /usr/bin/time writes a line of its own before the figures when the command fails.
wall_of() { tail -n 1 "$log/$1.time" | awk '{ printf "%.1f", $1 }'; }
cpu_of() { tail -n 1 "$log/$1.time" | awk '{ printf "%.1f", $2 + $3 }'; }
mmss() { awk -v s="$1" 'BEGIN { printf "%d:%02d", int(s / 60), int(s) % 60 }'; }

if [ "$report_only" = 0 ]; then
  echo "configuring $dir ($config configuration, cores $cpus, -j$jobs, ccache off)"
  cmake -S "$here" -B "$dir" -G Ninja -DQUELLIX_CCACHE=OFF "${config_args[@]}" \
    >"$log/configure.log" 2>&1 || { cat "$log/configure.log"; exit 1; }

  echo "building..."
  if ! timed build ninja -C "$dir" -j "$jobs" >"$log/build.log" 2>&1; then
    tail -40 "$log/build.log"
    echo "build failed (log: $log/build.log)" >&2
    exit 1
  fi
  # The clean build's own step times, before a touch or a test run adds to the log.
  cp "$dir/.ninja_log" "$log/clean.ninja_log"
fi
build_wall=$(wall_of build)
build_cpu=$(cpu_of build)

# Lines of C++ that we write: sources, tests, benchmarks and tools.
lines=$(cd "$here" && find src tests bench tools -type f \( -name '*.cpp' -o -name '*.h' \) \
  -exec cat {} + | wc -l | tr -d ' ')
per_kloc=$(awk -v c="$build_cpu" -v l="$lines" 'BEGIN { printf "%.1f", c * 1000 / l }')

echo
echo "== clean build ($config configuration, $jobs cores)"
echo "wall        ${build_wall} s ($(mmss "$build_wall"))"
tail -n 1 "$log/build.time" |
  awk '{ printf "cpu         %.1f s (user %.1f + sys %.1f)\n", $2 + $3, $2, $3 }'
echo "C++ lines   $lines (src, tests, bench, tools)"
echo "cpu/kloc    ${per_kloc} CPU-seconds per thousand lines"

# .ninja_log (v5): start ms, end ms, mtime, output, command hash; a step with several outputs has
# a line for each, with the same times and hash. A fresh folder has one step per output.
# With -jN on N cores the sum of step durations is about the CPU time.
awk -F'\t' 'NR > 1 && !seen[$1 FS $2 FS $5]++ {
    t = ($2 - $1) / 1000; out = $4
    if (out ~ /\.(gch|pch)$/) kind = "pch"
    else if (out ~ /mocs_compilation\.cpp\.o$/) kind = "moc-obj"
    else if (out ~ /\.o$/) kind = "compile"
    else if (out ~ /(^|\/)bin\// || out ~ /\.so(\.[0-9.]+)?$/ || out ~ /\.a$/) kind = "link"
    else if (out ~ /_autogen/) kind = "moc"
    else kind = "other"
    n[kind]++; s[kind] += t
  } END {
    printf "\n== where the time goes (sum of step durations, seconds)\n"
    split("compile pch moc moc-obj link other", order, " ")
    for (i = 1; i <= 6; i++) { k = order[i]; if (n[k]) printf "%-8s %4d steps %8.1f s\n", k, n[k], s[k] }
  }' "$log/clean.ninja_log"

echo
echo "== the $top costliest compiles"
printf '%7s %8s %5s  %-34s %s\n' "seconds" "object" "hdrs" "heavy headers, how built" "source"
# Object file -> source, and whether it is compiled against a precompiled header (whose headers
# its dependency list then leaves out).
awk '/"command":/ { o = $0; sub(/.* -o /, "", o); sub(/ .*/, "", o); p = ($0 ~ /cmake_pch\.hxx/) }
     /"file":/ { f = $0; sub(/.*"file": "/, "", f); sub(/",?$/, "", f); print o "\t" f "\t" p }' \
  "$dir/compile_commands.json" >"$log/objects.tsv"
awk -F'\t' 'NR > 1 && $4 ~ /\.(o|gch|pch)$/ && !seen[$4]++ { printf "%.1f\t%s\n", ($2 - $1) / 1000, $4 }' \
  "$log/clean.ninja_log" | sort -t"$(printf '\t')" -k1,1 -rn | head -n "$top" >"$log/top.tsv"
while IFS=$'\t' read -r secs obj; do
  src=$(awk -F'\t' -v o="$obj" '$1 == o { print $2; exit }' "$log/objects.tsv")
  uses_pch=$(awk -F'\t' -v o="$obj" '$1 == o { print $3; exit }' "$log/objects.tsv")
  [ -n "$src" ] || src=$obj
  src=${src#"$here"/}
  src=${src#"$dir"/}
  size=$(stat -c %s "$dir/$obj" 2>/dev/null || echo 0)
  size=$(awk -v b="$size" 'BEGIN { printf (b >= 1048576 ? "%.1fM" : "%.0fK"), (b >= 1048576 ? b / 1048576 : b / 1024) }')
  # Ninja keeps the headers of every object (from its .d file) in .ninja_deps.
  ninja -C "$dir" -t deps "$obj" 2>/dev/null | awk 'NR > 1 && NF { print $1 }' >"$log/deps.txt"
  hdrs=$(grep -c . "$log/deps.txt" || true)
  heavy=""
  grep -q 'nlohmann/json.hpp' "$log/deps.txt" && heavy="$heavy json"
  grep -q '/qcoro/' "$log/deps.txt" && heavy="$heavy qcoro"
  grep -q '/QtNetwork/' "$log/deps.txt" && heavy="$heavy network"
  grep -q '/QtWidgets/' "$log/deps.txt" && heavy="$heavy widgets"
  grep -q '/QtTest/' "$log/deps.txt" && heavy="$heavy test"
  grep -q '/QtCore/QtCore$' "$log/deps.txt" && heavy="$heavy all-of-QtCore"
  case "$obj" in *.gch | *.pch) heavy="$heavy = the pch" ;; esac
  if [ "$uses_pch" = 1 ] && [ "${obj%.gch}" = "$obj" ] && [ "${obj%.pch}" = "$obj" ]; then heavy="$heavy +pch"; fi
  case "$src" in
    */Unity/unity_*)
      # A batch of test files has the batching header before each file: count the files only.
      batch=$(grep '^#include' "$dir/$src" 2>/dev/null | grep -vc 'support/batched_test\.h' || true)
      heavy="$heavy batch of $batch" ;;
  esac
  printf '%7s %8s %5s  %-34s %s\n' "$secs" "$size" "$hdrs" "${heavy# }" "$src"
done <"$log/top.tsv"

echo
echo "== the $top costliest links"
awk -F'\t' 'NR > 1 && $4 !~ /\.o$/ && ($4 ~ /(^|\/)bin\// || $4 ~ /\.so(\.[0-9.]+)?$/ || $4 ~ /\.a$/) && !seen[$4]++ {
    printf "%.1f\t%s\n", ($2 - $1) / 1000, $4 }' "$log/clean.ninja_log" | sort -t"$(printf '\t')" -k1,1 -rn |
  head -n "$top" | while IFS=$'\t' read -r secs out; do
    size=$(stat -c %s "$dir/$out" 2>/dev/null || echo 0)
    printf '%7s %7.1fM  %s\n' "$secs" "$(awk -v b="$size" 'BEGIN { print b / 1048576 }')" "$out"
  done

if [ "$run_tests" = 1 ]; then
  echo
  # Shared out as the test command shares them.
  echo "== tests (scripts/ctest_on_cores.sh on $jobs cores, cores $cpus)"
  set +e
  timed ctest "$here/scripts/ctest_on_cores.sh" "$dir" "$jobs" >"$log/ctest.log" 2>&1
  rc=$?
  set -e
  grep -E 'tests passed|tests failed' "$log/ctest.log" || true
  echo "wall        $(wall_of ctest) s, cpu $(cpu_of ctest) s"
  total=$(awk -v b="$build_wall" -v t="$(wall_of ctest)" 'BEGIN { printf "%.1f", b + t }')
  echo "build+tests ${total} s ($(mmss "$total")) wall"
  if [ "$rc" != 0 ]; then
    grep -E 'Failed|\*\*\*' "$log/ctest.log" | head -20
    echo "tests failed (log: $log/ctest.log)" >&2
  fi
fi

if [ -n "$touch_file" ]; then
  echo
  echo "== rebuild after touching $touch_file"
  before=$(wc -l <"$dir/.ninja_log")
  touch "$here/$touch_file"
  timed touch ninja -C "$dir" -j "$jobs" >"$log/touch.log" 2>&1
  echo "wall        $(wall_of touch) s, cpu $(cpu_of touch) s"
  awk -F'\t' -v skip="$before" 'NR > skip { printf "%7.1f  %s\n", ($2 - $1) / 1000, $4 }' \
    "$dir/.ninja_log" | sort -rn | head -n "$top"
fi

echo
if [ "$keep" = 1 ] || [ "${dir#"${TMPDIR:-/tmp}"/quellix-build-cost.}" = "$dir" ]; then
  echo "build folder: $dir (logs in $log)"
fi

#!/usr/bin/env bash
# Runs the tests of a build folder on N cores as the test command does: a computing test per core
# and one more, which takes the time the others spend waiting on the double, a child program or a
# queued step (about a tenth of a core's time, on two cores), and beside them the few tests that
# mostly wait (tests/CMakeLists.txt names them). The cores are a CTest resource; a plain ctest
# without the resource file runs every test alike.
#
#   scripts/ctest_on_cores.sh BUILD_DIR N [ctest arguments]
set -euo pipefail
build=$(cd "$1" && pwd)  # ctest reads the resource file from inside the build folder
cores=$2
shift 2
printf '{"version": {"major": 1, "minor": 0}, "local": [{"cores": [{"id": "0", "slots": %d}]}]}\n' \
  "$((cores + 1))" >"$build/test_cores.json"
exec ctest --test-dir "$build" --output-on-failure --parallel "$((cores + 3))" \
  --resource-spec-file "$build/test_cores.json" --timeout 300 "$@"

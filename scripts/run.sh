#!/usr/bin/env bash
# Builds the program and starts it. With no back-end address configured (QUELLIX_BASE_URL or the
# setting server/base_url), it starts the back-end double on loopback and points the program at it.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/scripts/install-deps.sh"
build="${QUELLIX_BUILD_DIR:-$here/build}"
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DQUELLIX_BUILD_TESTS=OFF -DQUELLIX_BUILD_BENCH=OFF
cmake --build "$build" --parallel "$(nproc)"

settings="${XDG_DATA_HOME:-$HOME/.local/share}/Quellix/settings.ini"
configured=""
if [ -f "$settings" ]; then
  configured=$(sed -n 's/^base_url=//p' "$settings" | head -1)
fi
if [ -z "${QUELLIX_BASE_URL:-}" ] && [ -z "$configured" ] && [ -x "$build/bin/quellix_backend_double" ]; then
  addr_file=$(mktemp)
  "$build/bin/quellix_backend_double" --address-file "$addr_file" &
  double_pid=$!
  trap 'kill $double_pid 2>/dev/null || true; rm -f "$addr_file"' EXIT
  for _ in $(seq 1 100); do [ -s "$addr_file" ] && break; sleep 0.05; done
  export QUELLIX_BASE_URL=$(cat "$addr_file")
fi
"$build/bin/quellix" "$@"

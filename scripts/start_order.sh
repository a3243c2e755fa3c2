#!/usr/bin/env bash
# Writes src/app/start_order.txt: the program's own functions that run from its start until its
# splash waits for the configuration, which a Release link lays side by side (CMakeLists.txt,
# QUELLIX_START_ORDER). Spread over the whole text, the start's few thousand functions have the
# kernel map most of the binary (it maps the neighbours of every page touched); together they
# fill about a megabyte. Run it when the start's code has changed much; names the list no longer
# finds are passed over by the linker, new ones lie where they fall. Needs valgrind.
#
#   scripts/start_order.sh [program]   (default build-rel/bin/quellix, a Release build)
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
program=${1:-$here/build-rel/bin/quellix}
[ -x "$program" ] || { echo "not built: $program" >&2; exit 1; }
command -v valgrind >/dev/null || { echo "valgrind is missing" >&2; exit 1; }

exec python3 - "$program" "$here/src/app/start_order.txt" <<'PYTHON'
import os, re, shutil, socket, subprocess, sys, tempfile, threading, time

program, target = sys.argv[1:]
work = tempfile.mkdtemp(prefix="quellix-start-order-")
# Every request is held unanswered: the program stays on its splash, waiting for its
# configuration, as the start-up benchmark measures it.
listener = socket.create_server(("127.0.0.1", 0))
asked = threading.Event()


def hold():
    held = []
    while True:
        connection, _ = listener.accept()
        held.append(connection)
        asked.set()


threading.Thread(target=hold, daemon=True).start()
env = {k: v for k, v in os.environ.items()
       if not k.startswith("XDG_") and k not in ("DISPLAY", "WAYLAND_DISPLAY")}
env.update(HOME=work, TMPDIR=work, QT_QPA_PLATFORM="offscreen",
           QUELLIX_BASE_URL=f"http://127.0.0.1:{listener.getsockname()[1]}")
profile = os.path.join(work, "callgrind.out")
child = subprocess.Popen(["valgrind", "--tool=callgrind", "--demangle=no",
                          f"--callgrind-out-file={profile}", program],
                         env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
try:
    if not asked.wait(300):
        raise SystemExit("the program sent no request")
    # The window is shown and painted by then.
    time.sleep(8)
finally:
    child.terminate()
    child.wait()

# Callgrind names an object and a function once, by number, and refers to the number after.
objects, functions, ran = {}, {}, set()
caller_object = callee_object = None
binary = os.path.basename(program)
for line in open(profile, errors="replace"):
    line = line.rstrip("\n")
    match = re.match(r"(c?)ob=\((\d+)\)(?: (.*))?$", line)
    if match:
        if match.group(3):
            objects[match.group(2)] = match.group(3)
        name = objects.get(match.group(2), "")
        if match.group(1):
            callee_object = name
        else:
            caller_object = name
        continue
    match = re.match(r"(c?)fn=\((\d+)\)(?: (.*))?$", line)
    if match:
        if match.group(3):
            functions[match.group(2)] = match.group(3)
        owner = callee_object if match.group(1) else caller_object
        if owner and os.path.basename(owner) == binary:
            ran.add(match.group(2))
names = sorted({functions[i] for i in ran if i in functions and not functions[i].startswith("0x")
                and functions[i] != "(below main)"})
with open(target, "w") as out:
    out.write("\n".join(names) + "\n")
shutil.rmtree(work, ignore_errors=True)
print(f"{len(names)} functions written to {target}")
PYTHON

#!/usr/bin/env bash
# Times the program's start against the floor: an empty Qt Widgets window that sends one request
# (bench/startup_floor). Both are started in turn, interleaved, N times each, offscreen and under a
# virtual X display, against the back-end double; the time of a start is from just before the
# process is made to the first request the double is sent (through a small relay that stamps it).
# It prints the medians, the 90th percentiles and the ratio of the medians, and the resident memory
# at the splash: during the timed starts the relay holds every request unanswered, so the program
# stays on its splash, waiting for its configuration; the memory is read a while after the first
# request, the windows of both shown by then. With --maps it also starts the program signed in and
# lists the libraries mapped at the dashboard under the virtual display.
# Not part of the test command: a measuring tool, run by hand.
#
#   scripts/startup_bench.sh [options]
#     --runs N        starts of each program on each platform (default 30)
#     --cpus LIST     taskset core list the measured programs run on (e.g. 0,1); the build runs
#                     on the cores the script was given
#     --platforms P   "offscreen", "xvfb" or "offscreen,xvfb" (default)
#     --maps          also list the libraries mapped at the splash and at the dashboard (Xvfb)
#     --no-build      use what the build folder holds
#     --dir DIR       build folder (default build-startup in the checkout)
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)

runs=30
cpus=""
platforms="offscreen,xvfb"
maps=0
build=1
dir="$here/build-startup"
while [ $# -gt 0 ]; do
  case "$1" in
    --runs) runs=$2; shift 2 ;;
    --cpus) cpus=$2; shift 2 ;;
    --platforms) platforms=$2; shift 2 ;;
    --maps) maps=1; shift ;;
    --no-build) build=0; shift ;;
    --dir) dir=$2; shift 2 ;;
    *) echo "unknown option: $1" >&2; exit 2 ;;
  esac
done
case "$runs" in '' | *[!0-9]*) echo "--runs takes a number" >&2; exit 2 ;; esac

if [ "$build" = 1 ]; then
  # The same compiler cache as the test command, so a Release build after it compiles little.
  export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/ccache}"
  export CCACHE_BASEDIR="$here"
  export CCACHE_NOHASHDIR=true
  export CCACHE_SLOPPINESS="pch_defines,time_macros,include_file_mtime,include_file_ctime"
  jobs="${STARTUP_BENCH_JOBS:-2}"
  cmake -S "$here" -B "$dir/program" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DQUELLIX_BUILD_TESTS=OFF -DQUELLIX_BUILD_BENCH=OFF >/dev/null
  cmake --build "$dir/program" --parallel "$jobs"
  floor_launcher=()
  if command -v ccache >/dev/null; then floor_launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
  cmake -S "$here/bench/startup_floor" -B "$dir/floor" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    "${floor_launcher[@]}" >/dev/null
  cmake --build "$dir/floor" --parallel "$jobs"
fi

program="$dir/program/bin/quellix"
double="$dir/program/bin/quellix_backend_double"
floor="$dir/floor/quellix_startup_floor"
for file in "$program" "$double" "$floor"; do
  [ -x "$file" ] || { echo "not built: $file" >&2; exit 1; }
done
if [[ "$platforms" == *xvfb* ]] && ! command -v Xvfb >/dev/null; then
  echo "Xvfb is missing (scripts/install-deps.sh installs it)" >&2
  exit 1
fi

exec python3 - "$program" "$floor" "$double" "$runs" "$cpus" "$platforms" "$maps" <<'PYTHON'
import os, shutil, signal, socket, statistics, subprocess, sys, tempfile, threading, time, json
import urllib.request

program, floor, double, runs, cpus, platforms, maps = sys.argv[1:]
runs = int(runs)
platforms = [p for p in platforms.split(",") if p]
maps = maps == "1"
work = tempfile.mkdtemp(prefix="quellix-startup-")
children = []


def cleanup():
    # Asked to end rather than killed: the X server removes its lock and socket when it ends.
    for child in children:
        if child.poll() is None:
            child.terminate()
            try:
                child.wait(5)
            except subprocess.TimeoutExpired:
                child.kill()
                child.wait()
    shutil.rmtree(work, ignore_errors=True)


class Relay:
    """Passes connections on to the double and stamps the first bytes of the first request."""

    def __init__(self, upstream):
        self.upstream = upstream
        # Requests are held unanswered (the splash waits for them) rather than passed on.
        self.hold = False
        self.listener = socket.create_server(("127.0.0.1", 0))
        self.port = self.listener.getsockname()[1]
        self.first = None
        self.event = threading.Event()
        threading.Thread(target=self.accept, daemon=True).start()

    def arm(self):
        self.first = None
        self.event.clear()

    def accept(self):
        while True:
            client, _ = self.listener.accept()
            threading.Thread(target=self.serve, args=(client,), daemon=True).start()

    def serve(self, client):
        try:
            data = client.recv(65536)
            if not data:
                return
            if not self.event.is_set():
                self.first = time.monotonic_ns()
                self.event.set()
            if self.hold:
                while client.recv(65536):
                    pass
                return
            server = socket.create_connection(self.upstream)
            server.sendall(data)
            threading.Thread(target=self.pump, args=(server, client), daemon=True).start()
            self.pump(client, server)
        except OSError:
            pass

    @staticmethod
    def pump(source, sink):
        try:
            while True:
                data = source.recv(65536)
                if not data:
                    break
                sink.sendall(data)
        except OSError:
            pass
        finally:
            for s in (source, sink):
                try:
                    s.shutdown(socket.SHUT_RDWR)
                except OSError:
                    pass


def start_double():
    address_file = os.path.join(work, "double-address")
    log = os.path.join(work, "requests.txt")
    child = subprocess.Popen([double, "--port", "0", "--address-file", address_file,
                              "--request-log", log], stdout=subprocess.DEVNULL,
                             stderr=subprocess.DEVNULL)
    children.append(child)
    for _ in range(200):
        if os.path.exists(address_file) and os.path.getsize(address_file) > 0:
            break
        time.sleep(0.05)
    base = open(address_file).read().strip()
    host, port = base.rsplit("//", 1)[1].rsplit(":", 1)
    return base, (host, int(port)), log


def start_xvfb():
    for number in range(90, 140):
        if os.path.exists(f"/tmp/.X{number}-lock") or os.path.exists(f"/tmp/.X11-unix/X{number}"):
            continue
        child = subprocess.Popen(["Xvfb", f":{number}", "-screen", "0", "1280x1024x24",
                                  "-nolisten", "tcp"], stdout=subprocess.DEVNULL,
                                 stderr=subprocess.DEVNULL)
        for _ in range(100):
            if os.path.exists(f"/tmp/.X11-unix/X{number}") or child.poll() is not None:
                break
            time.sleep(0.05)
        if child.poll() is None:
            children.append(child)
            time.sleep(0.2)
            return f":{number}"
    raise SystemExit("no free X display")


def environment(home, platform, display, base_url):
    env = {k: v for k, v in os.environ.items()
           if not k.startswith("XDG_") and k not in ("DBUS_SESSION_BUS_ADDRESS", "DISPLAY",
                                                      "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
    env["HOME"] = home
    env["TMPDIR"] = home
    env["QUELLIX_BASE_URL"] = base_url
    if platform == "offscreen":
        env["QT_QPA_PLATFORM"] = "offscreen"
    else:
        env["QT_QPA_PLATFORM"] = "xcb"
        env["DISPLAY"] = display
    return env


def resident_kb(pid):
    try:
        for line in open(f"/proc/{pid}/status"):
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    except OSError:
        pass
    return None


def mapped_libraries(pid):
    found = set()
    try:
        for line in open(f"/proc/{pid}/maps"):
            parts = line.split()
            if len(parts) >= 6 and ".so" in parts[5]:
                found.add(parts[5])
    except OSError:
        pass
    return sorted(found)


def launch(binary, env):
    command = [binary]
    if cpus:
        command = ["taskset", "-c", cpus] + command
    return subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL)


def stop(child):
    if child.poll() is None:
        child.send_signal(signal.SIGTERM)
        try:
            child.wait(5)
        except subprocess.TimeoutExpired:
            child.kill()
            child.wait()


# How long after its first request a program's memory is read: its window is shown by then.
SPLASH_SETTLE_S = 0.8


def one_start(relay, binary, env):
    """Milliseconds from start to the first request, and VmRSS (kB) and the libraries mapped at
    the splash."""
    relay.arm()
    begin = time.monotonic_ns()
    child = launch(binary, env)
    children.append(child)
    try:
        if not relay.event.wait(30):
            return None, None, []
        elapsed = (relay.first - begin) / 1e6
        time.sleep(SPLASH_SETTLE_S)
        # The pid is taskset's until it runs the program; the program keeps it.
        return elapsed, resident_kb(child.pid), mapped_libraries(child.pid)
    finally:
        stop(child)
        children.remove(child)


def percentile(values, fraction):
    ordered = sorted(values)
    index = max(0, min(len(ordered) - 1, int(round(fraction * len(ordered) + 0.5)) - 1))
    return ordered[index]


def opengl(path):
    """An OpenGL implementation or what it loads. The dispatch stubs (libGLX, libEGL, libOpenGL,
    libGLdispatch) are needed by Qt's GUI library itself and load no driver: the floor maps them
    too."""
    name = os.path.basename(path)
    return any(name.startswith(p) for p in ("libGLX_", "libEGL_", "libgallium", "libLLVM",
                                              "libdrm", "libgbm", "libglapi", "libvulkan",
                                              "libxcb-glx", "libqxcb-glx")) or "/dri/" in path


def sign_in(base):
    request = urllib.request.Request(base + "/api/v1/auth/vendor/login",
                                     data=b'{"email":"maria@example.com","password":"123456"}',
                                     headers={"Content-Type": "application/json"})
    return json.load(urllib.request.urlopen(request, timeout=10))["token"]


def dashboard_maps(base, log, display):
    """Libraries the signed-in program maps once its dashboard asked for the running orders."""
    home = tempfile.mkdtemp(dir=work)
    data = os.path.join(home, ".local", "share", "Quellix")
    os.makedirs(data)
    with open(os.path.join(data, "secrets.json"), "w") as out:
        json.dump({"rozezarerar_restaurant_token": sign_in(base)}, out)
    os.chmod(os.path.join(data, "secrets.json"), 0o600)
    with open(os.path.join(data, "settings.ini"), "w") as out:
        out.write("[General]\nuser_type=vendor\n")
    seen = len(open(log).read().splitlines())
    env = environment(home, "xvfb", display, base)
    child = launch(program, env)
    children.append(child)
    try:
        for _ in range(600):
            lines = open(log).read().splitlines()[seen:]
            if any(line.startswith("GET /api/v1/vendor/current-orders") for line in lines):
                break
            time.sleep(0.05)
        else:
            raise SystemExit("the program did not reach its dashboard")
        time.sleep(1.0)
        return mapped_libraries(child.pid), resident_kb(child.pid)
    finally:
        stop(child)
        children.remove(child)


try:
    base, upstream, log = start_double()
    relay = Relay(upstream)
    relay_url = f"http://127.0.0.1:{relay.port}"
    display = start_xvfb() if "xvfb" in platforms or maps else None
    homes = {name: tempfile.mkdtemp(dir=work) for name in ("program", "floor")}
    relay.hold = True
    binaries = {"program": program, "floor": floor}
    splash_libraries = {}
    for platform in platforms:
        times = {"program": [], "floor": []}
        memory = {"program": [], "floor": []}
        # One start of each first, not counted: the settings folder exists from then on, as on
        # every start but a PC's first, and the files are in the page cache.
        for name in ("program", "floor"):
            one_start(relay, binaries[name], environment(homes[name], platform, display, relay_url))
        for run in range(runs):
            order = ("program", "floor") if run % 2 == 0 else ("floor", "program")
            for name in order:
                env = environment(homes[name], platform, display, relay_url)
                elapsed, rss, libraries = one_start(relay, binaries[name], env)
                if elapsed is None:
                    raise SystemExit(f"{name} sent no request within 30 s ({platform})")
                times[name].append(elapsed)
                if rss is not None:
                    memory[name].append(rss)
                splash_libraries[(platform, name)] = libraries
        print(f"{platform}: {runs} interleaved starts each, start to first request")
        for name in ("program", "floor"):
            print(f"  {name:8} median {statistics.median(times[name]):7.1f} ms"
                  f"  p90 {percentile(times[name], 0.9):7.1f} ms"
                  f"  min {min(times[name]):7.1f} ms"
                  f"  RSS at the splash {statistics.median(memory[name]) / 1024:6.1f} MB"
                  f"  libraries {len(splash_libraries[(platform, name)])}")
        ratio = statistics.median(times["program"]) / statistics.median(times["floor"])
        rss_ratio = statistics.median(memory["program"]) / statistics.median(memory["floor"])
        print(f"  ratio of medians {ratio:.2f}x, of resident memory {rss_ratio:.2f}x")
        gl = [lib for lib in splash_libraries[(platform, "program")] if opengl(lib)]
        print(f"  OpenGL libraries mapped by the program at its splash: {len(gl)}")
        for lib in gl:
            print(f"    {lib}")
    if maps:
        relay.hold = False
        libraries, rss = dashboard_maps(base, log, display)
        gl = [lib for lib in libraries if opengl(lib)]
        print(f"libraries mapped at the dashboard (xvfb, {len(libraries)}, "
              f"RSS {rss / 1024:.1f} MB, OpenGL ones: {len(gl)}):")
        for lib in libraries:
            print(f"  {lib}{'  (OpenGL)' if opengl(lib) else ''}")
finally:
    cleanup()
PYTHON

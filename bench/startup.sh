#!/usr/bin/env bash
# Start-up of two builds side by side: the time from exec to the first frame of the X server's
# framebuffer that shows the closed notch, and what the process holds 5 s after exec (resident and
# private memory, shared libraries mapped, Evolution services started on its bus).
#
# Each run has a fresh X server, a fresh session bus and a fresh home whose settings record the first
# launch, so the notch stays closed. The runs alternate between the builds (A B, then B A), so a busy
# machine weighs on both alike; each line is a median of the runs.
#
# Usage: bench/startup.sh BINARY_A BINARY_B [RUNS, default 7]
set -euo pipefail
[[ $# -ge 2 ]] || { echo "usage: $0 BINARY_A BINARY_B [RUNS]" >&2; exit 2; }
BINARIES=("$(realpath "$1")" "$(realpath "$2")")
RUNS=${3:-7}
for tool in Xvfb xsetroot dbus-daemon python3; do
    command -v "$tool" >/dev/null || { echo "$0: $tool is not installed" >&2; exit 1; }
done
WORK=$(mktemp -d "${TMPDIR:-/tmp}/plinvar-startup.XXXXXX")
PIDS=()
cleanup() {
    local pid
    for pid in "${PIDS[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$WORK"
}
trap cleanup EXIT

# Starts the binary, watches the framebuffer file and samples /proc; prints one line:
# "MS RSS_KB PRIVATE_KB LIBRARIES", MS the time to the notch's first frame and private memory the
# anonymous resident pages (RssAnon), which no other process shares.
cat >"$WORK/probe.py" <<'PY'
import mmap, os, struct, subprocess, sys, time
fb_path, binary = sys.argv[1], sys.argv[2]
# The closed notch at the top centre of a 1920-pixel screen, and the desktop just beside it.
NOTCH = [(960, 1), (960, 28), (875, 16), (1045, 16)]
BESIDE = [(855, 16), (1065, 16)]
with open(fb_path, "rb") as f:
    fb = mmap.mmap(f.fileno(), 0, access=mmap.ACCESS_READ)
header = struct.unpack(">25I", fb[:100])
header_size, bits_per_pixel, bytes_per_line, ncolors = header[0], header[11], header[12], header[19]
base = header_size + 12 * ncolors
step = bits_per_pixel // 8
def rgb(x, y):
    o = base + y * bytes_per_line + x * step
    b, g, r = fb[o], fb[o + 1], fb[o + 2]
    return r, g, b
def shows_notch():
    return all(max(rgb(x, y)) <= 0x18 for x, y in NOTCH) and all(rgb(x, y) == (0xBE, 0xBE, 0xBE) for x, y in BESIDE)
if shows_notch():
    sys.exit("the framebuffer shows a notch before the program starts")
log = open(os.environ["PROBE_LOG"], "wb")
start = time.monotonic_ns()
app = subprocess.Popen([binary], stdout=log, stderr=log, env=dict(os.environ, QT_QPA_PLATFORM="xcb"))
shown = None
while time.monotonic_ns() - start < 20e9:
    if shows_notch():
        shown = (time.monotonic_ns() - start) / 1e6
        break
    if app.poll() is not None:
        break
    time.sleep(0.0005)
if shown is None:
    app.kill()
    sys.exit("no closed notch within 20 s")
time.sleep(max(0, 5 - (time.monotonic_ns() - start) / 1e9))
def fields(path):
    out = {}
    for line in open(path):
        key, _, value = line.partition(":")
        out[key] = value.split()[0] if value.split() else ""
    return out
status = fields(f"/proc/{app.pid}/status")
libraries = set()
for line in open(f"/proc/{app.pid}/maps"):
    parts = line.split()
    if len(parts) >= 6 and ".so" in os.path.basename(parts[5]):
        libraries.add(parts[5])
app.terminate()
app.wait(10)
print(f"{shown:.1f} {status['VmRSS']} {status['RssAnon']} {len(libraries)}")
PY

# One run of one binary; appends its line to $WORK/results-INDEX.
run_once() {
    local index=$1 run=$WORK/run
    rm -rf "$run"
    mkdir -p "$run/fb" "$run/home/.config/plinvar" "$run/runtime"
    chmod 700 "$run/runtime"
    echo '{"plinvar.welcomed": true}' >"$run/home/.config/plinvar/defaults.json"
    mkfifo "$run/displayfd"
    Xvfb -noreset -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp -fbdir "$run/fb" \
        3>"$run/displayfd" >"$run/xvfb.log" 2>&1 &
    local xvfb=$!
    PIDS+=("$xvfb")
    local number
    read -r -t 10 number <"$run/displayfd"
    export DISPLAY=":$number" HOME="$run/home" XDG_CONFIG_HOME="$run/home/.config" \
        XDG_CACHE_HOME="$run/home/.cache" XDG_DATA_HOME="$run/home/.local/share" XDG_RUNTIME_DIR="$run/runtime"
    xsetroot -solid grey
    local bus bus_pid
    bus=$(dbus-daemon --session --fork --print-address=1 --print-pid=1)
    export DBUS_SESSION_BUS_ADDRESS=$(head -n1 <<<"$bus")
    bus_pid=$(tail -n1 <<<"$bus")
    PIDS+=("$bus_pid")
    local service
    for service in FORECAST GEOCODING CHART CHART_SECONDARY; do export "PLINVAR_${service}_URL=http://127.0.0.1:9"; done
    local line
    line=$(PROBE_LOG="$run/app.log" python3 "$WORK/probe.py" "$run/fb/Xvfb_screen0" "${BINARIES[index]}")
    # Evolution services the program had the bus start: they are named on its bus by now.
    local started
    started=$(dbus-send --session --dest=org.freedesktop.DBus --type=method_call --print-reply \
        /org/freedesktop/DBus org.freedesktop.DBus.ListNames 2>/dev/null | grep -c 'org.gnome.evolution' || true)
    echo "$line $started" >>"$WORK/results-$index"
    kill "$bus_pid" "$xvfb" 2>/dev/null || true
    wait "$xvfb" 2>/dev/null || true
}

for ((round = 0; round < RUNS; round++)); do
    if ((round % 2 == 0)); then order=(0 1); else order=(1 0); fi
    for index in "${order[@]}"; do run_once "$index"; done
done

summary() {
    python3 - "$@" <<'PY'
import statistics, sys
label, path = sys.argv[1], sys.argv[2]
rows = [list(map(float, line.split())) for line in open(path)]
cols = list(zip(*rows))
ms = sorted(cols[0])
print(f"{label}: exec to closed notch median {statistics.median(ms):.1f} ms (min {ms[0]:.1f}, max {ms[-1]:.1f}, "
      f"{len(ms)} runs); at 5 s RSS {statistics.median(cols[1]) / 1024:.1f} MiB, private "
      f"{statistics.median(cols[2]) / 1024:.1f} MiB, {int(statistics.median(cols[3]))} shared libraries, "
      f"{int(max(cols[4]))} Evolution services")
PY
}
summary "A ${BINARIES[0]}" "$WORK/results-0"
summary "B ${BINARIES[1]}" "$WORK/results-1"
python3 - "$WORK/results-0" "$WORK/results-1" <<'PY'
import statistics, sys
a, b = ([float(line.split()[0]) for line in open(p)] for p in sys.argv[1:3])
print(f"B / A: {statistics.median(b) / statistics.median(a):.2f}")
PY

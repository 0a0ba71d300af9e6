#!/bin/bash
# Idle cost of the program on a private X server: CPU used (utime + stime from /proc/PID/stat) over a
# window of seconds with the notch closed, then open, and the resident memory at the end of each.
# Usage: scripts/idle-cost.sh path/to/plinvar [seconds, default 30]
set -euo pipefail
BIN=$(realpath "$1")
SECONDS_EACH=${2:-30}
WORK=$(mktemp -d "${TMPDIR:-/tmp}/plinvar-idle.XXXXXX")
PIDS=()
cleanup() {
    for pid in "${PIDS[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$WORK"
}
trap cleanup EXIT

mkfifo "$WORK/displayfd"
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp -noreset 3>"$WORK/displayfd" >/dev/null 2>&1 &
PIDS+=($!)
read -r number <"$WORK/displayfd"
export DISPLAY=":$number" HOME="$WORK/home" XDG_CONFIG_HOME="$WORK/home/.config" XDG_RUNTIME_DIR="$WORK/run"
unset DBUS_SESSION_BUS_ADDRESS
mkdir -p "$XDG_CONFIG_HOME/plinvar" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
echo '{"plinvar.welcomed": true}' >"$XDG_CONFIG_HOME/plinvar/defaults.json"
xdotool mousemove 100 800
QT_QPA_PLATFORM=xcb "$BIN" >"$WORK/app.log" 2>&1 &
APP=$!
PIDS+=("$APP")
sleep 3 # start-up settles

ticks() { awk '{print $14 + $15}' "/proc/$APP/stat"; }
# Wake-ups of every thread: less noisy than CPU time on a busy machine.
wakeups() { cat /proc/"$APP"/task/*/status | awk '/^voluntary_ctxt_switches/ {n += $2} END {print n}'; }
rss() { awk '/^VmRSS/ {print $2}' "/proc/$APP/status"; }
measure() {
    local before after woken
    before=$(ticks)
    woken=$(wakeups)
    sleep "$SECONDS_EACH"
    after=$(ticks)
    woken=$(($(wakeups) - woken))
    awk -v t=$((after - before)) -v hz="$(getconf CLK_TCK)" -v s="$SECONDS_EACH" -v label="$1" -v rss="$(rss)" \
        -v w="$woken" 'BEGIN { printf "%-7s CPU %.2f %% of one core over %d s, %.0f wake-ups/s, RSS %.1f MiB\n",
                                label, 100 * t / hz / s, s, w / s, rss / 1024 }'
}

measure closed
# Opened by a command and never entered, the notch stays open while nothing happens.
QT_QPA_PLATFORM=xcb "$BIN" --open >/dev/null 2>&1
sleep 2
measure open

#!/bin/bash
# Idle cost of the program against its floor. The program and bench/poll-floor (a bare window that
# only polls the pointer 30 times a second and runs a 20 Hz and a 1 Hz timer) run at the same time,
# each on a private X server of its own; the CPU each uses (utime + stime from /proc/PID/stat) over a
# window of seconds with the notch closed is printed with their ratio, which holds on a busy machine
# where an absolute figure does not. Then the notch is opened and measured alone.
# Usage: scripts/idle-cost.sh path/to/plinvar [seconds, default 30] [path/to/plinvar-poll-floor]
set -euo pipefail
BIN=$(realpath "$1")
SECONDS_EACH=${2:-30}
FLOOR=$(realpath "${3:-$(dirname "$BIN")/plinvar-poll-floor}")
[[ -x "$FLOOR" ]] || { echo "$0: no floor program at $FLOOR (build the plinvar-poll-floor target)" >&2; exit 1; }
WORK=$(mktemp -d "${TMPDIR:-/tmp}/plinvar-idle.XXXXXX")
PIDS=()
cleanup() {
    for pid in "${PIDS[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$WORK"
}
trap cleanup EXIT

# Starts an X server on a free display; prints its number.
start_xvfb() {
    mkfifo "$WORK/displayfd-$1"
    Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp -noreset 3>"$WORK/displayfd-$1" >/dev/null 2>&1 &
    PIDS+=($!)
    local number
    read -r number <"$WORK/displayfd-$1"
    echo "$number"
}
APP_DISPLAY=$(start_xvfb app)
FLOOR_DISPLAY=$(start_xvfb floor)
export HOME="$WORK/home" XDG_CONFIG_HOME="$WORK/home/.config" XDG_RUNTIME_DIR="$WORK/run"
mkdir -p "$WORK/run"
# A session bus of its own, as on a desktop; the program would otherwise have one autolaunched.
BUS=$(dbus-daemon --session --fork --print-address=1 --print-pid=1)
export DBUS_SESSION_BUS_ADDRESS=$(head -n1 <<<"$BUS")
PIDS+=("$(tail -n1 <<<"$BUS")")
mkdir -p "$XDG_CONFIG_HOME/plinvar" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
echo '{"plinvar.welcomed": true}' >"$XDG_CONFIG_HOME/plinvar/defaults.json"
DISPLAY=":$APP_DISPLAY" xdotool mousemove 100 800
DISPLAY=":$FLOOR_DISPLAY" xdotool mousemove 100 800
DISPLAY=":$APP_DISPLAY" QT_QPA_PLATFORM=xcb "$BIN" >"$WORK/app.log" 2>&1 &
APP=$!
PIDS+=("$APP")
DISPLAY=":$FLOOR_DISPLAY" QT_QPA_PLATFORM=xcb "$FLOOR" >"$WORK/floor.log" 2>&1 &
FLOOR_PID=$!
PIDS+=("$FLOOR_PID")
sleep 3 # start-up settles

ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
# Nanoseconds on a processor, summed over the live threads: finer than the clock ticks above.
runtime() { cat /proc/"$1"/task/*/schedstat | awk '{n += $1} END {printf "%d", n}'; }
# Wake-ups of every thread: less noisy than CPU time on a busy machine.
wakeups() { cat /proc/"$1"/task/*/status | awk '/^voluntary_ctxt_switches/ {n += $2} END {print n}'; }
rss() { awk '/^VmRSS/ {print $2}' "/proc/$1/status"; }
# Prints "LABEL CPU% WAKEUPS/s RSS-KiB" for each PID over one window: measure LABEL PID [LABEL PID].
measure() {
    local -a labels=() pids=() before=() woken=() ran=()
    while (($#)); do labels+=("$1"); pids+=("$2"); shift 2; done
    local i
    for i in "${!pids[@]}"; do
        before[i]=$(ticks "${pids[i]}")
        woken[i]=$(wakeups "${pids[i]}")
        ran[i]=$(runtime "${pids[i]}")
    done
    sleep "$SECONDS_EACH"
    for i in "${!pids[@]}"; do
        echo "${labels[i]} $(($(ticks "${pids[i]}") - before[i])) $(($(wakeups "${pids[i]}") - woken[i])) $(rss "${pids[i]}") $(($(runtime "${pids[i]}") - ran[i]))"
    done
}
report() {
    awk -v hz="$(getconf CLK_TCK)" -v s="$SECONDS_EACH" '{
        cpu[$1] = 100 * $2 / hz / s
        run[$1] = 100 * $5 / 1e9 / s
        printf "%-13s CPU %.2f %% of one core over %d s (%.3f %% by the scheduler), %.0f wake-ups/s, RSS %.1f MiB\n",
               $1, cpu[$1], s, run[$1], $3 / s, $4 / 1024
    } END {
        if ("closed" in cpu && "floor" in cpu && cpu["floor"] > 0 && run["floor"] > 0)
            printf "closed/floor  %.2f (%.2f by the scheduler)\n", cpu["closed"] / cpu["floor"], run["closed"] / run["floor"]
    }'
}

measure closed "$APP" floor "$FLOOR_PID" | report
# Opened by a command and never entered, the notch stays open while nothing happens.
DISPLAY=":$APP_DISPLAY" QT_QPA_PLATFORM=xcb "$BIN" --open >/dev/null 2>&1
sleep 2
measure open "$APP" | report

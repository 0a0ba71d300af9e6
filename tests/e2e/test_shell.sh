#!/usr/bin/env bash
# The application shell end to end under Xvfb: the first launch, "--open", the global shortcut and
# the hand-over of a second launch. Usage: test_shell.sh path/to/plinvar
set -euo pipefail

BIN=$(realpath "$1")
WORK=$(mktemp -d /tmp/plinvar-shell-XXXXXX)
SHOTS=${PLINVAR_SHOTS:-$WORK/shots}
mkdir -p "$SHOTS"
XVFB_PID= DBUS_PID= APP_PID=

cleanup() {
    [ -n "$APP_PID" ] && kill "$APP_PID" 2>/dev/null || true
    [ -n "$DBUS_PID" ] && kill "$DBUS_PID" 2>/dev/null || true
    [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null || true
    wait 2>/dev/null || true
    [ -z "${PLINVAR_KEEP:-}" ] && rm -rf "$WORK"
    return 0
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    echo "screenshots in $SHOTS" >&2
    PLINVAR_KEEP=1
    exit 1
}

# --- an X server with a plain grey desktop and a private session bus ---
Xvfb -displayfd 5 -screen 0 1920x1080x24 -noreset -nolisten tcp 5>"$WORK/display" 2>"$WORK/xvfb.log" &
XVFB_PID=$!
for _ in $(seq 100); do [ -s "$WORK/display" ] && break; sleep 0.05; done
[ -s "$WORK/display" ] || fail "Xvfb did not start"
export DISPLAY=":$(cat "$WORK/display")"
xsetroot -solid '#808080'
DBUS_OUT=$(dbus-daemon --session --fork --print-address=1 --print-pid=1)
export DBUS_SESSION_BUS_ADDRESS=$(echo "$DBUS_OUT" | sed -n 1p)
DBUS_PID=$(echo "$DBUS_OUT" | sed -n 2p)

export QT_QPA_PLATFORM=xcb
export XDG_RUNTIME_DIR=$WORK/run
mkdir -m 700 "$XDG_RUNTIME_DIR"

use_home() {
    export HOME=$WORK/$1
    export XDG_CONFIG_HOME=$HOME/.config
    mkdir -p "$XDG_CONFIG_HOME"
}

start_app() {
    "$BIN" "$@" >>"$WORK/app.log" 2>&1 &
    APP_PID=$!
}

stop_app() {
    [ -n "$APP_PID" ] || return 0
    kill -TERM "$APP_PID"
    wait "$APP_PID" || true
    APP_PID=
}

# Colour of one pixel of a fresh screenshot, as rrggbb.
pixel() {
    local shot=$SHOTS/$1.png
    import -window root "$shot"
    convert "$shot" -crop "1x1+$2+$3" -depth 8 txt:- | grep -o '#[0-9A-Fa-f]\{6\}' | head -1 | tr -d '#' | tr 'A-F' 'a-f'
}

# The open panel is a 760 by 330 black area hanging from the top centre; closed, only the 190 by 32
# notch is black, so the middle of the open area shows the grey desktop.
panel_state() {
    local centre edge
    centre=$(pixel "$1" 960 200)
    edge=$(pixel "$1-edge" 700 250)
    if [ "$centre" = 000000 ] && [ "$edge" = 000000 ]; then
        echo open
    elif [ "$centre" = 808080 ]; then
        echo closed
    else
        echo "unknown($centre,$edge)"
    fi
}

expect_state() { # name expected [seconds to wait]
    local got waited=0 limit=${3:-0}
    while :; do
        got=$(panel_state "$1")
        [ "$got" = "$2" ] && return 0
        [ "$(echo "$waited >= $limit" | bc)" = 1 ] && fail "$1: expected $2, saw $got"
        sleep 0.25
        waited=$(echo "$waited + 0.25" | bc)
    done
}

# How many engines this test started are running: the program's processes with this test's runtime
# folder, so another Plinvar on the machine, even of the same binary, counts for nothing.
engines_of_this_test() {
    local pid n=0
    for pid in $(pgrep -f "^$BIN" || true); do
        tr '\0' '\n' <"/proc/$pid/environ" 2>/dev/null | grep -qxF "XDG_RUNTIME_DIR=$XDG_RUNTIME_DIR" && n=$((n + 1))
    done
    echo "$n"
}

wait_for_window() {
    for _ in $(seq 100); do
        xdotool search --onlyvisible --class plinvar >/dev/null 2>&1 && return 0
        sleep 0.05
    done
    fail "no plinvar window appeared"
}

# --- the live X grab and session-bus checks of the unit tests, here where both exist ---
TESTS=$(dirname "$BIN")/plinvar_tests
if [ -x "$TESTS" ]; then
    QT_QPA_PLATFORM=offscreen "$TESTS" --gtest_filter='LiveSession.*' --gtest_brief=1 >"$WORK/live.log" 2>&1 ||
        { cat "$WORK/live.log" >&2; fail "live session checks"; }
    grep -q SKIPPED "$WORK/live.log" && { cat "$WORK/live.log" >&2; fail "live session checks were skipped"; }
fi

# --- the first launch writes the first-run flag and opens on home ---
use_home fresh
start_app
wait_for_window
expect_state first-launch open 3
grep -q '"plinvar.welcomed": true' "$XDG_CONFIG_HOME/plinvar/defaults.json" ||
    fail "the first launch did not write plinvar.welcomed"

# --- the global shortcut toggles the notch, also with Num Lock on ---
xdotool key ctrl+alt+super+n
expect_state shortcut-closes closed 1
xdotool key ctrl+alt+super+n
expect_state shortcut-opens open 1
xdotool key ctrl+alt+super+n
expect_state shortcut-closes-again closed 1
xdotool key Num_Lock
xdotool key ctrl+alt+super+n
expect_state shortcut-with-numlock open 1
xdotool key ctrl+alt+super+n
xdotool key Num_Lock
expect_state shortcut-with-numlock-closes closed 1

# --- a second launch hands over, ends with status 0 and opens the running notch ---
set +e
timeout 10 "$BIN" --open weather >>"$WORK/second.log" 2>&1
status=$?
set -e
[ "$status" = 0 ] || fail "the second launch ended with status $status"
expect_state reopen open 1
[ "$(engines_of_this_test)" = 1 ] || fail "a second engine is running"
stop_app

# --- a later launch without arguments stays closed ---
start_app
wait_for_window
sleep 2
expect_state later-launch closed
stop_app

# --- "--open" on a welcomed store opens after about a second ---
start_app --open
wait_for_window
expect_state open-argument-early closed
expect_state open-argument open 3
stop_app

# --- a socket left behind by a killed instance does not stop the next launch ---
start_app
wait_for_window
kill -KILL "$APP_PID"
wait "$APP_PID" 2>/dev/null || true
APP_PID=
start_app --open
wait_for_window
expect_state after-crash open 3
stop_app

# --- while the companion runs with its notch on, Plinvar pauses and explains why ---
COMPANION_STAND_IN=$(dirname "$BIN")/plinvar-companion-stand-in
TRAY_STAND_IN=$(dirname "$BIN")/plinvar-tray-stand-in
[ -x "$COMPANION_STAND_IN" ] && [ -x "$TRAY_STAND_IN" ] || fail "the stand-ins are not built beside plinvar"
{
    cache=$(dirname "$BIN")/../CMakeCache.txt
    setting() { sed -n "s/^$1:STRING=//p" "$cache" 2>/dev/null | head -1; }
    BUS_NAME=$(setting PLINVAR_COMPANION_BUS_NAME)
    SUITE=$(setting PLINVAR_COMPANION_SUITE)
    BUS_NAME=${BUS_NAME:-app.stravent.Stravent}
    SUITE=${SUITE:-app.stravent.Stravent}
    mkdir -p "$XDG_CONFIG_HOME/$SUITE"
    echo '{"notch.enabled": true}' >"$XDG_CONFIG_HOME/$SUITE/defaults.json"
    "$COMPANION_STAND_IN" "$BUS_NAME" 8 >"$WORK/standin.log" 2>&1 &
    STANDIN_PID=$!
    owned() {
        dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
            org.freedesktop.DBus.NameHasOwner "string:$BUS_NAME" 2>/dev/null | grep -q 'boolean true'
    }
    for _ in $(seq 100); do owned && break; sleep 0.05; done
    owned || fail "the companion stand-in did not take its name"

    start_app --open
    sleep 2
    [ "$(pixel paused-no-notch 960 10)" = 808080 ] || fail "the notch shows while the companion claims it"
    alerts() { xdotool search --onlyvisible --name '^Plinvar$' 2>/dev/null | wc -l; }
    [ "$(alerts)" = 1 ] || fail "expected one pause alert after the launch open, saw $(alerts)"
    # Reopening while paused brings the same alert forward instead of stacking a second one.
    timeout 10 "$BIN" >>"$WORK/second.log" 2>&1 || fail "the second launch while paused failed"
    sleep 0.5
    [ "$(alerts)" = 1 ] || fail "expected still one pause alert, saw $(alerts)"
    # The shortcut is gone with the paused engine.
    xdotool key ctrl+alt+super+n
    sleep 0.5
    [ "$(pixel paused-shortcut 960 200)" = 808080 ] || fail "the shortcut opened a paused notch"
    import -window root "$SHOTS/paused-alert.png"

    # When the companion quits, the engine comes back within the watcher's 3 seconds.
    wait "$STANDIN_PID" || fail "the companion stand-in failed: $(cat "$WORK/standin.log")"
    waited=0
    until [ "$(pixel resumed 960 10)" = 000000 ]; do
        waited=$((waited + 1))
        [ "$waited" -le 16 ] || fail "the notch did not come back after the companion quit"
        sleep 0.25
    done
    stop_app
}

# --- a tray that comes up after Plinvar, as a panel started at login may, still gets the icon ---
{
    use_home tray
    start_app
    wait_for_window
    sleep 1
    "$TRAY_STAND_IN" 5 >"$WORK/tray.log" 2>&1 || fail "the icon did not dock in a late tray: $(cat "$WORK/tray.log")"
    stop_app
}

echo "shell e2e: all passed"

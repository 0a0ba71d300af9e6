#!/bin/bash
# A session bus that takes connections and never answers (a frozen daemon) holds up nothing: the
# notch shows as usual, and a termination signal still ends the program at once.
source "$(dirname "$0")/lib.sh"

e2e_start_xvfb
SILENT_BUS="$(dirname "$1")/plinvar-test-silent-bus"
"$SILENT_BUS" "$E2E_TMP/bus" &
E2E_PIDS+=($!)
e2e_wait 5000 test -S "$E2E_TMP/bus" || e2e_fail "the silent bus did not start"
export DBUS_SESSION_BUS_ADDRESS="unix:path=$E2E_TMP/bus"

closed_shown() {
    local shot
    shot=$(e2e_screenshot probe)
    [[ $(e2e_pixel "$shot" 960 10) == 000000 && $(e2e_pixel "$shot" 960 200) == BEBEBE ]]
}

xdotool mousemove 100 800
e2e_start_app "$1"
if e2e_wait 10000 closed_shown; then
    echo "ok   the notch shows although the session bus never answers"
else
    e2e_fail "no notch with a silent session bus"
fi
# It still opens: the main thread is not waiting on the bus.
xdotool mousemove 960 10
open_shown() {
    local shot
    shot=$(e2e_screenshot probe)
    [[ $(e2e_pixel "$shot" 600 150) == 000000 && $(e2e_pixel "$shot" 1320 150) == 000000 ]]
}
e2e_wait 3000 open_shown && echo "ok   the notch opens" || e2e_fail "the notch did not open"
xdotool mousemove 100 800

kill -TERM "$E2E_APP_PID"
ended() { ! kill -0 "$E2E_APP_PID" 2>/dev/null; }
if e2e_wait 1000 ended; then
    echo "ok   SIGTERM ends the program within a second"
else
    e2e_fail "the program ignored SIGTERM with a silent session bus"
    kill -KILL "$E2E_APP_PID" 2>/dev/null || true
fi
wait "$E2E_APP_PID" 2>/dev/null || true
grep -q "session bus does not answer" "$E2E_TMP/app.log" && echo "ok   it says the bus does not answer" ||
    e2e_fail "no word about the silent bus: $(cat "$E2E_TMP/app.log")"
E2E_APP_PID=""
e2e_finish

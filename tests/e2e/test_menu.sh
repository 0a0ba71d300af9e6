#!/usr/bin/env bash
# Without a system tray (a bare X server has none) the application menu opens from a right-click on
# the notch, and its last entry quits the program cleanly.
source "$(dirname "$0")/lib.sh"

e2e_start_xvfb
e2e_start_app "$1"

open_panel() { e2e_all "$(e2e_screenshot probe)" black 960,150 700,150 1220,150; }
menu_shown() {
    local colour
    colour=$(e2e_pixels "$(e2e_screenshot probe)" 1240,215)
    ! e2e_colour_is "$colour" black && ! e2e_colour_is "$colour" desktop
}

notch_shown() { e2e_all "$(e2e_screenshot start)" black 960,16; }
e2e_wait 15000 notch_shown || e2e_fail "the closed notch did not appear"
xdotool mousemove 960 10
if e2e_wait 3000 open_panel; then
    echo "ok   the notch opened under the pointer"
else
    e2e_fail "the notch did not open"
fi

xdotool mousemove 1200 200
xdotool click 3
if e2e_wait 3000 menu_shown; then
    echo "ok   a right-click on the notch shows the menu"
    e2e_png "$(e2e_screenshot menu)" >/dev/null
else
    e2e_fail "no menu after a right-click"
fi

# The menu's last entry is "Quit Plinvar".
xdotool key Up Return
if e2e_wait 3000 bash -c "! kill -0 $E2E_APP_PID 2>/dev/null"; then
    status=0
    wait "$E2E_APP_PID" || status=$?
    if ((status == 0)); then echo "ok   Quit Plinvar ends the program with status 0"; else e2e_fail "quit with status $status"; fi
else
    e2e_fail "the program did not quit from the menu"
fi
unset E2E_APP_PID
e2e_finish

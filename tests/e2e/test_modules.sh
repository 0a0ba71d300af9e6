#!/bin/bash
# Libraries of one tool come with that tool: a fresh start with the notch closed maps neither Qt
# Multimedia (with GStreamer and PulseAudio) nor Qt Positioning nor any of the program's modules;
# showing the mirror loads the camera module and Qt Multimedia with it.
source "$(dirname "$0")/lib.sh"
BIN=$1

e2e_start_xvfb
closed_shown() {
    local shot
    shot=$(e2e_screenshot probe)
    [[ $(e2e_pixel "$shot" 960 10) == 000000 && $(e2e_pixel "$shot" 960 200) == BEBEBE ]]
}
mapped() { grep -c -E "$1" "/proc/$E2E_APP_PID/maps" || true; }

xdotool mousemove 100 800
e2e_start_app "$BIN"
e2e_wait 10000 closed_shown || e2e_fail "the closed notch did not appear"
sleep 2 # the tool services have started
for library in 'libQt6Multimedia' 'libQt6Positioning' 'libpulse' 'libgst' 'lib/plinvar/plinvar-'; do
    count=$(mapped "$library")
    ((count == 0)) && echo "ok   closed: nothing of $library mapped" || e2e_fail "closed: $library is mapped"
done

"$BIN" --open mirror >/dev/null 2>&1
camera_loaded() { (($(mapped 'lib/plinvar/plinvar-camera\.so') > 0 && $(mapped 'libQt6Multimedia') > 0)); }
if e2e_wait 5000 camera_loaded; then
    echo "ok   the mirror loads the camera module and Qt Multimedia"
else
    e2e_fail "showing the mirror did not load the camera module"
fi
((($(mapped 'libQt6Positioning') == 0))) && echo "ok   the mirror leaves Qt Positioning unloaded" ||
    e2e_fail "the mirror mapped Qt Positioning"
e2e_keep "$(e2e_screenshot mirror)"
e2e_finish

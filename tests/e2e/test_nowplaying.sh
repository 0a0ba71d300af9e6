#!/bin/bash
# Now playing end to end: a fake Spotify on a private session bus plays a track with a cover. The
# closed notch widens with the cover on the left and the green equalizer on the right; the pane shows
# cover, title and artist; its middle button pauses the player; paused, the closed notch no longer
# widens. Also runs the real-bus unit checks inside this bus. Usage: test_nowplaying.sh path/to/plinvar
# (the fake player and the unit tests are found beside it). PLINVAR_VIEW_SHOTS=folder keeps shots.
source "$(dirname "$0")/lib.sh"
E2E_SHOT_PREFIX=nowplaying-

BIN=$(realpath "$1")
FAKE=$(dirname "$BIN")/fake-mpris-player
TESTS=$(dirname "$BIN")/plinvar_tests
[[ -x "$FAKE" ]] || { echo "e2e: no fake-mpris-player beside $BIN" >&2; exit 1; }
e2e_require dbus-daemon

# Pixels of a region (WxH+X+Y) close to a colour.
near() {
    convert "$1" -crop "$2" +repage -fuzz "${4:-12}%" -fill black +opaque "$3" -fill white -opaque "$3" \
        -colorspace Gray -format '%[fx:round(mean*w*h)]' info:
}
# Pixels of a region brighter than half white.
bright() {
    convert "$1" -crop "$2" +repage -colorspace Gray -threshold 50% -format '%[fx:round(mean*w*h)]' info:
}

e2e_start_xvfb
bus=$(dbus-daemon --session --fork --print-address=1 --print-pid=1)
export DBUS_SESSION_BUS_ADDRESS=$(echo "$bus" | sed -n 1p)
E2E_PIDS+=("$(echo "$bus" | sed -n 2p)")

# --- the real-bus checks of the unit tests ---
if [[ -x "$TESTS" ]]; then
    QT_QPA_PLATFORM=offscreen "$TESTS" --gtest_filter='MediaPlayerBusLive.*' --gtest_brief=1 >"$E2E_TMP/live.log" 2>&1 ||
        { cat "$E2E_TMP/live.log" >&2; e2e_fail "real-bus checks"; }
    grep -q SKIPPED "$E2E_TMP/live.log" && { cat "$E2E_TMP/live.log" >&2; e2e_fail "real-bus checks were skipped"; }
fi

# --- a playing "Spotify" with a red cover ---
COVER=$E2E_TMP/cover.png
convert -size 64x64 xc:'#D02020' "$COVER"
"$FAKE" --name spotify --title "E2E Song" --artist "E2E Band" --length 200 --status Playing \
    --art-url "file://$COVER" >"$E2E_TMP/fake.log" 2>&1 &
E2E_PIDS+=($!)
e2e_wait 5000 grep -q ready "$E2E_TMP/fake.log" || e2e_fail "the fake player did not start"

xdotool mousemove 100 800
e2e_start_app "$BIN"

# Closed, the notch (x 865 to 1055) widens by 76 on each side: the cover in the middle of the left
# wing (x 817 to 837, y 6 to 26), the equalizer's bars in the right one (x 1083 to 1103).
wings_shown() {
    local shot
    shot=$(e2e_screenshot probe)
    (($(near "$shot" 16x16+819+8 '#D02020') > 200)) && (($(near "$shot" 30x20+1078+6 '#30D158' 25) > 10))
}
e2e_wait 10000 wings_shown || e2e_fail "the closed notch did not show the playing track"
shot=$(e2e_screenshot closed-playing)
e2e_keep "$shot"
e2e_expect "$shot" 000000 "widened closed notch" 805,10 1115,10 960,16
e2e_expect "$shot" desktop "desktop beyond the wings" 780,16 1140,16

# Open it and pick the Now Playing tab (the second; 32 wide, 2 apart, the first at x 723).
# Open, the panel's margins beside the pane (x 600 and 1320) are black.
panel_open() { e2e_all "$(e2e_screenshot probe)" black 600,150 1320,150; }
xdotool mousemove 960 10
e2e_wait 5000 panel_open || e2e_fail "the notch did not open"
xdotool mousemove 773 305
sleep 0.1
xdotool click 1
xdotool mousemove 960 200
# The pane spans x 604 to 1316: the cover is the 130-point square at its left.
cover_in_pane() { (($(near "$(e2e_screenshot probe)" 100x100+619+110 '#D02020') > 9000)); }
e2e_wait 5000 cover_in_pane && echo "ok   cover in the pane" || e2e_fail "no cover in the pane"
shot=$(e2e_screenshot pane-playing)
e2e_keep "$shot"
(($(bright "$shot" 300x90+752+40) > 80)) && echo "ok   title and artist drawn" || e2e_fail "no title beside the cover"

# The buttons are centred under the text column (x 752 to 1316): the middle one at x 1034, the lowest
# bright mark of that column above the tab row.
button_y() {
    convert "$1" -crop 24x240+1022+40 +repage -colorspace Gray -threshold 60% -scale '1x240!' txt:- |
        awk -F'[,:]' 'NR > 1 && $0 !~ /#000000/ { y = $2 } END { print y + 40 }'
}
y=$(button_y "$shot")
before=$(convert "$shot" -crop 30x30+1019+$((y - 15)) +repage -format '%#' info:)
xdotool mousemove 1034 $((y - 6))
sleep 0.1
xdotool click 1
e2e_wait 3000 grep -q PlayPause "$E2E_TMP/fake.log" && echo "ok   the player received PlayPause" ||
    e2e_fail "the middle button sent nothing"
button_changed() {
    shot=$(e2e_screenshot pane-paused)
    [[ $before != "$(convert "$shot" -crop 30x30+1019+$((y - 15)) +repage -format '%#' info:)" ]]
}
e2e_wait 3000 button_changed && echo "ok   the middle button turned into play" || e2e_fail "the middle button did not change"
e2e_keep "$shot"

# Closed again, a paused track widens nothing.
xdotool mousemove 100 800
closed_plain() {
    local shot
    shot=$(e2e_screenshot probe)
    [[ $(e2e_pixel "$shot" 827 16) == BEBEBE && $(e2e_pixel "$shot" 960 16) == 000000 ]]
}
e2e_wait 5000 closed_plain || e2e_fail "the paused track still widens the closed notch"
shot=$(e2e_screenshot closed-paused)
e2e_keep "$shot"

e2e_finish

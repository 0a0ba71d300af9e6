#!/bin/bash
# A screenshot dropped into the screenshots folder is announced beside the closed notch (its colour
# in the left wing, the green check in the right) for about six seconds, is not announced again after
# a restart, and fills the first cell of the Screenshots pane. PLINVAR_VIEW_SHOTS=folder keeps the
# screenshots for a person to look at.
source "$(dirname "$0")/lib.sh"

unset XDG_SCREENSHOTS_DIR
e2e_start_xvfb
SHOTS="$E2E_TMP/home/Pictures/Screenshots"
mkdir -p "$SHOTS"
convert -size 480x300 xc:'#FF00FF' "$E2E_TMP/magenta.png"

# Pixels of a region near a colour: count FILE WxH+X+Y COLOUR
count() {
    convert "$1" -crop "$2" +repage -fuzz 12% -fill white -opaque "$3" -fill black +opaque white \
        -colorspace Gray -format '%[fx:round(mean*w*h)]' info:
}

# The closed notch spans x 865 to 1055; each wing is 76 wide: left 789 to 865, right 1055 to 1131.
LEFT_WING=76x32+789+0
RIGHT_WING=76x32+1055+0
wings_shown() {
    local shot
    shot=$(e2e_screenshot probe)
    (($(count "$shot" $LEFT_WING '#FF00FF') > 200 && $(count "$shot" $RIGHT_WING '#30D158') > 40))
}
wings_gone() {
    local shot
    shot=$(e2e_screenshot probe)
    e2e_all "$shot" desktop 800,16 827,16 850,16 1070,16 1093,16 1120,16
}
closed_shown() {
    local shot
    shot=$(e2e_screenshot probe)
    [[ $(e2e_pixel "$shot" 960 10) == 000000 && $(e2e_pixel "$shot" 960 200) == BEBEBE ]]
}
stop_app() {
    kill "$E2E_APP_PID" 2>/dev/null || true
    wait "$E2E_APP_PID" 2>/dev/null || true
}

xdotool mousemove 100 800
e2e_start_app "$1"
e2e_wait 10000 closed_shown || e2e_fail "the closed notch did not appear"
sleep 1 # the first scan of the folder has run
wings_gone && echo "ok   no wings before a screenshot" || e2e_fail "wings before any screenshot"

cp "$E2E_TMP/magenta.png" "$SHOTS/Screenshot from 2026-01-01 10-00-00.png"
copied=$(e2e_ms)
if e2e_wait 5000 wings_shown; then
    shown=$(e2e_ms)
    echo "ok   wings show the screenshot $((shown - copied)) ms after it was copied"
    e2e_keep "$(e2e_screenshot wings)"
else
    e2e_fail "the new screenshot was not announced"
    e2e_png "$(e2e_screenshot wings-missing)" >/dev/null
fi
if e2e_wait 10000 wings_gone; then
    gone=$(e2e_ms)
    lasted=$((gone - copied))
    ((lasted >= 5500 && lasted <= 9500)) && echo "ok   wings gone after $lasted ms" ||
        e2e_fail "the announcement lasted $lasted ms"
else
    e2e_fail "the wings did not go away"
fi

# After a restart the screenshot is old news.
stop_app
e2e_start_app "$1"
e2e_wait 10000 closed_shown || e2e_fail "the closed notch did not come back"
sleep 2
wings_gone && echo "ok   no announcement after a restart" || e2e_fail "an old screenshot was announced"

# Opened on the tool, the first cell shows the screenshot.
stop_app
e2e_start_app "$1" --open captures
open_with_thumb() {
    local shot
    shot=$(e2e_screenshot probe)
    (($(count "$shot" 200x140+604+40 '#FF00FF') > 8000))
}
if e2e_wait 8000 open_with_thumb; then
    echo "ok   the first cell shows the screenshot"
    e2e_keep "$(e2e_screenshot pane)"
else
    e2e_fail "the pane did not show the screenshot"
    e2e_png "$(e2e_screenshot pane-missing)" >/dev/null
fi

e2e_finish

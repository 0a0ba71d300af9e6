#!/usr/bin/env bash
# Home and the settings window in the real program: a seeded layout shows its columns; the settings
# window (opened with the header's gear, the panel pinned) moves a block to another column and switches
# a tool off, both reach defaults.json, and the open notch lays Home out again at once; Escape closes
# the window; "Focus 25 min" starts an orange countdown. PLINVAR_VIEW_SHOTS=folder keeps the
# screenshots for a person to look at.
source "$(dirname "$0")/lib.sh"
E2E_SHOT_PREFIX=home-
binary=$1
e2e_start_xvfb

config="$E2E_TMP/home/.config/plinvar/defaults.json"
mkdir -p "$(dirname "$config")"
cat >"$config" <<'JSON'
{"plinvar.welcomed": true,
 "notch.homeColumns": {"greeting": "left", "system": "center", "timer": "right"},
 "notch.note": "Home settings test"}
JSON

orange() {
    convert "$1" -crop "$2" +repage -fx 'r > 0.8 && g > 0.45 && g < 0.75 && b < 0.3 ? 1 : 0' \
        -format '%[fx:round(mean*w*h)]' info:
}
open_shown() {
    local shot
    shot=$(e2e_screenshot probe)
    [[ $(e2e_pixel "$shot" 600 150) == 000000 && $(e2e_pixel "$shot" 1320 150) == 000000 ]]
}
click_at() {
    xdotool mousemove "$1" "$2"
    sleep 0.25
    xdotool click "${3:-1}"
    sleep 0.15
}

# The pane spans x 604 to 1316; three columns of 219 stand at 610, 851 and 1092, two of 339 at 610 and 971.
xdotool mousemove 100 800
e2e_start_app "$binary" --open home
e2e_wait 8000 open_shown || e2e_fail "the notch did not open on Home"
sleep 0.8
shot=$(e2e_screenshot columns)
e2e_keep "$shot" columns
(($(e2e_lit "$shot" 200x60+610+120 50) > 150)) && echo "ok   the greeting stands in the left column" ||
    e2e_fail "no greeting on the left"
(($(e2e_lit "$shot" 90x80+855+120) > 150)) && echo "ok   the system block stands in the centre column" ||
    e2e_fail "no system block in the centre"
(($(e2e_lit "$shot" 100x30+1092+146 50) > 60)) && echo "ok   the timer stands in the right column" ||
    e2e_fail "no timer on the right"

# Focus 25 min starts a countdown that stays on Home, in orange.
click_at 1130 161
sleep 1.2
shot=$(e2e_screenshot focus)
e2e_keep "$shot" focus
(($(orange "$shot" 218x50+1092+136) > 40)) && echo "ok   Focus 25 min shows an orange countdown" ||
    e2e_fail "no orange countdown after Focus 25 min"
e2e_check "starting the countdown stays on Home in the open panel" open_shown

# The header's gear closes the panel and opens the settings window.
click_at 1302 17
window=""
for _ in $(seq 1 40); do
    window=$(xdotool search --name "Plinvar Settings" 2>/dev/null | head -n1 || true)
    [[ -n "$window" ]] && break
    sleep 0.1
done
if [[ -z "$window" ]]; then
    e2e_fail "the settings window did not open from the gear"
    e2e_finish
fi
echo "ok   the header's gear opens the settings window"
# Without a window manager it maps above the panel: move it aside.
xdotool windowmove "$window" 1350 300
sleep 0.4
# Open the notch again on hover and pin it, so it stays open while the pointer works in the window.
xdotool mousemove 960 10
sleep 0.4
xdotool mousemove 1000 150
e2e_wait 3000 open_shown || e2e_fail "the notch did not open again"
sleep 0.6
click_at 1267 17
shot=$(e2e_screenshot window)
e2e_keep "$shot" window
xdotool mousemove 1500 700
sleep 0.6
e2e_check "the pinned panel stays open beside the window" open_shown

# Keyboard only from the first control: Tab visits the rows in order. From "Open the notch": the
# slider, nine switches, then per home row its picker, up and down (greeting's up and note's down
# are disabled), "Restore default layout", the budget, and the fourteen tools.
click_at $((1350 + 470)) $((300 + 252))
xdotool key Escape
sleep 0.2
xdotool key --delay 40 $(printf 'Tab %.0s' $(seq 1 34))
sleep 0.2
# The System row's picker: open it, step from Centre to Right, choose.
xdotool key space
sleep 0.3
xdotool key Down Return
sleep 0.4
shot=$(e2e_screenshot moved)
e2e_keep "$shot" moved
# On to the Stocks tool's switch and off with Space.
xdotool key --delay 40 $(printf 'Tab %.0s' $(seq 1 21))
xdotool key space
sleep 1.5 # the store writes the file a moment after a change

grep -q '"system": "right"' "$config" && echo "ok   the new column is in defaults.json" ||
    e2e_fail "defaults.json lacks the moved column: $(grep -o '"notch.homeColumns"[^}]*}' "$config")"
tools=$(tr -d '\n ' <"$config" | grep -o '"notch.tools":\[[^]]*\]' || true)
if [[ -n "$tools" && "$tools" != *'"stocks"'* && "$tools" == *'"weather"'* ]]; then
    echo "ok   the switched-off tool left the tool list in defaults.json"
else
    e2e_fail "defaults.json tools: ${tools:-none}"
fi

# The open notch shows the new layout at once: the centre column is gone, two columns share the pane.
shot=$(e2e_screenshot relaid)
e2e_keep "$shot" relaid
(($(e2e_lit "$shot" 90x80+855+120 10) < 10)) && echo "ok   the centre column is gone without a restart" ||
    e2e_fail "the centre column is still drawn"
(($(e2e_lit "$shot" 200x120+975+100) > 150)) && echo "ok   the right column holds the moved block" ||
    e2e_fail "the right column does not hold the system block"

# Escape closes the settings window, as Ctrl+W does (an open picker's Escape above closed only the list).
xdotool key Escape
sleep 0.5
if xdotool search --onlyvisible --name "Plinvar Settings" >/dev/null 2>&1; then
    e2e_fail "Escape left the settings window open"
else
    echo "ok   Escape closes the settings window"
fi

e2e_finish

#!/bin/bash
# The notch's face on a bare X server: the closed outline, the open panel with its header and tab row,
# a click on a tab that moves the highlight and the title while the keyboard stays with the window the
# user was typing into, and the header's settings button. PLINVAR_VIEW_SHOTS=folder keeps the
# screenshots for a person to look at.
source "$(dirname "$0")/lib.sh"

e2e_start_xvfb
# A text window holds the keyboard focus, as the user's editor would.
TEXT_WINDOW="$(dirname "$1")/plinvar-test-text-window"
typed="$E2E_TMP/typed.txt"
"$TEXT_WINDOW" "$typed" >"$E2E_TMP/text-window.log" 2>&1 &
E2E_PIDS+=($!)
text_window=$(timeout 10 xdotool search --sync --name '^plinvar-test-text-window$' | head -1)
e2e_start_app "$1"

# The open panel spans x 580 to 1340 and y 0 to 330. With every tool on, the 14 tabs (32 wide, 2
# apart) are centred in the row from x 604 to 1316, y 292 to 318: the first starts at x 723.
tab_left() { echo $((723 + $1 * 34)); }
# A highlighted tab has a white-at-0.16 background: grey 41 at an inner corner; a plain tab black.
highlighted() {
    local value
    value=$(e2e_pixel "$1" $(($(tab_left "$2") + 4)) 296)
    [[ $value != 000000 ]]
}

closed_shown() {
    local shot
    shot=$(e2e_screenshot probe)
    [[ $(e2e_pixel "$shot" 960 10) == 000000 && $(e2e_pixel "$shot" 960 200) == BEBEBE ]]
}
open_shown() {
    local shot
    shot=$(e2e_screenshot probe)
    [[ $(e2e_pixel "$shot" 600 150) == 000000 && $(e2e_pixel "$shot" 1320 150) == 000000 &&
        $(e2e_pixel "$shot" 960 329) == 000000 ]]
}

xdotool mousemove 100 800
e2e_wait 10000 closed_shown || e2e_fail "the closed notch did not appear"
xdotool windowfocus --sync "$text_window"
typed_is() { [[ -f "$typed" && $(cat "$typed") == "$1" ]]; }
xdotool type "ab"
e2e_wait 2000 typed_is "ab" || e2e_fail "the text window did not get the keyboard to begin with"
shot=$(e2e_screenshot closed)
e2e_keep "$shot"
e2e_expect "$shot" 000000 "closed notch" 960,1 960,28 875,16 1045,16
e2e_expect "$shot" BEBEBE "desktop around the closed notch" 860,20 1060,20 960,36

# Resting the pointer on the notch opens it.
xdotool mousemove 960 10
e2e_wait 3000 open_shown || e2e_fail "the notch did not open"
sleep 0.8 # let the spring and the content's fade settle
shot=$(e2e_screenshot open)
e2e_keep "$shot"
e2e_expect "$shot" 000000 "open panel body" 600,150 1320,150 960,325 620,250
e2e_expect "$shot" BEBEBE "desktop beside the open panel" 570,150 1350,150 300,300
(($(e2e_lit "$shot" 120x26+604+4) > 20)) && echo "ok   header title drawn" || e2e_fail "no header title"
(($(e2e_lit "$shot" 60x26+1256+4) > 10)) && echo "ok   header buttons drawn" || e2e_fail "no header buttons"
(($(e2e_lit "$shot" 474x26+723+292) > 150)) && echo "ok   tab row drawn" || e2e_fail "no tab row"
highlighted "$shot" 0 && echo "ok   home tab highlighted" || e2e_fail "the home tab is not highlighted"
highlighted "$shot" 5 && e2e_fail "the shelf tab is highlighted before the click"

# A click on the shelf tab (the sixth) moves the highlight and changes the title.
title_before=$(convert "$shot" -crop 120x26+604+4 +repage -format '%#' info:)
xdotool mousemove $(($(tab_left 5) + 16)) 305
sleep 0.1
xdotool click 1
sleep 0.6
shot=$(e2e_screenshot after-click)
e2e_keep "$shot"
highlighted "$shot" 5 && echo "ok   shelf tab highlighted after the click" || e2e_fail "the click did not select the shelf"
highlighted "$shot" 0 && e2e_fail "the home tab is still highlighted"
title_after=$(convert "$shot" -crop 120x26+604+4 +repage -format '%#' info:)
[[ $title_before != "$title_after" ]] && echo "ok   title changed" || e2e_fail "the title did not change"
e2e_expect "$shot" 000000 "panel stays open while the pointer is inside" 600,150 1320,150

# Resting on a tab shows its tool's name in a tooltip, though the panel never becomes the active
# window. The tooltip is a window of its own: its width follows the name it shows.
tooltip_geometry() {
    local id
    for id in $(xwininfo -root -children | awk '/^ +0x/ {print $1}'); do
        xprop -id "$id" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q TOOLTIP || continue
        xwininfo -id "$id" | grep -q IsViewable || continue
        xwininfo -id "$id" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
            /Width:/ {w=$NF} /Height:/ {h=$NF} END {print w "x" h "+" x "+" y}'
        return 0
    done
    return 1
}
tooltip_shown() { tooltip_geometry >/dev/null; }
tooltip_gone() { ! tooltip_shown; }
hover_tab() {
    xdotool mousemove $(($(tab_left "$1") + 14)) 304
    sleep 0.05
    xdotool mousemove $(($(tab_left "$1") + 16)) 305
}
hover_tab 5
if e2e_wait 3000 tooltip_shown; then
    shelf_tip=$(tooltip_geometry)
    echo "ok   a tooltip shows over the Shelf tab ($shelf_tip)"
    sleep 0.2
    shot=$(e2e_screenshot tooltip-shelf)
    e2e_keep "$shot"
    (($(e2e_lit "$shot" "$shelf_tip" 60) > 10)) && echo "ok   the tooltip's text is drawn" ||
        e2e_fail "the tooltip at $shelf_tip shows no text"
    xdotool mousemove 960 150 # inside the panel, off the tabs: the tooltip goes
    e2e_wait 3000 tooltip_gone || true
    sleep 0.5
    hover_tab 10
    if e2e_wait 3000 tooltip_shown; then
        long_tip=$(tooltip_geometry)
        shot=$(e2e_screenshot tooltip-teleprompter)
        e2e_keep "$shot"
        ((${long_tip%%x*} > ${shelf_tip%%x*} + 20)) && echo "ok   \"Teleprompter\" is wider than \"Shelf\"" ||
            e2e_fail "the tooltips do not follow the names (Shelf $shelf_tip, Teleprompter $long_tip)"
    else
        e2e_fail "no tooltip over the Teleprompter tab"
    fi
else
    e2e_fail "no tooltip over a tab while the panel is inactive"
fi

# Leaving closes it again, and the keyboard never left the text window.
xdotool mousemove 100 800
e2e_wait 2000 closed_shown || e2e_fail "the notch did not close"
xdotool type "cd"
if e2e_wait 2000 typed_is "abcd"; then
    echo "ok   typing still reaches the window that had the focus"
else
    e2e_fail "typing after a click on a tab was lost (text window holds '$(cat "$typed" 2>/dev/null)')"
fi

# The header's settings button closes the notch and opens the settings window; the program lives on.
xdotool mousemove 960 10
e2e_wait 3000 open_shown || e2e_fail "the notch did not open for the settings button"
sleep 0.8
xdotool mousemove 1303 17
sleep 0.1
xdotool click 1
if settings_window=$(timeout 5 xdotool search --sync --limit 1 --name '^Plinvar Settings$' 2>/dev/null); then
    echo "ok   the gear opened the settings window"
else
    e2e_fail "no settings window after a click on the gear"
fi
sleep 0.5
shot=$(e2e_screenshot after-gear)
e2e_keep "$shot"
kill -0 "$E2E_APP_PID" 2>/dev/null && echo "ok   the program still runs after the gear" ||
    e2e_fail "the program died after a click on the gear"
[[ -n "${settings_window:-}" ]] && xdotool windowclose "$settings_window" 2>/dev/null || true

e2e_finish

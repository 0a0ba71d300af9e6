#!/bin/bash
# The notch on a bare X server: drawn closed at the top centre, opened by resting the pointer on it,
# closed again when the pointer goes away; the desktop around it stays visible and clickable.
source "$(dirname "$0")/lib.sh"

e2e_start_xvfb
e2e_start_app "$1"

# The drawn 190 x 32 notch spans x 865 to 1055 and y 0 to 32; the open 760 x 330 panel x 580 to
# 1340 and y 0 to 330. Below the top flares (14) its body runs from x 594 to 1326, and its bottom
# corners are rounded (30). The points sit a few pixels inside, in places the content leaves black,
# so that a panel within about 3% of its full size passes.
closed_points=(960,1 960,28 875,16 1045,16)
beside_closed=(855,16 1065,16 960,40 600,150 1320,150 960,300)
open_points=(598,2 1322,2 960,4 604,44 1316,44 604,150 1316,150 800,220 1120,220 604,300 1316,300 640,318
    700,318 1280,318)
beside_open=(588,40 1332,40 588,150 1332,150 588,300 1332,300 570,150 1350,150 960,338 300,300)

shows_closed() {
    local shot
    shot=$(e2e_screenshot probe)
    e2e_all "$shot" black "${closed_points[@]}" && e2e_all "$shot" desktop "${beside_closed[@]}"
}
shows_open() {
    local shot
    shot=$(e2e_screenshot probe)
    e2e_all "$shot" black "${open_points[@]}" && e2e_all "$shot" desktop "${beside_open[@]}"
}

xdotool mousemove 100 800
e2e_wait 15000 shows_closed || echo "the closed notch did not appear" >&2
shot=$(e2e_screenshot closed)
e2e_expect "$shot" black "closed notch at the top centre" "${closed_points[@]}"
e2e_expect "$shot" desktop "desktop beside and below the closed notch" "${beside_closed[@]}"
e2e_png "$shot" >/dev/null

root=$(e2e_root_window)
xdotool mousemove 700 100
pointer_on_root() { [[ $(e2e_window_under_pointer) == "$root" ]]; }
if e2e_wait 3000 pointer_on_root; then
    echo "ok   the desktop beside the notch takes the pointer"
else
    e2e_fail "the panel takes the pointer beside the notch"
fi

# While the shape moves, the points of the open panel (none under the content's own drawing or the
# pointer) show only the black shape or the desktop: never a light ground behind the fading content.
flashes=0
no_flash() {
    local colour
    while read -r colour; do
        e2e_colour_is "$colour" black || e2e_colour_is "$colour" desktop || {
            echo "     pixel $colour, neither the shape nor the desktop, in $1" >&2
            flashes=$((flashes + 1))
            return 0
        }
    done < <(e2e_pixels "$1" "${open_points[@]}" 588,150 1332,150)
}
open_in() { no_flash "$1"; e2e_all "$1" black "${open_points[@]}" && e2e_all "$1" desktop "${beside_open[@]}"; }

# Records the screen for RECORD_MS from $start and checks that CHECK passes in a frame taken within
# LIMIT_MS of it: expect_within NAME RECORD_MS LIMIT_MS CHECK LABEL
expect_within() {
    local name=$1 record=$2 limit=$3 check=$4 label=$5 elapsed
    e2e_record "$name" "$record" >"$E2E_TMP/$name"
    if e2e_first_shot "$E2E_TMP/$name" "$check"; then
        elapsed=$((E2E_SHOT_MS - start))
        ((elapsed <= limit)) && echo "ok   $label in the screenshot taken ${elapsed} ms after the move" ||
            e2e_fail "$label only in the screenshot taken ${elapsed} ms after the move"
    else
        e2e_fail "not $label $(($(tail -n 1 "$E2E_TMP/$name" | cut -d' ' -f1) - start)) ms after the move"
    fi
}

# Resting on the notch opens it: the whole black panel is there within half a second (hover delay,
# poll and the spring).
xdotool mousemove 960 10
start=$(e2e_ms)
expect_within opening 900 500 open_in "fully open"
((flashes == 0)) && echo "ok   no light ground while opening" || e2e_fail "a light ground showed while opening"
e2e_wait 1500 shows_open || true
shot=$(e2e_screenshot open)
e2e_expect "$shot" black "open 760 x 330 panel" "${open_points[@]}"
e2e_expect "$shot" desktop "desktop around the open panel" "${beside_open[@]}"
e2e_png "$shot" >/dev/null

# Going away closes it within a second: the open panel's area is desktop again.
gone_in() { no_flash "$1"; e2e_all "$1" desktop 600,150 1320,150 960,300 960,60; }
flashes=0
xdotool mousemove 100 800
start=$(e2e_ms)
expect_within closing 1300 1000 gone_in "closed"
((flashes == 0)) && echo "ok   no light ground while closing" || e2e_fail "a light ground showed while closing"
e2e_wait 1500 shows_closed || true
shot=$(e2e_screenshot closed-again)
e2e_expect "$shot" black "closed notch again" "${closed_points[@]}"
e2e_expect "$shot" desktop "desktop where the panel was" "${beside_closed[@]}"
e2e_png "$shot" >/dev/null

e2e_finish

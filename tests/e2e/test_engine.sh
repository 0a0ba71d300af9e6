#!/bin/bash
# The notch on a bare X server: drawn closed at the top centre, opened by resting the pointer on it,
# closed again when the pointer goes away; the desktop around it stays visible and clickable.
source "$(dirname "$0")/lib.sh"

e2e_start_xvfb
e2e_start_app "$1"

# The drawn 190 x 32 notch spans x 865 to 1055 and y 0 to 32; the open 760 x 330 panel x 580 to
# 1340 and y 0 to 330.
closed_points=(960,1 960,28 875,16 1045,16)
beside_closed=(855,16 1065,16 960,40 600,150 1320,150 960,300)
open_points=(960,10 600,150 1320,150 960,320 620,320 1300,320 600,5 1320,5)
beside_open=(570,150 1350,150 960,340 300,300)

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
sleep 0.3
if [[ $(e2e_window_under_pointer) == "$root" ]]; then
    echo "ok   the desktop beside the notch takes the pointer"
else
    e2e_fail "the panel takes the pointer beside the notch"
fi

# Resting on the notch opens it: the shape leaves the closed size within half a second (hover delay,
# poll and first animation frames) and shows the whole black panel once the spring has settled.
opening() {
    local shot
    shot=$(e2e_screenshot probe)
    ! e2e_all "$shot" desktop 960,60
}
xdotool mousemove 960 10
start=$(e2e_ms)
if e2e_wait 3000 opening; then
    elapsed=$(($(e2e_last_shot_ms) - start))
    ((elapsed <= 500)) && echo "ok   opening in the screenshot taken ${elapsed} ms after the move" || e2e_fail "opening only after ${elapsed} ms"
else
    e2e_fail "the notch did not open"
fi
e2e_wait 1500 shows_open || true
echo "     fully open in the screenshot taken $(($(e2e_last_shot_ms) - start)) ms after the move"
shot=$(e2e_screenshot open)
e2e_expect "$shot" black "open 760 x 330 panel" "${open_points[@]}"
e2e_expect "$shot" desktop "desktop around the open panel" "${beside_open[@]}"
e2e_png "$shot" >/dev/null

# Going away closes it within a second: the open panel's area is desktop again.
gone() {
    local shot
    shot=$(e2e_screenshot probe)
    e2e_all "$shot" desktop 600,150 1320,150 960,300 960,60
}
xdotool mousemove 100 800
start=$(e2e_ms)
if e2e_wait 3000 gone; then
    elapsed=$(($(e2e_last_shot_ms) - start))
    ((elapsed <= 1000)) && echo "ok   closed in the screenshot taken ${elapsed} ms after the move" || e2e_fail "closed only after ${elapsed} ms"
else
    e2e_fail "the notch did not close"
fi
e2e_wait 1500 shows_closed || true
shot=$(e2e_screenshot closed-again)
e2e_expect "$shot" black "closed notch again" "${closed_points[@]}"
e2e_expect "$shot" desktop "desktop where the panel was" "${beside_closed[@]}"
e2e_png "$shot" >/dev/null

e2e_finish

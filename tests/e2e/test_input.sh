#!/bin/bash
# Without a compositor the window is clipped to the drawn outline, yet the pointer poll counts a
# padding around it as the notch: presses there belong to the notch, not to the window below, while
# the desktop stays visible there.
source "$(dirname "$0")/lib.sh"

e2e_start_xvfb
mkdir -p "$E2E_TMP/home/.config/plinvar"
echo '{"plinvar.welcomed": true, "notch.openMode": "click"}' >"$E2E_TMP/home/.config/plinvar/defaults.json"
xdotool mousemove 100 800
e2e_start_app "$1"

closed_shown() {
    local shot
    shot=$(e2e_screenshot probe)
    [[ $(e2e_pixel "$shot" 960 10) == 000000 && $(e2e_pixel "$shot" 960 200) == BEBEBE ]]
}
e2e_wait 10000 closed_shown || e2e_fail "the closed notch did not appear"
root=$(e2e_root_window)

# The closed notch is 190 by 32 from x 865; its hit rectangle reaches 6 further on each side and below.
# The pointer poll takes the window's input over the padding once it has seen the pointer there.
notch_takes_pointer() { [[ $(e2e_window_under_pointer) != "$root" ]]; }
for point in 960,35 862,20 1058,20; do
    xdotool mousemove "${point%,*}" "${point#*,}"
    e2e_wait 3000 notch_takes_pointer && echo "ok   a press at $point would reach the notch" ||
        e2e_fail "a press at $point, inside the hit rectangle, reaches the desktop below"
done
shot=$(e2e_screenshot padding)
e2e_expect "$shot" desktop "the padding stays invisible" 960,35 862,20 1058,20
e2e_expect "$shot" black "the notch itself" 960,20 900,5

for point in 960,45 850,20 1070,20; do
    xdotool mousemove "${point%,*}" "${point#*,}"
    sleep 0.3 # time for the poll to take it wrongly
    [[ $(e2e_window_under_pointer) == "$root" ]] && echo "ok   $point outside the hit rectangle is the desktop's" ||
        e2e_fail "$point outside the hit rectangle is taken"
done

# A click in the padding opens the notch.
open_shown() {
    local shot
    shot=$(e2e_screenshot probe)
    [[ $(e2e_pixel "$shot" 600 150) == 000000 && $(e2e_pixel "$shot" 1320 150) == 000000 ]]
}
xdotool mousemove 960 35
e2e_wait 3000 notch_takes_pointer || e2e_fail "the notch does not take the pointer in the padding"
xdotool mousedown 1
sleep 0.15
xdotool mouseup 1
e2e_wait 3000 open_shown && echo "ok   a click in the padding opens the notch" || e2e_fail "the click in the padding did not open it"
e2e_finish

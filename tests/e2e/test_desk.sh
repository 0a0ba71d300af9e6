#!/usr/bin/env bash
# The desk tools in the real program: a countdown started in the timer pane runs on beside the closed
# notch; a typed note outlives a restart; a script plays, scrolls and keeps the panel pinned; the system
# pane shows four gauges with a fixture battery; and the mirror says that there is no camera.
# PLINVAR_VIEW_SHOTS=folder keeps the screenshots for a person to look at.
source "$(dirname "$0")/lib.sh"
E2E_SHOT_PREFIX=desk-
binary=$1
e2e_start_xvfb

config="$E2E_TMP/home/.config/plinvar/defaults.json"

# Orange pixels of a region (the timer's colour): orange FILE WxH+X+Y
orange() {
    convert "$1" -crop "$2" +repage -fx 'r > 0.8 && g > 0.45 && g < 0.75 && b < 0.3 ? 1 : 0' \
        -format '%[fx:round(mean*w*h)]' info:
}

stop_app() {
    kill -TERM "$E2E_APP_PID"
    wait "$E2E_APP_PID" || true
    E2E_PIDS=("${E2E_PIDS[@]/$E2E_APP_PID/}")
    unset E2E_APP_PID
}

# The open panel spans x 580 to 1340 and y 0 to 330; the pane sits between the header and the tab row.
open_shown() {
    local shot
    shot=$(e2e_screenshot probe)
    [[ $(e2e_pixel "$shot" 600 150) == 000000 && $(e2e_pixel "$shot" 1320 150) == 000000 ]]
}
closed_shown() {
    local shot
    shot=$(e2e_screenshot probe)
    [[ $(e2e_pixel "$shot" 960 200) == BEBEBE && $(e2e_pixel "$shot" 600 150) == BEBEBE ]]
}

# Starts the program opened on a tool (its raw value), with the pointer away from the notch.
open_on() {
    xdotool mousemove 100 800
    e2e_start_app "$binary" --open "$1"
    e2e_wait 8000 open_shown || e2e_fail "the notch did not open on $1"
    sleep 0.6 # the spring and the content's fade
}

# A click once the pointer poll has seen the pointer over the panel (until then it lets clicks through).
click_at() {
    xdotool mousemove "$1" "$2"
    sleep 0.2
    xdotool click 1
    sleep 0.1
}

# --- Timer: Start in the pane, then the countdown beside the closed notch ---------------------------
open_on timer
shot=$(e2e_screenshot timer-open)
e2e_keep "$shot" timer
(($(e2e_lit "$shot" 150x150+740+86) > 3000)) && echo "ok   the timer ring is drawn" || e2e_fail "no timer ring"
click_at 950 166 # Start
sleep 0.3
xdotool mousemove 300 700 # the pointer leaves the panel, which closes
e2e_wait 3000 closed_shown || e2e_fail "the panel did not close"
sleep 0.4
first=$(e2e_screenshot timer-wings-1)
e2e_keep "$first" timer-closed
sleep 2.2
second=$(e2e_screenshot timer-wings-2)
# The time sits in the right wing beside the 190-wide notch.
wing=70x24+1058+4
e2e_expect "$first" black "the closed notch grows its wings" 800,4 1120,4
(($(orange "$first" "$wing") > 20)) && echo "ok   the closed notch shows the time" || e2e_fail "no time beside the notch"
a=$(convert "$first" -crop "$wing" +repage -format '%#' info:)
b=$(convert "$second" -crop "$wing" +repage -format '%#' info:)
e2e_check "the time counts down beside the closed notch" test "$a" != "$b"
stop_app

# --- Note: typed text is stored and shown again after a restart --------------------------------------
open_on note
click_at 960 150
sleep 0.2
xdotool type --delay 20 "Call the printer"
sleep 0.2
shot=$(e2e_screenshot note-typed)
e2e_keep "$shot" note
stop_app
e2e_check "the note is in the settings file after quitting" grep -q '"notch.note": "Call the printer"' "$config"
open_on note
shot=$(e2e_screenshot note-again)
e2e_keep "$shot" note-restarted
# Typed text is white; the placeholder is a dim grey.
(($(e2e_lit "$shot" 300x24+610+48 70) > 40)) && echo "ok   the note is on screen after a restart" ||
    e2e_fail "the note is not shown after a restart"
stop_app

# --- Teleprompter: play scrolls the script and pins the panel ----------------------------------------
open_on teleprompter
click_at 960 150
sleep 0.2
for line in 1 2 3 4 5 6 7 8; do
    xdotool type --delay 5 "Line $line of the evening script, read slowly."
    xdotool key Return
done
click_at 613 272 # play
sleep 0.5
xdotool mousemove 300 700 # leaving the panel would close it, but the panel is pinned
sleep 1.0
first=$(e2e_screenshot prompter-1)
e2e_keep "$first" teleprompter
sleep 1.0
second=$(e2e_screenshot prompter-2)
e2e_check "the playing script keeps the panel open" open_shown
area=700x150+610+60
(($(e2e_lit "$first" "$area" 50) > 500)) && echo "ok   the script is shown" || e2e_fail "no script in the reading view"
a=$(convert "$first" -crop "$area" +repage -format '%#' info:)
b=$(convert "$second" -crop "$area" +repage -format '%#' info:)
e2e_check "the script scrolls" test "$a" != "$b"
stop_app

# --- System: four gauges with a fixture battery -----------------------------------------------------
supplies="$E2E_TMP/power_supply"
mkdir -p "$supplies/BAT0" "$supplies/AC"
printf 'Battery\n' >"$supplies/BAT0/type"
printf '40000000\n' >"$supplies/BAT0/energy_now"
printf '50000000\n' >"$supplies/BAT0/energy_full"
printf 'Mains\n' >"$supplies/AC/type"
printf '1\n' >"$supplies/AC/online"
export PLINVAR_POWER_SUPPLY_DIR="$supplies"
open_on system
sleep 1.2 # a second reading gives the processor its share
shot=$(e2e_screenshot system)
e2e_keep "$shot" system
# Four cells of equal width share the 712-wide row; each has a ring at y 110 to 170.
for cell in 0 1 2 3; do
    x=$((604 + cell * 181))
    (($(e2e_lit "$shot" "167x64+$x+106" 10) > 300)) && echo "ok   gauge $((cell + 1)) drawn" ||
        e2e_fail "gauge $((cell + 1)) missing"
done
unset PLINVAR_POWER_SUPPLY_DIR
stop_app

# --- Mirror: no camera on this machine ---------------------------------------------------------------
if compgen -G "/dev/video*" >/dev/null; then
    echo "skip the mirror has a camera here"
else
    open_on mirror
    shot=$(e2e_screenshot mirror)
    e2e_keep "$shot" mirror
    (($(e2e_lit "$shot" 200x60+860+150 30) > 100)) && echo "ok   the mirror shows its message" ||
        e2e_fail "no message in the mirror pane"
    # The preview's 400-wide frame would have an outline at x 760; the message has none.
    (($(e2e_lit "$shot" 4x150+758+100 5) == 0)) && echo "ok   no preview frame without a camera" ||
        e2e_fail "a preview frame is drawn although there is no camera"
    stop_app
fi

e2e_finish

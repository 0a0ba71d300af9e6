#!/usr/bin/env bash
# What Home and the settings window cost: the processor time of 60 s with the notch open on Home and
# every block placed, and the resident memory after the settings window opened and closed ten times.
# Runs the real program on a private X server: bench/home-settings-cost.sh build/bin/plinvar
set -euo pipefail
binary=$(realpath "$1")
source "$(dirname "$0")/../tests/e2e/lib.sh"
e2e_start_xvfb
config="$E2E_TMP/home/.config/plinvar/defaults.json"
mkdir -p "$(dirname "$config")"
cat >"$config" <<'JSON'
{"plinvar.welcomed": true,
 "notch.homeColumns": {"greeting": "left", "weather": "left", "nowPlaying": "center", "events": "right",
   "reminders": "right", "aiUsage": "left", "timer": "center", "stocks": "center", "system": "right",
   "clipboard": "left", "captures": "center", "note": "right"}}
JSON
ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
rss_kb() { awk '/VmRSS/ {print $2}' "/proc/$1/status"; }

xdotool mousemove 100 800
e2e_start_app "$binary" --open home
sleep 5 # start-up and the opening
hz=$(getconf CLK_TCK)
before=$(ticks "$E2E_APP_PID")
sleep ${HOME_SECONDS:-60}
after=$(ticks "$E2E_APP_PID")
seconds=${HOME_SECONDS:-60}
echo "home open $seconds s: $(awk -v t=$((after - before)) -v hz="$hz" -v s="$seconds" 'BEGIN {printf "%.2f", t / hz / s * 100}') % of one core"
echo "RSS with Home open: $(rss_kb "$E2E_APP_PID") kB"

for round in $(seq 1 10); do
    xdotool mousemove 960 10
    sleep 0.5
    xdotool mousemove 1000 150
    sleep 0.8
    xdotool mousemove 1302 17
    sleep 0.3
    xdotool click 1
    sleep 0.8
    # A click on the card's text gives the window the keyboard; Ctrl+W closes it.
    xdotool mousemove 900 228
    sleep 0.2
    xdotool click 1
    sleep 0.2
    xdotool key ctrl+w
    sleep 0.5
    echo "round $round: $(rss_kb "$E2E_APP_PID") kB"
    if xdotool search --onlyvisible --name "Plinvar Settings" >/dev/null 2>&1; then
        echo "round $round: the window did not close" >&2
    fi
done
echo "RSS after the settings window opened and closed ten times: $(rss_kb "$E2E_APP_PID") kB"
e2e_finish

#!/bin/bash
# Weather and stocks against a local server on 127.0.0.1: "Use my location" without GeoClue says so, a
# typed city is looked up with its name encoded, its forecast fills seven day cards and the place is
# stored; the stocks tab asks each ticker of the primary host and, when that has no quote, of the
# secondary one, and names the ticker that neither knows. PLINVAR_VIEW_SHOTS=folder keeps the screenshots.
source "$(dirname "$0")/lib.sh"

fixtures="$(cd "$(dirname "$0")/../fixtures/http" && pwd)"
server="$(dirname "$1")/plinvar-test-http-server"

# Pixels of a region close to the panes' orange (FF9F0A): e2e_orange FILE WxH+X+Y
orange() {
    convert "$1" -crop "$2" +repage -fuzz 18% -fill white -opaque '#FF9F0A' -fill black +opaque white \
        -colorspace Gray -format '%[fx:round(mean*w*h)]' info:
}

# Runs of lit pixels along one row: cards on the black panel. e2e_runs FILE Y X0 X1
runs() {
    convert "$1" -crop "$(($4 - $3))x1+$3+$2" +repage -depth 8 -colorspace Gray txt:- |
        awk -F'[(,)]' 'NR > 1 { lit = ($3 + 0) > 8; if (lit && !was) n++; was = lit } END { print n + 0 }'
}

seen() { grep -qF -- "$1" "$E2E_TMP/server.log"; }

e2e_start_xvfb
"$server" --root "$fixtures" >"$E2E_TMP/server.out" 2>"$E2E_TMP/server.log" &
E2E_PIDS+=($!)
e2e_wait 5000 test -s "$E2E_TMP/server.out" || { echo "e2e: the test server did not start" >&2; exit 1; }
base=$(head -1 "$E2E_TMP/server.out")
# One server stands for all four services, each under a path of its own.
export PLINVAR_FORECAST_URL="$base/forecast" PLINVAR_GEOCODING_URL="$base/geocoding"
export PLINVAR_CHART_URL="$base/chart" PLINVAR_CHART_SECONDARY_URL="$base/chart2"
export LANG=C.UTF-8 LC_ALL=C.UTF-8

mkdir -p "$E2E_TMP/home/.config/plinvar"
echo '{"plinvar.welcomed": true, "notch.tickers": ["ACME", "^IDX", "NOPE"]}' \
    >"$E2E_TMP/home/.config/plinvar/defaults.json"
# The pointer rests inside the panel that opens, so it stays open.
xdotool mousemove 960 200
e2e_start_app "$1" --open weather

form_shown() {
    local shot
    shot=$(e2e_screenshot probe)
    # The blue "Use my location" link under the city field.
    [[ $(convert "$shot" -crop 200x20+860+176 +repage -fuzz 15% -fill white -opaque '#0A84FF' -fill black \
        +opaque white -colorspace Gray -format '%[fx:round(mean*w*h)]' info:) -gt 20 ]]
}
e2e_wait 10000 form_shown || e2e_fail "the place form did not show"
shot=$(e2e_screenshot weather-form)
e2e_keep "$shot"

# Without GeoClue on a system bus the request fails at once, and the form says so.
xdotool mousemove 960 186 click 1
located() { [[ $(orange "$(e2e_screenshot probe)" 520x60+700+180) -gt 40 ]]; }
if e2e_wait 5000 located; then echo "ok   location not available"; else e2e_fail "no orange text after Use my location"; fi
shot=$(e2e_screenshot weather-location)
e2e_keep "$shot"

# The field sits 12 pixels higher now that the error takes a line.
xdotool mousemove 900 145 click 1
sleep 0.3
xdotool type --delay 20 "Rock & Roll"
xdotool key Return
if e2e_wait 5000 seen "name=Rock%20%26%20Roll"; then
    echo "ok   the city's name is encoded"
else
    e2e_fail "the geocoder was not asked for Rock%20%26%20Roll"
fi
if e2e_wait 5000 seen "/forecast/v1/forecast?latitude=48.137&longitude=11.575&"; then
    echo "ok   the found place's forecast was asked for"
else
    e2e_fail "no forecast request for the found place"
fi
seven() { [[ $(runs "$(e2e_screenshot probe)" 114 800 1318) -eq 7 ]]; }
if e2e_wait 5000 seven; then echo "ok   seven day cards"; else e2e_fail "seven day cards did not show"; fi
shot=$(e2e_screenshot weather-cards)
e2e_keep "$shot"
stored() { grep -q '"notch.weatherCity": "Rock & Roll"' "$XDG_CONFIG_HOME/plinvar/defaults.json"; }
if e2e_wait 5000 stored; then echo "ok   the place is stored"; else e2e_fail "the place is not in defaults.json"; fi

# The stocks tab (the ninth).
xdotool mousemove 1011 305 click 1
asked() {
    seen "/chart/v8/finance/chart/ACME?range=1d&interval=5m" &&
        seen "/chart2/v8/finance/chart/%5EIDX?range=1d&interval=5m" &&
        seen "/chart/v8/finance/chart/NOPE" && seen "/chart2/v8/finance/chart/NOPE"
}
if e2e_wait 5000 asked; then echo "ok   quotes asked of both hosts"; else e2e_fail "the chart requests were not made"; fi
if seen "/chart2/v8/finance/chart/ACME"; then e2e_fail "ACME was asked of the secondary host too"; fi
cards() {
    local shot
    shot=$(e2e_screenshot probe)
    [[ $(runs "$shot" 48 600 1318) -eq 2 && $(orange "$shot" 712x30+604+80) -gt 20 ]]
}
if e2e_wait 5000 cards; then echo "ok   two cards and Not found: NOPE"; else e2e_fail "two cards and the not-found line did not show"; fi
shot=$(e2e_screenshot stocks)
e2e_keep "$shot"
e2e_png "$shot" >/dev/null

e2e_finish

#!/bin/bash
# Stocks with no service to reach (both chart hosts on a closed port of the loopback) and a list longer
# than one refresh asks: the pane says the quotes are not available (not a long "Not found" line of every
# symbol) and, under it, how many of the stored symbols it shows. PLINVAR_VIEW_SHOTS=folder keeps the
# screenshot.
source "$(dirname "$0")/lib.sh"

# The bounding box of the pixels close to the panes' orange (FF9F0A) in a region, as "W H X Y" (X and Y
# within the region); "0 0 0 0" without any: orange_box FILE WxH+X+Y
orange_box() {
    convert "$1" -crop "$2" +repage -fuzz 18% -fill white -opaque '#FF9F0A' -fill black +opaque white \
        -colorspace Gray -threshold 50% -format '%@' info: | awk -F'[x+]' '{ print $1, $2, $3, $4 }'
}

e2e_start_xvfb
export LANG=C.UTF-8 LC_ALL=C.UTF-8
# The chart hosts stay on lib.sh's closed port: every request is refused.
tickers=$(printf '"T%d",' $(seq 0 24))
mkdir -p "$E2E_TMP/home/.config/plinvar"
echo "{\"plinvar.welcomed\": true, \"notch.tickers\": [${tickers%,}]}" >"$E2E_TMP/home/.config/plinvar/defaults.json"
xdotool mousemove 960 200
e2e_start_app "$1" --open stocks

region=712x120+604+40
outage() {
    local box
    read -r -a box <<<"$(orange_box "$(e2e_screenshot probe)" "$region")"
    # One short centred line: "Quotes are not available right now." A "Not found" line naming twenty
    # symbols would fill the pane's width.
    ((box[0] > 100 && box[0] < 360))
}
if e2e_wait 10000 outage; then echo "ok   quotes are not available"; else e2e_fail "no short orange outage line"; fi
shot=$(e2e_screenshot stocks-outage)
e2e_keep "$shot"
read -r -a box <<<"$(orange_box "$shot" "$region")"
echo "orange line: ${box[*]}"
# The dim count line sits under the orange one.
below=$((40 + box[3] + box[1] + 2))
lit=$(e2e_lit "$shot" "400x16+760+$below" 20)
if ((lit > 30)); then echo "ok   the count line shows"; else e2e_fail "no line under the outage line ($lit lit)"; fi

e2e_finish

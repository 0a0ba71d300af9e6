#!/bin/bash
# Files named in the stored shelf show as tiles (a missing one does not), and a file deleted while the
# panel is open leaves the stored list at the next 30-second mark.
source "$(dirname "$0")/lib.sh"

e2e_start_xvfb
HOME_DIR="$E2E_TMP/home"
mkdir -p "$HOME_DIR/.config/plinvar" "$HOME_DIR/files"
echo "a report" >"$HOME_DIR/files/report.txt"
convert -size 64x64 xc:orange "$HOME_DIR/files/picture.png"
cat >"$HOME_DIR/.config/plinvar/defaults.json" <<JSON
{"plinvar.welcomed": true,
 "notch.shelfPaths": ["$HOME_DIR/files/report.txt", "$HOME_DIR/files/gone.txt", "$HOME_DIR/files/picture.png"]}
JSON

# Tiles are cards of white at 0.08 on black: count the card-coloured pixels along a line through them.
cards_at() {
    convert "$1" -crop 560x1+604+60 +repage -fuzz 3% -fill white -opaque '#141414' -fill black +opaque white \
        -colorspace Gray -format '%[fx:round(mean*w)]' info:
}
tiles() {
    # Each card is 94 wide; gaps of 12 and 4 between; 2 cards give about 188 card pixels on the line.
    local n
    n=$(cards_at "$1")
    echo $(((n + 47) / 94))
}
shelf_open() {
    local shot
    shot=$(e2e_screenshot probe)
    [[ $(e2e_pixel "$shot" 600 150) == 000000 ]] && (($(tiles "$shot") >= 1))
}

xdotool mousemove 100 800
e2e_start_app "$1" --open shelf
if e2e_wait 8000 shelf_open; then
    two_tiles() {
        shot=$(e2e_screenshot shelf)
        n=$(tiles "$shot")
        ((n == 2))
    }
    e2e_wait 3000 two_tiles && echo "ok   two tiles for two existing files" || e2e_fail "$n tiles instead of 2"
    e2e_keep "$shot"
else
    e2e_fail "the shelf did not open"
    e2e_png "$(e2e_screenshot shelf-missing)" >/dev/null
fi

rm "$HOME_DIR/files/report.txt"
stored_without_report() {
    ! grep -q 'report.txt' "$HOME_DIR/.config/plinvar/defaults.json" &&
        grep -q 'picture.png' "$HOME_DIR/.config/plinvar/defaults.json"
}
if e2e_wait 35000 stored_without_report; then
    echo "ok   the deleted file left the stored shelf"
else
    e2e_fail "the stored shelf still names the deleted file"
    cat "$HOME_DIR/.config/plinvar/defaults.json" >&2
fi

e2e_finish

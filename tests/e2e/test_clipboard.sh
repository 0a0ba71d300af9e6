#!/usr/bin/env bash
# The clipboard history with the real program on a private X server: copies made with xclip and a
# password-manager-like helper are recorded (or not) in the private history file, the pane shows them
# with the pasted picture, a click copies an entry back, and the history survives a restart.
source "$(dirname "$0")/lib.sh"
binary=$1
offer="$(dirname "$binary")/plinvar-test-clipboard-offer"
e2e_require xclip python3
e2e_start_xvfb

history="$E2E_TMP/home/.local/share/plinvar/clipboard-history.json"

# The history as "kind:text" lines, newest first.
entries() {
    python3 -c '
import json, sys
for item in json.load(open(sys.argv[1])):
    print(item["kind"] + ":" + item["text"])
' "$history" 2>/dev/null
}

history_is() {
    [[ "$(entries)" == "$1" ]]
}

first_entry_is() {
    [[ "$(entries | head -n 1)" == "$1" ]]
}

ids_are_upper_case() {
    python3 -c '
import json, re, sys
items = json.load(open(sys.argv[1]))
sys.exit(0 if items and all(re.fullmatch(r"[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}", i["id"]) for i in items) else 1)
' "$history"
}

# Copies with xclip, which serves the clipboard from the background until another program takes it.
copy_text() {
    printf '%s' "$1" | xclip -selection clipboard -i
}

stop_app() {
    kill -TERM "$E2E_APP_PID"
    local status=0
    wait "$E2E_APP_PID" || status=$?
    E2E_PIDS=("${E2E_PIDS[@]/$E2E_APP_PID/}")
    return "$status"
}

# Pixels of the screenshot's panel area within a few steps of a colour.
pixels_like() {
    convert "$1" -crop 760x330+580+0 +repage -fuzz 6% -fill black +opaque "$2" -fill white -opaque "$2" \
        -format '%[fx:round(mean*w*h)]' info:
}

convert -size 160x90 xc:'#FF4080' "$E2E_TMP/picture.png"

e2e_start_app "$binary" --open clipboard
sleep 2 # started, and the notch opened on the clipboard tool

copy_text "Plinvar e2e text"
e2e_wait 5000 history_is "text:Plinvar e2e text" || true
e2e_check "a copied text is recorded" history_is "text:Plinvar e2e text"

copy_text "   https://example.com/e2e  "
e2e_wait 5000 first_entry_is "link:https://example.com/e2e" || true
e2e_check "a link with spaces around it is recorded as the link alone" first_entry_is "link:https://example.com/e2e"

xclip -selection clipboard -t image/png -i "$E2E_TMP/picture.png"
sleep 1.5 # two polls and the write delay

# Password managers mark a secret; a program marking its copy concealed is skipped just the same.
"$offer" "text/plain=hunter2-secret" "x-kde-passwordManagerHint=secret" >/dev/null &
E2E_PIDS+=($!)
sleep 1.5
"$offer" "text/plain=concealed-secret" "org.nspasteboard.ConcealedType=" >/dev/null &
E2E_PIDS+=($!)
sleep 1.5
copy_text "after the secrets"
e2e_wait 5000 first_entry_is "text:after the secrets" || true

e2e_check "the file holds texts and links in order, no secret and no pasted picture" history_is \
    "$(printf 'text:after the secrets\nlink:https://example.com/e2e\ntext:Plinvar e2e text')"
e2e_check "no secret reached the file" bash -c "! grep -q -e hunter2 -e concealed-secret '$history'"
e2e_check "ids are written in upper case" ids_are_upper_case
e2e_check "the file is readable by its owner only" test "$(stat -c %a "$history")" = 600
e2e_check "its folder too" test "$(stat -c %a "$(dirname "$history")")" = 700

# The pane: four rows (the picture shows in its icon square), newest first.
shot=$(e2e_screenshot pane)
png=$(e2e_png "$shot")
echo "screenshot: $png"
e2e_check "the pasted picture shows in the pane" test "$(pixels_like "$shot" '#FF4080')" -gt 400

# A click on the last row copies "Plinvar e2e text" back and moves it to the top.
# The panel takes the pointer once its poll sees it inside.
xdotool mousemove 960 236
sleep 0.4
xdotool click 1
e2e_wait 3000 bash -c '[[ "$(xclip -o -selection clipboard 2>/dev/null)" == "Plinvar e2e text" ]]' || true
e2e_check "a click copies the entry back" test "$(xclip -o -selection clipboard 2>/dev/null)" = "Plinvar e2e text"
e2e_wait 3000 first_entry_is "text:Plinvar e2e text" || true
e2e_check "the file lists it first" first_entry_is "text:Plinvar e2e text"
sleep 1
e2e_check "the write-back is not recorded again" history_is \
    "$(printf 'text:Plinvar e2e text\ntext:after the secrets\nlink:https://example.com/e2e')"
after=$(e2e_screenshot copied)
e2e_png "$after" >/dev/null

# The history survives a restart; the pasted picture does not.
e2e_check "SIGTERM ends the program with status 0" stop_app
e2e_start_app "$binary" --open clipboard
sleep 2.5
e2e_check "the history is read back unchanged" history_is \
    "$(printf 'text:Plinvar e2e text\ntext:after the secrets\nlink:https://example.com/e2e')"
restarted=$(e2e_screenshot restarted)
e2e_png "$restarted" >/dev/null
e2e_check "the pasted picture is gone after the restart" test "$(pixels_like "$restarted" '#FF4080')" -lt 50
e2e_check "nothing was moved aside" bash -c "! ls '$(dirname "$history")' | grep -q corrupt"

e2e_finish

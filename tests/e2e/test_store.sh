#!/usr/bin/env bash
# The settings file as the real program leaves it: what a fresh start writes, its permissions, a clean
# exit on SIGTERM, and an unreadable file moved aside rather than overwritten.
source "$(dirname "$0")/lib.sh"
binary=$1
e2e_start_xvfb

config="$E2E_TMP/home/.config/plinvar"
file="$config/defaults.json"

keys_are() {
    # Top-level keys of the pretty-printed object sit at four spaces.
    [[ "$(grep -o '^    "[^"]*"' "$file" | tr -d ' "' | sort | xargs)" == "$1" ]] && tail -n 1 "$file" | grep -q '^}$' 
}

stop_app() {
    kill -TERM "$E2E_APP_PID"
    local status=0
    wait "$E2E_APP_PID" || status=$?
    E2E_PIDS=("${E2E_PIDS[@]/$E2E_APP_PID/}")
    return "$status"
}

# A welcomed store: a start adds only the known-tools list.
e2e_start_app "$binary"
e2e_wait 5000 grep -qs knownTools "$file" || true
e2e_check "a start writes only the known tools beside the first-run flag" keys_are "notch.knownTools plinvar.welcomed"
e2e_check "the file is readable by its owner only" test "$(stat -c %a "$file")" = 600
e2e_check "SIGTERM ends the program with status 0" stop_app
e2e_check "the file is still valid JSON after the exit" keys_are "notch.knownTools plinvar.welcomed"

# An unreadable file is kept aside and the program starts with defaults.
printf '{"notch.note": "my unfinished' >"$file"
e2e_start_app "$binary"
e2e_wait 5000 grep -qs knownTools "$file" || true
aside=$(ls "$config" | grep -c '^defaults\.json\.corrupt-' || true)
e2e_check "the unreadable file is moved aside" test "$aside" = 1
e2e_check "its content is untouched" grep -q 'my unfinished' "$config"/defaults.json.corrupt-*
e2e_check "a new file is written beside it" grep -q knownTools "$file"
e2e_check "the program keeps running" kill -0 "$E2E_APP_PID"

unset E2E_APP_PID
e2e_finish

#!/bin/bash
# The command line: usage and the version start nothing, no display is said plainly before any file
# is made, an unknown option or tool is one line on stderr, and "--open <tool>" handed to a running
# notch opens it on that tool.
source "$(dirname "$0")/lib.sh"
BIN=$1

files_under() { find "$1" -mindepth 1 2>/dev/null | sort; }

# --- no display: one sentence, status 1, nothing created ---
for display in unset "$(e2e_free_display)"; do
    home="$E2E_TMP/nodisplay-${display#:}"
    mkdir -p "$home/run"
    chmod 700 "$home/run"
    set +e
    if [[ $display == unset ]]; then
        env -u DISPLAY HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_RUNTIME_DIR="$home/run" \
            timeout 10 "$BIN" >"$E2E_TMP/out" 2>"$E2E_TMP/err"
    else
        DISPLAY=$display HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_RUNTIME_DIR="$home/run" \
            timeout 10 "$BIN" >"$E2E_TMP/out" 2>"$E2E_TMP/err"
    fi
    status=$?
    set -e
    [[ $status == 1 ]] && echo "ok   no display ($display): status 1" ||
        e2e_fail "no display ($display): status $status, $(cat "$E2E_TMP/err")"
    grep -qx "Plinvar needs an X11 display (DISPLAY is not set or cannot be opened)" "$E2E_TMP/err" &&
        echo "ok   no display ($display): says why" || e2e_fail "no display ($display): said '$(cat "$E2E_TMP/err")'"
    [[ -z $(files_under "$home") || $(files_under "$home") == "$home/run" ]] &&
        echo "ok   no display ($display): no file made" || e2e_fail "no display ($display): made $(files_under "$home")"
done

e2e_start_xvfb

# --- usage and version: printed, status 0, no notch, no file ---
for option in --help -h --version; do
    home="$E2E_TMP/print${option//-/}"
    mkdir -p "$home"
    set +e
    HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_RUNTIME_DIR="$E2E_TMP/runtime" QT_QPA_PLATFORM=xcb \
        timeout 10 "$BIN" "$option" >"$E2E_TMP/out" 2>"$E2E_TMP/err"
    status=$?
    set -e
    [[ $status == 0 ]] && echo "ok   $option: status 0" || e2e_fail "$option: status $status"
    case $option in
    --version) grep -qE '^plinvar [0-9]+\.[0-9]+\.[0-9]+$' "$E2E_TMP/out" && echo "ok   $option: the version" ||
        e2e_fail "$option printed '$(cat "$E2E_TMP/out")'" ;;
    *) grep -q -- "--open <tool>" "$E2E_TMP/out" && grep -q "^Usage: plinvar" "$E2E_TMP/out" &&
        echo "ok   $option: the usage" || e2e_fail "$option printed '$(cat "$E2E_TMP/out")'" ;;
    esac
    [[ -z $(files_under "$home") ]] && echo "ok   $option: no file made" || e2e_fail "$option made $(files_under "$home")"
done
[[ -z $(xdotool search --name '^Plinvar$' 2>/dev/null) ]] && echo "ok   no notch window after usage and version" ||
    e2e_fail "a Plinvar window exists after --help/--version"

# --- an unknown option: one line, and the notch still comes up ---
closed_shown() {
    local shot
    shot=$(e2e_screenshot probe)
    [[ $(e2e_pixel "$shot" 960 10) == 000000 && $(e2e_pixel "$shot" 960 200) == BEBEBE ]]
}
xdotool mousemove 100 800
e2e_start_app "$BIN" --frobnicate
e2e_wait 10000 closed_shown && echo "ok   an unknown option still starts the notch" || e2e_fail "no notch with an unknown option"
[[ $(grep -c "unknown option '--frobnicate'" "$E2E_TMP/app.log") == 1 ]] && echo "ok   one line about the unknown option" ||
    e2e_fail "app log: $(cat "$E2E_TMP/app.log")"

# --- "--open weather" handed over opens the running notch on Weather (the eighth tab) ---
tab_left() { echo $((723 + $1 * 34)); }
highlighted() { [[ $(e2e_pixel "$1" $(($(tab_left "$2") + 4)) 296) != 000000 ]]; }
open_on() {
    local shot
    shot=$(e2e_screenshot probe)
    [[ $(e2e_pixel "$shot" 600 150) == 000000 ]] && highlighted "$shot" "$1"
}
set +e
timeout 10 "$BIN" --open weather >"$E2E_TMP/second.out" 2>&1
status=$?
set -e
[[ $status == 0 ]] || e2e_fail "the handing-over launch ended with status $status"
if e2e_wait 4000 open_on 7; then
    echo "ok   --open weather opens the running notch on Weather"
else
    e2e_fail "the running notch did not open on Weather"
    e2e_png "$(e2e_screenshot reopen)" >/dev/null
fi
shot=$(e2e_screenshot reopen-weather)
highlighted "$shot" 0 && e2e_fail "the home tab is highlighted after --open weather"

# An unknown name: said on the second launch's stderr, and the running notch keeps its tool.
set +e
timeout 10 "$BIN" --open spreadsheet >"$E2E_TMP/third.out" 2>"$E2E_TMP/third.err"
set -e
[[ $(wc -l <"$E2E_TMP/third.err") == 1 ]] && grep -q "no tool is called 'spreadsheet'" "$E2E_TMP/third.err" &&
    echo "ok   an unknown tool is one line on stderr" || e2e_fail "unknown tool said: $(cat "$E2E_TMP/third.err")"
e2e_finish

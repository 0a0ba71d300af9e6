#!/usr/bin/env bash
# A clipboard owner that never answers must not hold up the program: while such a program owns the
# clipboard, a second launch's hand-over is answered at once, SIGTERM still ends the program, and
# once an answering program copies again its copy is recorded.
source "$(dirname "$0")/lib.sh"
binary=$1
silent="$(dirname "$binary")/plinvar-test-silent-clipboard-owner"
e2e_require xclip python3
e2e_start_xvfb

history="$E2E_TMP/home/.local/share/plinvar/clipboard-history.json"

first_entry_is() {
    [[ "$(python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))[0]["text"])' "$history" 2>/dev/null)" == "$1" ]]
}

# The milliseconds a second launch takes to hand "--open clipboard" over and end.
hand_over_ms() {
    local start status=0
    start=$(e2e_ms)
    timeout 10 "$binary" --open clipboard >>"$E2E_TMP/second.log" 2>&1 || status=$?
    ((status == 0)) || e2e_fail "the handing-over launch ended with status $status"
    echo $(($(e2e_ms) - start))
}

e2e_start_app "$binary" --open clipboard
sleep 2

printf 'before' | xclip -selection clipboard -i
e2e_wait 5000 first_entry_is "before" || e2e_fail "a copy before the test is not recorded"
quiet=()
for round in 1 2 3; do
    quiet+=("$(hand_over_ms)")
done
echo "hand-over with an answering owner: ${quiet[*]} ms"

# Each round a new silent owner takes the clipboard; the next poll (within half a second) asks it,
# and the hand-over comes while that request waits.
slow=()
for round in 1 2 3; do
    "$silent" >"$E2E_TMP/silent-$round.log" 2>&1 &
    E2E_PIDS+=($!)
    e2e_wait 3000 grep -q owned "$E2E_TMP/silent-$round.log" || e2e_fail "the silent owner did not start"
    sleep 0.6
    slow+=("$(hand_over_ms)")
done
echo "hand-over with a silent owner: ${slow[*]} ms"
# Generous: a main thread that waits for the owner takes seconds per hand-over.
late=0
for ms in "${slow[@]}"; do
    ((ms < 1000)) || { e2e_fail "a hand-over took $ms ms while a silent program owned the clipboard"; late=1; }
done
((late == 0)) && echo "ok   the hand-over does not wait for a silent clipboard owner"

printf 'after the silence' | xclip -selection clipboard -i
e2e_wait 5000 first_entry_is "after the silence" && echo "ok   the next answering copy is recorded" ||
    e2e_fail "the copy after the silent owner is not recorded"

start=$(e2e_ms)
"$silent" >"$E2E_TMP/silent-last.log" 2>&1 &
E2E_PIDS+=($!)
sleep 0.6
kill -TERM "$E2E_APP_PID"
status=0
wait "$E2E_APP_PID" || status=$?
E2E_PIDS=("${E2E_PIDS[@]/$E2E_APP_PID/}")
E2E_APP_PID=
ended=$(($(e2e_ms) - start - 600))
echo "SIGTERM with a silent owner: ended $ended ms after the signal, status $status"
((status == 0 && ended < 2000)) && echo "ok   SIGTERM ends the program at once while a silent program owns the clipboard" ||
    e2e_fail "the program ended $ended ms after SIGTERM with status $status"

e2e_finish

#!/bin/bash
# The AI usage pane end to end: a home with generated Claude Code logs and a Codex session whose
# limits are 90 % and 30 % used, Codex reading already on. "--open aiUsage" shows the Codex card with
# a red bar and the Claude Code card with Connect; clicking Connect brings today's orange bar and
# stores the switch. PLINVAR_VIEW_SHOTS=folder keeps the screenshots for a person to look at.
source "$(dirname "$0")/lib.sh"
E2E_SHOT_PREFIX=aiusage-
e2e_require python3

GENERATOR="$(dirname "$0")/../tools/claude-logs.py"
HOME_DIR="$E2E_TMP/home"
mkdir -p "$HOME_DIR/.config/plinvar" "$HOME_DIR/.codex/sessions/2026/12/01"
python3 "$GENERATOR" "$HOME_DIR" 2 2 7 >"$E2E_TMP/generated.json"
cat >"$HOME_DIR/.codex/sessions/2026/12/01/rollout.jsonl" <<'JSON'
{"type":"session_meta","payload":{"cwd":"/home/user"}}
{"type":"event_msg","payload":{"type":"token_count","rate_limits":{"primary":{"used_percent":90,"window_minutes":300,"resets_in_seconds":3000},"secondary":{"used_percent":30,"window_minutes":10080,"resets_in_seconds":300000}}}}
JSON
echo '{"plinvar.welcomed": true, "notch.readCodexUsage": true}' >"$HOME_DIR/.config/plinvar/defaults.json"

# How many pixels of a region have exactly a colour: count FILE WxH+X+Y HEX
count() {
    convert "$1" -crop "$2" +repage -fill black +opaque "#$3" -fill white -opaque "#$3" \
        -colorspace Gray -format '%[fx:round(mean*w*h)]' info:
}
# The centre of the pixels of a colour in a region, as "X Y" on the screen: centre FILE WxH+X+Y HEX
centre() {
    local geometry=$2 box
    box=$(convert "$1" -crop "$geometry" +repage -fill black +opaque "#$3" -trim -format '%w %h %X %Y' info:)
    read -r w h x y <<<"$box"
    local ox=${geometry#*+}
    local oy=${ox#*+}
    ox=${ox%+*}
    echo $((ox + ${x#+} + w / 2)) $((oy + ${y#+} + h / 2))
}

RED=FF453A
ORANGE=FF9F0A
BLUE=0A84FF
# The open panel spans x 580 to 1340; the cards share its middle, the Codex card on the left.
LEFT_CARD=370x250+590+35
RIGHT_CARD=370x250+960+35

e2e_start_xvfb
xdotool mousemove 100 800
e2e_start_app "$1" --open aiUsage

codex_shown() {
    local shot
    shot=$(e2e_screenshot probe)
    (($(count "$shot" "$LEFT_CARD" "$RED") > 100)) && (($(count "$shot" "$RIGHT_CARD" "$BLUE") > 100))
}
if e2e_wait 15000 codex_shown; then
    echo "ok   the Codex card shows a red bar and the Claude Code card Connect"
else
    e2e_fail "no red Codex bar or no Connect button"
fi
shot=$(e2e_screenshot before-connect)
e2e_keep "$shot"
(($(count "$shot" "$RIGHT_CARD" "$ORANGE") == 0)) && echo "ok   no daily bars before Connect" ||
    e2e_fail "daily bars before Connect"

read -r x y < <(centre "$shot" "$RIGHT_CARD" "$BLUE")
xdotool mousemove "$x" "$y"
sleep 0.2
xdotool click 1

claude_shown() {
    local shot
    shot=$(e2e_screenshot probe)
    (($(count "$shot" "$RIGHT_CARD" "$ORANGE") > 30))
}
if e2e_wait 10000 claude_shown; then
    echo "ok   Connect brings today's orange bar"
else
    e2e_fail "no orange bar after Connect"
fi
shot=$(e2e_screenshot after-connect)
e2e_keep "$shot"
(($(count "$shot" "$LEFT_CARD" "$RED") > 100)) && echo "ok   the Codex card still shows its bar" ||
    e2e_fail "the Codex bar went away"

stored() { python3 -c 'import json,sys; sys.exit(0 if json.load(open(sys.argv[1])).get("notch.readClaudeUsage") is True else 1)' \
    "$HOME_DIR/.config/plinvar/defaults.json" 2>/dev/null; }
e2e_wait 5000 stored && echo "ok   notch.readClaudeUsage is stored" || e2e_fail "notch.readClaudeUsage was not stored"

e2e_finish

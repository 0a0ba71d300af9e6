# Shared helpers of the end-to-end tests: a private X server without a window manager, the program
# under a throw-away home, screenshots and pixel checks. Source it, then call e2e_start_xvfb.
set -euo pipefail

E2E_TMP=$(mktemp -d "${TMPDIR:-/tmp}/plinvar-e2e.XXXXXX")
E2E_PIDS=()
E2E_FAILURES=0

e2e_cleanup() {
    local pid
    for ((i = ${#E2E_PIDS[@]} - 1; i >= 0; i--)); do
        pid=${E2E_PIDS[i]}
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    if [[ -n "${E2E_KEEP:-}" ]]; then
        echo "e2e: kept $E2E_TMP"
    else
        rm -rf "$E2E_TMP"
    fi
}
trap e2e_cleanup EXIT

e2e_require() {
    local tool
    for tool in "$@"; do
        command -v "$tool" >/dev/null || { echo "e2e: $tool is not installed" >&2; exit 1; }
    done
}

# Starts Xvfb on a free display (1920x1080x24, kept alive between clients so the grey root stays),
# exports DISPLAY and paints the root grey. The screen's pixels are also a file (E2E_FRAMEBUFFER), for
# recordings.
e2e_start_xvfb() {
    e2e_require Xvfb xsetroot xdotool import convert
    local fifo="$E2E_TMP/displayfd"
    mkfifo "$fifo"
    mkdir -p "$E2E_TMP/framebuffer"
    E2E_FRAMEBUFFER="$E2E_TMP/framebuffer/Xvfb_screen0"
    Xvfb -noreset -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp -fbdir "$E2E_TMP/framebuffer" \
        3>"$fifo" >"$E2E_TMP/xvfb.log" 2>&1 &
    E2E_PIDS+=($!)
    local number
    read -r -t 10 number <"$fifo" || { echo "e2e: Xvfb did not start" >&2; cat "$E2E_TMP/xvfb.log" >&2; exit 1; }
    export DISPLAY=":$number"
    xsetroot -solid grey
}

# Starts the program ($1, further arguments passed on) with a home of its own whose settings already
# record the first launch, so no launch-time opening interferes. Sets E2E_APP_PID.
e2e_start_app() {
    local binary=$1
    shift
    export HOME="$E2E_TMP/home"
    export XDG_CONFIG_HOME="$HOME/.config"
    export XDG_RUNTIME_DIR="$E2E_TMP/runtime"
    # No test reaches beyond the loopback: services a test does not serve itself point at a closed port.
    local service
    for service in FORECAST GEOCODING CHART CHART_SECONDARY; do
        local variable="PLINVAR_${service}_URL"
        [[ -n "${!variable:-}" ]] || export "$variable=http://127.0.0.1:9"
    done
    mkdir -p "$XDG_CONFIG_HOME/plinvar" "$XDG_RUNTIME_DIR"
    chmod 700 "$XDG_RUNTIME_DIR"
    [[ -f "$XDG_CONFIG_HOME/plinvar/defaults.json" ]] ||
        echo '{"plinvar.welcomed": true}' >"$XDG_CONFIG_HOME/plinvar/defaults.json"
    QT_QPA_PLATFORM=xcb "$binary" "$@" >"$E2E_TMP/app.log" 2>&1 &
    E2E_APP_PID=$!
    E2E_PIDS+=("$E2E_APP_PID")
}

# Takes a screenshot of the whole screen as an uncompressed image (fast enough to poll); prints its path.
# E2E_SHOT_MS keeps the moment it was taken (milliseconds since the epoch), for timing a change by the
# first screenshot that shows it.
e2e_screenshot() {
    local file="$E2E_TMP/$1.ppm"
    E2E_SHOT_MS=$(e2e_ms)
    echo "$E2E_SHOT_MS" >"$E2E_TMP/shot-ms"
    import -window root -depth 8 "$file"
    echo "$file"
}

# Screenshots back to back for a while, to time a change closely: e2e_record NAME MILLISECONDS.
# Prints one line per screenshot, "MS PATH", MS being the moment it was taken. Each is a copy of the
# screen's file, a few milliseconds apart; unlike asking the server for the screen (e2e_screenshot),
# it never holds up the server, and with it the program under test. It shows the pointer's sprite.
e2e_record() {
    local name=$1 deadline=$(($(e2e_ms) + $2)) n=0 now
    while now=$(e2e_ms) && ((now < deadline)); do
        n=$((n + 1))
        cp "$E2E_FRAMEBUFFER" "$E2E_TMP/$name-$n.xwd"
        echo "$now $E2E_TMP/$name-$n.xwd"
    done
}

# The first screenshot of a recording that passes a check, which is given the screenshot's path:
# e2e_first_shot RECORDING COMMAND... Sets E2E_SHOT_MS and E2E_SHOT to it; fails when none passes.
# Only that screenshot and the one before it are kept (the last one when none passes).
e2e_first_shot() {
    local recording=$1 ms file found=""
    shift
    E2E_SHOT=""
    while read -r ms file; do
        if [[ -z "$found" ]] && "$@" "$file"; then
            E2E_SHOT_MS=$ms
            E2E_SHOT=$file
            found=1
            continue
        fi
        [[ -n "$E2E_SHOT" && -z "$found" ]] && rm -f "$E2E_SHOT"
        [[ -z "$found" ]] && E2E_SHOT=$file || rm -f "$file"
    done <"$recording"
    [[ -n "$found" ]]
}

# A screenshot turned into a PNG next to it, for people to look at; prints its path.
e2e_png() {
    local png="${1%.*}.png"
    convert "$1" "$png"
    echo "$png"
}

# The colour of one pixel as six hex digits, e.g. 000000 or BEBEBE.
e2e_pixel() {
    convert "$1" -depth 8 -format "%[hex:u.p{$2,$3}]" info:
}

# Whether a colour belongs to a class: "black" (every channel at most 0x18, so the notch's own
# near-black shades count), "desktop" (the grey root, exactly BEBEBE) or an exact hex value.
e2e_colour_is() {
    local colour=$1 class=$2
    case "$class" in
    black) (( 16#${colour:0:2} <= 0x18 && 16#${colour:2:2} <= 0x18 && 16#${colour:4:2} <= 0x18 )) ;;
    desktop) [[ "$colour" == BEBEBE ]] ;;
    *) [[ "$colour" == "$class" ]] ;;
    esac
}

# The colours of several pixels, one per line, read in one go: e2e_pixels FILE X,Y ...
e2e_pixels() {
    local file=$1 point format=""
    shift
    for point in "$@"; do
        format+="%[hex:u.p{${point%,*},${point#*,}}]\n"
    done
    convert "$file" -depth 8 -format "$format" info:
}

# Whether every listed point of a screenshot is of the class: e2e_all FILE CLASS X,Y ...
e2e_all() {
    local file=$1 class=$2 colour
    shift 2
    while read -r colour; do
        e2e_colour_is "$colour" "$class" || return 1
    done < <(e2e_pixels "$file" "$@")
}

# Checks that every listed point of a screenshot is of the class, reporting each miss:
# e2e_expect FILE CLASS LABEL X,Y ...
e2e_expect() {
    local file=$1 class=$2 label=$3 point actual ok=1
    shift 3
    for point in "$@"; do
        actual=$(e2e_pixel "$file" "${point%,*}" "${point#*,}")
        if ! e2e_colour_is "$actual" "$class"; then
            echo "FAIL $label: pixel $point is $actual, expected $class" >&2
            ok=0
        fi
    done
    if ((ok)); then
        echo "ok   $label"
    else
        e2e_fail_count
        e2e_png "$file" >/dev/null
    fi
    return 0
}

# Records a failed check.
e2e_fail_count() {
    E2E_FAILURES=$((E2E_FAILURES + 1))
}

# Reports a failed check with its message.
e2e_fail() {
    echo "FAIL $*" >&2
    e2e_fail_count
}

# Runs a check and reports it: e2e_check LABEL COMMAND [ARGS...] prints "ok   LABEL" when the command
# succeeds and counts a failure otherwise.
e2e_check() {
    local label=$1
    shift
    if "$@"; then
        echo "ok   $label"
    else
        e2e_fail "$label"
    fi
}

# Keeps a screenshot as a PNG for a person to look at, when PLINVAR_VIEW_SHOTS names a folder:
# e2e_keep FILE [NAME]. The file is e2e-<E2E_SHOT_PREFIX><NAME>.png, NAME the screenshot's own by default.
e2e_keep() {
    [[ -n "${PLINVAR_VIEW_SHOTS:-}" ]] || return 0
    mkdir -p "$PLINVAR_VIEW_SHOTS"
    convert "$1" "$PLINVAR_VIEW_SHOTS/e2e-${E2E_SHOT_PREFIX:-}${2:-$(basename "${1%.*}")}.png"
}

# How many pixels of a region are brighter than the threshold (12 % by default):
# e2e_lit FILE WxH+X+Y [PERCENT]
e2e_lit() {
    convert "$1" -crop "$2" +repage -colorspace Gray -threshold "${3:-12}%" -format '%[fx:round(mean*w*h)]' info:
}

# When the last screenshot was taken (also when it was taken in a subshell, as in shot=$(...)).
e2e_last_shot_ms() {
    cat "$E2E_TMP/shot-ms"
}

# Milliseconds since the epoch.
e2e_ms() {
    echo $(($(date +%s%N) / 1000000))
}

# Repeats a check until it passes or the milliseconds run out: e2e_wait MILLISECONDS COMMAND...
e2e_wait() {
    local deadline=$(($(date +%s%N) + $1 * 1000000))
    shift
    while true; do
        if "$@"; then
            return 0
        fi
        (($(date +%s%N) < deadline)) || return 1
        sleep 0.05
    done
}

# The X window under the pointer (the root window where everything above is click-through).
e2e_window_under_pointer() {
    local WINDOW X Y SCREEN
    eval "$(xdotool getmouselocation --shell)"
    echo "$WINDOW"
}

e2e_root_window() {
    xwininfo -root | awk '/Window id:/ {print $4}' | xargs printf '%d\n'
}

# Ends the test: non-zero when any check failed or the program died.
e2e_finish() {
    if [[ -n "${E2E_APP_PID:-}" ]] && ! kill -0 "$E2E_APP_PID" 2>/dev/null; then
        echo "FAIL the program exited early" >&2
        cat "$E2E_TMP/app.log" >&2
        E2E_FAILURES=$((E2E_FAILURES + 1))
    fi
    if ((E2E_FAILURES > 0)); then
        echo "$E2E_FAILURES check(s) failed; screenshots in $E2E_TMP" >&2
        E2E_KEEP=1
        exit 1
    fi
    echo "all checks passed"
}

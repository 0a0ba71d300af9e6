#!/bin/bash
# The calendar pane over the desktop's real calendar service (Evolution Data Server on a private bus,
# under a throw-away home). First: a fresh start with the notch closed maps nothing of the calendar
# module and starts no service; the moment the calendar is shown, today's and tomorrow's events and the
# open task are there, and a click on its circle completes it in the service's own file. Then a table
# of machine zones against event zones: every event of the window is listed, whatever zone it was
# written in, also past more than eight that have ended. PLINVAR_VIEW_SHOTS=folder keeps the screenshots.
source "$(dirname "$0")/lib.sh"
E2E_SHOT_PREFIX=calendar-
e2e_require dbus-daemon
[[ -x /usr/libexec/evolution-source-registry ]] ||
    { echo "e2e: evolution-data-server is not installed" >&2; exit 1; }
BIN=$1

# The home the service and the program share; the service is activated by the bus with it.
export HOME="$E2E_TMP/home"
unset XDG_DATA_HOME XDG_CACHE_HOME
export XDG_CONFIG_HOME="$HOME/.config"
CALENDAR="$HOME/.local/share/evolution/calendar/system/calendar.ics"
TASKS="$HOME/.local/share/evolution/tasks/system/tasks.ics"
mkdir -p "$(dirname "$CALENDAR")" "$(dirname "$TASKS")"

utc() { date -u -d "$1" +%Y%m%dT%H%M%SZ; }
event() { printf 'BEGIN:VEVENT\r\nUID:%s\r\nDTSTAMP:%s\r\nDTSTART:%s\r\nDTEND:%s\r\nSUMMARY:%s\r\nEND:VEVENT\r\n' \
    "$1" "$(utc now)" "$(utc "$2")" "$(utc "$3")" "$4"; }
# An event written in its zone's own time, as calendar programs export it: uid, zone, start and end
# (seconds since the epoch), title.
zoned_event() {
    local start end
    start=$(TZ=$2 date -d "@$3" +%Y%m%dT%H%M%S)
    end=$(TZ=$2 date -d "@$4" +%Y%m%dT%H%M%S)
    printf 'BEGIN:VEVENT\r\nUID:%s\r\nDTSTAMP:%s\r\nDTSTART;TZID=%s:%s\r\nDTEND;TZID=%s:%s\r\nSUMMARY:%s\r\nEND:VEVENT\r\n' \
        "$1" "$(utc now)" "$2" "$start" "$2" "$end" "$5"
}
{
    printf 'BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Plinvar tests//EN\r\n'
    event soon "+20 minutes" "+80 minutes" "Standup soon"
    event morning "tomorrow 09:00" "tomorrow 10:00" "Dentist tomorrow"
    event running "yesterday 10:00" "tomorrow 10:00" "Conference running"
    event later "$(date -d '+2 days' +%F) 12:00" "$(date -d '+2 days' +%F) 13:00" "Too far out"
    event over "yesterday 08:00" "yesterday 09:00" "Already over"
    printf 'END:VCALENDAR\r\n'
} >"$CALENDAR"
{
    printf 'BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Plinvar tests//EN\r\n'
    printf 'BEGIN:VTODO\r\nUID:open-task\r\nDTSTAMP:%s\r\nSUMMARY:Water the plants\r\nSTATUS:NEEDS-ACTION\r\nEND:VTODO\r\n' "$(utc now)"
    printf 'BEGIN:VTODO\r\nUID:done-task\r\nDTSTAMP:%s\r\nSUMMARY:Already done\r\nSTATUS:COMPLETED\r\nCOMPLETED:%s\r\nPERCENT-COMPLETE:100\r\nEND:VTODO\r\n' "$(utc now)" "$(utc now)"
    printf 'END:VCALENDAR\r\n'
} >"$TASKS"

DBUS_PID=""
start_bus() {
    local out
    out=$(dbus-daemon --session --fork --print-address=1 --print-pid=1)
    export DBUS_SESSION_BUS_ADDRESS=$(echo "$out" | sed -n 1p)
    DBUS_PID=$(echo "$out" | sed -n 2p)
}
# The service's processes that this test's bus started.
bus_services() {
    local pid
    for pid in $(pgrep -f "evolution-(source-registry|calendar-factory|addressbook-factory)" || true); do
        if tr '\0' '\n' <"/proc/$pid/environ" 2>/dev/null | grep -qxF "DBUS_SESSION_BUS_ADDRESS=$DBUS_SESSION_BUS_ADDRESS"; then
            echo "$pid"
        fi
    done
}
stop_bus() {
    [[ -n "$DBUS_PID" ]] || return 0
    local pid
    for pid in $(bus_services); do
        kill "$pid" 2>/dev/null || true
    done
    kill "$DBUS_PID" 2>/dev/null || true
    DBUS_PID=""
}
stop_app() {
    kill "$E2E_APP_PID" 2>/dev/null || true
    wait "$E2E_APP_PID" 2>/dev/null || true
}
trap 'stop_bus; e2e_cleanup' EXIT

# The panel spans x 580 to 1340 and y 0 to 330. The events column starts 132 to the right of the
# pane's left edge, each row with a 3x26 bar at its left; the reminders column is the last 220.
BAR_X=737
# Rows of the events column: runs of at least 15 lit pixels in the bar's column, above the tab bar
# (seven rows show; a seventh is cut at the scroll view's edge).
event_bars() {
    convert "$1" -crop "1x240+$BAR_X+50" +repage -colorspace Gray -threshold 25% txt:- |
        awk -F'[,:]' 'NR > 1 { lit = ($0 ~ /gray\(255\)|#FFFFFF/) } NR > 1 {
            if (lit) run++; else { if (run >= 15) n++; run = 0 } } END { if (run >= 15) n++; print n + 0 }'
}
# The reminder's circle: the middle of the lit rows in the reminders column's circle strip.
circle_y() {
    convert "$1" -crop "14x200+1098+50" +repage -colorspace Gray -threshold 25% txt:- |
        awk -F'[,:]' '/#FFFFFF/ { if (first == "") first = $2; last = $2 } END { if (first != "") print 50 + int((first + last) / 2) }'
}
# Lit pixels of the first reminder's white title beside its circle (none for the dim "All done").
reminder_title() {
    local y
    y=$(circle_y "$1")
    convert "$1" -crop "80x14+1160+$((${y:-60} - 7))" +repage -colorspace Gray -threshold 80% -format '%[fx:round(mean*w*h)]' info:
}
# Screenshots until the events column shows at least $2 rows (and, with $3, a reminder row), for up
# to 30 s; prints the last one and its count.
wait_for_bars() {
    local shot="" bars=0
    for _ in $(seq 60); do
        sleep 0.5
        shot=$(e2e_screenshot "$1")
        # The service starts on demand and may take a few seconds; the task list comes on its own.
        bars=$(event_bars "$shot")
        [[ $bars -ge $2 && (-z "${3:-}" || $(reminder_title "$shot") -gt 0) ]] && break
    done
    echo "$shot $bars"
}

e2e_start_xvfb
start_bus

# --- A fresh start with the notch closed: nothing of the calendar is loaded or started ---
if ldd "$BIN" | grep -qE "libecal|libedataserver"; then
    e2e_fail "the program links the calendar service's libraries"
fi
e2e_start_app "$BIN"
sleep 4
maps=$(cat "/proc/$E2E_APP_PID/maps")
libraries=$(awk '$6 ~ /\.so/ { print $6 }' <<<"$maps" | sort -u | wc -l)
echo "e2e: closed notch after 4 s: $libraries shared libraries mapped"
if grep -qE "libecal|libedataserver|libcamel|plinvar-calendar-eds" <<<"$maps"; then
    e2e_fail "the calendar module is mapped before the calendar is shown"
fi
[[ -z "$(bus_services)" ]] || e2e_fail "a calendar service was started before the calendar is shown"

# --- Shown: the calendar works at once ---
timeout 10 "$BIN" --open calendar >"$E2E_TMP/open.out" 2>&1 || e2e_fail "the hand-over of --open calendar failed"
read -r shot bars < <(wait_for_bars calendar 3 reminder)
e2e_keep "$shot"
echo "e2e: screenshot $(e2e_png "$shot")"
grep -q "plinvar-calendar-eds" "/proc/$E2E_APP_PID/maps" || e2e_fail "the calendar module is not loaded once shown"
[[ $bars -eq 3 ]] || e2e_fail "expected three event rows (the running one, soon and tomorrow), saw $bars"
y=$(circle_y "$shot")
before=$(reminder_title "$shot")
if [[ -z "$y" || $before -eq 0 ]]; then
    e2e_fail "no reminder row"
else
    echo "e2e: clicking the circle at 1105,$y"
    # The panel takes the pointer once its poll has seen it inside.
    xdotool mousemove 1105 "$y"
    sleep 0.4
    xdotool click 1
    completed=""
    for _ in $(seq 40); do
        sleep 0.5
        if awk '/BEGIN:VTODO/,/END:VTODO/' "$TASKS" | tr -d '\r' | awk '/UID:open-task/ { t = 1 } /STATUS:COMPLETED/ && t { print "yes" } /END:VTODO/ { t = 0 }' | grep -q yes; then
            completed=1
            break
        fi
    done
    [[ -n "$completed" ]] || e2e_fail "the ticked task was not completed in the service's file"
    sleep 0.5
    after=$(e2e_screenshot completed)
    e2e_keep "$after"
    # The title of the row was white from x 1120 on; "All done" that replaces it is dim and shorter.
    title=$(convert "$after" -crop "80x14+1160+$((y - 7))" +repage -colorspace Gray -threshold 80% -format '%[fx:round(mean*w*h)]' info:)
    [[ $title -eq 0 ]] || e2e_fail "the completed reminder is still listed"
fi
xdotool mousemove 100 900
stop_app
stop_bus

# --- Machine zone x event zone ---
# Each row runs the machine (service and program) in one zone. Its calendar holds, written in each
# event zone's own time, an event later today (or just past midnight when the day is nearly over) in
# every zone and one tomorrow morning in Los Angeles: six, all in the window, one fewer than the rows
# that show, so a missing event and an ended one listed both change the count. Nine more ended
# yesterday or earlier today.
EVENT_ZONES=(UTC America/Los_Angeles America/New_York Europe/Berlin Pacific/Auckland)
zone_calendar() {
    local machine=$1 now i zone start
    now=$(date +%s)
    printf 'BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Plinvar tests//EN\r\n'
    for i in "${!EVENT_ZONES[@]}"; do
        zone=${EVENT_ZONES[i]}
        start=$((now + 1800 + i * 600))
        zoned_event "later-$i" "$zone" "$start" $((start + 1800)) "Later $zone"
    done
    start=$(TZ=$machine date -d "tomorrow 07:00" +%s)
    zoned_event morning America/Los_Angeles "$start" $((start + 3600)) "Morning America/Los_Angeles"
    for i in $(seq 0 7); do
        zone=${EVENT_ZONES[i % 5]}
        start=$(TZ=$machine date -d "yesterday 08:00" +%s)
        start=$((start + i * 3600))
        zoned_event "yesterday-$i" "$zone" "$start" $((start + 1800)) "Yesterday $i"
    done
    zoned_event "ended-today" America/Los_Angeles $((now - 5400)) $((now - 3600)) "Ended today"
    printf 'END:VCALENDAR\r\n'
}
for machine in UTC Europe/Berlin America/Los_Angeles Pacific/Auckland; do
    zone_calendar "$machine" >"$CALENDAR"
    TZ=$machine start_bus
    TZ=$machine e2e_start_app "$BIN" --open calendar
    read -r shot bars < <(wait_for_bars "zone-${machine//\//-}" 6)
    e2e_keep "$shot"
    echo "e2e: machine $machine ($(TZ=$machine date +%H:%M)): $bars event rows, screenshot $(e2e_png "$shot")"
    [[ $bars -eq 6 ]] || e2e_fail "machine zone $machine: expected the six events of the window, saw $bars"
    stop_app
    stop_bus
done

if ((E2E_FAILURES > 0)); then
    echo "e2e: kept screenshots in $E2E_TMP" >&2
    E2E_KEEP=1
    exit 1
fi
echo "ok   calendar pane over the calendar service"

#!/bin/bash
# The calendar pane over the desktop's real calendar service (Evolution Data Server on a private bus,
# under a throw-away home): today's and tomorrow's events, the open task, and a click on its circle
# that completes it in the service's own file. PLINVAR_VIEW_SHOTS=folder keeps the screenshots.
source "$(dirname "$0")/lib.sh"
E2E_SHOT_PREFIX=calendar-
e2e_require dbus-daemon
[[ -x /usr/libexec/evolution-source-registry ]] ||
    { echo "e2e: evolution-data-server is not installed" >&2; exit 1; }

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

DBUS_OUT=$(dbus-daemon --session --fork --print-address=1 --print-pid=1)
export DBUS_SESSION_BUS_ADDRESS=$(echo "$DBUS_OUT" | sed -n 1p)
DBUS_PID=$(echo "$DBUS_OUT" | sed -n 2p)
stop_bus() {
    # The service's processes were started by this bus: end those, and the bus.
    local pid
    for pid in $(pgrep -f "evolution-(source-registry|calendar-factory|addressbook-factory)" || true); do
        if tr '\0' '\n' <"/proc/$pid/environ" 2>/dev/null | grep -qxF "DBUS_SESSION_BUS_ADDRESS=$DBUS_SESSION_BUS_ADDRESS"; then
            kill "$pid" 2>/dev/null || true
        fi
    done
    kill "$DBUS_PID" 2>/dev/null || true
}
trap 'stop_bus; e2e_cleanup' EXIT

e2e_start_xvfb
e2e_start_app "$1" --open calendar

# The panel spans x 580 to 1340 and y 0 to 330. The events column starts 132 to the right of the
# pane's left edge, each row with a 3x26 bar at its left; the reminders column is the last 220.
BAR_X=737
# Rows of the events column: runs of at least 20 lit pixels in the bar's column.
event_bars() {
    convert "$1" -crop "1x200+$BAR_X+50" +repage -colorspace Gray -threshold 25% txt:- |
        awk -F'[,:]' 'NR > 1 { lit = ($0 ~ /gray\(255\)|#FFFFFF/) } NR > 1 {
            if (lit) run++; else { if (run >= 20) n++; run = 0 } } END { if (run >= 20) n++; print n + 0 }'
}
# The reminder's circle: the middle of the lit rows in the reminders column's circle strip.
circle_y() {
    convert "$1" -crop "14x200+1098+50" +repage -colorspace Gray -threshold 25% txt:- |
        awk -F'[,:]' '/#FFFFFF/ { if (first == "") first = $2; last = $2 } END { if (first != "") print 50 + int((first + last) / 2) }'
}

shot=""
bars=0
for _ in $(seq 60); do
    sleep 0.5
    shot=$(e2e_screenshot calendar)
    # The service starts on demand and may take a few seconds.
    bars=$(event_bars "$shot")
    [[ $bars -ge 3 ]] && break
done
e2e_keep "$shot"
echo "e2e: screenshot $(e2e_png "$shot")"
[[ $bars -eq 3 ]] || e2e_fail "expected three event rows (the running one, soon and tomorrow), saw $bars"
y=$(circle_y "$shot")
before=$(convert "$shot" -crop "80x14+1160+$((${y:-60} - 7))" +repage -colorspace Gray -threshold 80% -format '%[fx:round(mean*w*h)]' info:)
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

if ((E2E_FAILURES > 0)); then
    echo "e2e: kept screenshots in $E2E_TMP" >&2
    E2E_KEEP=1
    exit 1
fi
echo "ok   calendar pane over the calendar service"

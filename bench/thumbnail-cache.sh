#!/usr/bin/env bash
# What the screenshots' thumbnails cost with the desktop's thumbnail cache: 24 screenshots of
# 3840 x 2160 in the screenshots folder, the program started twice on a fresh home. Prints, for each
# start, how many files were decoded, how many thumbnails the cache holds and the peak resident
# memory (VmHWM) once they are made.
# Usage: bench/thumbnail-cache.sh build/bin/plinvar
set -euo pipefail
binary=$(realpath "$1")
source "$(dirname "$0")/../tests/e2e/lib.sh"
unset XDG_SCREENSHOTS_DIR XDG_CACHE_HOME
e2e_start_xvfb
shots="$E2E_TMP/home/Pictures/Screenshots"
mkdir -p "$shots"
convert -size 3840x2160 gradient:'#3050D0'-'#D05030' "$E2E_TMP/shot.png"
for n in $(seq -w 1 24); do
    cp "$E2E_TMP/shot.png" "$shots/Screenshot from 2026-01-01 10-00-$n.png"
    touch -d "2026-01-01 10:00:$n" "$shots/Screenshot from 2026-01-01 10-00-$n.png"
done
cache="$E2E_TMP/home/.cache/thumbnails/large"
cached() { { find "$cache" -name '*.png' 2>/dev/null || true; } | wc -l; }
export QT_LOGGING_RULES="plinvar.tool.captures.debug=true"
for start in first restart; do
    e2e_start_app "$binary"
    # The list fills and its thumbnails are made (or read) within a few seconds.
    for _ in $(seq 1 120); do
        [[ $start == first ]] && (($(cached) >= 24)) && break
        sleep 0.25
    done
    sleep 3
    peak=$(awk '/^VmHWM/ {print $2}' "/proc/$E2E_APP_PID/status")
    decoded=$(grep -c 'decoding' "$E2E_TMP/app.log" || true)
    echo "$start: $decoded files decoded, $(cached) thumbnails cached, peak RSS $((peak / 1024)) MiB"
    kill "$E2E_APP_PID"
    wait "$E2E_APP_PID" 2>/dev/null || true
done

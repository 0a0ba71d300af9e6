#!/usr/bin/env bash
# Runs the libFuzzer programs of a fuzz build: each for FUZZ_SECONDS (default 60), FUZZ_JOBS at once
# (default 1), over its kept corpus (tests/fuzz/corpus/<target>, read only) and a working corpus in
# the build folder, where new inputs and findings (crash-*, leak-*, timeout-*, oom-*) are written.
# Usage: scripts/fuzz.sh BUILD_DIR [TARGET...]   (all targets when none is named)
set -u
build=${1:?usage: fuzz.sh BUILD_DIR [TARGET...]}
shift
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${FUZZ_SECONDS:-60}
jobs=${FUZZ_JOBS:-1}
targets=("$@")
# A smaller quarantine than AddressSanitizer's 256 MB keeps its own share of the 512 MB limit small,
# so what reaches the limit is the code under test.
export ASAN_OPTIONS=${ASAN_OPTIONS:-quarantine_size_mb=64}
if [ ${#targets[@]} -eq 0 ]; then
    for dir in "$root"/tests/fuzz/corpus/*/; do targets+=("$(basename "$dir")"); done
fi

run_one() {
    local name=$1
    local work="$build/fuzz/$name"
    mkdir -p "$work/corpus" "$work/findings"
    local dict=()
    [ -f "$root/tests/fuzz/dict/$name.dict" ] && dict=(-dict="$root/tests/fuzz/dict/$name.dict")
    "$build/bin/fuzz_$name" "${dict[@]}" -max_total_time="$seconds" -rss_limit_mb=512 -timeout=5 \
        -print_final_stats=1 -artifact_prefix="$work/findings/" \
        "$work/corpus" "$root/tests/fuzz/corpus/$name" >"$work/log" 2>&1
    echo $? >"$work/status"
}

running=0
for name in "${targets[@]}"; do
    if [ ! -x "$build/bin/fuzz_$name" ]; then
        echo "no fuzz program $build/bin/fuzz_$name" >&2
        exit 2
    fi
    echo "fuzzing $name for ${seconds}s"
    run_one "$name" &
    running=$((running + 1))
    if [ "$running" -ge "$jobs" ]; then
        wait -n
        running=$((running - 1))
    fi
done
wait

failed=0
printf '%-18s %12s %8s  %s\n' target executions cov result
for name in "${targets[@]}"; do
    work="$build/fuzz/$name"
    execs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$work/log" | grep -o '[0-9]*$' | tail -1)
    cov=$(grep -o 'cov: [0-9]*' "$work/log" | tail -1 | grep -o '[0-9]*')
    status=$(cat "$work/status")
    findings=$(ls "$work/findings" 2>/dev/null | tr '\n' ' ')
    result=ok
    if [ "$status" != 0 ] || [ -n "$findings" ]; then
        result="FOUND (exit $status): $findings see $work/log"
        failed=1
    fi
    printf '%-18s %12s %8s  %s\n' "$name" "${execs:-?}" "${cov:-?}" "$result"
done
exit $failed

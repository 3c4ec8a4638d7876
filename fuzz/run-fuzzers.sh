#!/bin/sh
# Runs fuzz targets of a fuzz build (make fuzz-build) on their committed corpora for a while.
#
#   fuzz/run-fuzzers.sh BUILD SECONDS [DOOR ...]
#
# DOOR is star_file, comet_file, save_file, command_line, script or terminal_input; all of them when none is
# named. New inputs that reach new code go to BUILD/fuzz-corpus/DOOR, never into the committed
# corpus; an input that makes a target fail is kept in BUILD/fuzz-findings/ and fails the run.
set -eu
build=$1
seconds=$2
shift 2
doors=${*:-star_file comet_file save_file command_line script terminal_input}
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$build/fuzz-findings"
status=0
for door in $doors; do
    work="$build/fuzz-corpus/$door"
    log="$build/fuzz-$door.log"
    mkdir -p "$work"
    dictionary=""
    if [ -f "$here/$door.dict" ]; then dictionary="-dict=$here/$door.dict"; fi
    # shellcheck disable=SC2086
    if "$build/fuzz/zentar_fuzz_$door" -max_total_time="$seconds" -timeout=25 \
        -print_final_stats=1 -artifact_prefix="$build/fuzz-findings/$door-" $dictionary \
        "$work" "$here/corpus/$door" >"$log" 2>&1; then
        runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
        coverage=$(grep -o 'cov: [0-9]*' "$log" | tail -1)
        echo "fuzz $door: $runs inputs in ${seconds} s, $coverage, no finding"
    else
        echo "fuzz $door: a finding (input kept in $build/fuzz-findings/); the end of $log:"
        tail -n 40 "$log"
        status=1
    fi
done
exit $status

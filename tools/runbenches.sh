#!/bin/bash
# Runs every benchmark in the folder given, each whatever the ones before it did. A benchmark that misses a goal
# (or cannot run at all) ends with a non-zero status: those are listed at the end with the lines of their output
# that state a goal, and the script then ends with status 1.
set -u

folder=$1
output=$(mktemp)
trap 'rm -f "$output"' EXIT
missed=""
for bench in $(find "$folder" -maxdepth 1 -type f -name 'bench_*' -perm -u+x | sort); do
    echo "== $bench"
    "$bench" 2>&1 | tee "$output"
    status=${PIPESTATUS[0]}
    if [ "$status" -ne 0 ]; then
        missed+="$(basename "$bench") (exit status $status)"$'\n'
        missed+="$(grep -i 'goal' "$output" | sed 's/^/    /')"$'\n'
    fi
done

if [ -n "$missed" ]; then
    echo "== missed goals"
    printf '%s' "$missed" | sed '/^$/d'
    exit 1
fi
echo "== every benchmark met its goals"

#!/usr/bin/env bash
# Runs one fuzz target for a bounded time, starting from its seed corpus, and prints its executions and coverage.
# An input that breaks a check is kept in fuzz/regressions/<target>/, which the test suite replays from then on.
set -euo pipefail

fuzzer=$1
name=$2
seconds=$3
here=$(cd "$(dirname "$0")" && pwd)
# Inputs the fuzzer finds stay in the build tree; the repository keeps only the small seed corpus.
work=$(dirname "$fuzzer")/runs/$name
rm -rf "$work"
mkdir -p "$work/corpus" "$work/artifacts"

# A leak check after every input scans JUCE's whole heap and would cut the executions tenfold; LeakSanitizer
# still checks at exit.
options=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 -detect_leaks=0 -print_final_stats=1
         -artifact_prefix="$work/artifacts/")
[[ -f $here/dictionaries/$name.dict ]] && options+=(-dict="$here/dictionaries/$name.dict")

status=0
started=$SECONDS
"$fuzzer" "${options[@]}" "$work/corpus" "$here/corpus/$name" >"$work/log" 2>&1 || status=$?

executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/log" | tail -n 1)
coverage=$(grep -o 'cov: [0-9]* ft: [0-9]*' "$work/log" | tail -n 1 || true)
echo "$name: ${executions:-?} executions in $((SECONDS - started)) s, ${coverage:-no coverage reported}"

if ((status != 0)); then
    tail -n 60 "$work/log"
    mkdir -p "$here/regressions/$name"
    for input in "$work/artifacts"/*; do
        [[ -f $input ]] || continue
        cp "$input" "$here/regressions/$name/"
        echo "Kept $(basename "$input") in fuzz/regressions/$name/: commit it with the fix."
        # A CI machine's checkout is thrown away; the log keeps the input.
        echo "Its bytes, in base64 (base64 -d > fuzz/regressions/$name/$(basename "$input")):"
        base64 "$input"
    done
    exit 1
fi

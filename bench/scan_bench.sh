#!/usr/bin/env bash
# The full scan against md5sum on one core, over the same files in the page
# cache: a generated tree of 20,000 files in 400 folders, then one ten times
# larger (its files hard links to the first tree's, so both stay cached).
#
#   bench/scan_bench.sh [build folder]      (default: build)
#
# QUORVEX_BENCH_CORE picks the core (default: the last one).
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build}
bench=$build/bench/scan_bench
tree=$build/bench/scan_bench_tree
for program in "$bench" "$tree"; do
    [ -x "$program" ] || { echo "missing $program: build the targets scan_bench and scan_bench_tree" >&2; exit 1; }
done
core=${QUORVEX_BENCH_CORE:-$(($(nproc) - 1))}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

seconds_of() {
    local start end
    start=$(date +%s.%N)
    "$@" >/dev/null
    end=$(date +%s.%N)
    echo "$end - $start" | bc -l
}

best_of_three() {
    local best="" t
    for _ in 1 2 3; do
        t=$("$@")
        if [ -z "$best" ] || (($(echo "$t < $best" | bc -l))); then best=$t; fi
    done
    echo "$best"
}

scan_seconds() {
    taskset -c "$core" "$bench" "$1" --list "$work/list" >"$work/scan.out"
    sed -n 's/^scan seconds: //p' "$work/scan.out"
}

md5sum_seconds() {
    seconds_of taskset -c "$core" xargs -0 -n 2000 md5sum <"$work/list"
}

run() {
    local title=$1 folder=$2
    # A first round of each brings the files into the page cache (and makes
    # the list of digested files).
    scan_seconds "$folder" >/dev/null
    md5sum_seconds >/dev/null
    local scan md5
    scan=$(best_of_three scan_seconds "$folder")
    md5=$(best_of_three md5sum_seconds)
    echo "== $title"
    cat "$work/scan.out"
    printf 'scan: %.3f s   md5sum: %.3f s   ratio: %.2f\n' "$scan" "$md5" "$(echo "$scan / $md5" | bc -l)"
}

"$tree" "$work/tree" 20000 400
run "20,000 files in 400 folders" "$work/tree"
"$tree" "$work/tree10" 200000 4000 --links-to "$work/tree"
run "200,000 files in 4,000 folders" "$work/tree10"

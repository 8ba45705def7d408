#!/usr/bin/env bash
# The full scan of trees whose cost lies in their shape, not their bytes, on
# one core: chains of 250 and 4,000 nested empty folders, and a chain of 1,000
# with 20 links in one folder whose targets climb up and down again 800 times
# ("../a/" repeated), in the folder at depth 10 and in the one at depth 1,000.
# Each scan runs three times and the best counts; the cost per folder (and per
# link) at the deep end should be close to that at the shallow end.
#
#   bench/deep_walk_bench.sh [build folder]      (default: build)
#
# QUORVEX_BENCH_CORE picks the core (default: the last one).
set -euo pipefail
cd "$(dirname "$0")/.."

source bench/bench_setup.sh
bench_setup "${1:-build}" deep_tree

best_seconds() {
    local best="" seconds
    for _ in 1 2 3; do
        seconds=$(taskset -c "$core" "$bench" "$1" | sed -n 's/^scan seconds: //p')
        if [ -z "$best" ] || (($(echo "$seconds < $best" | bc -l))); then best=$seconds; fi
    done
    echo "$best"
}

# scan <deep_tree arguments>: the best time of a full scan of that tree.
scan() {
    rm -rf "$work/tree"
    "$tree" "$work/tree" "$@"
    best_seconds "$work/tree"
}

# report <title> <seconds> <units> <unit name>
report() {
    printf '%-46s %9.3f s  %10.1f us per %s\n' "$1" "$2" "$(echo "$2 * 1000000 / $3" | bc -l)" "$4"
}

report "250 nested folders" "$(scan 250)" 250 folder
report "4,000 nested folders" "$(scan 4000)" 4000 folder
chain=$(scan 1000)
report "1,000 nested folders" "$chain" 1000 folder
# A link's cost is what the links add to the chain's own.
for depth in 10 1000; do
    seconds=$(scan 1000 --links 20 800 "$depth")
    report "1,000 nested folders, 20 links at depth $depth" "$seconds" 1 scan
    report "  each link of 800 \"..\" at depth $depth" "$(echo "$seconds - $chain" | bc -l)" 20 link
done

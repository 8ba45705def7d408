#!/usr/bin/env bash
# The full scan against md5sum on one core, over the same files in the page
# cache: a generated tree of 20,000 files in 400 folders, then one ten times
# larger (its files hard links to the first tree's, so both stay cached). Each
# tree is scanned twice: mapped as drive E: by QUORVEX_DRIVES, and with the
# default drive table read from the host's mounts (the tree then a folder of
# C:, scanned as the custom scan scans a picked folder). The scan and md5sum
# take turns, five rounds on the small tree and three on the large one, and
# the best round of each counts. Last, the system calls per digested file, of
# the scan and of md5sum, counted by strace on a small tree.
#
#   bench/scan_bench.sh [build folder]      (default: build)
#
# QUORVEX_BENCH_CORE picks the core (default: the last one).
set -euo pipefail
cd "$(dirname "$0")/.."

source bench/bench_setup.sh
bench_setup "${1:-build}" scan_bench_tree

seconds_of() {
    local start end
    start=$(date +%s.%N)
    "$@" >/dev/null
    end=$(date +%s.%N)
    echo "$end - $start" | bc -l
}

lesser() {
    if [ -z "$1" ] || (($(echo "$2 < $1" | bc -l))); then echo "$2"; else echo "$1"; fi
}

scan_seconds() {
    taskset -c "$core" "$bench" "$@" --list "$work/list" >"$work/scan.out"
    sed -n 's/^scan seconds: //p' "$work/scan.out"
}

md5sum_seconds() {
    seconds_of taskset -c "$core" xargs -0 -n 2000 md5sum <"$work/list"
}

# run <title> <rounds> <scan_bench arguments>
run() {
    local title=$1 rounds=$2
    shift 2
    # A first round of each brings the files into the page cache (and makes
    # the list of digested files).
    scan_seconds "$@" >/dev/null
    md5sum_seconds >/dev/null
    # The two take turns, so that a busy spell of the machine weighs on both
    # alike; the best round of each counts.
    local scan="" md5=""
    for _ in $(seq "$rounds"); do
        scan=$(lesser "$scan" "$(scan_seconds "$@")")
        md5=$(lesser "$md5" "$(md5sum_seconds)")
    done
    echo "== $title"
    cat "$work/scan.out"
    printf 'scan: %.3f s   md5sum: %.3f s   ratio: %.2f\n' "$scan" "$md5" "$(echo "$scan / $md5" | bc -l)"
}

# System calls per digested file: those of the scan alone (between its two
# marks in the trace) and those of md5sum over the same files.
syscalls() {
    command -v strace >/dev/null || { echo "system calls: strace is not installed"; return; }
    "$tree" "$work/small" 2000 40
    strace -f -o "$work/trace" "$bench" "$work/small" --list "$work/list" "$@" >"$work/scan.out"
    local files scan md5
    files=$(sed -n 's/^files digested: \([0-9]*\).*/\1/p' "$work/scan.out")
    scan=$(awk '/quorvex-scan-bench\/begin/ { on = 1; next } /quorvex-scan-bench\/end/ { on = 0 }
                on && !/resumed>/ && !/^[0-9]+ +(\+\+\+|---)/ { n++ } END { print n + 0 }' "$work/trace")
    strace -f -c -o "$work/md5.strace" xargs -0 -n 2000 md5sum <"$work/list" >/dev/null
    md5=$(awk '$NF == "total" { print $4 }' "$work/md5.strace")
    printf 'system calls per digested file: scan %.1f   md5sum %.1f   (%d files)\n' \
        "$(echo "$scan / $files" | bc -l)" "$(echo "$md5 / $files" | bc -l)" "$files"
}

"$tree" "$work/tree" 20000 400
run "20,000 files in 400 folders" 5 "$work/tree"
run "20,000 files in 400 folders, default drive table" 5 "$work/tree" --default-drives
"$tree" "$work/tree10" 200000 4000 --links-to "$work/tree"
run "200,000 files in 4,000 folders" 3 "$work/tree10"
run "200,000 files in 4,000 folders, default drive table" 3 "$work/tree10" --default-drives
echo "== system calls"
syscalls
syscalls --default-drives

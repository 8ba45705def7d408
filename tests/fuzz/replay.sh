#!/usr/bin/env bash
# Replays a fuzz target's corpus, then fuzzes a fixed number of runs from a
# fixed seed. Values the code compares (inode numbers, addresses) differ from
# run to run, so they are not fed back into the mutations: the run takes the
# same course every time. New inputs go to a scratch folder, never into the
# corpus; an input that breaks a promise is kept in the findings folder.
#   replay.sh <target> <corpus folder> <runs> <findings folder>
set -euo pipefail
target=$1 corpus=$2 runs=$3 findings=$4
mkdir -p "$findings"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

mapfile -t inputs < <(find "$corpus" -type f | sort)
if [ ${#inputs[@]} -gt 0 ]; then
    "$target" -artifact_prefix="$findings/" "${inputs[@]}"
fi
"$target" -seed=1 -runs="$runs" -max_len=1024 -len_control=0 -use_cmp=0 -artifact_prefix="$findings/" \
    -print_final_stats=1 "$scratch" "$corpus"

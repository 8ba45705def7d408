#!/usr/bin/env bash
# Fuzzes each target of tests/fuzz (or those named) for a while and adds to its
# corpus what reaches code the corpus did not reach. An input that breaks a
# promise is kept in <build>/tests/fuzz/findings/<target>/: turn it into a plain regression
# test beside the code it concerns, fix the fault, then add it to the corpus.
#   scripts/fuzz.sh [-t seconds per target (default 300)] [target ...]
#   QUORVEX_BUILD_DIR   the fuzz build folder (default: build-fuzz)
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=300
if [ "${1:-}" = -t ]; then
    seconds=$2
    shift 2
fi

bash scripts/setup.sh
build_dir=${QUORVEX_BUILD_DIR:-build-fuzz}
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DQUORVEX_FUZZ=ON >/dev/null
cmake --build "$build_dir" --parallel "$(nproc)"

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
    mapfile -t targets < <(ls tests/fuzz/corpus)
fi

status=0
for target in "${targets[@]}"; do
    binary=$build_dir/tests/fuzz/${target}_fuzz
    corpus=tests/fuzz/corpus/$target
    findings=$build_dir/tests/fuzz/findings/$target
    mkdir -p "$corpus" "$findings"
    scratch=$(mktemp -d)
    echo "== $target: $seconds s"
    if ! "$binary" -max_total_time="$seconds" -max_len=1024 -len_control=0 -print_final_stats=1 \
        -artifact_prefix="$findings/" "$scratch" "$corpus"; then
        echo "== $target broke a promise: see $findings" >&2
        status=1
    fi
    # Only what reaches new code joins the corpus.
    "$binary" -merge=1 "$corpus" "$scratch" 2>&1 | tail -n 1
    rm -rf "$scratch"
done
exit $status

# Sourced by the scan's benchmark scripts, from the source tree's root: builds
# scan_bench and the given tree maker in the build folder (configured with the
# benchmarks, which are built only when asked for) as $bench and $tree, picks
# the core to run on as $core (QUORVEX_BENCH_CORE, default the last one) and
# makes a work folder $work that goes when the script ends.
#
#   bench_setup <build folder> <tree maker target>
bench_setup() {
    build=$1
    cmake -S . -B "$build" -DQUORVEX_BENCH=ON >/dev/null
    cmake --build "$build" --target scan_bench "$2" >/dev/null
    bench=$build/bench/scan_bench
    tree=$build/bench/$2
    core=${QUORVEX_BENCH_CORE:-$(($(nproc) - 1))}
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
}

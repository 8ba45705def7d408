#!/usr/bin/env bash
# Builds Quorvex and runs every test.
#   QUORVEX_BUILD_DIR   build folder (default: build)
#   QUORVEX_WERROR=ON   treat warnings as errors
#   QUORVEX_SANITIZE=ON build with AddressSanitizer and UndefinedBehaviorSanitizer
#   QUORVEX_FUZZ=ON     build only the fuzz targets, with clang, and replay their corpus
#   QUORVEX_BENCH=ON    build the benchmarks too
#   QUORVEX_BUILD_TARGET build only this target and what it needs (default: everything)
#   QUORVEX_CTEST_ARGS  more arguments for ctest, such as -R pattern
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh

build_dir=${QUORVEX_BUILD_DIR:-build}
compiler=()
if [ "${QUORVEX_FUZZ:-OFF}" = ON ]; then
    compiler=(-DCMAKE_CXX_COMPILER=clang++)
fi
cmake -S . -B "$build_dir" -G Ninja "${compiler[@]}" \
    -DCMAKE_BUILD_TYPE=${QUORVEX_BUILD_TYPE:-RelWithDebInfo} \
    -DQUORVEX_WERROR=${QUORVEX_WERROR:-OFF} \
    -DQUORVEX_SANITIZE=${QUORVEX_SANITIZE:-OFF} \
    -DQUORVEX_FUZZ=${QUORVEX_FUZZ:-OFF} \
    -DQUORVEX_BENCH=${QUORVEX_BENCH:-OFF}
cmake --build "$build_dir" --parallel "$(nproc)" ${QUORVEX_BUILD_TARGET:+--target "$QUORVEX_BUILD_TARGET"}

export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$build_dir" --output-on-failure --parallel "$(nproc)" ${QUORVEX_CTEST_ARGS:-}

#!/usr/bin/env bash
# Runs the scanner on a demo USB device: installs what is missing, builds,
# lays out an infected stick in a fresh folder, maps it as the removable drive
# E: and starts quorvex.exe from its root.
#
# With a display the scanner opens there and the script waits until it is
# closed. Without one it runs under xvfb-run: once the scanner's window is up,
# a screenshot of it is saved, its path printed, and the scanner ended.
#
#   QUORVEX_BUILD_DIR    build folder (default: build)
#   QUORVEX_DEMO_DIR     where the stick is laid out (default: a new temporary folder)
#   QUORVEX_DEMO_LANG    the stick's language: spanish, english, portuguese, deutsch,
#                        italian or french (default: spanish)
#   QUORVEX_SCREENSHOT   where the screenshot goes without a display
#                        (default: <build folder>/demo-screenshot.png)
set -euo pipefail
cd "$(dirname "$0")/.."

# Inside xvfb-run: start the scanner, wait for its window, save it, end it.
if [ "${1:-}" = "--inside-xvfb" ]; then
    program=$2
    screenshot=$3
    "$program" &
    pid=$!
    window=""
    for _ in $(seq 1 300); do
        window=$(xwininfo -root -tree 2>/dev/null | awk '/"Quorvex Antivirus"/ { print $1; exit }')
        if [ -n "$window" ] || ! kill -0 "$pid" 2>/dev/null; then
            break
        fi
        sleep 0.1
    done
    status=0
    if [ -n "$window" ]; then
        sleep 1 # let it finish painting
        import -window "$window" "$screenshot" || status=$?
    else
        echo "demo: the scanner's window did not come up" >&2
        status=1
    fi
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    exit "$status"
fi

bash scripts/setup.sh

build_dir=${QUORVEX_BUILD_DIR:-build}
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=${QUORVEX_BUILD_TYPE:-RelWithDebInfo} >/dev/null
cmake --build "$build_dir" --target quorvex demo_device --parallel "$(nproc)"
build_dir=$(cd "$build_dir" && pwd)
source scripts/program_folders.sh
install_folder=$(program_folder "$build_dir" QUORVEX_INSTALL_DIR)

demo_dir=${QUORVEX_DEMO_DIR:-$(mktemp -d "${TMPDIR:-/tmp}/quorvex-demo.XXXXXX")}
stick="$demo_dir/E"
"$build_dir/tools/demo_device/demo_device" "$stick" \
    --language "${QUORVEX_DEMO_LANG:-spanish}" \
    --program "$install_folder/quorvex.exe" >/dev/null
echo "demo: the stick is $stick, mapped as E:"

export QUORVEX_DRIVES="C=/:3;E=$stick:2"

if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    exec "$stick/quorvex.exe"
fi

# Without a display: a day on which the signatures are fresh, so the window
# comes up without the age warning in front of it.
export QUORVEX_NOW=${QUORVEX_NOW:-2010-02-12 10:00:00}
export QT_QPA_PLATFORM=xcb
screenshot=${QUORVEX_SCREENSHOT:-$build_dir/demo-screenshot.png}
xvfb-run -a -s "-screen 0 1024x768x24" bash "$0" --inside-xvfb "$stick/quorvex.exe" "$screenshot"
echo "demo: screenshot of the scanner saved to $screenshot"

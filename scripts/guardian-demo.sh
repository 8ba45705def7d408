#!/usr/bin/env bash
# Shows the guardian's story: installs what is missing, builds, lays out a
# guardian folder (qvguardrt.exe, qvguard.exe and the language file) and the
# demo USB stick, starts the guardian with no removable drive attached, and
# attaches the stick as the removable drive E: a few seconds later. The
# guardian's next poll hands it over, and qvguard opens on it with the device
# check.
#
# With a display the guardian's shield is in the desktop's notification area
# and the script waits until the guardian is closed from its menu. Without one
# it runs under xvfb-run with openbox as the window manager and trayer as the
# panel with the notification area, whose strip openbox keeps out of the work
# area as a desktop does: it opens the tray icon's menu and saves a screenshot
# of it, asks for an update from a server that does not answer so that a popup
# comes up above the panel and saves a screenshot of that, attaches the stick,
# saves a screenshot of qvguard, prints where they are and ends the programs.
#
#   QUORVEX_BUILD_DIR         build folder (default: build)
#   QUORVEX_DEMO_DIR          where the guardian folder, the stick and the drive
#                             table are laid out (default: a new temporary folder)
#   QUORVEX_DEMO_LANG         the guardian's language: spanish, english, portuguese,
#                             deutsch, italian or french (default: spanish)
#   QUORVEX_DEMO_ATTACH_AFTER seconds before the stick is attached (default: 5)
#   QUORVEX_SCREENSHOT_DIR    where the screenshots go without a display
#                             (default: the build folder)
set -euo pipefail
cd "$(dirname "$0")/.."

attach_stick() {
    local drives=$1 stick=$2
    printf 'C=/:3\nE=%s:2\n' "$stick" >"$drives.new"
    mv "$drives.new" "$drives"
    echo "guardian demo: the stick is attached as E:"
}

# The first window whose name holds the text, as xwininfo lists it.
window_named() {
    xwininfo -root -tree 2>/dev/null | awk -v name="$1" 'index($0, name) { print $1; exit }'
}

wait_for_window() {
    local name=$1 window=""
    for _ in $(seq 1 150); do
        window=$(window_named "$name")
        if [ -n "$window" ]; then
            echo "$window"
            return 0
        fi
        sleep 0.2
    done
    return 1
}

# The work area as the window manager publishes it, once it leaves out the
# panel's strip: "x, y, width, height" of the first desktop.
work_area() {
    xprop -root _NET_WORKAREA 2>/dev/null | awk -F' = ' '/_NET_WORKAREA/ { split($2, a, ", "); print a[1] ", " a[2] ", " a[3] ", " a[4] }'
}

wait_for_work_area_below() {
    local height=$1
    for _ in $(seq 1 150); do
        local area
        area=$(work_area)
        if [[ "${area##*, }" =~ ^[0-9]+$ ]] && [ "${area##*, }" -lt "$height" ]; then
            echo "$area"
            return 0
        fi
        sleep 0.2
    done
    return 1
}

# Inside xvfb-run: a window manager, a panel with a notification area, the
# guardian, its menu and a popup, the stick, qvguard.
if [ "${1:-}" = "--inside-xvfb" ]; then
    guardian=$2 drives=$3 stick=$4 shots=$5 delay=$6
    status=0
    openbox --sm-disable >/dev/null 2>&1 &
    wm=$!
    trayer --edge bottom --align right --widthtype request --height 32 --SetDockType true \
        --SetPartialStrut true --transparent false --tint 0x303030 >/dev/null 2>&1 &
    tray=$!
    # The popups stand above the panel only once the work area leaves it out.
    if area=$(wait_for_work_area_below "$(xdpyinfo | awk '/dimensions:/ { split($2, d, "x"); print d[2] }')"); then
        echo "guardian demo: the work area is $area"
    else
        echo "guardian demo: the window manager keeps no work area" >&2
        status=1
    fi
    # An update server that does not answer: "update now" ends in the
    # connection-error popup at once.
    export QUORVEX_UPDATE_SERVER=http://127.0.0.1:9
    "$guardian/qvguardrt.exe" &
    pid=$!
    # The qvguard the hand-over started is the guardian's child.
    cleanup() {
        kill $(pgrep -P "$pid") "$pid" "$tray" "$wm" 2>/dev/null || true
    }
    trap cleanup EXIT

    # The guardian's icon sits in trayer's panel; a press on it opens the menu.
    if wait_for_window '"qvguardrt.exe": ("qvguardrt.exe"' >/dev/null; then
        sleep 1
        eval "$(xdotool getwindowgeometry --shell "$(xdotool search --onlyvisible --class trayer | tail -1)")"
        xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2)) click 1
        sleep 1
        import -window root "$shots/guardian-menu.png" || status=$?
        # "Update Signatures", then "Download Update Now" in its submenu.
        xdotool key Down Down Right Return
        sleep 2
        import -window root "$shots/guardian-popup.png" || status=$?
    else
        echo "guardian demo: the tray icon did not come up" >&2
        status=1
    fi

    sleep "$delay"
    attach_stick "$drives" "$stick"
    if wait_for_window "[Guardian]" >/dev/null; then
        sleep 3 # the device check runs half a second after load; let it show
        import -window root "$shots/guardian-qvguard.png" || status=$?
    else
        echo "guardian demo: qvguard did not come up" >&2
        status=1
    fi
    exit "$status"
fi

bash scripts/setup.sh
extra=()
for p in openbox trayer xdotool; do
    if ! command -v "$p" >/dev/null; then
        extra+=("$p")
    fi
done
if [ ${#extra[@]} -gt 0 ] && [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    sudo_cmd=()
    if [ "$(id -u)" -ne 0 ]; then
        sudo_cmd=(sudo)
    fi
    "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${extra[@]}"
fi

build_dir=${QUORVEX_BUILD_DIR:-build}
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=${QUORVEX_BUILD_TYPE:-RelWithDebInfo} >/dev/null
cmake --build "$build_dir" --target qvguardrt qvguard demo_device --parallel "$(nproc)"
build_dir=$(cd "$build_dir" && pwd)
source scripts/program_folders.sh
guardian_folder=$(program_folder "$build_dir" QUORVEX_GUARDIAN_DIR)

language=${QUORVEX_DEMO_LANG:-spanish}
demo_dir=${QUORVEX_DEMO_DIR:-$(mktemp -d "${TMPDIR:-/tmp}/quorvex-guardian-demo.XXXXXX")}
demo_dir=$(cd "$demo_dir" && pwd)
guardian="$demo_dir/guardian"
stick="$demo_dir/E"
drives="$demo_dir/drives.txt"
mkdir -p "$guardian"
cp "$guardian_folder/qvguardrt.exe" "$guardian_folder/qvguard.exe" "$guardian/"
printf '%s\r\n' "$language" >"$guardian/quorvex.ini"
"$build_dir/tools/demo_device/demo_device" "$stick" --language "$language" >/dev/null
printf 'C=/:3\n' >"$drives"
echo "guardian demo: the guardian's folder is $guardian; the stick $stick waits to be attached"

export QUORVEX_DRIVES_FILE="$drives"
unset QUORVEX_DRIVES
delay=${QUORVEX_DEMO_ATTACH_AFTER:-5}

if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    "$guardian/qvguardrt.exe" &
    pid=$!
    sleep "$delay"
    attach_stick "$drives" "$stick"
    echo "guardian demo: end the guardian from its tray menu (or: kill $pid)"
    wait "$pid"
    exit 0
fi

# Without a display: a day on which the signatures are fresh, so qvguard comes
# up without the age warning in front of it.
export QUORVEX_NOW=${QUORVEX_NOW:-2010-02-12 10:00:00}
export QT_QPA_PLATFORM=xcb
shots=${QUORVEX_SCREENSHOT_DIR:-$build_dir}
xvfb-run -a -s "-screen 0 1024x768x24" bash "$0" --inside-xvfb "$guardian" "$drives" "$stick" "$shots" "$delay"
echo "guardian demo: screenshots of the tray menu, a popup and qvguard saved to $shots/guardian-menu.png, $shots/guardian-popup.png and $shots/guardian-qvguard.png"

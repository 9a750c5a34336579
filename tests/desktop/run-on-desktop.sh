#!/usr/bin/env bash
# run-on-desktop.sh WM WIDTHxHEIGHT program [args...]: runs the program on an X server of its own
# (Xvfb on a free display, that screen size) under a window manager, then stops both; the
# program's exit status is the script's. WM:
#   openbox        openbox as installed (a 20 px title bar, 1 px sides)
#   openbox-large  openbox with a 20 pt title font (a title bar of about 40 px)
#   icewm          icewm with its task bar at the bottom (5 px sides)
#   metacity       metacity without compositing (a frame window with invisible borders around the
#                  visible frame it reports)
#   fluxbox        fluxbox with its toolbar (lists the frame request but never answers it)
set -euo pipefail
wm_name=$1 size=$2; shift 2
case "$wm_name" in
    openbox | openbox-large) wm_tool=openbox ;;
    icewm) wm_tool=icewm ;;
    metacity) wm_tool=metacity ;;
    fluxbox) wm_tool=fluxbox ;;
    *) echo "unknown window manager: $wm_name"; exit 2 ;;
esac
for tool in Xvfb "$wm_tool" xprop; do
    command -v "$tool" >/dev/null || { echo "$tool is missing (scripts/setup.sh installs it)"; exit 1; }
done
work=$(mktemp -d)
xvfb=""; wm=""
# Always runs whole: a window manager or X server that ends with an error status on the way out
# does not stop it, and does not change the status the script ends with.
# One that does not end within 5 s of being asked is killed.
stop() {
    kill "$1" 2>/dev/null || return 0
    for _ in $(seq 50); do
        kill -0 "$1" 2>/dev/null || break
        sleep 0.1
    done
    kill -KILL "$1" 2>/dev/null
    wait "$1" 2>/dev/null
}
cleanup() {
    local status=$?
    set +e
    [ -n "$wm" ] && stop "$wm"
    [ -n "$xvfb" ] && stop "$xvfb"
    rm -rf "$work"
    exit "$status"
}
trap cleanup EXIT

# Xvfb picks a free display and writes its number once it takes connections.
Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    kill -0 "$xvfb" 2>/dev/null || { cat "$work/xvfb.log"; echo "Xvfb ended"; exit 1; }
    sleep 0.1
done
[ -s "$work/display" ] || { echo "Xvfb gave no display"; exit 1; }
export DISPLAY=":$(head -n1 "$work/display")"

# The window manager, with a home of its own; it runs once it names itself on the root window.
case "$wm_name" in
    openbox)
        HOME="$work" openbox --sm-disable >"$work/wm.log" 2>&1 &
        ;;
    openbox-large)
        sed -e '/<font place="\(Active\|Inactive\)Window">/,/<\/font>/s|<size>[0-9]*</size>|<size>20</size>|' \
            /etc/xdg/openbox/rc.xml >"$work/rc.xml"
        grep -q '<size>20</size>' "$work/rc.xml" || { echo "no title font size in openbox's rc.xml"; exit 1; }
        HOME="$work" openbox --sm-disable --config-file "$work/rc.xml" >"$work/wm.log" 2>&1 &
        ;;
    icewm)
        HOME="$work" icewm >"$work/wm.log" 2>&1 &
        ;;
    metacity)
        HOME="$work" metacity --sm-disable --no-composite >"$work/wm.log" 2>&1 &
        ;;
    fluxbox)
        HOME="$work" fluxbox >"$work/wm.log" 2>&1 &
        ;;
esac
wm=$!
for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    kill -0 "$wm" 2>/dev/null || { cat "$work/wm.log"; echo "$wm_name ended"; exit 1; }
    sleep 0.1
done
xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id' || { echo "$wm_name did not start"; exit 1; }

# In the sanitizer build: what the system's libraries keep is no leak of ours.
here=$(cd "$(dirname "$0")" && pwd)
export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$here/lsan.supp"
QT_QPA_PLATFORM=xcb "$@"

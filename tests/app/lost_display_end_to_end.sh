#!/usr/bin/env bash
# The display going away under the open window: the X server on X11, the compositor under
# Wayland. The program says so in one French line naming the display lost, and ends with
# status 1, where Qt would say it in English.
#
#     lost_display_end_to_end.sh PROGRAM
set -euo pipefail
program=$1
here=$(dirname "${BASH_SOURCE[0]}")
source "$here/../../scripts/virtual_display.sh"

work=$(mktemp -d)
on_exit rm -rf "$work"

# Waits for process $1 to end, and checks its status and that its standard error, in
# $work/stderr, is the one line $2 begins.
check_ending() {
    local pid=$1 expected=$2 status=0
    poll 300 eval "! kill -0 $pid" || fail "the program still ran 30 s after its display went"
    wait "$pid" || status=$?
    ((status == 1)) || fail "the program ended with exit code $status after its display went"
    [[ $(wc -l <"$work/stderr") == 1 && $(cat "$work/stderr") == "$expected"* ]] ||
        fail "the program said, instead of one line beginning '$expected': $(cat "$work/stderr")"
}

# X11: the virtual display quits while the window is open.
start_display_server || fail "no virtual display"
xvfb_pid=$(pgrep -n -x Xvfb -P $$) || fail "no Xvfb of ours"
"$program" 2>"$work/stderr" &
program_pid=$!
on_exit stop_process "$program_pid"
poll 600 xdotool search --name Balancier || fail "no window on the virtual display"
kill "$xvfb_pid"
check_ending "$program_pid" "balancier : l'affichage X11 « $DISPLAY » a disparu"
echo "X11: one French line, status 1"

# Wayland: a compositor nested in a new virtual display quits while the window is open.
start_display_server || fail "no virtual display for the compositor"
weston --backend=x11-backend.so --use-pixman --width=640 --height=480 --no-config \
    --idle-time=0 --socket=balancier-lost >"$work/weston.log" 2>&1 &
weston_pid=$!
on_exit stop_process "$weston_pid"
poll 300 test -S "$XDG_RUNTIME_DIR/balancier-lost" || fail "weston did not start: $(cat "$work/weston.log")"
QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=balancier-lost "$program" 2>"$work/stderr" &
program_pid=$!
on_exit stop_process "$program_pid"
# The window shows on the virtual display once weston has composited it: the title band.
band_shown() {
    [[ $(import -window root png:- | convert png:- -fill black +opaque '#0080C0' -format '%@' info:) =~ \
        ^[0-9]{3}x23 ]]
}
poll 600 band_shown || fail "no window under weston"
kill "$weston_pid"
check_ending "$program_pid" "balancier : le compositeur Wayland « balancier-lost » a disparu"
echo "PASS: a lost display is said in one French line on X11 and under Wayland, status 1"

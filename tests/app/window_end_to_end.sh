#!/usr/bin/env bash
# Starts the real program on a virtual display with a window manager, checks where its window
# lands and what its first frame shows, closes it as a user would and expects exit code 0.
set -euo pipefail
program=$1
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/virtual_display.sh"

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

start_virtual_display
"$program" &
program_pid=$!
window=$(wait_for_window Balancier)

# The desktop matches the running window to its menu entry by the class of WM_CLASS.
entry=$(dirname "${BASH_SOURCE[0]}")/../../packaging/balancier.desktop.in
window_class=$(xprop -id "$window" WM_CLASS | sed 's/.*, "\(.*\)"$/\1/')
[[ $window_class == "$(sed -n 's/^StartupWMClass=//p' "$entry")" ]] ||
    fail "the window's class $window_class is not the menu entry's StartupWMClass"

# Outer size and place, frame and title bar included.
read -r left right top bottom < <(xprop -id "$window" _NET_FRAME_EXTENTS |
    sed 's/.*= //; s/,//g')
client_x=$(xwininfo -id "$window" | awk '/Absolute upper-left X/ { print $4 }')
client_y=$(xwininfo -id "$window" | awk '/Absolute upper-left Y/ { print $4 }')
width=$(xwininfo -id "$window" | awk '/Width:/ { print $2 }')
height=$(xwininfo -id "$window" | awk '/Height:/ { print $2 }')
outer="$((client_x - left)),$((client_y - top)) $((width + left + right))x$((height + top + bottom))"
[[ "$outer" == "198,103 347x295" ]] || fail "outer geometry is $outer"

# A few pixels of the first frame, in client coordinates.
shot=$(mktemp --suffix=.png)
pixel() { convert "$shot" -format "%[hex:p{$1,$2}]" info: | cut -c1-6; }
for tries in $(seq 50); do
    import -window root -crop "${width}x${height}+${client_x}+${client_y}" +repage "$shot"
    [[ $(pixel 8 15) == 0080C0 ]] && break
    sleep 0.1
done
[[ $(pixel 90 122) == 000080 ]] || fail "no navy between the editors: $(pixel 90 122)"
[[ $(pixel 8 15) == 0080C0 ]] || fail "no title band: $(pixel 8 15)"
[[ $(pixel 19 250) == FFFFE1 ]] || fail "no prompt area: $(pixel 19 250)"
lime=$(convert "$shot" -crop 116x27+5+42 +repage -fill black +opaque '#00FF00' -fill white \
    -opaque '#00FF00' -format '%[fx:int(mean*w*h)]' info:)
((lime > 50)) || fail "the lime reminder is missing ($lime pixels)"
rm -f "$shot"

close_window "$window"
status=0
wait "$program_pid" || status=$?
((status == 0)) || fail "the program ended with exit code $status"
echo "PASS: window at $outer, first frame as laid out, closed with exit code 0"

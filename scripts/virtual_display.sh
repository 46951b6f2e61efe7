# Sourced by run.sh and the end-to-end test: a virtual X display with a window manager, so the
# window gets its frame and can be closed the way a user closes it.

start_virtual_display() {
    # Xvfb picks a free display number itself and writes it out once it accepts connections.
    local number_file tries
    number_file=$(mktemp)
    Xvfb -displayfd 1 -screen 0 1024x768x24 -dpi 96 -nolisten tcp >"$number_file" 2>/dev/null &
    trap stop_virtual_display EXIT
    for tries in $(seq 100); do
        [[ -s "$number_file" ]] && break
        sleep 0.1
    done
    export DISPLAY=":$(head -n 1 "$number_file")"
    export QT_QPA_PLATFORM=xcb
    rm -f "$number_file"
    openbox >/dev/null 2>&1 &
    for tries in $(seq 50); do
        wmctrl -m >/dev/null 2>&1 && break
        sleep 0.1
    done
}

# Ends whatever was started in the background, the program included, then the display.
stop_virtual_display() {
    local job
    for job in $(jobs -p); do
        kill "$job" 2>/dev/null || true
    done
}

# Prints the id of the first window whose title contains $1, waiting up to ten seconds.
wait_for_window() {
    local tries id
    for tries in $(seq 100); do
        id=$(wmctrl -l | awk -v title="$1" 'index($0, title) { print $1; exit }')
        if [[ -n "$id" ]]; then
            sleep 0.5 # let the first frame land
            echo "$id"
            return 0
        fi
        sleep 0.1
    done
    echo "no window titled '$1' appeared" >&2
    return 1
}

# Asks the window manager to close the window, as the close box does.
close_window() {
    wmctrl -i -c "$1"
}

# Prints the screen position of the window's client area: x, then y.
client_origin() {
    xwininfo -id "$1" | awk '/Absolute upper-left X/ { x = $4 } /Absolute upper-left Y/ { y = $4 }
        END { print x, y }'
}

# Ends an end-to-end test with its reason.
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

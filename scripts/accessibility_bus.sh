# Sourced by the tests that listen as a screen reader does: a private session bus with the
# accessibility bus on it and the flag a screen reader raises when it starts, so that Qt programs
# started afterwards open their accessibility tree and send their events. The buses and their
# settings live in a private folder: nothing is written to the user's own configuration.

start_accessibility_bus() {
    ACCESSIBILITY_FOLDER=$(mktemp -d)
    export XDG_RUNTIME_DIR="$ACCESSIBILITY_FOLDER" XDG_CONFIG_HOME="$ACCESSIBILITY_FOLDER/config"
    local bus
    mapfile -t bus < <(dbus-daemon --session --fork --nopidfile --print-address=1 --print-pid=1)
    export DBUS_SESSION_BUS_ADDRESS=${bus[0]}
    ACCESSIBILITY_BUS_PID=${bus[1]}
    # Raising the flag starts the accessibility bus, which Qt joins but never starts itself.
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
        org.freedesktop.DBus.Properties.Set string:org.a11y.Status string:ScreenReaderEnabled \
        variant:boolean:true >/dev/null
}

# The accessibility bus and its registry leave with the session bus.
stop_accessibility_bus() {
    if [[ -n "${ACCESSIBILITY_BUS_PID:-}" ]]; then
        kill "$ACCESSIBILITY_BUS_PID" 2>/dev/null || true
    fi
    if [[ -n "${ACCESSIBILITY_FOLDER:-}" ]]; then
        rm -rf "$ACCESSIBILITY_FOLDER"
    fi
}

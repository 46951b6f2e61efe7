#!/usr/bin/env bash
# The real program driven through AT-SPI alone (tests/app/assistive_tool_limits.py): writes,
# queries and values that must not bend the window's rules or stop it from answering, then the
# window's places at two device pixels per pixel, compared with the display's own geometry.
set -euo pipefail
program=$1
here="$(dirname "${BASH_SOURCE[0]}")"
source "$here/../../scripts/virtual_display.sh"
source "$here/../../scripts/accessibility_bus.sh"

start_virtual_display || fail "no virtual display"
start_accessibility_bus

run_program() {
    in_background "$program"
    program_pid=$!
    window=$(wait_for_window Balancier)
}

end_program() {
    kill "$program_pid"
    wait "$program_pid" 2>/dev/null || true
    poll 300 virtual_display_window_gone Balancier ||
        fail "the window did not close within 30 s"
}

run_program
/usr/bin/python3 "$here/assistive_tool_limits.py"
end_program

QT_SCALE_FACTOR=2 run_program
/usr/bin/python3 "$here/assistive_tool_limits.py" $(client_geometry "$window")
end_program

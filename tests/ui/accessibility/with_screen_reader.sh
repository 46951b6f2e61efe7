#!/usr/bin/env bash
# Runs a test program where a screen reader listens: on a virtual display, with an accessibility
# bus whose screen reader flag is raised, so that Qt's bridge is on and accessibility events flow.
set -euo pipefail
scripts="$(dirname "${BASH_SOURCE[0]}")/../../../scripts"
source "$scripts/virtual_display.sh"
source "$scripts/accessibility_bus.sh"

start_virtual_display
start_accessibility_bus
# Waited for in the background, so that a stop from outside is handled at once.
in_background "$@"
wait $!

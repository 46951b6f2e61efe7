#!/usr/bin/env bash
# Installs what building and running need, builds, and starts the program. Without a display it
# starts it on a virtual one, saves a screenshot under build/ and closes the window as a user
# would.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/dependencies.sh"

balancier_install_packages "${BALANCIER_BUILD_PACKAGES[@]}"
balancier_build
program="$BALANCIER_ROOT/build/app/balancier"

if [[ -n "${DISPLAY:-}" || -n "${WAYLAND_DISPLAY:-}" ]]; then
    exec "$program"
fi

source "$BALANCIER_ROOT/scripts/virtual_display.sh"
start_virtual_display
open_window Balancier "$program"
screenshot="$BALANCIER_ROOT/build/screenshot.png"
import -window root "$screenshot"
echo "No display here: the window ran on a virtual one. Screenshot: $screenshot"
close_window "$window"
status=0
wait "$program_pid" || status=$?
echo "The program ended with exit code $status."

#!/usr/bin/env bash
# Plays COUNT random user events (default 1 000 000) from SEED through the real window, headless,
# and checks the window's rules after every event: exactly one picture, the message matching it,
# a click's result computed from two digits, change events exactly when a text changes. On a
# failure it prints the seed and the shortest failing sequence it finds; the same SEED and COUNT
# replay the same events.
#
#     bash scripts/monkey.sh SEED [COUNT]
set -euo pipefail
seed=${1:?usage: bash scripts/monkey.sh SEED [COUNT]}
count=${2:-1000000}
source "$(dirname "${BASH_SOURCE[0]}")/dependencies.sh"

balancier_install_dependencies
balancier_build >/dev/null
start=$(date +%s%N)
# A long run outlasts QtTest's five-minute watchdog for one test function: give it a day.
BALANCIER_MONKEY_SEED=$seed BALANCIER_MONKEY_EVENTS=$count QT_QPA_PLATFORM=offscreen \
    QTEST_FUNCTION_TIMEOUT=86400000 \
    "$BALANCIER_ROOT/build/tests/ui/monkey_test" holdsEveryRule
elapsed_ms=$((($(date +%s%N) - start) / 1000000))
echo "$count events from seed $seed in $((elapsed_ms / 1000)) s" \
    "($((count * 1000 / (elapsed_ms > 0 ? elapsed_ms : 1))) events/s)"

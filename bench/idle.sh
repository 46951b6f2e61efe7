#!/usr/bin/env bash
# Checks that balancier sleeps while nobody uses it: with its window open but another window
# active, the process and all its threads make no context switch and use no CPU tick over a
# quiet spell, and from the first paint to the end no thread starts or ends.
#
#     bash bench/idle.sh [SECONDS]      (default 20)
#
# Exits 1 when the program woke up. A focused window blinks its caret and so wakes up twice a
# second; that figure is printed for comparison, not judged. The two spells of the default run
# pass the half minute after which Qt ends the pool threads a paint may have started: a thread
# that ends is a wake-up too, and its own counts leave the process with it.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../scripts/dependencies.sh"
BUILD="$BALANCIER_ROOT/build-bench" # the bench preset's folder
SECONDS_IDLE=${1:-20}

[[ $SECONDS_IDLE =~ ^[1-9][0-9]*$ ]] || {
    echo "usage: $0 [SECONDS]" >&2
    exit 2
}
balancier_install_dependencies libx11-dev libxdamage-dev
balancier_build bench >/dev/null
source "$BALANCIER_ROOT/scripts/virtual_display.sh"
start_virtual_display

# Prints "context_switches cpu_ticks" summed over every thread of process $1.
activity() {
    local task switches=0 ticks=0 voluntary involuntary stat
    for task in /proc/"$1"/task/*; do
        voluntary=$(awk '/^voluntary_ctxt_switches/ { print $2 }' "$task/status")
        involuntary=$(awk '/^nonvoluntary_ctxt_switches/ { print $2 }' "$task/status")
        # utime and stime are fields 14 and 15, counted after the parenthesised command name.
        stat=$(sed 's/.*) //' "$task/stat")
        switches=$((switches + voluntary + involuntary))
        ticks=$((ticks + $(awk '{ print $12 + $13 }' <<<"$stat")))
    done
    echo "$switches $ticks"
}

# Prints how many context switches and CPU ticks process $1 made over the quiet spell.
quiet_spell() {
    local switches_before ticks_before switches_after ticks_after
    read -r switches_before ticks_before < <(activity "$1")
    sleep "$SECONDS_IDLE"
    read -r switches_after ticks_after < <(activity "$1")
    echo "$((switches_after - switches_before)) $((ticks_after - ticks_before))"
}

# Opens the window titled $1 of the program after it and makes it the active one.
open_active_window() {
    open_window "$@"
    xdotool windowactivate --sync "$window"
    sleep 1
}

open_active_window Balancier "$BUILD/app/balancier"
program=$program_pid
threads_painted=$(ls /proc/"$program"/task)
read -r focused_switches focused_ticks < <(quiet_spell "$program")

# Another window takes the focus, as when the user goes on with other work.
open_active_window bare_window "$BUILD/bench/bare_window"
read -r switches ticks < <(quiet_spell "$program")
threads_now=$(ls /proc/"$program"/task)
threads=$(wc -l <<<"$threads_now")
same_threads=yes
[[ $threads_now == "$threads_painted" ]] || same_threads=no

echo "over ${SECONDS_IDLE} s, $threads threads:"
echo "  focused (caret blinking):  $focused_switches context switches, $focused_ticks CPU ticks"
echo "  another window active:     $switches context switches, $ticks CPU ticks"
echo "  the same threads as after the first paint: $same_threads"
if ((switches == 0 && ticks == 0)) && [[ $same_threads == yes ]]; then
    echo "idle: PASS"
else
    echo "idle: WOKE UP"
    exit 1
fi

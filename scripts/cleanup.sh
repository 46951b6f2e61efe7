# Sourced by every script that leaves something behind it: the script's one EXIT trap, owned here.
# Scripts and the libraries they source register what must be undone with on_exit; on any exit,
# failures and stops from outside included, the cleanups run in reverse order of registration,
# so that what was started last goes first (the program before its display, a display before its
# folder).

if [[ -z ${BALANCIER_CLEANUPS+set} ]]; then
    BALANCIER_CLEANUPS=()
    trap run_cleanups EXIT
    # A stop from outside ends the script too, and so runs its cleanups.
    trap 'exit 1' INT TERM HUP
fi

# Registers a command, with its arguments as they are now, to run on exit.
on_exit() {
    BALANCIER_CLEANUPS+=("$(printf '%q ' "$@")")
}

# Runs the cleanups, last registered first; one that fails does not keep the others from running.
run_cleanups() {
    local i
    for ((i = ${#BALANCIER_CLEANUPS[@]} - 1; i >= 0; i--)); do
        eval "${BALANCIER_CLEANUPS[i]}" || true
    done
    BALANCIER_CLEANUPS=()
}

# Starts a command in the background, stopped on exit if it is still running; $! is its id.
in_background() {
    "$@" &
    on_exit stop_process $!
}

# Ends background process $1, if it is still there, and collects it. A process that handles the
# signal may hang on its way out, as Orca's shutdown at times does: after 10 s it is killed.
stop_process() {
    kill "$1" 2>/dev/null || true
    local tenths
    for ((tenths = 0; tenths < 100; tenths++)); do
        # A child that has ended stays a zombie until it is collected.
        [[ $(ps -o stat= -p "$1" 2>/dev/null) == [^Z]* ]] || break
        sleep 0.1
    done
    kill -9 "$1" 2>/dev/null || true
    wait "$1" 2>/dev/null || true
}

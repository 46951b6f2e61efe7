# Sourced by the scripts that wait for something. A loaded machine can take many seconds for each
# step, so every wait is generous but bounded, and one that runs out says on stderr what it saw
# instead of letting a later step fail for no visible reason.

# Ends the script with what went wrong.
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# Runs a command every tenth of a second until it succeeds, for at most $1 tenths of a second of
# the clock, however long each try takes; returns 1 if it never does. The command's output is
# dropped: a check that needs to say something says it afterwards.
poll() {
    # Microseconds of the clock, read without starting a process, in any locale's number format.
    local deadline=$((${EPOCHREALTIME//[!0-9]/} + $1 * 100000))
    shift
    until "$@" >/dev/null 2>&1; do
        ((${EPOCHREALTIME//[!0-9]/} < deadline)) || return 1
        sleep 0.1
    done
}

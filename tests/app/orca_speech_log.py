#!/usr/bin/python3
"""Runs Orca with its debug log written line by line, so that a test can follow what it says.

Orca 43 writes its debug file through a buffered file object and never flushes it while it
runs; this opens that one file line-buffered, then runs Orca as its own launcher does.

Orca 43 also kills itself when one step of its start takes over 10 s, as starting
speech-dispatcher does on a busy machine: here it waits two minutes.

Orca's launcher also names its process "orca" and, finding another process of that name run by
the same user anywhere on the machine, refuses to start or, with --replace, kills it. Tests that
each have their own display and buses then stop each other: here Orca takes a name of its own and
only looks for another Orca among the processes started with it.

    /usr/bin/python3 tests/app/orca_speech_log.py LOG_FILE [orca arguments...]
"""

import builtins
import sys

from orca import settings

LAUNCHER = "/usr/bin/orca"
OWN_NAME = "orca-balancier"

log_file = sys.argv[1]
_open = builtins.open


def _line_buffered_open(file, mode="r", *args, **kwargs):
    if file == log_file and "w" in mode:
        return _open(file, mode, 1, *args[1:], **kwargs)
    return _open(file, mode, *args, **kwargs)


with _open(LAUNCHER, encoding="utf-8") as launcher:
    source = launcher.read()
for old, new in (
    ("setProcessName('orca')", f"setProcessName('{OWN_NAME}')"),
    ("'pgrep -u %s -x orca'", f"'pgrep -u %s -g 0 -x {OWN_NAME}'"),
):
    if old not in source:
        sys.exit(f"{LAUNCHER} no longer has {old}: this wrapper needs a look")
    source = source.replace(old, new)

settings.timeoutTime = 120
builtins.open = _line_buffered_open
sys.argv = [LAUNCHER, f"--debug-file={log_file}", *sys.argv[2:]]
exec(compile(source, LAUNCHER, "exec"), {"__name__": "__main__", "__file__": LAUNCHER})

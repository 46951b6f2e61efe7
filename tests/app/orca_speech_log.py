#!/usr/bin/python3
"""Runs Orca with its debug log written line by line, so that a test can follow what it says.

Orca 43 writes its debug file through a buffered file object and never flushes it while it
runs; this opens that one file line-buffered, then runs Orca as its own launcher does.

    /usr/bin/python3 tests/app/orca_speech_log.py LOG_FILE [orca arguments...]
"""

import builtins
import runpy
import sys

log_file = sys.argv[1]
_open = builtins.open


def _line_buffered_open(file, mode="r", *args, **kwargs):
    if file == log_file and "w" in mode:
        return _open(file, mode, 1, *args[1:], **kwargs)
    return _open(file, mode, *args, **kwargs)


builtins.open = _line_buffered_open
sys.argv = ["orca", f"--debug-file={log_file}", *sys.argv[2:]]
runpy.run_path("/usr/bin/orca", run_name="__main__")

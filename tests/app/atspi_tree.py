"""What the AT-SPI tests share: finding the running balancier in the accessibility tree, and
waiting, within a bound, for what they expect to appear there."""

import sys
import time

from gi.repository import GLib

import pyatspi


def stop(message):
    print(f"FAIL: {message}", file=sys.stderr)
    sys.exit(1)


def wait_for(what, probe, bound_s):
    """The first true answer of probe(), asked every tenth of a second for bound_s seconds; a
    probe the tree cannot answer yet counts as false. Stops the test if none comes."""
    deadline = time.monotonic() + bound_s
    while time.monotonic() < deadline:
        try:
            found = probe()
        except GLib.Error:
            found = None
        if found:
            return found
        time.sleep(0.1)
    return stop(f"{what} did not come within {bound_s} s")


def descendants(node):
    for child in node:
        if child is not None:
            yield child
            yield from descendants(child)


def find(root, role, name):
    return next((n for n in descendants(root) if (n.getRoleName(), n.name) == (role, name)), None)


def application():
    return next((a for a in pyatspi.Registry.getDesktop(0)
                 if a is not None and a.name == "balancier"), None)

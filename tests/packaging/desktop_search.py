#!/usr/bin/env python3
"""Prints the words the menu finds the desktop entry by, as GLib's desktop search finds it.

    desktop_search.py DESKTOP_ID WORD...

GNOME Shell and other GLib-based menus search the installed entries with
g_desktop_app_info_search(), which reads the Name, GenericName, Keywords and the other
searched keys in the session's language, from the entries under XDG_DATA_DIRS.
"""

import sys

import gi

gi.require_version("Gio", "2.0")
from gi.repository import Gio  # noqa: E402

desktop_id, words = sys.argv[1], sys.argv[2:]
print(
    " ".join(
        word
        for word in words
        if any(desktop_id in group for group in Gio.DesktopAppInfo.search(word))
    )
)

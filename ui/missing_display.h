#pragma once

// Call just before the application object is created. Where Qt then finds no display it can open
// (no DISPLAY, a display that refuses the connection, a Wayland socket that is not there), the
// program prints one French line that names the display tried and how to get the result in a
// terminal, and exits with status 1, where Qt would abort with status 134 and an English plea
// to reinstall. Nothing is checked beforehand, so a display Qt can use is never refused and the
// window's start is not slowed; Qt's messages while it opens the display are held back until it
// has one, then shown as usual.
namespace ui {

void explainMissingDisplay();

} // namespace ui

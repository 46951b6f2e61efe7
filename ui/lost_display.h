#pragma once

// Call once the display is open. Qt 6.4 ends the program with status 1 when the display the
// window is on goes away (the X server or the Wayland compositor quits, or the connection
// breaks), after an English warning: "The X11 connection broke: I/O error (code 1)", "The
// Wayland connection broke. Did the Wayland compositor die?". The program says it in French
// instead, in one line naming the display lost, and ends with the same status at once: with
// no display, nothing of the window can be shown or torn down any more.
namespace ui {

void explainLostDisplay();

} // namespace ui

#pragma once

// Call just before the application object is created. Qt's messages while it starts its graphical
// platform are held back until the platform is up, then shown as usual; its debug output (such as
// QT_DEBUG_PLUGINS=1 asks for) and the warnings that QT_FATAL_WARNINGS or QT_FATAL_CRITICALS may
// make end the process go out at once. Where Qt then cannot start the platform, it would abort with
// status 134 and an English plea to reinstall; instead the program exits with status 1 after one
// French line: where Qt's messages say the display could not be reached (no DISPLAY, a display
// that refuses the connection, a Wayland socket that is not there), the line names the display
// tried and how to get the result in a terminal, and Qt's messages are left out; for any other
// failure (a plugin that does not load, too few file descriptors) the line says the platform could
// not start, and every message Qt gave follows it. A platform that starts without any screen, or a
// process refused the thread Qt's bus connections need, also ends the start with a French line.
// Nothing is checked beforehand, so a display Qt can use is never refused.
namespace ui {

void watchPlatformStart();

} // namespace ui

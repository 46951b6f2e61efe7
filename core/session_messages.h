#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace core {

// The display server the window was shown on.
enum class DisplayServer { X11, Wayland };

// The French line for standard error when the display the window was on goes away (the X
// server or the Wayland compositor quits, or its connection breaks) while the window is open:
// what was lost, by the name the session gave it (DISPLAY or WAYLAND_DISPLAY, absent when
// unset). Control characters in the name are escaped.
std::string LostDisplayMessage(DisplayServer server, std::optional<std::string_view> name);

} // namespace core

#pragma once

#include <cstdlib>
#include <optional>
#include <string_view>

namespace ui {

// An environment variable's value as the C library holds it, or nothing where it is unset; read
// without Qt, so it also serves before the application object exists and from any thread.
inline std::optional<std::string_view> environmentVariable(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::optional<std::string_view>(value) : std::nullopt;
}

} // namespace ui

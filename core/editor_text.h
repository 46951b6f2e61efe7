#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// How a digit editor turns its text into a value. The text is the editor's only state, so every
// read goes through here; the editor decides what to show when a read fails.
namespace core {

// The text as a signed 32-bit integer, or nothing when it cannot be read. Leading spaces (not
// tabs) are skipped, then one optional "+" or "-" comes before either decimal digits (leading
// zeros allowed, -2147483648 to 2147483647) or one to eight hexadecimal digits after "$", "x",
// "X", "0x" or "0X". Hexadecimal digits spell the 32-bit pattern, so "$FFFFFFFF" reads -1 and
// "-$A" reads -10. Nothing may follow the digits, not even a space: "7 " cannot be read.
std::optional<std::int32_t> ParseEditorInteger(std::string_view text);

// The value brought into minimum..maximum as min(max(value, minimum), maximum): 12 gives 9 and -3
// gives 0 for 0..9. Equal bounds mean an editor without bounds, whose value only saturates to 32
// bits. The value is wide so that a step past the 32-bit range clamps instead of wrapping.
std::int32_t ClampToRange(std::int64_t value, std::int32_t minimum, std::int32_t maximum);

} // namespace core

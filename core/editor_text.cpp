#include "core/editor_text.h"

#include <algorithm>
#include <charconv>
#include <limits>

namespace core {

namespace {

constexpr std::size_t MaxHexDigits = 8;
constexpr std::uint32_t LargestNegativeMagnitude = 0x80000000u;
constexpr std::uint32_t LargestPositiveMagnitude = 0x7FFFFFFFu;

// Only plain digits of the base: from_chars takes no sign, prefix or space for an unsigned type.
std::optional<std::uint32_t> ReadDigits(std::string_view digits, int base) {
    std::uint32_t number = 0;
    const char* const end = digits.data() + digits.size();
    const auto [stop, error] = std::from_chars(digits.data(), end, number, base);
    if (error != std::errc() || stop != end) {
        return std::nullopt;
    }
    return number;
}

// The digits after a hexadecimal prefix, or nothing when the text has no such prefix. The
// classic runtime's integer reader takes both families of prefix: "$" as Pascal writes
// hexadecimal, and "x" or "0x" (either case) as C does. Only pasting can bring them in.
std::optional<std::string_view> AfterHexPrefix(std::string_view text) {
    for (const std::string_view prefix : {"$", "x", "X", "0x", "0X"}) {
        if (text.starts_with(prefix)) {
            return text.substr(prefix.size());
        }
    }
    return std::nullopt;
}

// The bit pattern of the number without its sign; decimal magnitudes are checked against the
// range the sign allows, hexadecimal ones only by their number of digits.
std::optional<std::uint32_t> ReadMagnitude(std::string_view digits, bool negative) {
    if (const auto hexDigits = AfterHexPrefix(digits)) {
        if (hexDigits->size() > MaxHexDigits) {
            return std::nullopt;
        }
        return ReadDigits(*hexDigits, 16);
    }
    const auto magnitude = ReadDigits(digits, 10);
    const std::uint32_t limit = negative ? LargestNegativeMagnitude : LargestPositiveMagnitude;
    if (!magnitude || *magnitude > limit) {
        return std::nullopt;
    }
    return magnitude;
}

} // namespace

std::optional<std::int32_t> ParseEditorInteger(std::string_view text) {
    const std::size_t start = text.find_first_not_of(' ');
    if (start == std::string_view::npos) {
        return std::nullopt;
    }
    text.remove_prefix(start);
    const bool negative = text.front() == '-';
    if (negative || text.front() == '+') {
        text.remove_prefix(1);
    }
    const auto magnitude = ReadMagnitude(text, negative);
    if (!magnitude) {
        return std::nullopt;
    }
    // Unsigned negation wraps, so "-2147483648" and "-$80000000" both land on the minimum.
    return static_cast<std::int32_t>(negative ? 0u - *magnitude : *magnitude);
}

std::int32_t ClampToRange(std::int64_t value, std::int32_t minimum, std::int32_t maximum) {
    if (minimum != maximum) {
        value = std::min<std::int64_t>(std::max<std::int64_t>(value, minimum), maximum);
    }
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

} // namespace core

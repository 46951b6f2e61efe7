// Compares the editors' text reader and range clamp with a second, deliberately naive reading
// of the same rules: one character at a time, with the magnitude kept wide enough to see an
// overflow instead of relying on a library conversion. Any disagreement aborts with both answers.

#include "core/editor_text.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace {

constexpr std::int64_t Int32Min = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t Int32Max = std::numeric_limits<std::int32_t>::max();

std::optional<int> HexDigitValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return std::nullopt;
}

// Spaces, one optional sign, then decimal digits or a hexadecimal prefix with one to eight
// digits, and nothing after them.
std::optional<std::int32_t> ModelRead(std::string_view text) {
    std::size_t at = 0;
    while (at < text.size() && text[at] == ' ')
        ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        negative = text[at] == '-';
        ++at;
    }
    const std::string_view rest = text.substr(at);
    std::size_t prefix = 0;
    if (rest.starts_with('$') || rest.starts_with('x') || rest.starts_with('X'))
        prefix = 1;
    else if (rest.starts_with("0x") || rest.starts_with("0X"))
        prefix = 2;

    if (prefix > 0) {
        const std::string_view digits = rest.substr(prefix);
        if (digits.empty() || digits.size() > 8)
            return std::nullopt;
        std::uint32_t pattern = 0;
        for (const char c : digits) {
            const auto digit = HexDigitValue(c);
            if (!digit)
                return std::nullopt;
            pattern = pattern * 16 + std::uint32_t(*digit);
        }
        // The digits spell the 32-bit pattern; a minus takes its two's complement.
        return std::int32_t(negative ? 0u - pattern : pattern);
    }

    if (rest.empty())
        return std::nullopt;
    std::int64_t magnitude = 0;
    for (const char c : rest) {
        if (c < '0' || c > '9')
            return std::nullopt;
        // Once past 2^31 no sign can bring the number back into range.
        magnitude = std::min<std::int64_t>(magnitude * 10 + (c - '0'), Int32Max + 2);
    }
    const std::int64_t value = negative ? -magnitude : magnitude;
    if (value < Int32Min || value > Int32Max)
        return std::nullopt;
    return std::int32_t(value);
}

// min(max(value, minimum), maximum); equal bounds leave the value alone but for 32 bits.
std::int32_t ModelClamp(std::int64_t value, std::int32_t minimum, std::int32_t maximum) {
    if (minimum != maximum)
        value = std::min<std::int64_t>(std::max<std::int64_t>(value, minimum), maximum);
    return std::int32_t(std::min(std::max(value, Int32Min), Int32Max));
}

std::string Shown(std::optional<std::int32_t> value) {
    return value ? std::to_string(*value) : std::string("nothing");
}

[[noreturn]] void Disagree(std::string_view what, std::string_view text, const std::string& found,
                           const std::string& expected) {
    std::fprintf(stderr, "%.*s of \"%.*s\": %s, expected %s\n", int(what.size()), what.data(),
                 int(text.size()), text.data(), found.c_str(), expected.c_str());
    std::abort();
}

// Every step the editors take from a read value, against bounds that include the editors'
// own, equal bounds, reversed bounds and the whole 32-bit range.
void CheckClamps(std::string_view text, std::int32_t read) {
    struct Bounds {
        std::int32_t minimum;
        std::int32_t maximum;
    };
    const Bounds bounds[] = {
        {0, 9}, {read, read}, {9, 0}, {std::int32_t(Int32Min), std::int32_t(Int32Max)}};
    for (const std::int64_t step : {0, 1, -1, 10, -10}) {
        for (const Bounds& range : bounds) {
            const std::int64_t value = std::int64_t{read} + step;
            const std::int32_t found = core::ClampToRange(value, range.minimum, range.maximum);
            const std::int32_t expected = ModelClamp(value, range.minimum, range.maximum);
            if (found != expected)
                Disagree("clamp of a step from the value", text, std::to_string(found),
                         std::to_string(expected));
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::optional<std::int32_t> found = core::ParseEditorInteger(text);
    const std::optional<std::int32_t> expected = ModelRead(text);
    if (found != expected)
        Disagree("reading", text, Shown(found), Shown(expected));
    if (found) {
        CheckClamps(text, *found);
        // What the editor writes back when it clamps must read as the same value.
        const std::string written = std::to_string(*found);
        if (core::ParseEditorInteger(written) != found)
            Disagree("reading the decimal form", written, Shown(core::ParseEditorInteger(written)),
                     Shown(found));
    }
    return 0;
}

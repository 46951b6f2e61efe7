#include "core/pendulum_length.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace core {

namespace {

// A non-negative decimal number as a string of digits with the point after `integerDigits`.
struct DecimalDigits {
    std::string digits;
    std::size_t integerDigits = 0;
};

// The magnitude's digits at the precision the rounding decision is made on: 17 places after the
// point below 10, 18 significant digits from 10 up. std::to_chars rounds the exact binary value
// to nearest, ties to even, and ignores the locale.
//
// This is why the text is not printf("%.2f"), which rounds the exact binary value itself: a
// double just below a halfway point reads as the halfway point at this precision and so rounds
// up here. The double nearest 0.015 (0.01499999999999999944…) gives "0.02" here and "0.01" from
// printf; the double nearest 2.675 lies further below and gives "2.67" from both. printf would
// also write the locale's decimal point.
DecimalDigits DecisionDigits(double magnitude) {
    const bool belowTen = magnitude < 10.0;
    std::array<char, 400> buffer{};
    const char* const end =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude,
                      belowTen ? std::chars_format::fixed : std::chars_format::scientific, 17)
            .ptr;
    // "d.ddddddddddddddddd" (or "10.000…" after rounding up) below ten,
    // "d.ddddddddddddddddde+XX" from ten up.
    DecimalDigits result;
    const char* p = buffer.data();
    for (; p != end && *p != 'e'; ++p) {
        if (*p == '.') {
            result.integerDigits = result.digits.size();
        } else {
            result.digits.push_back(*p);
        }
    }
    if (!belowTen) {
        result.integerDigits = static_cast<std::size_t>(std::atoi(p + 1)) + 1;
    }
    return result;
}

// Rounds to `places` decimals, a halfway digit string going away from zero.
DecimalDigits RoundToPlaces(DecimalDigits number, std::size_t places) {
    const std::size_t kept = number.integerDigits + places;
    if (number.digits.size() <= kept) {
        number.digits.resize(kept + 1, '0');
    }
    const bool roundUp = number.digits[kept] >= '5';
    number.digits.resize(kept);
    if (roundUp) {
        std::size_t i = kept;
        while (i > 0 && number.digits[i - 1] == '9') {
            number.digits[--i] = '0';
        }
        if (i == 0) {
            number.digits.insert(number.digits.begin(), '1');
            ++number.integerDigits;
        } else {
            ++number.digits[i - 1];
        }
    }
    return number;
}

} // namespace

double PendulumLengthMm(std::int32_t pouces, std::int32_t lignes) {
    // Each product is rounded to double once, from the extended-precision product, so the
    // length does not depend on how the compiler happens to keep intermediates.
    const auto poucesMm = static_cast<double>(static_cast<long double>(pouces) * MmPerPouce);
    const auto lignesMm = static_cast<double>(static_cast<long double>(lignes) * MmPerLigne);
    return poucesMm + lignesMm;
}

std::string FormatFixed(double value, std::size_t places) {
    std::string text;
    if (value < 0.0) {
        text.push_back('-');
    }
    const double magnitude = std::fabs(value);
    if (std::isnan(value)) {
        text = "NAN";
    } else if (std::isinf(value)) {
        text += "INF";
    } else {
        const DecimalDigits rounded = RoundToPlaces(DecisionDigits(magnitude), places);
        text.append(rounded.digits, 0, rounded.integerDigits);
        if (places > 0) {
            text.push_back('.');
            text.append(rounded.digits, rounded.integerDigits, places);
        }
    }
    return text;
}

std::string FormatFixedTwoDecimals(double value) {
    return FormatFixed(value, 2);
}

std::string FormatPendulumResult(double lengthMm) {
    std::string text(ResultPrefix);
    text += FormatFixedTwoDecimals(lengthMm);
    text += ResultSuffix;
    return text;
}

} // namespace core

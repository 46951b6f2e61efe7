#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace core {

// Millimetres in one pouce and one ligne, the old French units stamped on a back plate.
// The ligne is the rounded 2.2558 that clockmakers use, not 27.07 / 12.
inline constexpr long double MmPerPouce = 27.07L;
inline constexpr long double MmPerLigne = 2.2558L;

// UTF-8 text around the number in the result line.
inline constexpr std::string_view ResultPrefix = " Longueur th\u00e9orique  du  balancier: ";
inline constexpr std::string_view ResultSuffix = " mm ";

// Theoretical pendulum length in millimetres for the digits stamped on a back plate.
// Each product is formed in extended precision and rounded to double; the sum is a double.
// Any int32 pair is accepted: PendulumLengthMm(4, 6) is 121.8148, PendulumLengthMm(-1, 12) -0.0004.
double PendulumLengthMm(std::int32_t pouces, std::int32_t lignes);

// The number with two decimals and "." as the point whatever the locale. The text is never
// shorter than "0.00", so a minimum width of three never pads. Halfway cases round away from zero,
// judged on the magnitude's decimal digits to 17 places below 10 and to 18 significant digits from
// 10 up: the double nearest 0.015 gives "0.02", the one nearest 2.675 gives "2.67". A negative
// value keeps its sign even when it rounds to zero ("-0.00").
std::string FormatFixedTwoDecimals(double value);

// The complete result line, e.g. " Longueur théorique  du  balancier: 121.81 mm " (UTF-8).
std::string FormatPendulumResult(double lengthMm);

} // namespace core

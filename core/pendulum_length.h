#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace core {

// Each stamped digit runs from 0 to 9.
inline constexpr std::int32_t DigitCount = 10;

// One pouce and one ligne, the old French units stamped on a back plate, in ten-thousandths of a
// millimetre, so that every stamped length is a whole number of them and can be compared exactly.
// The ligne is the rounded 2.2558 mm that clockmakers use, not 27.07 / 12.
inline constexpr std::int64_t PouceInTenThousandthsMm = 270700;
inline constexpr std::int64_t LigneInTenThousandthsMm = 22558;

// The same in millimetres: each quotient is the long double nearest 27.07 and 2.2558, as the
// literals would be.
inline constexpr long double MmPerPouce = PouceInTenThousandthsMm / 10000.0L;
inline constexpr long double MmPerLigne = LigneInTenThousandthsMm / 10000.0L;

// UTF-8 text around the number in the result line.
inline constexpr std::string_view ResultPrefix = " Longueur th\u00e9orique  du  balancier: ";
inline constexpr std::string_view ResultSuffix = " mm ";

// Theoretical pendulum length in millimetres for the digits stamped on a back plate.
// Each product is formed in extended precision and rounded to double; the sum is a double.
// Any int32 pair is accepted: PendulumLengthMm(4, 6) is 121.8148, PendulumLengthMm(-1, 12) -0.0004.
double PendulumLengthMm(std::int32_t pouces, std::int32_t lignes);

// The number with `places` decimals (none and no point for 0) and "." as the point whatever the
// locale: the one rule every number the program writes follows. Halfway cases round away from
// zero, judged on the magnitude's decimal digits to 17 places below 10 and to 18 significant
// digits from 10 up: the double nearest 0.015 gives "0.02" at two places, the one nearest 2.675
// gives "2.67", and 10281.5 gives "10282" at none. A negative value keeps its sign even when it
// rounds to zero ("-0.00"). NaN and infinities give "NAN", "INF" and "-INF".
std::string FormatFixed(double value, std::size_t places);

// FormatFixed(value, 2), the result line's number. The text is never shorter than "0.00", so a
// minimum width of three never pads.
std::string FormatFixedTwoDecimals(double value);

// The complete result line, e.g. " Longueur théorique  du  balancier: 121.81 mm " (UTF-8).
std::string FormatPendulumResult(double lengthMm);

} // namespace core

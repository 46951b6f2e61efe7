#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace core {

// What the program hands Qt in place of fractional screen factors a session exports.
struct WholeScreenFactors {
    // The new QT_SCREEN_SCALE_FACTORS; empty when the variable is to be removed.
    std::string screenFactors;
    // The density the factors stand for, in dots per inch, to be given as QT_FONT_DPI: Qt then
    // splits it into whole device pixels per pixel and a logical density as it splits Xft.dpi.
    std::optional<int> dotsPerInch;
};

// Reads a QT_SCREEN_SCALE_FACTORS value as Qt reads it ("name=factor" or a bare factor for the
// screens in order, separated by ";", e.g. KDE Plasma's "DP-1=1.25;") and splits its
// fractional factors the way the window splits a desktop's density. One factor shared by every
// entry becomes the density 96 x factor, rounded ("1.25" gives 120 dpi: 1 device pixel per
// pixel at a logical 120 dpi; "1.5" gives 144: 2 at 72), and the variable goes. Different
// factors for different screens are each rounded to the nearest whole number, halves up and
// never below 1, and the logical density stays the desktop's. Whole factors need nothing and
// give no answer; so does a value with no factor Qt would use. Entries that are not a number
// above 0 and at most 16 are left out.
std::optional<WholeScreenFactors> SplitScreenFactors(std::string_view screenFactors);

} // namespace core

#pragma once

#include <QFont>

// The classic desktop's "MS Sans Serif", drawn from faces embedded in the executable, and the
// font configuration that keeps the system's own faces out of the way.
namespace classic {

// The window font's character height at the design density, the one height at which the
// embedded pixel face shows the original letters.
inline constexpr int WindowFontPixelHeight = 11;

// Confines fontconfig to what the window draws with: the faces embedded in the executable, with
// the rendering settings of a stock desktop. Reading the system's whole font configuration and
// caches would cost a noticeable share of start-up for fonts the window never uses. Must run
// before the application object exists; does nothing when the user points fontconfig elsewhere.
void confineFontConfiguration();

// Registers the pixel face, which every window text in the window font is drawn with.
void registerWindowFace();

// "MS Sans Serif" at a character height in pixels. The embedded face, an outline copy of the
// original's 11-pixel regular strike, gives that height; every other height and the bold weight
// come from an embedded sans with close metrics, Liberation Sans cut to Latin script.
QFont msSansSerif(int pixelHeight, bool bold);

} // namespace classic

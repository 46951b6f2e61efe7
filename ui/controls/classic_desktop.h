#pragma once

#include <QColor>
#include <QFont>

// The classic desktop the window was designed on: its system colours and its "MS Sans Serif"
// font. Linux desktops have no such notions, so they are fixed here and the
// window looks the same everywhere.
namespace classic {

inline constexpr QRgb ButtonFace = qRgb(212, 208, 200);
inline constexpr QRgb ButtonHighlight = qRgb(255, 255, 255);
inline constexpr QRgb ButtonShadow = qRgb(128, 128, 128);
inline constexpr QRgb WindowFrame = qRgb(0, 0, 0);
inline constexpr QRgb WindowText = qRgb(0, 0, 0);
inline constexpr QRgb TooltipBackground = qRgb(255, 255, 225);

// Confines fontconfig to what the window draws with: the faces embedded in the executable, with
// the rendering settings of a stock desktop. Reading the system's whole font configuration and
// caches would cost a noticeable share of start-up for fonts the window never uses. Must run
// before the application object exists; does nothing when the user points fontconfig elsewhere.
void confineFontConfiguration();

// Sets the classic style, colours and fonts on the running QApplication.
// Safe to call more than once; every window calls it before it builds its controls.
void prepareApplication();

// The application title the desktop shows: the executable's file name without its directory,
// cut at the first ".", the first character kept and the rest in lower case.
QString applicationTitle(const QString& executablePath);

// "MS Sans Serif" at a character height in pixels. The embedded face, an outline copy of the
// original's 11-pixel regular strike, gives that height; every other height and the bold weight
// come from an embedded sans with close metrics, Liberation Sans cut to Latin script.
QFont msSansSerif(int pixelHeight, bool bold);

} // namespace classic

#pragma once

#include <QColor>

class QPalette;

// The system colours of the classic desktop the window was designed on. Linux desktops have no
// such notion, so they are fixed here and the window looks the same everywhere.
namespace classic {

inline constexpr QRgb ButtonFace = qRgb(212, 208, 200);
inline constexpr QRgb ButtonHighlight = qRgb(255, 255, 255);
inline constexpr QRgb ButtonShadow = qRgb(128, 128, 128);
inline constexpr QRgb WindowFrame = qRgb(0, 0, 0);
inline constexpr QRgb WindowText = qRgb(0, 0, 0);
inline constexpr QRgb TooltipBackground = qRgb(255, 255, 225);

// Those colours in the roles Qt's styles draw with.
QPalette palette();

} // namespace classic

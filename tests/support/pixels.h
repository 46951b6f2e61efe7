#pragma once

#include <QImage>

class QFont;
class QString;

// Pictures the pixel tests compare.
namespace support {

// `text` in `font`, black on white with a margin for letters that reach past their advance, drawn
// at `ratio` device pixels per pixel. Pictures here count device pixels: their ratio is 1.
QImage drawnText(const QFont& font, const QString& text, int ratio = 1);

// Each pixel of `image` as a `ratio` × `ratio` block, as a denser screen enlarges it exactly.
QImage enlarged(const QImage& image, int ratio);

} // namespace support

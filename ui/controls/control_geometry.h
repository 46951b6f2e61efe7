#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

// Where the parts of the classic controls go: small pure functions of sizes and rectangles, so
// that the rules can be checked without a window.
namespace ui {

// The classic desktop's border height; a sunken edge is two of them.
inline constexpr int BorderHeight = 1;

// Height of a spin editor whose font has the given cell height: the cell plus eight border
// heights, never less than the cell plus a quarter of the smaller of it and the system font's
// cell, plus four border heights.
int spinEditHeight(int cellHeight, int systemCellHeight);

enum class SpinArrow { None, Up, Down };

// The arrow button's square: flush with the right edge of an editor's client area and as tall
// as it.
QRect arrowSquare(const QRect& clientArea);

// Which arrow of a square covers a point. The rising diagonal splits the square; a point on it
// belongs to the upper-left triangle, the up arrow. Points outside the square hit nothing.
SpinArrow arrowAt(const QRect& square, const QPoint& point);

inline constexpr int GlyphCaptionSpacing = 14;

// Where a bitmap button's glyph and caption go: each centred vertically, the row of glyph, gap
// and caption centred horizontally, an odd spare pixel going to the left or top.
struct GlyphCaptionPlacement {
    QPoint glyph;
    QPoint caption;
};
GlyphCaptionPlacement placeGlyphAndCaption(QSize button, QSize glyph, QSize caption);

} // namespace ui

#include "ui/controls/control_geometry.h"

#include <algorithm>

namespace ui {

int spinEditHeight(int cellHeight, int systemCellHeight) {
    const int usual = cellHeight + 8 * BorderHeight;
    const int least = cellHeight + std::min(cellHeight, systemCellHeight) / 4 + 4 * BorderHeight;
    return std::max(usual, least);
}

QRect arrowSquare(const QRect& clientArea) {
    const int side = clientArea.height();
    return {clientArea.right() - side + 1, clientArea.top(), side, side};
}

SpinArrow arrowAt(const QRect& square, const QPoint& point) {
    if (!square.contains(point)) {
        return SpinArrow::None;
    }
    const QPoint local = point - square.topLeft();
    // The diagonal's pixels are those whose coordinates add up to the last pixel's.
    return local.x() + local.y() <= square.width() - 1 ? SpinArrow::Up : SpinArrow::Down;
}

GlyphCaptionPlacement placeGlyphAndCaption(QSize button, QSize glyph, QSize caption) {
    const int rowWidth = glyph.width() + GlyphCaptionSpacing + caption.width();
    const int left = (button.width() - rowWidth + 1) / 2;
    return {
        .glyph = QPoint(left, (button.height() - glyph.height() + 1) / 2),
        .caption = QPoint(left + glyph.width() + GlyphCaptionSpacing,
                          (button.height() - caption.height() + 1) / 2),
    };
}

} // namespace ui

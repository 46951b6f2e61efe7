#include "ui/controls/TBevel.h"

#include "ui/controls/classic_colours.h"
#include "ui/controls/pixel_lines.h"

#include <QPainter>

TBevel::TBevel(QWidget* parent)
    : QWidget(parent) {}

void TBevel::paintEvent(QPaintEvent*) {
    // The highlight outline, one pixel up and left, is drawn over the shadow one: that overlap is
    // what makes the frame look raised.
    QPainter painter(this);
    const QRect outline(QPoint(0, 0), size() - QSize(1, 1));
    const QColor shadow = QColor::fromRgb(classic::ButtonShadow);
    const QColor highlight = QColor::fromRgb(classic::ButtonHighlight);
    ui::fillEdgeRing(painter, outline.translated(1, 1), shadow, shadow);
    ui::fillEdgeRing(painter, outline, highlight, highlight);
}

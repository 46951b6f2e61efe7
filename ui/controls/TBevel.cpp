#include "ui/controls/TBevel.h"

#include "ui/controls/classic_desktop.h"

#include <QPainter>

TBevel::TBevel(QWidget* parent)
    : QWidget(parent) {}

void TBevel::paintEvent(QPaintEvent*) {
    // The highlight outline, one pixel up and left, is drawn over the shadow one: that overlap is
    // what makes the frame look raised.
    QPainter painter(this);
    const QSize outline = size() - QSize(2, 2);
    painter.setPen(QColor::fromRgb(classic::ButtonShadow));
    painter.drawRect(QRect(QPoint(1, 1), outline));
    painter.setPen(QColor::fromRgb(classic::ButtonHighlight));
    painter.drawRect(QRect(QPoint(0, 0), outline));
}

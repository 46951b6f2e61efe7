#include "ui/controls/TLabel.h"

#include <QPainter>

TLabel::TLabel(QWidget* parent)
    : CaptionedControl(parent) {}

void TLabel::setCentred(bool centred) {
    m_centred = centred;
    update();
}

void TLabel::setWordWrap(bool wordWrap) {
    m_wordWrap = wordWrap;
    update();
}

void TLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), QColor::fromRgb(color()));
    const int flags = Qt::AlignTop | (m_centred ? Qt::AlignHCenter : Qt::AlignLeft) |
                      (m_wordWrap ? Qt::TextWordWrap : Qt::TextSingleLine) | Qt::TextExpandTabs |
                      Qt::TextShowMnemonic;
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(rect(), flags, text());
}

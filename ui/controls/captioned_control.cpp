#include "ui/controls/captioned_control.h"

namespace ui {

CaptionedControl::CaptionedControl(QWidget* parent)
    : QWidget(parent) {
    // The whole area is painted every time, so nothing behind needs drawing first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void CaptionedControl::setText(const QString& text) {
    if (text != m_text) {
        m_text = text;
        update();
    }
}

void CaptionedControl::setColor(QRgb color) {
    m_color = color;
    update();
}

} // namespace ui

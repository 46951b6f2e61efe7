#include "ui/controls/classic_colours.h"

#include <QPalette>

namespace classic {

QPalette palette() {
    QPalette palette(QColor::fromRgb(ButtonFace));
    palette.setColor(QPalette::Light, QColor::fromRgb(ButtonHighlight));
    palette.setColor(QPalette::Dark, QColor::fromRgb(ButtonShadow));
    palette.setColor(QPalette::Shadow, QColor::fromRgb(WindowFrame));
    palette.setColor(QPalette::WindowText, QColor::fromRgb(WindowText));
    palette.setColor(QPalette::Text, QColor::fromRgb(WindowText));
    palette.setColor(QPalette::ButtonText, QColor::fromRgb(WindowText));
    palette.setColor(QPalette::ToolTipBase, QColor::fromRgb(TooltipBackground));
    palette.setColor(QPalette::ToolTipText, QColor::fromRgb(WindowText));
    return palette;
}

} // namespace classic

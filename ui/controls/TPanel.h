#pragma once

#include "ui/controls/bevel_style.h"
#include "ui/controls/captioned_control.h"

// A panel: up to two 1-pixel bevels around an area filled with its colour and an optional
// one-line caption centred inside the bevels.
class TPanel : public ui::CaptionedControl {
    Q_OBJECT

public:
    explicit TPanel(QWidget* parent = nullptr);

    void setBevels(ui::BevelStyle outer, ui::BevelStyle inner);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ui::BevelStyle m_outer = ui::BevelStyle::None;
    ui::BevelStyle m_inner = ui::BevelStyle::None;
};

namespace ui {

// The line box a panel caption is drawn in: as tall as the character "W", centred vertically in
// the area inside the bevels (the lower pixel goes below when the spare height is odd).
QRect captionLineBox(QRect insideBevels, int lineHeight);

// Where a caption centred horizontally inside the bevels starts: an odd spare pixel goes to the
// right, and text wider than the area overflows both sides. A whole pixel, so that the window
// font's square pixels land on the screen's pixels, at 1x and enlarged.
int centredCaptionLeft(QRect insideBevels, int captionWidth);

} // namespace ui

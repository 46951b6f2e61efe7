#pragma once

#include <QSize>

namespace ui {

// The size at which a picture is drawn into a control, keeping its proportions. The longer side
// of the image (the height when the sides are equal) takes the control's size on that side and
// the other side follows, rounded down; if that side then overflows the control, it takes the
// control's size instead and the first side follows. Rounding down can leave the fitted shape
// slightly wider or taller than the image's own: 3 × 2 fits a 4 × 2 control as 4 × 2.
// An empty image fits as an empty size.
constexpr QSize fitKeepingProportions(QSize image, QSize control) {
    if (image.isEmpty())
        return {0, 0};
    if (image.width() > image.height())
        return fitKeepingProportions(image.transposed(), control.transposed()).transposed();
    // From here the height is the longer side. Products of two sides can exceed an int.
    const auto follow = [](int side, int otherSide, int fittedOtherSide) {
        return int(qint64(fittedOtherSide) * side / otherSide);
    };
    const int width = follow(image.width(), image.height(), control.height());
    if (width <= control.width())
        return {width, control.height()};
    return {control.width(), follow(image.height(), image.width(), control.width())};
}

} // namespace ui

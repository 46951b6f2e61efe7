/*
 * Works out, in whole numbers, font heights, the scaling ratio and the place of each control.
 * windowScaling goes from density to window font, strike and ratio; its layout part is what
 * placeControl takes for each entry. Results are rounded at every step, so merging or reordering
 * steps can shift them by a pixel.
 */
#include "ui/form_layout.h"

namespace ui {

namespace {

// a × b ÷ c rounded to nearest, halves up, as the layout's sizes were always computed.
int mulDivRounded(int a, int b, int c) {
    const long long product = static_cast<long long>(a) * b;
    // Holds for a product that isn't negative and a positive c: 8 points at 96 give (1536 + 72) /
    // 144 = 11.
    return static_cast<int>((2 * product + c) / (2 * static_cast<long long>(c)));
}

int scaled(int value, ScaleRatio ratio) {
    return mulDivRounded(value, ratio.numerator, ratio.denominator);
}

} // namespace

int pixelHeight(int points, int density) {
    return mulDivRounded(points, density, 72);
}

int windowFontPixelHeight(const WindowLayout& window, int density) {
    // Rounded twice on purpose of the result: 8 points become 11, then 13.75, so 14 at density
    // 120; converting directly would give 13.
    return mulDivRounded(pixelHeight(window.font.points, DesignDensity), density, DesignDensity);
}

std::optional<ScaleRatio> layoutScaleRatio(const WindowLayout& window, int measuredTextHeight) {
    if (measuredTextHeight == window.designTextHeight) {
        // Not the same as a ratio of 1, under which placeControl would still pass fonts through
        // whole points: 11 pixels at density 120 would become 12.
        return std::nullopt;
    }
    return ScaleRatio{measuredTextHeight, window.designTextHeight};
}

WindowScaling windowScaling(const WindowLayout& window, int density) {
    const int requested = windowFontPixelHeight(window, density);
    const classic::Strike strike = classic::strikeFor(requested);
    return {.requestedHeight = requested,
            .strike = strike,
            .layout = {.density = density, .ratio = layoutScaleRatio(window, strike.textHeight)}};
}

QRect scaledRect(QRect rect, ScaleRatio ratio) {
    const int left = scaled(rect.x(), ratio);
    const int top = scaled(rect.y(), ratio);
    const int right = scaled(rect.x() + rect.width(), ratio);
    const int bottom = scaled(rect.y() + rect.height(), ratio);
    // At 16/13, x 25 and width 55 give edges 31 and 98, so width 67, where scaling the width alone
    // gives 68. Touching controls thus stay touching.
    return QRect(left, top, right - left, bottom - top);
}

int scaledPoints(int points, ScaleRatio ratio) {
    return scaled(points, ratio);
}

ControlPlacement placeControl(const ControlEntry& entry, const LayoutScaling& scaling) {
    ControlPlacement placement{.rect = entry.rect};
    if (entry.font) {
        placement.fontPixelHeight = pixelHeight(entry.font->points, DesignDensity);
    }
    if (!scaling.ratio) {
        return placement;
    }
    placement.rect = scaledRect(entry.rect, *scaling.ratio);
    if (placement.fontPixelHeight) {
        // For 24 points at density 120 and 16/13: 32 pixels, 19 points, 23 points, 38 pixels.
        const int points = mulDivRounded(*placement.fontPixelHeight, 72, scaling.density);
        placement.fontPixelHeight =
            pixelHeight(scaledPoints(points, *scaling.ratio), scaling.density);
    }
    return placement;
}

} // namespace ui

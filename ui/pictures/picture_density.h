#pragma once

#include <QImage>
#include <QPainter>
#include <QSize>
#include <QtGlobal>
#include <cmath>
#include <span>

// Pictures stored at several sizes, for screens where a pixel of the layout is several device
// pixels: scale 1 is the layout's size, scale 2 twice as many pixels each way.
namespace ui {

// The stored scale to draw where each pixel is `deviceScale` device pixels: the smallest with at
// least that many pixels, so nothing is enlarged that need not be, or else the largest there is.
// `scales` are in ascending order and not empty.
constexpr int bestScale(std::span<const int> scales, qreal deviceScale) {
    for (const int scale : scales) {
        if (scale >= deviceScale) {
            return scale;
        }
    }
    return scales.back();
}

// How many pixels of the picture each pixel of the stored 1x size must become for a picture of
// `stored` size drawn at `drawn` size to have at least one pixel per device pixel, where each
// pixel is `deviceScale` device pixels. The larger of the two sides' needs.
constexpr qreal sourceScaleNeeded(QSize stored, QSize drawn, qreal deviceScale) {
    if (stored.isEmpty()) {
        return deviceScale;
    }
    const qreal across = qreal(drawn.width()) / stored.width();
    const qreal down = qreal(drawn.height()) / stored.height();
    return deviceScale * (across > down ? across : down);
}

// How many device pixels a painter lays down for each pixel: the screen's device pixel ratio
// when it paints a window, the image's own when it renders into one.
inline qreal devicePixelsPerPixel(const QPainter& painter) {
    return std::abs(painter.deviceTransform().m22());
}

// A larger stored copy of a picture reduced to the device pixels it covers, with a filter that
// averages its pixels, kept until the picture or the size changes. The layout's own copy
// (`storedScale` 1), and a copy with no more pixels than that, are drawn as they are: the
// painter stretches them, pixel for pixel at 1x as the classic desktop does.
class ReducedPicture {
public:
    const QImage& of(const QImage& picture, int storedScale, QSize devicePixels) {
        if (storedScale == 1 ||
            (picture.width() <= devicePixels.width() && picture.height() <= devicePixels.height()))
            return picture;
        if (m_sourceKey != picture.cacheKey() || m_reduced.size() != devicePixels) {
            m_sourceKey = picture.cacheKey();
            m_reduced =
                picture.scaled(devicePixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        }
        return m_reduced;
    }

private:
    qint64 m_sourceKey = 0;
    QImage m_reduced;
};

} // namespace ui

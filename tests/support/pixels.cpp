/*
 * Draws text off screen and enlarges images by whole factors, both giving images whose size counts
 * device pixels.
 */
#include "tests/support/pixels.h"

#include <QFontMetrics>
#include <QPainter>

namespace support {

namespace {

constexpr int Margin = 4;

} // namespace

QImage drawnText(const QFont& font, const QString& text, int ratio) {
    const QFontMetrics metrics(font);
    const QSize size(metrics.horizontalAdvance(text) + 2 * Margin, metrics.height() + 2 * Margin);
    QImage image(size * ratio, QImage::Format_RGB32);
    // Set before painting, so the painter works in unscaled pixels: at ratio 2 the margin of 4
    // covers 8 device pixels.
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    // The point is the baseline's start, hence the ascent.
    painter.drawText(QPoint(Margin, Margin + metrics.ascent()), text);
    painter.end();
    image.setDevicePixelRatio(1);
    return image;
}

QImage enlarged(const QImage& image, int ratio) {
    // Fast transformation blends no neighbouring colours.
    QImage large =
        image.scaled(image.size() * ratio, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    large.setDevicePixelRatio(1);
    return large;
}

} // namespace support

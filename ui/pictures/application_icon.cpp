#include "ui/pictures/application_icon.h"

#include "ui/pictures/bitmap_image.h"
#include "ui/pictures/embedded_data.h"

#include <QDirIterator>
#include <QPixmap>
#include <cmath>

namespace ui {

namespace {

constexpr qsizetype BytesPerPixel = 4;

// A square image stored as bare rows of red, green, blue and alpha bytes; null when the byte
// count is not that of a square.
QImage squareRgbaImage(QByteArrayView pixels) {
    const auto side = static_cast<int>(std::lround(std::sqrt(pixels.size() / BytesPerPixel)));
    if (side == 0 || qsizetype(side) * side * BytesPerPixel != pixels.size()) {
        return {};
    }
    return QImage(reinterpret_cast<const uchar*>(pixels.data()), side, side,
                  QImage::Format_RGBA8888);
}

} // namespace

QIcon applicationIcon(const char* classicIconPath) {
    QIcon icon(QPixmap::fromImage(iconImage(embeddedBytes(classicIconPath))));
    QDirIterator drawings(QStringLiteral(":/icons"), QDir::Files);
    while (drawings.hasNext()) {
        const QImage drawing = squareRgbaImage(embeddedBytes(qPrintable(drawings.next())));
        if (!drawing.isNull()) {
            icon.addPixmap(QPixmap::fromImage(drawing));
        }
    }
    return icon;
}

} // namespace ui

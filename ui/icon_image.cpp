/*
 * Decodes the first picture of an icon held in memory, provided it is a 24-bit bitmap with a
 * 40-byte header; input that fails a check gives a null image. The checks run from directory to
 * bitmap header to pixel data, so each part is known to lie inside the buffer before it is read.
 */
#include "ui/icon_image.h"

#include <QtEndian>

namespace ui {

namespace {

constexpr qsizetype DirectorySize = 6;
constexpr qsizetype EntrySize = 16;
constexpr qsizetype InfoHeaderSize = 40;
constexpr int ColourBits = 24;

// The caller checks the range; the offset needs no alignment.
template <typename T> T readAt(QByteArrayView bytes, qsizetype offset) {
    return qFromLittleEndian<T>(bytes.data() + offset);
}

// Bitmap rows are padded to whole 32-bit words.
qsizetype rowBytes(int width, int bitsPerPixel) {
    // 17 pixels at 24 bits are 408 bits, so 13 words or 52 bytes.
    return (qsizetype(width) * bitsPerPixel + 31) / 32 * 4;
}

} // namespace

QImage iconImage(QByteArrayView icon) {
    if (icon.size() < DirectorySize + EntrySize || readAt<quint16>(icon, 2) != 1 ||
        readAt<quint16>(icon, 4) < 1) {
        return {};
    }
    const qsizetype bitmap = readAt<quint32>(icon, DirectorySize + 12);
    // The offset test must come first, as the reads after it rely on it. For a short buffer the
    // signed difference is negative and the test rejects it.
    if (bitmap > icon.size() - InfoHeaderSize || readAt<quint32>(icon, bitmap) != InfoHeaderSize ||
        readAt<quint16>(icon, bitmap + 14) != ColourBits) {
        return {};
    }
    const int width = readAt<qint32>(icon, bitmap + 4);
    const int height = readAt<qint32>(icon, bitmap + 8) / 2; // colour rows, then mask rows
    // A negative stored height is rejected here too.
    if (width < 1 || width > 256 || height < 1 || height > 256) {
        return {};
    }
    const qsizetype colourStride = rowBytes(width, ColourBits);
    const qsizetype maskStride = rowBytes(width, 1);
    const qsizetype colours = bitmap + InfoHeaderSize;
    const qsizetype mask = colours + colourStride * height;
    if (mask + maskStride * height > icon.size()) {
        return {};
    }

    QImage image(width, height, QImage::Format_ARGB32);
    const auto* bytes = reinterpret_cast<const uchar*>(icon.data());
    for (int y = 0; y < height; ++y) {
        const int storedRow = height - 1 - y; // stored bottom-up
        const uchar* colourRow = bytes + colours + storedRow * colourStride;
        const uchar* maskRow = bytes + mask + storedRow * maskStride;
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            // The leftmost pixel is the highest bit: x = 10 reads byte 1, shifted by 5.
            const bool transparent = (maskRow[x / 8] >> (7 - x % 8)) & 1;
            const uchar* bgr = colourRow + 3 * x;
            line[x] = transparent ? qRgba(0, 0, 0, 0) : qRgb(bgr[2], bgr[1], bgr[0]);
        }
    }
    return image;
}

} // namespace ui

#include "ui/pictures/bitmap_image.h"

#include <QList>
#include <QtEndian>
#include <optional>

namespace ui {

namespace {

constexpr qsizetype FileHeaderSize = 14;
constexpr qsizetype IconDirectorySize = 6;
constexpr qsizetype IconEntrySize = 16;
constexpr quint32 InfoHeaderSize = 40;
constexpr int PaletteBits = 4;
constexpr int TrueColourBits = 24;
constexpr int LargestSide = 4096;

template <typename T> T readAt(QByteArrayView bytes, qsizetype offset) {
    return qFromLittleEndian<T>(bytes.data() + offset);
}

// Rows are stored bottom-up, each padded to whole 32-bit words.
qsizetype rowBytes(int width, int bitsPerPixel) {
    return (qsizetype(width) * bitsPerPixel + 31) / 32 * 4;
}

struct Bitmap {
    int width = 0;
    int height = 0;
    int bits = 0;
    qsizetype palette = 0; // offset of the palette's first entry
    int colours = 0;
    qsizetype pixels = 0; // offset of the bottom row

    // Four bytes a colour: blue, green, red and one unused.
    qsizetype paletteEnd() const { return palette + 4 * qsizetype(colours); }
};

// The bitmap whose information header starts at `header`. An icon's header counts the mask
// rows in its height, hence `rowSets`.
std::optional<Bitmap> readHeader(QByteArrayView bytes, qsizetype header, int rowSets) {
    if (header < 0 || header > bytes.size() - qsizetype(InfoHeaderSize) ||
        readAt<quint32>(bytes, header) != InfoHeaderSize ||
        readAt<quint32>(bytes, header + 16) != 0) {
        return std::nullopt;
    }
    Bitmap bitmap;
    bitmap.width = readAt<qint32>(bytes, header + 4);
    bitmap.height = readAt<qint32>(bytes, header + 8) / rowSets;
    bitmap.bits = readAt<quint16>(bytes, header + 14);
    const bool sizeFits = bitmap.width > 0 && bitmap.width <= LargestSide && bitmap.height > 0 &&
                          bitmap.height <= LargestSide;
    if (!sizeFits || (bitmap.bits != PaletteBits && bitmap.bits != TrueColourBits)) {
        return std::nullopt;
    }
    if (bitmap.bits == PaletteBits) {
        const quint32 used = readAt<quint32>(bytes, header + 32);
        bitmap.colours = used == 0 || used > 16 ? 16 : int(used);
    }
    bitmap.palette = header + InfoHeaderSize;
    bitmap.pixels = bitmap.paletteEnd();
    return bitmap;
}

std::optional<QImage> readPixels(QByteArrayView bytes, const Bitmap& bitmap,
                                 QImage::Format format) {
    const qsizetype stride = rowBytes(bitmap.width, bitmap.bits);
    // A bitmap file says where its pixels start, so the palette is checked on its own.
    if (bitmap.paletteEnd() > bytes.size() || bitmap.pixels < 0 ||
        bitmap.pixels > bytes.size() - stride * bitmap.height) {
        return std::nullopt;
    }
    QList<QRgb> palette;
    for (int i = 0; i < bitmap.colours; ++i) {
        const auto* bgr = reinterpret_cast<const uchar*>(bytes.data() + bitmap.palette + 4 * i);
        palette.append(qRgb(bgr[2], bgr[1], bgr[0]));
    }
    QImage image(bitmap.width, bitmap.height, format);
    for (int y = 0; y < bitmap.height; ++y) {
        const auto* row = reinterpret_cast<const uchar*>(bytes.data() + bitmap.pixels +
                                                         (bitmap.height - 1 - y) * stride);
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < bitmap.width; ++x) {
            if (bitmap.bits == PaletteBits) {
                const int index = (row[x / 2] >> (x % 2 == 0 ? 4 : 0)) & 0x0f;
                line[x] = index < palette.size() ? palette[index] : qRgb(0, 0, 0);
            } else {
                line[x] = qRgb(row[3 * x + 2], row[3 * x + 1], row[3 * x]);
            }
        }
    }
    return image;
}

} // namespace

QImage bitmapFileImage(QByteArrayView file) {
    if (file.size() < FileHeaderSize || !file.startsWith("BM")) {
        return {};
    }
    std::optional<Bitmap> bitmap = readHeader(file, FileHeaderSize, 1);
    if (!bitmap) {
        return {};
    }
    bitmap->pixels = readAt<quint32>(file, 10);
    return readPixels(file, *bitmap, QImage::Format_RGB32).value_or(QImage());
}

QImage iconImage(QByteArrayView icon) {
    if (icon.size() < IconDirectorySize + IconEntrySize || readAt<quint16>(icon, 2) != 1 ||
        readAt<quint16>(icon, 4) < 1) {
        return {};
    }
    const std::optional<Bitmap> bitmap =
        readHeader(icon, readAt<quint32>(icon, IconDirectorySize + 12), 2);
    if (!bitmap || bitmap->bits != TrueColourBits) {
        return {};
    }
    std::optional<QImage> image = readPixels(icon, *bitmap, QImage::Format_ARGB32);
    // The mask follows the colour rows: one bit a pixel, 1 where the desktop shows through.
    const Bitmap mask{.width = bitmap->width,
                      .height = bitmap->height,
                      .bits = 1,
                      .pixels = bitmap->pixels +
                                rowBytes(bitmap->width, TrueColourBits) * bitmap->height};
    const qsizetype maskStride = rowBytes(mask.width, 1);
    if (!image || mask.pixels > icon.size() - maskStride * mask.height) {
        return {};
    }
    for (int y = 0; y < mask.height; ++y) {
        const auto* row = reinterpret_cast<const uchar*>(icon.data() + mask.pixels +
                                                         (mask.height - 1 - y) * maskStride);
        auto* line = reinterpret_cast<QRgb*>(image->scanLine(y));
        for (int x = 0; x < mask.width; ++x) {
            if ((row[x / 8] >> (7 - x % 8)) & 1) {
                line[x] = qRgba(0, 0, 0, 0);
            }
        }
    }
    return *image;
}

} // namespace ui

// Feeds any bytes to the glyph and icon readers. They must never read outside the data, and
// whatever they accept must be an image of a sensible size in the format they promise.

#include "ui/pictures/bitmap_image.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

// The readers take no side longer than this.
constexpr int LargestSide = 4096;

void check(const QImage& image, QImage::Format format, const char* reader) {
    if (image.isNull())
        return;
    const bool sensible = image.format() == format && image.width() >= 1 &&
                          image.width() <= LargestSide && image.height() >= 1 &&
                          image.height() <= LargestSide;
    if (!sensible) {
        std::fprintf(stderr, "%s gave a %d x %d image in format %d\n", reader, image.width(),
                     image.height(), int(image.format()));
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArrayView bytes(data, qsizetype(size));
    check(ui::bitmapFileImage(bytes), QImage::Format_RGB32, "bitmapFileImage");
    check(ui::iconImage(bytes), QImage::Format_ARGB32, "iconImage");
    return 0;
}

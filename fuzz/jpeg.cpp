// Feeds any bytes to the JPEG reader, as a header read and as full decodes for a true-colour and
// a palette display. Every outcome must be either a picture of the header's size in the promised
// format, or a null picture with libjpeg's report, never both or neither.

#include "ui/pictures/jpeg_picture.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>

namespace {

// Decoding a large picture from a few hundred bytes is legitimate but slow: above this many
// pixels only pictures the decoder refuses outright are decoded, which keeps every run short.
constexpr qint64 LargestDecodedPixels = 1024 * 1024;

[[noreturn]] void fail(const char* what, int depth) {
    std::fprintf(stderr, "%d-bit decode: %s\n", depth, what);
    std::abort();
}

void checkDecode(QByteArrayView bytes, const std::optional<QSize>& headerSize, int depth) {
    const ui::DecodedPicture decoded = ui::decodeJpeg(bytes, depth);
    if (decoded.image.isNull()) {
        if (!decoded.error.startsWith(QStringLiteral("Erreur JPEG #")))
            fail("no picture and no report", depth);
        return;
    }
    if (!decoded.error.isEmpty())
        fail("a picture and a report", depth);
    if (!headerSize || decoded.image.size() != *headerSize)
        fail("a picture whose size the header does not give", depth);
    if (depth > 8 && decoded.image.format() != QImage::Format_RGB32)
        fail("a true-colour picture that is not 24-bit RGB", depth);
    if (depth <= 8 && (decoded.image.format() != QImage::Format_Indexed8 ||
                       decoded.image.colorCount() < 1 || decoded.image.colorCount() > 236))
        fail("a palette picture without a palette of 1 to 236 colours", depth);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArrayView bytes(data, qsizetype(size));
    const std::optional<QSize> headerSize = ui::readJpegSize(bytes);
    if (headerSize) {
        const qint64 pixels = qint64(headerSize->width()) * headerSize->height();
        if (pixels > LargestDecodedPixels &&
            pixels * ui::JpegBitmapBytesPerPixel <= ui::LargestJpegDecodeBytes)
            return 0;
    }
    for (const int depth : {24, 8})
        checkDecode(bytes, headerSize, depth);
    return 0;
}

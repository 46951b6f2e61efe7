#pragma once

#include <QByteArrayView>
#include <QImage>
#include <QSize>
#include <QString>
#include <optional>

// Decoding of the embedded JPEG pictures through libjpeg. The bytes are read where they lie,
// never copied. A fatal libjpeg error stops the pass and comes back as text; warnings, such as
// a premature end of the data, are ignored and libjpeg carries on with what it has.
namespace ui {

// A full decode: either the picture, or a null image and "Erreur JPEG #n" with n libjpeg's
// message code.
struct DecodedPicture {
    QImage image;
    QString error;
};

// The most a decode may take for the picture's bitmap, at four bytes a pixel, as its header
// states the size: 256 MiB, the default limit of Qt's own image readers. A header is a few bytes
// that can claim 65500 × 65500 pixels, 17 GB; the embedded pictures need well under 1 MB.
// libjpeg's own whole-picture buffers, which two-pass quantisation needs, are of the same order.
constexpr qint64 LargestJpegDecodeBytes = 256 * 1024 * 1024;
constexpr qint64 JpegBitmapBytesPerPixel = 4;

// The width and height from the header alone; nothing when the header cannot be read.
std::optional<QSize> readJpegSize(QByteArrayView data);

// Decodes at full size with the floating-point inverse DCT. For a display of more than 8 bits
// per pixel the picture is 24-bit RGB, held as Format_RGB32; for 8 bits or fewer it is quantised
// in two passes with Floyd–Steinberg dithering to at most 236 colours and comes as
// Format_Indexed8 carrying that palette. A picture above LargestJpegDecodeBytes is refused before
// anything is allocated, with libjpeg's own code for a picture too big to decode,
// JERR_IMAGE_TOO_BIG.
DecodedPicture decodeJpeg(QByteArrayView data, int displayDepth);

} // namespace ui

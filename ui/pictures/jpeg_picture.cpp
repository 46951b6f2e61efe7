#include "ui/pictures/jpeg_picture.h"

#include <QList>
#include <csetjmp>
#include <cstdio>
#include <jpeglib.h>
// After jpeglib.h: the message codes depend on the library version it defines.
#include <jerror.h>

namespace ui {

namespace {

// Palette displays of 256 colours keep 20 for the desktop's own.
constexpr int PaletteDisplayDepth = 8;
constexpr int PaletteColours = 236;

// libjpeg's default error manager prints and calls exit(). Ours stays silent and jumps back to
// the pass that was running, which then destroys its decompressor.
struct ErrorManager {
    jpeg_error_mgr library; // first, so that libjpeg's pointer to it points to the whole
    std::jmp_buf fatal;
};

void ignoreOutput(j_common_ptr) {}
void ignoreMessage(j_common_ptr, int) {}

[[noreturn]] void leavePass(j_common_ptr info) {
    std::longjmp(reinterpret_cast<ErrorManager*>(info->err)->fatal, 1);
}

// Runs pass over a fresh decompressor reading data, then destroys the decompressor. Returns 0,
// or libjpeg's message code when a fatal error cut the pass short. longjmp leaves the pass
// without unwinding, so it must not hold objects with destructors across libjpeg calls; this
// frame holds none either.
template <typename Pass> int runDecompressor(QByteArrayView data, const Pass& pass) {
    jpeg_decompress_struct info{};
    ErrorManager errors{};
    info.err = jpeg_std_error(&errors.library);
    errors.library.error_exit = leavePass;
    errors.library.output_message = ignoreOutput;
    errors.library.emit_message = ignoreMessage;
    int code = 0;
    if (setjmp(errors.fatal) == 0) {
        jpeg_create_decompress(&info);
        jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(data.data()),
                     static_cast<unsigned long>(data.size()));
        pass(info);
    } else {
        code = errors.library.msg_code;
    }
    jpeg_destroy_decompress(&info);
    return code;
}

QList<QRgb> paletteOf(const jpeg_decompress_struct& info) {
    QList<QRgb> palette;
    palette.reserve(info.actual_number_of_colors);
    for (int i = 0; i < info.actual_number_of_colors; ++i)
        palette.append(qRgb(info.colormap[0][i], info.colormap[1][i], info.colormap[2][i]));
    return palette;
}

void requestQuantisation(jpeg_decompress_struct& info) {
    info.quantize_colors = TRUE;
    info.desired_number_of_colors = PaletteColours;
    info.two_pass_quantize = TRUE;
    info.dither_mode = JDITHER_FS;
}

// Stops the pass when the header claims more than a decode may take. libjpeg raises the same
// code itself for a side beyond its 65500-pixel maximum; this only lowers the bar. Computed in 64
// bits: two sides below that maximum can multiply past 32 bits.
void refuseTooBig(jpeg_decompress_struct& info) {
    constexpr qint64 SamplesPerPixel = 3;
    if (qint64(info.image_width) * qint64(info.image_height) * SamplesPerPixel >
        LargestJpegDecodeBytes)
        ERREXIT(&info, JERR_IMAGE_TOO_BIG);
}

// The bitmap the scanlines go into, sized and formatted for what libjpeg will deliver.
QImage outputBitmap(const jpeg_decompress_struct& info) {
    const QSize size(int(info.output_width), int(info.output_height));
    if (!info.quantize_colors)
        return QImage(size, QImage::Format_RGB888);
    QImage bitmap(size, QImage::Format_Indexed8);
    bitmap.setColorTable(paletteOf(info));
    return bitmap;
}

} // namespace

std::optional<QSize> readJpegSize(QByteArrayView data) {
    QSize size;
    const int code = runDecompressor(data, [&size](jpeg_decompress_struct& info) {
        jpeg_read_header(&info, TRUE);
        size = QSize(int(info.image_width), int(info.image_height));
    });
    if (code != 0)
        return std::nullopt;
    return size;
}

DecodedPicture decodeJpeg(QByteArrayView data, int displayDepth) {
    QImage image;
    const int code = runDecompressor(data, [&image, displayDepth](jpeg_decompress_struct& info) {
        jpeg_read_header(&info, TRUE);
        refuseTooBig(info);
        info.dct_method = JDCT_FLOAT;
        info.out_color_space = JCS_RGB;
        if (displayDepth <= PaletteDisplayDepth)
            requestQuantisation(info);
        jpeg_start_decompress(&info);
        image = outputBitmap(info);
        if (image.isNull())
            ERREXIT(&info, JERR_OUT_OF_MEMORY);
        while (info.output_scanline < info.output_height) {
            JSAMPROW row = image.scanLine(int(info.output_scanline));
            jpeg_read_scanlines(&info, &row, 1);
        }
        jpeg_finish_decompress(&info);
    });
    if (code != 0)
        return {QImage(), QStringLiteral("Erreur JPEG #%1").arg(code)};
    return {image, QString()};
}

} // namespace ui

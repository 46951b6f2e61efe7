#include "ui/pictures/jpeg_picture.h"

#include <QFile>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <jpeglib.h>
// After jpeglib.h: the message codes depend on the library version it defines.
#include <jerror.h>

namespace {

const QString PictureDirectory = QStringLiteral(":/pictures/");

// A colour expected at a point of a decoded picture.
struct Probe {
    QPoint at;
    QRgb colour;
};

// JPEG compression and the palette move colours a little; this bound still tells regions apart.
constexpr int RgbTolerance = 16;

quint8 byteAt(const QByteArray& jpeg, qsizetype at) {
    return quint8(jpeg.at(at));
}

// The bytes of the segment starting at this offset, its marker included.
qsizetype segmentEnd(const QByteArray& jpeg, qsizetype at) {
    return at + 2 + (byteAt(jpeg, at + 2) << 8 | byteAt(jpeg, at + 3));
}

// Where the first segment with this marker starts, walking the segments that precede the scan;
// -1 when there is none.
qsizetype segmentOffset(const QByteArray& jpeg, quint8 marker) {
    for (qsizetype at = 2; at + 4 <= jpeg.size() && byteAt(jpeg, at) == 0xFF;
         at = segmentEnd(jpeg, at)) {
        if (byteAt(jpeg, at + 1) == marker)
            return at;
        if (byteAt(jpeg, at + 1) == 0xDA)
            break;
    }
    return -1;
}

// The first start-of-frame marker, whichever coding process it announces.
int frameMarker(const QByteArray& jpeg) {
    for (int marker = 0xC0; marker <= 0xCF; ++marker) {
        const bool tableMarker = marker == 0xC4 || marker == 0xC8 || marker == 0xCC;
        if (!tableMarker && segmentOffset(jpeg, quint8(marker)) >= 0)
            return marker;
    }
    return 0;
}

QByteArray withByte(QByteArray jpeg, qsizetype at, quint8 value) {
    jpeg[at] = char(value);
    return jpeg;
}

// The picture with its frame header claiming another size; the scan is left as it was.
QByteArray withClaimedSize(QByteArray jpeg, int width, int height) {
    const qsizetype frame = segmentOffset(jpeg, 0xC0);
    jpeg[frame + 5] = char(height >> 8);
    jpeg[frame + 6] = char(height & 0xFF);
    jpeg[frame + 7] = char(width >> 8);
    jpeg[frame + 8] = char(width & 0xFF);
    return jpeg;
}

// Everything up to the end of the scan header: all a header read needs, and no image data.
QByteArray headerOnly(const QByteArray& jpeg) {
    return jpeg.first(segmentEnd(jpeg, segmentOffset(jpeg, 0xDA)));
}

QByteArray segment(quint8 marker, const QByteArray& payload) {
    const qsizetype length = payload.size() + 2;
    return QByteArray{"\xFF"} + char(marker) + char(length >> 8) + char(length & 0xFF) + payload;
}

// The picture with Exif, XMP and colour-profile segments after its JFIF header, as cameras and
// editors write them.
QByteArray withMetadata(const QByteArray& jpeg) {
    const qsizetype afterJfif = segmentEnd(jpeg, segmentOffset(jpeg, 0xE0));
    const QByteArray metadata =
        segment(0xE1, QByteArray("Exif\0\0MM\0*", 10) + QByteArray(40, '\x7F')) +
        segment(0xE1, "http://ns.adobe.com/xap/1.0/\0<x:xmpmeta/>") +
        segment(0xE2, QByteArray("ICC_PROFILE\0\1\1", 14) + QByteArray(128, '\x55'));
    return jpeg.first(afterJfif) + metadata + jpeg.sliced(afterJfif);
}

int largestChannelDifference(QRgb a, QRgb b) {
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                     std::abs(qBlue(a) - qBlue(b))});
}

} // namespace

Q_DECLARE_METATYPE(Probe)

class JpegPictureTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();

    void storedForm_data() { pictureRows(); }
    void storedForm();
    void readsSizeFromHeaderAlone_data() { pictureRows(); }
    void readsSizeFromHeaderAlone();
    void decodes_data();
    void decodes();
    void carriesOnPastMetadataAndWarnings_data();
    void carriesOnPastMetadataAndWarnings();
    void stopsOnFatalErrors_data();
    void stopsOnFatalErrors();

private:
    struct Picture {
        const char* name;
        const char* file;
        QByteArray jpeg;
        QSize size;
        QList<Probe> probes;
    };

    void pictureRows();
    const QByteArray& photograph() const { return m_pictures.front().jpeg; }

    QList<Picture> m_pictures{
        {"back-plate photograph",
         "back_plate.jpg",
         {},
         {153, 153},
         {{{76, 65}, qRgb(202, 163, 84)}, {{117, 35}, qRgb(25, 16, 7)}}},
        {"pendulum drawing",
         "pendulum.jpg",
         {},
         {94, 221},
         {{{90, 3}, qRgb(255, 255, 255)},
          {{85, 10}, qRgb(255, 255, 255)},
          {{20, 6}, qRgb(220, 0, 0)},
          {{20, 180}, qRgb(220, 0, 0)},
          {{62, 181}, qRgb(208, 179, 111)}}},
        // The copies for denser screens: the same stored form and subject at twice the size.
        {"back-plate photograph at 2x",
         "back_plate@2x.jpg",
         {},
         {306, 306},
         {{{152, 130}, qRgb(202, 163, 84)}, {{234, 70}, qRgb(25, 16, 7)}}},
        {"pendulum drawing at 2x",
         "pendulum@2x.jpg",
         {},
         {188, 442},
         {{{180, 6}, qRgb(255, 255, 255)},
          {{170, 20}, qRgb(255, 255, 255)},
          {{40, 13}, qRgb(220, 0, 0)},
          {{40, 361}, qRgb(220, 0, 0)},
          {{124, 362}, qRgb(208, 179, 111)}}},
    };
};

void JpegPictureTest::initTestCase() {
    for (Picture& picture : m_pictures) {
        QFile embedded(PictureDirectory + QLatin1String(picture.file));
        QVERIFY2(embedded.open(QIODevice::ReadOnly), qPrintable(embedded.fileName()));
        picture.jpeg = embedded.readAll();
    }
}

void JpegPictureTest::pictureRows() {
    QTest::addColumn<QByteArray>("jpeg");
    QTest::addColumn<QSize>("size");
    for (const Picture& picture : m_pictures)
        QTest::newRow(picture.name) << picture.jpeg << picture.size;
}

void JpegPictureTest::storedForm() {
    QFETCH(QByteArray, jpeg);
    QFETCH(QSize, size);

    QCOMPARE(jpeg.first(2), QByteArray("\xFF\xD8"));
    const qsizetype jfif = segmentOffset(jpeg, 0xE0);
    QVERIFY(jfif > 0);
    QCOMPARE(jpeg.sliced(jfif + 4, 7), QByteArray("JFIF\0\1\2", 7));

    QCOMPARE(frameMarker(jpeg), 0xC0); // baseline
    const qsizetype frame = segmentOffset(jpeg, 0xC0);
    QCOMPARE(byteAt(jpeg, frame + 4), 8); // bits per sample
    QCOMPARE(QSize(byteAt(jpeg, frame + 7) << 8 | byteAt(jpeg, frame + 8),
                   byteAt(jpeg, frame + 5) << 8 | byteAt(jpeg, frame + 6)),
             size);
    QCOMPARE(byteAt(jpeg, frame + 9), 3);
    for (int component = 0; component < 3; ++component)
        QCOMPARE(byteAt(jpeg, frame + 11 + 3 * component), 0x11); // no chroma subsampling
}

void JpegPictureTest::readsSizeFromHeaderAlone() {
    QFETCH(QByteArray, jpeg);
    QFETCH(QSize, size);

    QCOMPARE(ui::readJpegSize(jpeg), size);
    QCOMPARE(ui::readJpegSize(headerOnly(jpeg)), size);
}

void JpegPictureTest::decodes_data() {
    QTest::addColumn<QByteArray>("jpeg");
    QTest::addColumn<int>("displayDepth");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QList<Probe>>("probes");
    for (const Picture& picture : m_pictures) {
        for (int depth : {32, 16, 8}) {
            QTest::addRow("%s, %d-bit display", picture.name, depth)
                << picture.jpeg << depth << picture.size << picture.probes;
        }
    }
}

void JpegPictureTest::decodes() {
    QFETCH(QByteArray, jpeg);
    QFETCH(int, displayDepth);
    QFETCH(QSize, size);
    QFETCH(QList<Probe>, probes);

    const ui::DecodedPicture decoded = ui::decodeJpeg(jpeg, displayDepth);
    QCOMPARE(decoded.error, QString());
    QCOMPARE(decoded.image.size(), size);
    if (displayDepth <= 8) {
        QCOMPARE(decoded.image.format(), QImage::Format_Indexed8);
        QVERIFY(decoded.image.colorCount() > 0);
        QVERIFY(decoded.image.colorCount() <= 236);
    } else {
        QCOMPARE(decoded.image.format(), QImage::Format_RGB32);
    }
    for (const Probe& probe : probes) {
        const QRgb found = decoded.image.pixel(probe.at);
        QVERIFY2(largestChannelDifference(found, probe.colour) <= RgbTolerance,
                 qPrintable(QStringLiteral("%1 at (%2, %3)")
                                .arg(QColor(found).name())
                                .arg(probe.at.x())
                                .arg(probe.at.y())));
    }
}

void JpegPictureTest::carriesOnPastMetadataAndWarnings_data() {
    QTest::addColumn<QByteArray>("jpeg");
    QTest::addColumn<int>("unchangedRows");
    QTest::newRow("Exif, XMP and colour-profile segments") << withMetadata(photograph()) << 153;
    // The data ends inside the scan: libjpeg warns, fills in the rest, and the picture stands.
    QTest::newRow("data cut in the middle of the scan")
        << photograph().first(photograph().size() / 2) << 8;
}

void JpegPictureTest::carriesOnPastMetadataAndWarnings() {
    QFETCH(QByteArray, jpeg);
    QFETCH(int, unchangedRows);

    const ui::DecodedPicture decoded = ui::decodeJpeg(jpeg, 32);
    QCOMPARE(decoded.error, QString());
    QCOMPARE(decoded.image.size(), QSize(153, 153));
    const QImage intact = ui::decodeJpeg(photograph(), 32).image;
    QCOMPARE(decoded.image.copy(0, 0, 153, unchangedRows), intact.copy(0, 0, 153, unchangedRows));
}

void JpegPictureTest::stopsOnFatalErrors_data() {
    QTest::addColumn<QByteArray>("jpeg");
    QTest::addColumn<int>("messageCode");
    QTest::addColumn<bool>("headerReadable");

    const QByteArray& jpeg = photograph();
    const qsizetype frame = segmentOffset(jpeg, 0xC0);
    const qsizetype scan = segmentOffset(jpeg, 0xDA);
    const qsizetype huffman = segmentOffset(jpeg, 0xC4);
    QTest::newRow("no data") << QByteArray() << int(JERR_INPUT_EMPTY) << false;
    QTest::newRow("not a JPEG") << QByteArray("GIF89a\x99\0\x99\0", 10) << int(JERR_NO_SOI)
                                << false;
    QTest::newRow("cut before the scan") << jpeg.first(scan) << int(JERR_SOF_NO_SOS) << false;
    QTest::newRow("12-bit samples")
        << withByte(jpeg, frame + 4, 12) << int(JERR_BAD_PRECISION) << false;
    QTest::newRow("zero height") << withByte(withByte(jpeg, frame + 5, 0), frame + 6, 0)
                                 << int(JERR_EMPTY_IMAGE) << false;
    QTest::newRow("scan names a component the frame lacks")
        << withByte(jpeg, scan + 5, 9) << int(JERR_BAD_COMPONENT_ID) << false;
    // Three 1-bit codes cannot exist; three 3-bit codes fewer keep the table's length right. The
    // header parser only counts codes, so the fault shows when decompression builds its tables.
    QTest::newRow("impossible Huffman code lengths")
        << withByte(withByte(jpeg, huffman + 5, 3), huffman + 7, byteAt(jpeg, huffman + 7) - 3)
        << int(JERR_BAD_HUFF_TABLE) << true;
    // Sizes a header may claim but a decode must not allocate: refused before any bitmap exists.
    QTest::newRow("65472 x 65496 claimed, 17.2 GB")
        << withClaimedSize(jpeg, 65472, 65496) << int(JERR_IMAGE_TOO_BIG) << true;
    QTest::newRow("8192 x 8193 claimed, just past 256 MiB")
        << withClaimedSize(jpeg, 8192, 8193) << int(JERR_IMAGE_TOO_BIG) << true;
    QTest::newRow("32768 x 32769 claimed, 128 KiB once wrapped to 32 bits")
        << withClaimedSize(jpeg, 32768, 32769) << int(JERR_IMAGE_TOO_BIG) << true;
    QTest::newRow("side past libjpeg's own maximum")
        << withClaimedSize(jpeg, 65535, 16) << int(JERR_IMAGE_TOO_BIG) << false;
}

void JpegPictureTest::stopsOnFatalErrors() {
    QFETCH(QByteArray, jpeg);
    QFETCH(int, messageCode);
    QFETCH(bool, headerReadable);

    QCOMPARE(ui::readJpegSize(jpeg).has_value(), headerReadable);
    for (int displayDepth : {32, 8}) {
        const ui::DecodedPicture decoded = ui::decodeJpeg(jpeg, displayDepth);
        QCOMPARE(decoded.error, QStringLiteral("Erreur JPEG #%1").arg(messageCode));
        QVERIFY(decoded.image.isNull());
    }
}

QTEST_GUILESS_MAIN(JpegPictureTest)
#include "jpeg_picture_test.moc"

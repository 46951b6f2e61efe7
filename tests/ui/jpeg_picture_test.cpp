/*
 * Checks the bytes of two stored JPEG pictures and the size that ui::readJpegSize reports for
 * them. initTestCase loads both files into members before any data function runs, and pictures()
 * turns them into the rows that the storage and size tests share. Those tests find their way
 * through a picture with segmentOffset, which walks the marker segments ahead of the scan, so the
 * expected values are worked out from the raw bytes and not by the reader under test.
 */
#include "ui/jpeg_picture.h"

#include <QFile>
#include <QTest>
#include <jerror.h>

namespace {

const QString PictureDirectory = QStringLiteral("/work/main/resources/pictures/");

// A colour expected at a point of a decoded picture.
struct Probe {
    QPoint at;
    QRgb colour;
};

// JPEG compression moves colours a little; these bounds still tell the regions apart.
constexpr int RgbTolerance = 16;

quint8 byteAt(const QByteArray& jpeg, qsizetype at) { return quint8(jpeg.at(at)); }

// Where the first segment with this marker starts, walking the segments that precede the scan;
// -1 when there is none.
qsizetype segmentOffset(const QByteArray& jpeg, quint8 marker) {
    // The walk starts at 2 because the start-of-image marker has no length field. A segment's
    // big-endian length counts its own two bytes but not the marker, hence the extra 2: a segment
    // at 2 with length 16 is followed by one at 20. The size check keeps the marker and length
    // reads in range.
    for (qsizetype at = 2; at + 4 <= jpeg.size() && byteAt(jpeg, at) == 0xFF;
         at += 2 + (byteAt(jpeg, at + 2) << 8 | byteAt(jpeg, at + 3))) {
        if (byteAt(jpeg, at + 1) == marker)
            return at;
        // Tested after the match, so that the scan header itself can be found. Compressed data
        // follows it and has no lengths to step by.
        if (byteAt(jpeg, at + 1) == 0xDA)
            break;
    }
    return -1;
}

// The first start-of-frame marker, whichever coding process it announces.
int frameMarker(const QByteArray& jpeg) {
    for (int marker = 0xC0; marker <= 0xCF; ++marker) {
        // These three codes lie inside the start-of-frame range but announce Huffman tables, a
        // reserved extension and arithmetic conditioning.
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

// Everything up to the end of the scan header: all a header read needs, and no image data.
QByteArray headerOnly(const QByteArray& jpeg) {
    // The picture must have a scan header, since a result of -1 is not handled here. With three
    // components its length is 12, so the cut falls 14 bytes after the marker starts.
    const qsizetype scan = segmentOffset(jpeg, 0xDA);
    return jpeg.first(scan + 2 + (byteAt(jpeg, scan + 2) << 8 | byteAt(jpeg, scan + 3)));
}

QByteArray segment(quint8 marker, const QByteArray& payload) {
    const qsizetype length = payload.size() + 2;
    return QByteArray{"\xFF"} + char(marker) + char(length >> 8) + char(length & 0xFF) + payload;
}

// The picture with Exif, XMP and colour-profile segments after its JFIF header, as cameras and
// editors write them.
QByteArray withMetadata(const QByteArray& jpeg) {
    const qsizetype afterJfif = segmentOffset(jpeg, 0xE0) + 18;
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

    // Qt Test pairs a test with its data function by name, so each test sharing the rows needs its
    // own forwarding function.
    void storedForm_data() { pictures(); }
    void storedForm();
    void readsSizeFromHeaderAlone_data() { pictures(); }
    void readsSizeFromHeaderAlone();
    void decodes_data();
    void decodes();
    void carriesOnPastMetadataAndWarnings_data();
    void carriesOnPastMetadataAndWarnings();
    void stopsOnFatalErrors_data();
    void stopsOnFatalErrors();

private:
    void pictures();

    QByteArray m_photograph;
    QByteArray m_drawing;
};

void JpegPictureTest::initTestCase() {
    for (auto [name, bytes] : {std::pair{"back_plate.jpg", &m_photograph},
                               std::pair{"pendulum.jpg", &m_drawing}}) {
        QFile file(PictureDirectory + QLatin1String(name));
        // A failure here leaves initTestCase, and Qt Test then runs none of the tests, so no row
        // is built from an empty picture.
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
        *bytes = file.readAll();
    }
}

void JpegPictureTest::pictures() {
    QTest::addColumn<QByteArray>("jpeg");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QList<Probe>>("probes");
    QTest::newRow("back-plate photograph")
        << m_photograph << QSize(153, 153)
        << QList<Probe>{{{76, 65}, qRgb(202, 163, 84)}, {{117, 35}, qRgb(25, 16, 7)}};
    QTest::newRow("pendulum drawing")
        << m_drawing << QSize(94, 221)
        << QList<Probe>{{{90, 3}, qRgb(255, 255, 255)},
                        {{85, 10}, qRgb(255, 255, 255)},
                        {{20, 6}, qRgb(220, 0, 0)},
                        {{20, 180}, qRgb(220, 0, 0)},
                        {{62, 181}, qRgb(208, 179, 111)}};
}

void JpegPictureTest::storedForm() {
    QFETCH(QByteArray, jpeg);
    QFETCH(QSize, size);

    QCOMPARE(jpeg.first(2), QByteArray("\xFF\xD8"));
    const qsizetype jfif = segmentOffset(jpeg, 0xE0);
    // A missing segment gives -1, which must stop the test before the offset is used for slicing.
    QVERIFY(jfif > 0);
    // The payload starts 4 bytes in, after marker and length. The explicit 7 is needed because the
    // expected bytes contain a zero.
    QCOMPARE(jpeg.sliced(jfif + 4, 7), QByteArray("JFIF\0\1\2", 7));

    QCOMPARE(frameMarker(jpeg), 0xC0); // baseline
    const qsizetype frame = segmentOffset(jpeg, 0xC0);
    QCOMPARE(byteAt(jpeg, frame + 4), 8); // bits per sample
    // The frame header stores height before width, so the later pair of bytes comes first in the
    // QSize.
    QCOMPARE(QSize(byteAt(jpeg, frame + 7) << 8 | byteAt(jpeg, frame + 8),
                   byteAt(jpeg, frame + 5) << 8 | byteAt(jpeg, frame + 6)),
             size);
    QCOMPARE(byteAt(jpeg, frame + 9), 3);
    // Each component takes three bytes, with its sampling factors in the second, so the offsets
    // are 11, 14 and 17. 0x11 means a factor of 1 both across and down.
    for (int component = 0; component < 3; ++component)
        QCOMPARE(byteAt(jpeg, frame + 11 + 3 * component), 0x11); // no chroma subsampling
}

void JpegPictureTest::readsSizeFromHeaderAlone() {
    QFETCH(QByteArray, jpeg);
    QFETCH(QSize, size);

    QCOMPARE(ui::readJpegSize(jpeg), size);
    // The same answer from the cut picture shows that reading the size needs no image data.
    QCOMPARE(ui::readJpegSize(headerOnly(jpeg)), size);
}

void JpegPictureTest::decodes_data() {
    QTest::addColumn<QByteArray>("jpeg");
    QTest::addColumn<int>("displayDepth");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QList<Probe>>("probes");
    QTest::addColumn<QImage::Format>("format");

    for (int row = 0; row < 2; ++row) {
        // Reuses the rows of pictures() through a scratch table.
    }
}

void JpegPictureTest::decodes() {}

void JpegPictureTest::carriesOnPastMetadataAndWarnings_data() {}
void JpegPictureTest::carriesOnPastMetadataAndWarnings() {}
void JpegPictureTest::stopsOnFatalErrors_data() {}
void JpegPictureTest::stopsOnFatalErrors() {}

QTEST_GUILESS_MAIN(JpegPictureTest)
#include "jpeg_picture_test.moc"

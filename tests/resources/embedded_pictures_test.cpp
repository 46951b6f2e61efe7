#include "tests/support/application.h"
#include "ui/pictures/bitmap_image.h"
#include "ui/pictures/embedded_data.h"

#include <QApplication>
#include <QDataStream>
#include <QTest>
#include <QtEndian>

namespace {

template <typename T> T at(QByteArrayView bytes, qsizetype offset) {
    return qFromLittleEndian<T>(bytes.constData() + offset);
}

// A 1 × 1 sixteen-colour bitmap of 58 bytes whose pixel offset, 54, lies inside the data
// although its palette of sixteen colours would run to byte 118.
QByteArray paletteCutShort() {
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out.writeRawData("BM", 2);
    out << quint32(58) << quint16(0) << quint16(0) << quint32(54);
    out << quint32(40) << qint32(1) << qint32(1) << quint16(1) << quint16(4) << quint32(0)
        << quint32(0) << qint32(0) << qint32(0) << quint32(0) << quint32(0);
    out << quint32(0);
    return bytes;
}

} // namespace

// The glyph and the icon keep the stored forms the classic desktop reads, and Qt reads them too.
class EmbeddedPicturesTest : public QObject {
    Q_OBJECT

private slots:
    void glyphIsAnUncompressedSixteenColourBitmap_data();
    void glyphIsAnUncompressedSixteenColourBitmap();
    void iconIsOneTrueColourImageWithAMask();
    void damagedBitmapsReadAsNothing_data();
    void damagedBitmapsReadAsNothing();
};

void EmbeddedPicturesTest::glyphIsAnUncompressedSixteenColourBitmap_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("side"); // of each of the two square images
    QTest::newRow("layout's size") << ":/pictures/calculator_glyph.bmp" << 16;
    QTest::newRow("twice the size, for denser screens")
        << ":/pictures/calculator_glyph@2x.bmp" << 32;
}

void EmbeddedPicturesTest::glyphIsAnUncompressedSixteenColourBitmap() {
    QFETCH(QString, path);
    QFETCH(int, side);
    const QByteArrayView bitmap = ui::embeddedBytes(path);
    QVERIFY(bitmap.startsWith("BM"));
    QCOMPARE(at<quint32>(bitmap, 14), 40u);     // information header size
    QCOMPARE(at<qint32>(bitmap, 18), 2 * side); // width: two images
    QCOMPARE(at<qint32>(bitmap, 22), side);
    QCOMPARE(at<quint16>(bitmap, 28), quint16(4)); // bits per pixel
    QCOMPARE(at<quint32>(bitmap, 30), 0u);         // no compression
    QCOMPARE(at<quint32>(bitmap, 46), 16u);        // colours in the palette

    const QImage strip = ui::bitmapFileImage(bitmap);
    QCOMPARE(strip, QImage::fromData(bitmap.toByteArray()).convertToFormat(strip.format()));
    QCOMPARE(strip.size(), QSize(2 * side, side));
    for (const int left : {0, side}) {
        QCOMPARE(QColor(strip.pixel(left, side - 1)), QColor(128, 128, 0)); // olive background
    }
}

void EmbeddedPicturesTest::iconIsOneTrueColourImageWithAMask() {
    const QByteArrayView icon = ui::embeddedBytes(":/pictures/clock.ico");
    QCOMPARE(at<quint16>(icon, 2), quint16(1)); // an icon, not a cursor
    QCOMPARE(at<quint16>(icon, 4), quint16(1)); // one image
    QCOMPARE(quint8(icon[6]), quint8(32));
    QCOMPARE(quint8(icon[7]), quint8(32));
    const auto image = at<quint32>(icon, 18);
    QCOMPARE(at<quint32>(icon, image), 40u);   // a bitmap, not PNG data
    QCOMPARE(at<qint32>(icon, image + 8), 64); // colour rows and mask rows
    QCOMPARE(at<quint16>(icon, image + 14), quint16(24));
    const quint32 colourBytes = 32 * 32 * 3;
    const quint32 maskBytes = 32 * 4; // one bit a pixel, rows padded to four bytes
    QCOMPARE(at<quint32>(icon, 14), 40 + colourBytes + maskBytes);

    const QImage face = ui::iconImage(icon);
    QCOMPARE(face.size(), QSize(32, 32));
    QCOMPARE(qAlpha(face.pixel(0, 0)), 0);                   // outside the round face
    QCOMPARE(qAlpha(face.pixel(16, 16)), 255);               // the dial
    QCOMPARE(QColor(face.pixel(4, 16)), QColor(96, 96, 96)); // the rim, rows read bottom-up

    QVERIFY(ui::iconImage(icon.chopped(1)).isNull());                              // cut short
    QVERIFY(ui::iconImage(ui::embeddedBytes(":/pictures/pendulum.jpg")).isNull()); // not an icon
    QVERIFY(ui::iconImage({}).isNull());
}

void EmbeddedPicturesTest::damagedBitmapsReadAsNothing_data() {
    QTest::addColumn<QByteArray>("bytes");
    const QByteArray glyph = ui::embeddedBytes(":/pictures/calculator_glyph.bmp").toByteArray();
    QByteArray eightBits = glyph;
    eightBits[28] = 8;
    QByteArray compressed = glyph;
    compressed[30] = 2;
    QByteArray hugeWidth = glyph;
    hugeWidth[21] = 0x7f;
    QByteArray pixelsPastTheEnd = glyph;
    pixelsPastTheEnd[11] = 0x7f;
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("cut short") << glyph.first(glyph.size() - 1);
    QTest::newRow("8 bits per pixel") << eightBits;
    QTest::newRow("compressed") << compressed;
    QTest::newRow("absurd width") << hugeWidth;
    QTest::newRow("pixels past the end") << pixelsPastTheEnd;
    QTest::newRow("palette past the end") << paletteCutShort();
    QTest::newRow("an icon") << ui::embeddedBytes(":/pictures/clock.ico").toByteArray();
}

void EmbeddedPicturesTest::damagedBitmapsReadAsNothing() {
    QFETCH(QByteArray, bytes);
    QVERIFY(ui::bitmapFileImage(bytes).isNull());
}

BALANCIER_TEST_MAIN(EmbeddedPicturesTest)
#include "embedded_pictures_test.moc"

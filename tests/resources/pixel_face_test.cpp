#include "tests/support/application.h"
#include "tests/support/pixels.h"
#include "ui/controls/classic_fonts.h"

#include <QApplication>
#include <QFontDatabase>
#include <QGlyphRun>
#include <QPainter>
#include <QRawFont>
#include <QTest>

namespace {

constexpr int WindowFontPixels = 11;

// The glyphs of `text` in `font`, each at the advance of the one before, black on white.
QImage drawnGlyphs(const QString& text, const QRawFont& font) {
    const QList<quint32> glyphs = font.glyphIndexesForString(text);
    const QList<QPointF> advances = font.advancesForGlyphIndexes(glyphs);
    QList<QPointF> positions;
    QPointF pen(0, font.ascent());
    for (const QPointF& advance : advances) {
        positions.append(pen);
        pen += advance;
    }
    QGlyphRun run;
    run.setRawFont(font);
    run.setGlyphIndexes(glyphs);
    run.setPositions(positions);
    QImage image(QSize(qCeil(pen.x()), qCeil(font.ascent() + font.descent())),
                 QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setPen(Qt::black);
    painter.drawGlyphRun(QPointF(0, 0), run);
    return image;
}

} // namespace

// The window font is an outline face traced at build time from the 11-pixel strike of Debian's
// bitmap "MS Sans Serif". It must draw the strike's very pixels at 1x, and at 2x and 3x each
// pixel as one sharp block, where the bitmap would keep its size and only spread its letters.
class PixelFaceTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void drawsTheStrikesPixels_data();
    void drawsTheStrikesPixels();
    void keepsTheStrikesMetrics();
    void denserScreensEnlargeEveryPixel_data();
    void denserScreensEnlargeEveryPixel();
    void largerStrikesDrawTheirPixels_data();
    void largerStrikesDrawTheirPixels();

private:
    QFont m_bitmap;
    QFont m_pixels;
    QString m_mapped;
};

void PixelFaceTest::initTestCase() {
    const int id = QFontDatabase::addApplicationFont(QStringLiteral(BITMAP_FACE_PATH));
    QCOMPARE(QFontDatabase::applicationFontFamilies(id), QStringList{"MS Sans Serif"});
    m_bitmap = QFont(QStringLiteral("MS Sans Serif"));
    m_bitmap.setPixelSize(WindowFontPixels);
    m_pixels = classic::msSansSerif(WindowFontPixels, false);
    QCOMPARE(QFontInfo(m_pixels).family(), QStringLiteral("MS Sans Serif Pixels"));

    // The face's own characters, not those a fallback face would supply.
    const QRawFont face = QRawFont::fromFont(m_bitmap);
    for (char32_t code = 0x21; code <= 0xffff; ++code) {
        if (QChar::isPrint(code) && !QChar::isSurrogate(code) && face.supportsCharacter(code)) {
            m_mapped += QChar(code);
        }
    }
    QVERIFY2(m_mapped.size() > 400, qPrintable(QString::number(m_mapped.size())));
}

void PixelFaceTest::drawsTheStrikesPixels_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("title band") << QString::fromUtf8(
        "Calcul de la longueur th\u00e9orique d'un balancier en pouces et "
        "lignes");
    QTest::newRow("ligatures") << "Undo... TM";
    QTest::newRow("every printable character the face maps") << QString();
}

void PixelFaceTest::drawsTheStrikesPixels() {
    QFETCH(QString, text);
    if (text.isEmpty()) {
        text = m_mapped;
    }
    QCOMPARE(support::drawnText(m_pixels, text), support::drawnText(m_bitmap, text));
}

void PixelFaceTest::keepsTheStrikesMetrics() {
    const QFontMetrics bitmap(m_bitmap);
    const QFontMetrics pixels(m_pixels);
    QCOMPARE(pixels.ascent(), 11);
    QCOMPARE(pixels.descent(), 2);
    QCOMPARE(pixels.height(), 13);
    QCOMPARE(pixels.leading(), 0);
    QCOMPARE(pixels.horizontalAdvance(QStringLiteral("0123456789")), 60);
    for (const QChar character : std::as_const(m_mapped)) {
        QCOMPARE(pixels.horizontalAdvance(character), bitmap.horizontalAdvance(character));
    }
}

void PixelFaceTest::denserScreensEnlargeEveryPixel_data() {
    QTest::addColumn<int>("ratio");
    QTest::newRow("2x") << 2;
    QTest::newRow("3x") << 3;
}

void PixelFaceTest::denserScreensEnlargeEveryPixel() {
    QFETCH(int, ratio);
    QCOMPARE(support::drawnText(m_pixels, m_mapped, ratio),
             support::enlarged(support::drawnText(m_pixels, m_mapped), ratio));
}

// The larger strikes, which the window font takes on denser screens, are traced the same way:
// their own pixels at their own character height, their metrics, sharp blocks at 2x. The font
// database knows the bitmap face at one size only, so its other strikes are read directly, at
// their pixels per em, and both faces draw the same glyphs one after another, unshaped.
void PixelFaceTest::largerStrikesDrawTheirPixels_data() {
    QTest::addColumn<int>("characterHeight");
    QTest::addColumn<int>("pixelsPerEm");
    QTest::addColumn<int>("descent");
    QTest::newRow("13-pixel characters, 16 per em") << 13 << 16 << 3;
    QTest::newRow("16-pixel characters, 20 per em") << 16 << 20 << 4;
}

void PixelFaceTest::largerStrikesDrawTheirPixels() {
    QFETCH(int, characterHeight);
    QFETCH(int, pixelsPerEm);
    QFETCH(int, descent);
    const QRawFont bitmap(QStringLiteral(BITMAP_FACE_PATH), pixelsPerEm);
    const QFont pixels = classic::msSansSerif(characterHeight, false);
    QCOMPARE(QFontInfo(pixels).family(),
             QStringLiteral("MS Sans Serif Pixels %1").arg(characterHeight));
    QCOMPARE(QFontMetrics(pixels).ascent(), characterHeight);
    QCOMPARE(QFontMetrics(pixels).descent(), descent);
    QCOMPARE(qRound(bitmap.ascent()), characterHeight);
    QCOMPARE(drawnGlyphs(m_mapped, QRawFont::fromFont(pixels)), drawnGlyphs(m_mapped, bitmap));
    QCOMPARE(support::drawnText(pixels, m_mapped, 2),
             support::enlarged(support::drawnText(pixels, m_mapped), 2));
}

BALANCIER_TEST_MAIN(PixelFaceTest)
#include "pixel_face_test.moc"

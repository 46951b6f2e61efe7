#include "ui/controls/TBitBtn.h"

#include <QTest>

namespace {

constexpr QRgb Olive = qRgb(128, 128, 0);
constexpr QRgb Red = qRgb(255, 0, 0);
constexpr QRgb Blue = qRgb(0, 0, 255);

} // namespace

class TBitBtnTest : public QObject {
    Q_OBJECT

private slots:
    void glyphDropsItsOwnBackgroundColour();
    void glyphAndCaptionAreCentredAsOneRow_data();
    void glyphAndCaptionAreCentredAsOneRow();
    void oliveNeverShowsOnTheButton_data();
    void oliveNeverShowsOnTheButton();
};

void TBitBtnTest::glyphDropsItsOwnBackgroundColour() {
    // Two 2×2 images side by side; the first one's bottom-left pixel sets its background.
    QImage strip(4, 2, QImage::Format_RGB32);
    strip.fill(Qt::white);
    strip.setPixel(0, 0, Olive);
    strip.setPixel(1, 0, Red);
    strip.setPixel(0, 1, Olive);
    strip.setPixel(1, 1, Blue);

    const QImage glyph = ui::enabledGlyph(strip, 2);
    QCOMPARE(glyph.size(), QSize(2, 2));
    QCOMPARE(qAlpha(glyph.pixel(0, 0)), 0);
    QCOMPARE(qAlpha(glyph.pixel(0, 1)), 0);
    QCOMPARE(glyph.pixel(1, 0), Red | 0xff000000);
    QCOMPARE(glyph.pixel(1, 1), Blue | 0xff000000);
}

void TBitBtnTest::glyphAndCaptionAreCentredAsOneRow_data() {
    QTest::addColumn<QSize>("button");
    QTest::addColumn<QSize>("caption");
    QTest::addColumn<QPoint>("glyph");
    QTest::addColumn<QPoint>("text");
    QTest::newRow("even spare") << QSize(152, 41) << QSize(82, 23) << QPoint(20, 13)
                                << QPoint(50, 9);
    QTest::newRow("odd spare goes left and up")
        << QSize(152, 40) << QSize(83, 22) << QPoint(20, 12) << QPoint(50, 9);
    QTest::newRow("caption wider than the button")
        << QSize(100, 41) << QSize(120, 23) << QPoint(-24, 13) << QPoint(6, 9);
}

void TBitBtnTest::glyphAndCaptionAreCentredAsOneRow() {
    QFETCH(QSize, button);
    QFETCH(QSize, caption);
    QFETCH(QPoint, glyph);
    QFETCH(QPoint, text);
    const ui::GlyphCaptionPlacement place =
        ui::placeGlyphAndCaption(button, QSize(16, 16), caption);
    QCOMPARE(place.glyph, glyph);
    QCOMPARE(place.caption, text);
}

void TBitBtnTest::oliveNeverShowsOnTheButton_data() {
    QTest::addColumn<bool>("down");
    QTest::newRow("up") << false;
    QTest::newRow("held down") << true;
}

void TBitBtnTest::oliveNeverShowsOnTheButton() {
    QFETCH(bool, down);
    TBitBtn button;
    button.setText(QStringLiteral("Calculer"));
    const QImage strip(QStringLiteral(":/pictures/calculator_glyph.bmp"));
    QVERIFY(!strip.isNull());
    QCOMPARE(QColor(strip.pixel(0, 15)).rgb(), Olive);
    button.setGlyph(strip, 2);
    button.resize(152, 41);
    button.setDown(down);

    const QImage face = button.grab().toImage();
    int olive = 0;
    int glyphPixels = 0;
    for (int y = 0; y < face.height(); ++y) {
        for (int x = 0; x < face.width(); ++x) {
            olive += QColor(face.pixel(x, y)).rgb() == Olive;
            glyphPixels += QColor(face.pixel(x, y)).rgb() == Red;
        }
    }
    QCOMPARE(olive, 0);
    QVERIFY2(glyphPixels > 0, "the calculator's red key is drawn");
}

QTEST_MAIN(TBitBtnTest)
#include "TBitBtn_test.moc"

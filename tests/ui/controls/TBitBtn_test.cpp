/*
 * Checks that a button draws its glyph without the strip's background colour, from the right copy
 * and in the right place. The tests render a button into an image and compare it with a
 * face-coloured image on which the result of `ui::enabledGlyph` is painted, at the spot
 * `ui::placeGlyphAndCaption` gives. Both functions thus supply expected values here, and the first
 * test checks `ui::enabledGlyph` itself against pixels set by hand. Qt Test calls a `_data` slot
 * before the test of the same name to get its rows.
 */
#include "tests/support/application.h"
#include "ui/controls/TBitBtn.h"
#include "ui/controls/classic_colours.h"
#include "ui/controls/classic_fonts.h"
#include "ui/controls/control_geometry.h"

#include <QPainter>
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
    void oliveNeverShowsOnTheButton_data();
    void oliveNeverShowsOnTheButton();
    void glyphComesFromTheCopyForTheDevice_data();
    void glyphComesFromTheCopyForTheDevice();
    void scaledButtonKeepsTheGlyphsSize();
};

void TBitBtnTest::glyphDropsItsOwnBackgroundColour() {
    // Two 2×2 images side by side; the first one's bottom-left pixel sets its background.
    QImage strip(4, 2, QImage::Format_RGB32);
    // White stays in columns 2 and 3, the second image, so a result cut from the wrong half would
    // show white instead of red and blue.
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
    // Pixel (0, 15) is the bottom-left one, which sets the background. If it were not olive,
    // finding no olive on the button would prove nothing.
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
    // A button that drew no glyph at all would also have an olive count of 0.
    QVERIFY2(glyphPixels > 0, "the calculator's red key is drawn");
}

void TBitBtnTest::glyphComesFromTheCopyForTheDevice_data() {
    QTest::addColumn<int>("ratio");
    QTest::addColumn<QString>("strip");
    QTest::newRow("1x: the layout's glyph") << 1 << ":/pictures/calculator_glyph.bmp";
    QTest::newRow("2x: the glyph drawn at twice the size")
        << 2 << ":/pictures/calculator_glyph@2x.bmp";
}

void TBitBtnTest::glyphComesFromTheCopyForTheDevice() {
    QFETCH(int, ratio);
    QFETCH(QString, strip);
    TBitBtn button;
    button.setText(QStringLiteral("Calculer"));
    // Both rows store both copies, so only the device's ratio decides which is drawn.
    button.setGlyph(QImage(QStringLiteral(":/pictures/calculator_glyph.bmp")), 2);
    button.addGlyph(QImage(QStringLiteral(":/pictures/calculator_glyph@2x.bmp")), 2);
    button.resize(152, 41);
    QImage device(button.size() * ratio, QImage::Format_RGB32);
    // Set before rendering, so the button still paints in its own 152 × 41 coordinates, on 304 ×
    // 82 pixels at ratio 2.
    device.setDevicePixelRatio(ratio);
    button.render(&device);
    // `QCOMPARE` also compares the ratios of two images, so both sides are brought back to 1.
    device.setDevicePixelRatio(1);

    // The enabled image of the strip, its olive left out so the face shows, pixel for pixel.
    QImage expected = ui::enabledGlyph(QImage(strip), 2);
    QVERIFY(!expected.isNull());
    expected.setDevicePixelRatio(1); // Qt reads "@2x" files as 2x images
    QImage onFace(expected.size(), QImage::Format_RGB32);
    onFace.fill(classic::ButtonFace);
    QPainter(&onFace).drawImage(0, 0, expected);
    const QSize caption(button.fontMetrics().horizontalAdvance(button.text()),
                        button.fontMetrics().height());
    // Placement is worked out in layout pixels, with a 16 × 16 glyph in both rows; multiplying by
    // the ratio gives the corner in `device`.
    const QPoint glyph = ui::placeGlyphAndCaption(button.size(), QSize(16, 16), caption).glyph;
    QCOMPARE(device.copy(QRect(glyph * ratio, expected.size())), onFace);
}

// A button the window scaled by 16/13 keeps its glyph at 16 pixels, the layout's copy pixel for
// pixel, placed by the same rule with that size.
void TBitBtnTest::scaledButtonKeepsTheGlyphsSize() {
    TBitBtn button;
    button.setText(QStringLiteral("Calculer"));
    button.setFont(classic::msSansSerif(27, true));
    button.setGlyph(QImage(QStringLiteral(":/pictures/calculator_glyph.bmp")), 2);
    // The larger copy is on offer, so the test shows that a bigger button at ratio 1 does not
    // switch to it.
    button.addGlyph(QImage(QStringLiteral(":/pictures/calculator_glyph@2x.bmp")), 2);
    button.resize(188, 50);
    QImage device(button.size(), QImage::Format_RGB32);
    button.render(&device);

    QImage onFace(16, 16, QImage::Format_RGB32);
    onFace.fill(classic::ButtonFace);
    QPainter(&onFace).drawImage(
        0, 0, ui::enabledGlyph(QImage(QStringLiteral(":/pictures/calculator_glyph.bmp")), 2));
    const QSize caption(button.fontMetrics().horizontalAdvance(button.text()),
                        button.fontMetrics().height());
    const QPoint glyph = ui::placeGlyphAndCaption(button.size(), QSize(16, 16), caption).glyph;
    QCOMPARE(device.copy(QRect(glyph, QSize(16, 16))), onFace);
}

BALANCIER_TEST_MAIN(TBitBtnTest)
#include "TBitBtn_test.moc"

#include "tests/support/expected_places.h"
#include "ui/form_layout.h"
#include "ui/pictures/picture_density.h"
#include "ui/pictures/picture_fit.h"

#include <QTest>
#include <algorithm>

// The pure rules behind the window's layout: the window font at each density, the strike that
// realises it, and the scaling that follows.
class FormLayoutTest : public QObject {
    Q_OBJECT

private slots:
    void windowFontFollowsDensity_data();
    void windowFontFollowsDensity();
    void scalingOnlyWhenTextHeightDiffers_data();
    void scalingOnlyWhenTextHeightDiffers();
    void controlFontsAtDesignDensity();
    void controlsOnScreensOfOtherDensities_data();
    void controlsOnScreensOfOtherDensities();
    void everyDesktopDensity_data();
    void everyDesktopDensity();
    void strikeRealisingACharacterHeight_data();
    void strikeRealisingACharacterHeight();
};

namespace {

const ui::ControlEntry& entryNamed(const QString& name) {
    return *std::find_if(ui::Form1Controls.begin(), ui::Form1Controls.end(),
                         [&name](const ui::ControlEntry& entry) { return name == entry.name; });
}

} // namespace

void FormLayoutTest::windowFontFollowsDensity_data() {
    QTest::addColumn<int>("density");
    QTest::addColumn<int>("pixels");
    QTest::newRow("design density keeps 11") << 96 << 11;
    QTest::newRow("100 dpi rounds 11.46 down") << 100 << 11;
    QTest::newRow("120 dpi rounds 13.75 up") << 120 << 14;
    QTest::newRow("144 dpi") << 144 << 17;
    QTest::newRow("72 dpi rounds 8.25 down") << 72 << 8;
}

void FormLayoutTest::windowFontFollowsDensity() {
    QFETCH(int, density);
    QFETCH(int, pixels);
    QCOMPARE(ui::windowFontPixelHeight(ui::Form1Window, density), pixels);
}

void FormLayoutTest::scalingOnlyWhenTextHeightDiffers_data() {
    QTest::addColumn<int>("measured");
    QTest::addColumn<QRect>("designed");
    QTest::addColumn<QRect>("placed");
    QTest::addColumn<int>("points");
    const QRect editor = support::placeNamed(support::DesignedPlaces, "LMDSpinEdit1");
    const QRect editorAt16 = support::placeNamed(support::PlacesAt120Dpi, "LMDSpinEdit1");
    const QRect photograph = support::placeNamed(support::DesignedPlaces, "Image2");
    QTest::newRow("13 px: nothing moves") << 13 << editor << editor << 24;
    QTest::newRow("16 px: editor grows by 16/13") << 16 << editor << editorAt16 << 30;
    QTest::newRow("16 px: edges rounded, not sizes")
        << 16 << QRect(2, 2, 1, 1) << QRect(2, 2, 2, 2) << 30;
    QTest::newRow("12 px: shrinks") << 12 << photograph << QRect(161, 37, 141, 141) << 22;
}

void FormLayoutTest::scalingOnlyWhenTextHeightDiffers() {
    QFETCH(int, measured);
    QFETCH(QRect, designed);
    QFETCH(QRect, placed);
    QFETCH(int, points);
    const auto ratio = ui::layoutScaleRatio(ui::Form1Window, measured);
    QCOMPARE(ratio.has_value(), measured != 13);
    QCOMPARE(ratio ? ui::scaledRect(designed, *ratio) : designed, placed);
    QCOMPARE(ratio ? ui::scaledPoints(24, *ratio) : 24, points);
}

void FormLayoutTest::controlFontsAtDesignDensity() {
    // Character heights of the layout: 8, 9, 12, 16 and 24 points at 96 pixels per inch.
    QCOMPARE(ui::pixelHeight(8, 96), 11);
    QCOMPARE(ui::pixelHeight(9, 96), 12);
    QCOMPARE(ui::pixelHeight(12, 96), 16);
    QCOMPARE(ui::pixelHeight(16, 96), 21);
    QCOMPARE(ui::pixelHeight(24, 96), 32);
}

void FormLayoutTest::controlsOnScreensOfOtherDensities_data() {
    QTest::addColumn<int>("density");
    QTest::addColumn<int>("measured"); // height of "0" in the window font at that density
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<int>("fontPixels"); // 0: the window's font
    // Where "0" still measures 13, every control keeps its place and its character height.
    for (const int density : {96, 100}) {
        for (const support::ExpectedPlace& place : support::DesignedPlaces) {
            QTest::addRow("%d dpi keeps %s", density, place.name)
                << density << 13 << place.name << place.rect << place.fontPixels;
        }
    }
    // 120 dpi: the window font is 14 px, whose "0" measures 16, so the ratio is 16/13.
    for (const support::ExpectedPlace& place : support::PlacesAt120Dpi) {
        QTest::addRow("120 dpi: %s", place.name)
            << 120 << 16 << place.name << place.rect << place.fontPixels;
    }
    // A logical 144 dpi, which no desktop density gives (144 is 2x at 72), with a "0" of 19, which
    // no strike has: the rule alone, font sizes kept in points at that density. Label1: 8 pt,
    // 12 pt, 24 px; the digits: 16 pt, 23 pt, 46 px; the title: 5.5 pt rounds to 6 pt, then 9 pt,
    // 18 px.
    QTest::newRow("144 dpi: Label1") << 144 << 19 << "Label1" << QRect(25, 298, 288, 67) << 24;
    QTest::newRow("144 dpi: LMDSpinEdit1")
        << 144 << 19 << "LMDSpinEdit1" << QRect(20, 140, 106, 66) << 46;
    QTest::newRow("144 dpi: Panel2") << 144 << 19 << "Panel2" << QRect(7, 12, 475, 39) << 18;
    QTest::newRow("144 dpi: BitBtn1") << 144 << 19 << "BitBtn1" << QRect(22, 219, 222, 60) << 32;
}

void FormLayoutTest::controlsOnScreensOfOtherDensities() {
    QFETCH(int, density);
    QFETCH(int, measured);
    QFETCH(QString, name);
    QFETCH(QRect, rect);
    QFETCH(int, fontPixels);
    const ui::ControlPlacement placement = ui::placeControl(
        entryNamed(name),
        {.density = density, .ratio = ui::layoutScaleRatio(ui::Form1Window, measured)});
    QCOMPARE(placement.rect, rect);
    QCOMPARE(placement.fontPixelHeight.value_or(0), fontPixels);
}

// The rule at the densities desktops set (Xft.dpi), worked out by hand. The desktop's density is
// first split into whole device pixels per pixel and a logical density (144 is 2x at 72); the
// window font then asks for 11 × logical ÷ 96 pixels, rounded, and gets the largest strike no
// taller, or the smallest. Only the 13-pixel strike's "0" (16) differs from the design's 13, and
// then the edges go by 16/13: Panel2's right edge 330 × 16/13 = 406.15 → 406. Image2's 153 × 153
// photograph then fits 188 × 189 as 188 × 188, more device pixels than the 1x picture has.
void FormLayoutTest::everyDesktopDensity_data() {
    QTest::addColumn<int>("logicalDensity");
    QTest::addColumn<int>("deviceRatio");
    QTest::addColumn<int>("requested");
    QTest::addColumn<int>("strike");
    QTest::addColumn<int>("textHeight");
    QTest::addColumn<int>("scaledBy"); // numerator over 13; 0 for none
    QTest::addColumn<QRect>("panel2");
    QTest::addColumn<QRect>("image2");
    QTest::addColumn<QRect>("bitBtn1");
    QTest::addColumn<QSize>("photograph");
    QTest::addColumn<int>("photographSource");

    using support::DesignedPlaces;
    using support::PlacesAt120Dpi;
    const QRect panel2 = support::placeNamed(DesignedPlaces, "Panel2");
    const QRect image2 = support::placeNamed(DesignedPlaces, "Image2");
    const QRect bitBtn1 = support::placeNamed(DesignedPlaces, "BitBtn1");
    const QSize photograph(153, 153);
    const QRect panel2At16 = support::placeNamed(PlacesAt120Dpi, "Panel2");
    const QRect image2At16 = support::placeNamed(PlacesAt120Dpi, "Image2");
    const QRect bitBtn1At16 = support::placeNamed(PlacesAt120Dpi, "BitBtn1");
    const QSize photographAt16(188, 188);
    QTest::newRow("96 dpi: the design")
        << 96 << 1 << 11 << 11 << 13 << 0 << panel2 << image2 << bitBtn1 << photograph << 1;
    QTest::newRow("100 dpi: 11.46 asks 11, nothing scaled")
        << 100 << 1 << 11 << 11 << 13 << 0 << panel2 << image2 << bitBtn1 << photograph << 1;
    QTest::newRow("110 dpi: 12.60 asks 13, scaled by 16/13")
        << 110 << 1 << 13 << 13 << 16 << 16 << panel2At16 << image2At16 << bitBtn1At16
        << photographAt16 << 2;
    QTest::newRow("120 dpi: 13.75 asks 14, gets 13, scaled by 16/13")
        << 120 << 1 << 14 << 13 << 16 << 16 << panel2At16 << image2At16 << bitBtn1At16
        << photographAt16 << 2;
    QTest::newRow("144 dpi: 2x at 72, 8.25 asks 8, gets the smallest")
        << 72 << 2 << 8 << 11 << 13 << 0 << panel2 << image2 << bitBtn1 << photograph << 2;
    QTest::newRow("168 dpi: 2x at 84, 9.63 asks 10, gets the smallest")
        << 84 << 2 << 10 << 11 << 13 << 0 << panel2 << image2 << bitBtn1 << photograph << 2;
    QTest::newRow("192 dpi: 2x at 96")
        << 96 << 2 << 11 << 11 << 13 << 0 << panel2 << image2 << bitBtn1 << photograph << 2;
    QTest::newRow("288 dpi: 3x at 96, the largest picture there is")
        << 96 << 3 << 11 << 11 << 13 << 0 << panel2 << image2 << bitBtn1 << photograph << 2;
}

void FormLayoutTest::everyDesktopDensity() {
    QFETCH(int, logicalDensity);
    QFETCH(int, deviceRatio);
    QFETCH(int, requested);
    QFETCH(int, strike);
    QFETCH(int, textHeight);
    QFETCH(int, scaledBy);
    QFETCH(QRect, panel2);
    QFETCH(QRect, image2);
    QFETCH(QRect, bitBtn1);
    QFETCH(QSize, photograph);
    QFETCH(int, photographSource);

    const ui::WindowScaling scaling = ui::windowScaling(ui::Form1Window, logicalDensity);
    QCOMPARE(scaling.requestedHeight, requested);
    QCOMPARE(scaling.strike.characterHeight, strike);
    QCOMPARE(scaling.strike.textHeight, textHeight);
    QCOMPARE(scaling.layout.density, logicalDensity);
    QCOMPARE(scaling.layout.ratio.has_value(), scaledBy != 0);
    if (scaling.layout.ratio) {
        QCOMPARE(scaling.layout.ratio->numerator, scaledBy);
        QCOMPARE(scaling.layout.ratio->denominator, 13);
    }
    QCOMPARE(ui::placeControl(entryNamed(QStringLiteral("Panel2")), scaling.layout).rect, panel2);
    QCOMPARE(ui::placeControl(entryNamed(QStringLiteral("Image2")), scaling.layout).rect, image2);
    QCOMPARE(ui::placeControl(entryNamed(QStringLiteral("BitBtn1")), scaling.layout).rect, bitBtn1);

    const QSize stored(153, 153);
    const QSize drawn = ui::fitKeepingProportions(stored, image2.size());
    QCOMPARE(drawn, photograph);
    const int scales[] = {1, 2};
    QCOMPARE(ui::bestScale(scales, ui::sourceScaleNeeded(stored, drawn, deviceRatio)),
             photographSource);
}

void FormLayoutTest::strikeRealisingACharacterHeight_data() {
    QTest::addColumn<int>("requested");
    QTest::addColumn<int>("strike");
    QTest::newRow("below every strike: the smallest") << 8 << 11;
    QTest::newRow("exactly the smallest") << 11 << 11;
    QTest::newRow("between strikes: the one below, never scaled up") << 12 << 11;
    QTest::newRow("exactly the middle one") << 13 << 13;
    QTest::newRow("just below the largest") << 15 << 13;
    QTest::newRow("the largest") << 16 << 16;
    QTest::newRow("above every strike: the largest") << 40 << 16;
}

void FormLayoutTest::strikeRealisingACharacterHeight() {
    QFETCH(int, requested);
    QFETCH(int, strike);
    QCOMPARE(classic::strikeFor(requested).characterHeight, strike);
}

QTEST_APPLESS_MAIN(FormLayoutTest)
#include "form_layout_test.moc"

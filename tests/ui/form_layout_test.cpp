#include "ui/form_layout.h"

#include <QTest>
#include <algorithm>

// The pure rules behind the window's layout: density, scaling and the application title.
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
    QTest::newRow("13 px: nothing moves")
        << 13 << QRect(14, 96, 72, 45) << QRect(14, 96, 72, 45) << 24;
    QTest::newRow("16 px: editor grows by 16/13")
        << 16 << QRect(14, 96, 72, 45) << QRect(17, 118, 89, 56) << 30;
    QTest::newRow("16 px: edges rounded, not sizes")
        << 16 << QRect(2, 2, 1, 1) << QRect(2, 2, 2, 2) << 30;
    QTest::newRow("12 px: shrinks")
        << 12 << QRect(174, 40, 153, 153) << QRect(161, 37, 141, 141) << 22;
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
        for (const ui::ControlEntry& entry : ui::Form1Controls) {
            const int fontPixels = entry.font ? ui::pixelHeight(entry.font->points, 96) : 0;
            QTest::addRow("%d dpi keeps %s", density, entry.name)
                << density << 13 << entry.name << entry.rect << fontPixels;
        }
    }
    // 120 dpi: the window font is 14 px, whose "0" measures 16, so the ratio is 16/13. Label1's
    // 16 px are 10 pt at 120 dpi, 12 pt scaled, 20 px; the captions' 12 px are 7 pt, 9 pt, 15 px;
    // the digits' 32 px are 19 pt, 23 pt, 38 px; the title's 11 px are 7 pt, 9 pt, 15 px; the
    // button's 21 px are 13 pt, 16 pt, 27 px. Edges are scaled and rounded one by one.
    const auto at120 = [](const char* name, QRect rect, int fontPixels) {
        QTest::addRow("120 dpi: %s", name) << 120 << 16 << name << rect << fontPixels;
    };
    at120("Panel1", QRect(0, 2, 416, 327), 0);
    at120("Bevel1", QRect(16, 246, 252, 68), 0);
    at120("Label1", QRect(21, 251, 242, 57), 20);
    at120("Label2", QRect(31, 95, 67, 16), 15);
    at120("Label3", QRect(126, 95, 67, 16), 15);
    at120("Image1", QRect(288, 49, 116, 272), 0);
    at120("Label4", QRect(6, 49, 143, 33), 15);
    at120("Image2", QRect(214, 49, 188, 189), 0);
    // The editors then take the height their 38-pixel font gives them.
    at120("LMDSpinEdit1", QRect(17, 118, 89, 56), 38);
    at120("LMDSpinEdit2", QRect(117, 118, 89, 56), 38);
    at120("Panel2", QRect(6, 10, 400, 33), 15);
    at120("BitBtn1", QRect(18, 185, 188, 50), 27);
    // 144 dpi: the window font is 17 px, "0" measures 19. Label1: 8 pt, 12 pt, 24 px; the
    // digits: 16 pt, 23 pt, 46 px; the title: 5.5 pt rounds to 6 pt, then 9 pt, 18 px.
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

QTEST_APPLESS_MAIN(FormLayoutTest)
#include "form_layout_test.moc"

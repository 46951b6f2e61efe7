#include "ui/form_layout.h"

#include <QTest>

// The pure rules behind the window's layout: density, scaling and the application title.
class FormLayoutTest : public QObject {
    Q_OBJECT

private slots:
    void windowFontFollowsDensity_data();
    void windowFontFollowsDensity();
    void scalingOnlyWhenTextHeightDiffers_data();
    void scalingOnlyWhenTextHeightDiffers();
    void controlFontsAtDesignDensity();
};

void FormLayoutTest::windowFontFollowsDensity_data() {
    QTest::addColumn<int>("density");
    QTest::addColumn<int>("pixels");
    QTest::newRow("design density keeps 11") << 96 << 11;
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

QTEST_APPLESS_MAIN(FormLayoutTest)
#include "form_layout_test.moc"

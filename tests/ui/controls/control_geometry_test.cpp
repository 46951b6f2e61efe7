/*
 * Pins down the arithmetic behind the controls' layout: the height of a spin editor, the arrow
 * under a point, and the placing of a glyph beside a caption. Each test fetches sizes or points
 * from its _data table, calls one function and compares the result. No widget is created and no
 * state is shared, so the rows do not depend on each other.
 */
#include "ui/controls/control_geometry.h"

#include <QTest>

// Lets the enum be stored in a QVariant, which is how a test table holds its columns.
Q_DECLARE_METATYPE(ui::SpinArrow)

// Where the parts of the controls go, as pure functions of sizes.
class ControlGeometryTest : public QObject {
    Q_OBJECT

private slots:
    void spinEditHeightFollowsTheFont_data();
    void spinEditHeightFollowsTheFont();
    void arrowHitTesting_data();
    void arrowHitTesting();
    void glyphAndCaptionAreCentredAsOneRow_data();
    void glyphAndCaptionAreCentredAsOneRow();
};

void ControlGeometryTest::spinEditHeightFollowsTheFont_data() {
    QTest::addColumn<int>("cellHeight");
    QTest::addColumn<int>("systemCellHeight");
    QTest::addColumn<int>("height");
    // The rows fit the larger of two sums: the cell plus 8, and the cell plus 4 plus a quarter of
    // the smaller cell. Here 37 + 8 = 45 beats 37 + 4 + 3 = 44.
    QTest::newRow("layout's font, eight borders") << 37 << 13 << 45;
    QTest::newRow("floor and eight borders agree") << 40 << 16 << 48;
    // 40 + 4 + 24 / 4 = 50 exceeds 40 + 8 = 48. In the next row the own cell is the smaller one,
    // so 40 + 4 + 40 / 4 = 54.
    QTest::newRow("floor uses the smaller system cell") << 40 << 24 << 50;
    QTest::newRow("floor uses the smaller own cell") << 40 << 60 << 54;
}

void ControlGeometryTest::spinEditHeightFollowsTheFont() {
    QFETCH(int, cellHeight);
    QFETCH(int, systemCellHeight);
    QFETCH(int, height);
    QCOMPARE(ui::spinEditHeight(cellHeight, systemCellHeight), height);
}

void ControlGeometryTest::arrowHitTesting_data() {
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<ui::SpinArrow>("arrow");
    // The square of a 72 x 45 editor: left 29, top 2, side 41.
    QTest::newRow("upper-left corner") << QPoint(29, 2) << ui::SpinArrow::Up;
    QTest::newRow("lower-right corner") << QPoint(69, 42) << ui::SpinArrow::Down;
    // The diagonal runs from the bottom left to the top right, where the offsets from the square's
    // corner add up to 40. This point gives 20 + 20 = 40 and counts as Up; one pixel to the right
    // gives 41, which is Down.
    QTest::newRow("middle of the diagonal") << QPoint(49, 22) << ui::SpinArrow::Up;
    QTest::newRow("just above the diagonal") << QPoint(48, 22) << ui::SpinArrow::Up;
    QTest::newRow("just below the diagonal") << QPoint(50, 22) << ui::SpinArrow::Down;
    QTest::newRow("bottom-left end of the diagonal") << QPoint(29, 42) << ui::SpinArrow::Up;
    QTest::newRow("top-right end of the diagonal") << QPoint(69, 2) << ui::SpinArrow::Up;
    // A square of side 41 starting at 29 ends at column 69, so 70 is the first column outside.
    QTest::newRow("right of the square") << QPoint(70, 2) << ui::SpinArrow::None;
    QTest::newRow("above the square") << QPoint(40, 1) << ui::SpinArrow::None;
}

void ControlGeometryTest::arrowHitTesting() {
    QFETCH(QPoint, point);
    QFETCH(ui::SpinArrow, arrow);
    QCOMPARE(ui::arrowAt(QRect(29, 2, 41, 41), point), arrow);
}

void ControlGeometryTest::glyphAndCaptionAreCentredAsOneRow_data() {
    QTest::addColumn<QSize>("button");
    QTest::addColumn<QSize>("caption");
    QTest::addColumn<QPoint>("glyph");
    QTest::addColumn<QPoint>("text");
    // The row is 16 for the glyph, a gap of 14 and 82 for the caption, 112 in all. The spare 152 -
    // 112 = 40 puts the glyph at 20 and the caption at 20 + 16 + 14 = 50.
    QTest::newRow("even spare") << QSize(152, 41) << QSize(82, 23) << QPoint(20, 13)
                                << QPoint(50, 9);
    QTest::newRow("odd spare goes left and up")
        << QSize(152, 40) << QSize(83, 22) << QPoint(20, 12) << QPoint(50, 9);
    // The expected values fit (spare + 1) / 2 rounded towards zero. The row is 150 wide, so the
    // spare is -50 and -49 / 2 gives -24, not -25.
    QTest::newRow("caption wider than the button")
        << QSize(100, 41) << QSize(120, 23) << QPoint(-24, 13) << QPoint(6, 9);
}

void ControlGeometryTest::glyphAndCaptionAreCentredAsOneRow() {
    QFETCH(QSize, button);
    QFETCH(QSize, caption);
    QFETCH(QPoint, glyph);
    QFETCH(QPoint, text);
    const ui::GlyphCaptionPlacement place =
        ui::placeGlyphAndCaption(button, QSize(16, 16), caption);
    QCOMPARE(place.glyph, glyph);
    QCOMPARE(place.caption, text);
}

// No application object is created here, so the functions tested must work without one.
QTEST_APPLESS_MAIN(ControlGeometryTest)
#include "control_geometry_test.moc"

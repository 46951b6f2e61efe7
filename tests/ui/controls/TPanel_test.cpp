/*
 * Checks where a panel puts its caption and how it paints its frame. Two data-driven tests hand
 * plain rectangles and sizes to the centring functions, with no widget involved. The other two set
 * up a TPanel, grab it into an image and read the colours back. They index that image with widget
 * coordinates, which agree with image pixels at a device pixel ratio of 1.
 */
#include "tests/support/application.h"
#include "ui/controls/TPanel.h"
#include "ui/controls/classic_fonts.h"

#include <QSet>
#include <QTest>

class TPanelTest : public QObject {
    Q_OBJECT

private slots:
    void captionLineBoxIsCentredInsideTheBevels_data();
    void captionLineBoxIsCentredInsideTheBevels();
    void captionStartsOnAWholePixel_data();
    void captionStartsOnAWholePixel();
    void bevelsFrameTheColouredInside();
    void windowFontCaptionKeepsItsSquarePixels();
};

void TPanelTest::captionLineBoxIsCentredInsideTheBevels_data() {
    QTest::addColumn<QRect>("inside");
    QTest::addColumn<int>("lineHeight");
    QTest::addColumn<QRect>("box");
    // Half the spare height goes above the box: 23 - 13 = 10 puts it 5 below the top edge at 2, so
    // at 7. In the next row 24 - 13 = 11 still gives 5, and the odd pixel stays below.
    QTest::newRow("title band") << QRect(2, 2, 321, 23) << 13 << QRect(2, 7, 321, 13);
    QTest::newRow("odd spare goes below") << QRect(2, 2, 321, 24) << 13 << QRect(2, 7, 321, 13);
    // 10 - 14 = -4, so the box starts 2 above the inside, at 0, and sticks out 2 below it as well.
    QTest::newRow("taller text rises above") << QRect(2, 2, 100, 10) << 14 << QRect(2, 0, 100, 14);
}

void TPanelTest::captionLineBoxIsCentredInsideTheBevels() {
    QFETCH(QRect, inside);
    QFETCH(int, lineHeight);
    QFETCH(QRect, box);
    QCOMPARE(ui::captionLineBox(inside, lineHeight), box);
}

void TPanelTest::captionStartsOnAWholePixel_data() {
    QTest::addColumn<QRect>("inside");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("left");
    QTest::newRow("title band: odd spare goes right") << QRect(2, 2, 321, 23) << 310 << 7;
    QTest::newRow("even spare") << QRect(2, 2, 321, 23) << 309 << 8;
    // 100 - 113 = -13 must round down to -7 to give 2 - 7 = -5. Plain integer division rounds
    // towards zero, to -6, and would give -4.
    QTest::newRow("wider text overflows both sides") << QRect(2, 2, 100, 10) << 113 << -5;
}

void TPanelTest::captionStartsOnAWholePixel() {
    QFETCH(QRect, inside);
    QFETCH(int, width);
    QFETCH(int, left);
    QCOMPARE(ui::centredCaptionLeft(inside, width), left);
}

void TPanelTest::bevelsFrameTheColouredInside() {
    TPanel panel;
    // At this size the outer bevel is row 0, column 0, row 9 and column 19; the inner one lies one
    // pixel further in.
    panel.resize(20, 10);
    panel.setColor(qRgb(0, 128, 192));
    panel.setBevels(ui::BevelStyle::Lowered, ui::BevelStyle::Raised);
    const QImage image = panel.grab().toImage();
    const auto at = [&image](int x, int y) { return QColor(image.pixel(x, y)).name(); };
    // Lowered outside: shadow above and left, highlight below and right; raised inside: reversed.
    QCOMPARE(at(5, 0), QStringLiteral("#808080"));
    QCOMPARE(at(0, 5), QStringLiteral("#808080"));
    QCOMPARE(at(5, 9), QStringLiteral("#ffffff"));
    QCOMPARE(at(19, 5), QStringLiteral("#ffffff"));
    QCOMPARE(at(5, 1), QStringLiteral("#ffffff"));
    QCOMPARE(at(18, 5), QStringLiteral("#808080"));
    QCOMPARE(at(5, 5), QStringLiteral("#0080c0"));
}

void TPanelTest::windowFontCaptionKeepsItsSquarePixels() {
    // Centred between pixels, the outline face's squares would be smeared over two of them.
    constexpr QRgb Band = qRgb(0, 128, 192);
    TPanel panel;
    panel.resize(325, 27);
    panel.setColor(Band);
    // The two bevels leave 321 x 23 of the 325 x 27 panel, which is what the loops below scan:
    // columns 2 to 322, rows 2 to 24.
    panel.setBevels(ui::BevelStyle::Lowered, ui::BevelStyle::Raised);
    panel.setFont(classic::msSansSerif(11, false));
    QPalette palette = panel.palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    panel.setPalette(palette);
    panel.setText(QString::fromUtf8("Calcul de la longueur th\u00e9orique d'un balancier en pouces "
                                    "et lignes"));
    const QImage image = panel.grab().toImage().convertToFormat(QImage::Format_RGB32);
    QSet<QRgb> colours;
    for (int y = 2; y < 25; ++y) {
        for (int x = 2; x < 323; ++x) {
            colours.insert(image.pixel(x, y));
        }
    }
    // Equality of the sets works both ways: a blended pixel would add a third colour, and a
    // caption that was not drawn would leave the band's colour alone.
    QCOMPARE(colours, (QSet<QRgb>{Band, qRgb(255, 255, 255)}));
}

BALANCIER_TEST_MAIN(TPanelTest)
#include "TPanel_test.moc"

#include "ui/controls/TPanel.h"

#include <QTest>

class TPanelTest : public QObject {
    Q_OBJECT

private slots:
    void captionLineBoxIsCentredInsideTheBevels_data();
    void captionLineBoxIsCentredInsideTheBevels();
    void bevelsFrameTheColouredInside();
};

void TPanelTest::captionLineBoxIsCentredInsideTheBevels_data() {
    QTest::addColumn<QRect>("inside");
    QTest::addColumn<int>("lineHeight");
    QTest::addColumn<QRect>("box");
    QTest::newRow("title band") << QRect(2, 2, 321, 23) << 13 << QRect(2, 7, 321, 13);
    QTest::newRow("odd spare goes below") << QRect(2, 2, 321, 24) << 13 << QRect(2, 7, 321, 13);
    QTest::newRow("taller text rises above") << QRect(2, 2, 100, 10) << 14 << QRect(2, 0, 100, 14);
}

void TPanelTest::captionLineBoxIsCentredInsideTheBevels() {
    QFETCH(QRect, inside);
    QFETCH(int, lineHeight);
    QFETCH(QRect, box);
    QCOMPARE(ui::captionLineBox(inside, lineHeight), box);
}

void TPanelTest::bevelsFrameTheColouredInside() {
    TPanel panel;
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

QTEST_MAIN(TPanelTest)
#include "TPanel_test.moc"

#include "tests/support/application.h"
#include "ui/pictures/application_icon.h"
#include "ui/pictures/bitmap_image.h"
#include "ui/pictures/embedded_data.h"

#include <QTest>

namespace {

const char* const ClassicIcon = ":/pictures/clock.ico";

QImage pixelsAt(const QIcon& icon, int size, qreal devicePixelRatio) {
    return icon.pixmap(QSize(size, size), devicePixelRatio).toImage();
}

} // namespace

// The window icon keeps the classic 32 x 32 clock and adds sharp drawings for denser screens.
class ApplicationIconTest : public QObject {
    Q_OBJECT

private slots:
    void offersTheClassicSizeAndTheDrawnOnes();
    void classicIconStaysAtItsOwnSize();
    void denserScreensGetTheDrawingOfTheirSize_data();
    void denserScreensGetTheDrawingOfTheirSize();
};

void ApplicationIconTest::offersTheClassicSizeAndTheDrawnOnes() {
    const QList<QSize> expected{{16, 16}, {24, 24}, {32, 32}, {48, 48}, {64, 64}};
    QList<QSize> sizes = ui::applicationIcon(ClassicIcon).availableSizes();
    std::sort(sizes.begin(), sizes.end(),
              [](QSize left, QSize right) { return left.width() < right.width(); });
    QCOMPARE(sizes, expected);
}

void ApplicationIconTest::classicIconStaysAtItsOwnSize() {
    const QImage classic = ui::iconImage(ui::embeddedBytes(ClassicIcon));
    QCOMPARE(pixelsAt(ui::applicationIcon(ClassicIcon), 32, 1.0).convertToFormat(classic.format()),
             classic);
}

void ApplicationIconTest::denserScreensGetTheDrawingOfTheirSize_data() {
    QTest::addColumn<int>("logicalSize");
    QTest::addColumn<qreal>("devicePixelRatio");
    QTest::addColumn<int>("drawnSize");
    QTest::addColumn<qreal>("shownRatio");
    QTest::newRow("small icon at 1x") << 16 << 1.0 << 16 << 1.0;
    QTest::newRow("small icon at 1.5x") << 16 << 1.5 << 24 << 1.5;
    QTest::newRow("title bar at 3x") << 16 << 3.0 << 48 << 3.0;
    QTest::newRow("task bar at 2x") << 32 << 2.0 << 64 << 2.0;
    // Beyond the largest drawing it comes unenlarged, however large the ratio, marked to fill
    // the size asked for.
    QTest::newRow("task bar at 100x") << 32 << 100.0 << 64 << 2.0;
}

void ApplicationIconTest::denserScreensGetTheDrawingOfTheirSize() {
    QFETCH(int, logicalSize);
    QFETCH(qreal, devicePixelRatio);
    QFETCH(int, drawnSize);
    QFETCH(qreal, shownRatio);
    // The same pixels as the desktop icon installed for that size. Pixmaps hold premultiplied
    // pixels; compare in that form, pixel for pixel.
    const QImage expected =
        QImage(QStringLiteral(BALANCIER_ICONS_DIR "/clock_%1.png").arg(drawnSize))
            .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QVERIFY(!expected.isNull());
    QImage shown = pixelsAt(ui::applicationIcon(ClassicIcon), logicalSize, devicePixelRatio)
                       .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QCOMPARE(shown.devicePixelRatio(), shownRatio);
    shown.setDevicePixelRatio(1.0);
    QCOMPARE(shown, expected);
    // Transparent outside the round face, opaque white on the dial between the hands and the
    // marks at half past four.
    QCOMPARE(qAlpha(shown.pixel(0, 0)), 0);
    const QRgb dial = shown.pixel(shown.width() * 65 / 100, shown.height() * 65 / 100);
    QCOMPARE(qAlpha(dial), 255);
    QVERIFY2(qGray(dial) > 200, qPrintable(QString::number(qGray(dial))));
}

BALANCIER_TEST_MAIN(ApplicationIconTest)
#include "application_icon_test.moc"

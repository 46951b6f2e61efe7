/*
 * Checks the title derived from an executable's path, the metrics of the fonts that stand in for
 * the classic one, and the embedded font files themselves. The application is prepared once,
 * before the other tests run. The title and metric tests each take their rows from the matching
 * _data function, while the last test registers the font files directly from their embedded bytes.
 */
#include "ui/controls/classic_desktop.h"
#include "ui/pictures/embedded_data.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QTest>

// The stand-ins for the classic desktop: its title rule and its "MS Sans Serif" at every height
// the window uses.
class ClassicDesktopTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void applicationTitleFromExecutable_data();
    void applicationTitleFromExecutable();
    void fontHeightsMatchTheOriginalFace_data();
    void fontHeightsMatchTheOriginalFace();
    void embeddedScalableFacesAreUsable();
};

void ClassicDesktopTest::initTestCase() {
    // QTEST_MAIN has created the application object by now, and Qt Test runs this function once
    // ahead of the tests, so the font checks see the prepared application.
    classic::prepareApplication();
}

void ClassicDesktopTest::applicationTitleFromExecutable_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("title");
    QTest::newRow("plain name") << "/usr/bin/balancier"
                                << "balancier";
    // The first letter is kept as it is and the rest lowered, which is why "balancier" in the row
    // above keeps its small b.
    QTest::newRow("upper case after the first letter lowered") << "/opt/BALANCIER"
                                                               << "Balancier";
    // Cutting at the last dot instead would leave "Balancier.final".
    QTest::newRow("cut at the first dot") << "/tmp/Balancier.Final.EXE"
                                          << "Balancier";
    // Lowering has to reach beyond ASCII: the last letter changes, while the accented capital in
    // front stays.
    QTest::newRow("accented letters")
        << QString::fromUtf8("/x/\u00c9T\u00c9.bin") << QString::fromUtf8("\u00c9t\u00e9");
    QTest::newRow("no directory") << "balancier"
                                  << "balancier";
}

void ClassicDesktopTest::applicationTitleFromExecutable() {
    QFETCH(QString, path);
    QFETCH(QString, title);
    QCOMPARE(classic::applicationTitle(path), title);
}

void ClassicDesktopTest::fontHeightsMatchTheOriginalFace_data() {
    QTest::addColumn<int>("pixels");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("lineSpacing");
    // The window font's "0" must measure 13 so nothing is scaled; the editors' font must give
    // a 37-pixel cell so the editors keep their 45 pixels.
    QTest::newRow("window font") << 11 << false << "MS Sans Serif Pixels" << 13 << 13;
    // Line spacing is the height plus the font's leading, here 36 + 1; the window font has no
    // leading, so both its figures are 13.
    QTest::newRow("editor digits") << 32 << true << "Liberation Sans" << 36 << 37;
    QTest::newRow("result text") << 16 << true << "Liberation Sans" << 17 << 18;
}

void ClassicDesktopTest::fontHeightsMatchTheOriginalFace() {
    QFETCH(int, pixels);
    QFETCH(bool, bold);
    QFETCH(QString, family);
    QFETCH(int, height);
    QFETCH(int, lineSpacing);
    const QFont font = classic::msSansSerif(pixels, bold);
    // QFontInfo describes the face that was really matched, not the one requested, so a silent
    // substitution shows up here.
    QCOMPARE(QFontInfo(font).family(), family);
    QCOMPARE(QFontMetrics(font).height(), height);
    QCOMPARE(QFontMetrics(font).lineSpacing(), lineSpacing);
}

void ClassicDesktopTest::embeddedScalableFacesAreUsable() {
    for (const char* path :
         {":/fonts/LiberationSans-Regular.ttf", ":/fonts/LiberationSans-Bold.ttf"}) {
        const QByteArrayView face = ui::embeddedBytes(path);
        const int id = QFontDatabase::addApplicationFontFromData(face.toByteArray());
        // A face that cannot be loaded gets the id -1, which has no families, so the comparison
        // fails for it too. Both weights must register under the one family name.
        QCOMPARE(QFontDatabase::applicationFontFamilies(id), QStringList{"Liberation Sans"});
    }
}

QTEST_MAIN(ClassicDesktopTest)
#include "classic_desktop_test.moc"

#include "tests/support/application.h"
#include "ui/controls/classic_fonts.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QTest>

// The program confines fontconfig to its own faces before the application object exists; the
// configuration is global to the process, and the test program is set up as the program is.
// It runs twice: as the program starts on any desktop, and with the user's FONTCONFIG_FILE, which
// must be left in force.
class FontConfigurationTest : public QObject {
    Q_OBJECT

private slots:
    void systemFacesOnlyWhereTheUserAsks();
    void windowFacesComeFromTheExecutable_data();
    void windowFacesComeFromTheExecutable();
};

void FontConfigurationTest::systemFacesOnlyWhereTheUserAsks() {
    // Liberation Sans is installed with the build's packages: whether it can be found tells
    // whether the system's font folders were read.
    const bool usersOwnConfiguration = qEnvironmentVariableIsSet("FONTCONFIG_FILE") ||
                                       qEnvironmentVariableIsSet("FONTCONFIG_PATH");
    QCOMPARE(QFontDatabase::families().contains(QStringLiteral("Liberation Sans")),
             usersOwnConfiguration);
}

void FontConfigurationTest::windowFacesComeFromTheExecutable_data() {
    QTest::addColumn<int>("pixels");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<QString>("family");
    QTest::newRow("window font") << 11 << false << "MS Sans Serif Pixels";
    QTest::newRow("bold") << 16 << true << "Balancier Sans";
    QTest::newRow("regular at another height") << 15 << false << "MS Sans Serif Pixels 13";
}

void FontConfigurationTest::windowFacesComeFromTheExecutable() {
    QFETCH(int, pixels);
    QFETCH(bool, bold);
    QFETCH(QString, family);
    const QFont font = classic::msSansSerif(pixels, bold);
    QCOMPARE(QFontInfo(font).family(), family);
    QCOMPARE(QFontInfo(font).bold(), bold);
}

BALANCIER_TEST_MAIN(FontConfigurationTest)

#include "font_configuration_test.moc"

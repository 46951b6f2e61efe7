#include "tests/support/application.h"
#include "ui/application.h"

#include <QTest>

// The title the desktop shows for the program, from the executable's name.
class ApplicationSetupTest : public QObject {
    Q_OBJECT

private slots:
    void applicationTitleFromExecutable_data();
    void applicationTitleFromExecutable();
};

void ApplicationSetupTest::applicationTitleFromExecutable_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("title");
    QTest::newRow("plain name") << "/usr/bin/balancier"
                                << "balancier";
    QTest::newRow("upper case after the first letter lowered") << "/opt/BALANCIER"
                                                               << "Balancier";
    QTest::newRow("cut at the first dot") << "/tmp/Balancier.Final.EXE"
                                          << "Balancier";
    QTest::newRow("accented letters")
        << QString::fromUtf8("/x/\u00c9T\u00c9.bin") << QString::fromUtf8("\u00c9t\u00e9");
    QTest::newRow("no directory") << "balancier"
                                  << "balancier";
}

void ApplicationSetupTest::applicationTitleFromExecutable() {
    QFETCH(QString, path);
    QFETCH(QString, title);
    QCOMPARE(ui::applicationTitle(path), title);
}

BALANCIER_TEST_MAIN(ApplicationSetupTest)
#include "application_test.moc"

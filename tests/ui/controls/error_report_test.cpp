/*
 * Checks that an exception thrown inside a handler ends up in a message box while the caller
 * carries on. The first handler throws and the second must still run; only afterwards does the
 * test let events through, and a timer then reads the box and closes it.
 */
#include "tests/support/application.h"
#include "ui/controls/error_report.h"

#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <stdexcept>

class ErrorReportTest : public QObject {
    Q_OBJECT

private slots:
    void errorEscapingAHandlerIsShownAndTheProgramGoesOn();
};

void ErrorReportTest::errorEscapingAHandlerIsShownAndTheProgramGoesOn() {
    QApplication::setApplicationName(QStringLiteral("Balancier"));
    bool handlerReturned = false;
    // This call has to return without waiting for the box, as the timer that closes it is not
    // started until later.
    ui::runReportingErrors([] { throw std::runtime_error("Erreur JPEG #42"); });
    ui::runReportingErrors([&handlerReturned] { handlerReturned = true; });
    QVERIFY(handlerReturned);

    // The box runs its own event loop, so it is read and closed from a timer inside that loop.
    QString text;
    QString title;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    // Declared after the variables its lambda captures by reference, so it is destroyed before
    // them.
    QTimer closer;
    connect(&closer, &QTimer::timeout, [&] {
        // Ticks that find no modal box do nothing, and the timer simply tries again.
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            text = box->text();
            title = box->windowTitle();
            icon = box->icon();
            buttons = box->standardButtons();
            box->accept();
        }
    });
    closer.start(10);
    // Runs the event loop until the timer has copied a text, or fails after the macro's time
    // limit.
    QTRY_VERIFY(!text.isEmpty());
    QCOMPARE(text, QStringLiteral("Erreur JPEG #42"));
    QCOMPARE(title, QStringLiteral("Balancier"));
    QCOMPARE(icon, QMessageBox::Critical);
    QCOMPARE(buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
}

BALANCIER_TEST_MAIN(ErrorReportTest)
#include "error_report_test.moc"

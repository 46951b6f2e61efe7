#include "app/command_line.h"
#include "app/missing_display.h"
#include "app/standard_streams.h"
#include "ui/Unit1.h"
#include "ui/application_setup.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    reopenClosedStandardStreams();
    QCoreApplication::setApplicationVersion(QStringLiteral(BALANCIER_VERSION));
    // The desktop finds the menu entry and icon of a running window through this name.
    QGuiApplication::setDesktopFileName(QStringLiteral(BALANCIER_APPLICATION_ID));
    if (const std::optional<int> exitCode = answerCommandLine(argc, argv)) {
        return *exitCode;
    }
    ui::prepareProcess();
    explainMissingDisplay();
    QApplication application(argc, argv);
    const ui::ApplicationSetup classicDesktop;
    TForm1 form;
    form.show();
    return QApplication::exec();
}

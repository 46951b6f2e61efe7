#include "ui/controls/error_report.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

namespace ui {

void reportError(const QString& message) {
    QTimer::singleShot(0, qApp, [message] {
        QMessageBox::critical(QApplication::activeWindow(), QApplication::applicationName(),
                              message);
    });
}

} // namespace ui

#include "tests/support/window_driver.h"

#include "ui/controls/TLMDSpinEdit.h"
#include "ui/controls/spin_arrow_button.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QWheelEvent>

namespace support {

QString resultLine(const QString& number) {
    return QString::fromUtf8(" Longueur th\u00e9orique  du  balancier: ") + number +
           QStringLiteral(" mm ");
}

// The one friend of the editor and its arrow button.
struct EditorParts {
    static QLineEdit* textBox(const TLMDSpinEdit* editor) { return editor->m_edit; }
    static ui::SpinArrowButton* arrowButton(const TLMDSpinEdit* editor) { return editor->m_arrows; }
    static QTimer* repeatTimer(const TLMDSpinEdit* editor) {
        return &editor->m_arrows->m_repeatTimer;
    }
};

QLineEdit* textBox(const TLMDSpinEdit* editor) {
    return EditorParts::textBox(editor);
}

ui::SpinArrowButton* arrowButton(const TLMDSpinEdit* editor) {
    return EditorParts::arrowButton(editor);
}

QTimer* repeatTimer(const TLMDSpinEdit* editor) {
    return EditorParts::repeatTimer(editor);
}

QPoint arrowPoint(ui::SpinArrow arrow) {
    return arrow == ui::SpinArrow::Up ? QPoint(8, 8) : QPoint(32, 32);
}

void tick(QTimer* timer) {
    QMetaObject::invokeMethod(timer, "timeout");
}

bool turnWheel(QWidget* widget, int angleDelta) {
    const QPoint position = widget->rect().center();
    QWheelEvent wheel(position, widget->mapToGlobal(position), QPoint(), QPoint(0, angleDelta),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget, &wheel);
    return wheel.isAccepted();
}

bool showActive(QWidget& window) {
    window.show();
    QApplication::setActiveWindow(&window);
    return QTest::qWaitForWindowActive(&window);
}

} // namespace support

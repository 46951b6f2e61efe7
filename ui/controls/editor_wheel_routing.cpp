#include "ui/controls/editor_wheel_routing.h"

#include "ui/controls/TLMDSpinEdit.h"

#include <QApplication>
#include <QWheelEvent>

namespace ui {

TLMDSpinEdit* editorWithFocus() {
    QWidget* focus = QApplication::focusWidget();
    return focus != nullptr ? qobject_cast<TLMDSpinEdit*>(focus->parentWidget()) : nullptr;
}

bool EditorWheelRouting::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::Wheel) {
        return false;
    }
    TLMDSpinEdit* editor = editorWithFocus();
    if (editor == nullptr || watched == editor) {
        return false;
    }
    // The windows behind the widgets see each wheel event first: the first sight of it is taken.
    QCoreApplication::sendEvent(editor, event);
    return true;
}

} // namespace ui

#pragma once

#include <QObject>

class TLMDSpinEdit;

namespace ui {

// The classic desktop sends the mouse wheel to the control with the keyboard focus, wherever the
// pointer is: installed on the application, this hands every wheel turn to the spin editor that
// has the focus. While another control has it, wheel turns go their usual way, and an editor
// they pass over leaves them alone.
class EditorWheelRouting : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// The spin editor whose text box has the keyboard focus, if any: the one the wheel steps.
TLMDSpinEdit* editorWithFocus();

} // namespace ui

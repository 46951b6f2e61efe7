#pragma once

class QWidget;
class TLMDSpinEdit;

// What a screen reader finds in the window. Qt's own interfaces fit the stock widgets inside the
// controls (the editors' text boxes, the scroll bars); the window and the custom-painted controls
// get interfaces of their own from a factory. Qt asks the factory the first time it needs a
// control's interface, and nothing here sends a screen reader anything unless one listens.
namespace ui {

class CaptionedControl;

// Registers the factory, once per process. Qt keeps the first interface it builds for a widget,
// so this must run before the first control exists.
void installAccessibleControls();

// Makes `label` the caption naming `control` and the part of it that takes the focus, which is
// what a screen reader announces when Tab lands there.
void setAccessibleLabel(QWidget* control, CaptionedControl* label);

// Tells a listening screen reader that `control`'s name changed, so that it speaks the new one.
void announceNameChange(QWidget* control);

// Has `editor` tell a listening screen reader of every change of its value.
void announceValueChanges(TLMDSpinEdit* editor);

} // namespace ui

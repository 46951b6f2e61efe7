#pragma once

#include "ui/form_layout.h"

#include <span>

class QWidget;

namespace ui {

// Creates every control of the table on `clientArea`, named after its table entry, with its
// place, colours, font, texts, pictures and focus rule. Nothing is connected: no control raises
// an event while the window is being built.
void buildControls(QWidget* clientArea, std::span<const ControlEntry> controls,
                   const LayoutScaling& scaling);

} // namespace ui

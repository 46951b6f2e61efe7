#pragma once

#include <QIcon>

namespace ui {

// The window's icon: the classic 32 x 32 clock read from `classicIconPath`, beside the same clock
// drawn at the other sizes embedded under ":/icons" as square images of bare RGBA bytes, so that
// a title bar or a task bar on a denser screen shows a sharp clock instead of an enlarged one.
QIcon applicationIcon(const char* classicIconPath);

} // namespace ui

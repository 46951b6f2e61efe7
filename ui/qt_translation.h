#pragma once

#include <QLibraryInfo>
#include <QString>

namespace ui {

// Installs Qt's own French strings (the editors' context menu, the buttons of message boxes), so
// that they speak the window's language whatever the session's. Once per application: later
// calls find it in place. Returns whether it is; without the file Qt keeps its English strings.
bool installQtFrenchTranslation(
    const QString& directory = QLibraryInfo::path(QLibraryInfo::TranslationsPath));

} // namespace ui

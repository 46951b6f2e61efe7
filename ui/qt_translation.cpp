/*
 * Loads a translation file into the existing application object, whose named child marks it as
 * done.
 */
#include "ui/qt_translation.h"

#include <QCoreApplication>
#include <QTranslator>
#include <memory>

namespace ui {

bool installQtFrenchTranslation(const QString& directory) {
    const QString name = QStringLiteral("qtbase_fr");
    QCoreApplication* application = QCoreApplication::instance();
    if (application->findChild<QTranslator*>(name, Qt::FindDirectChildrenOnly) != nullptr) {
        return true;
    }
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(name, directory)) {
        return false;
    }
    // Later calls find the translator by this name.
    translator->setObjectName(name);
    translator->setParent(application);
    // The application now owns the translator, so release() prevents a second delete.
    return QCoreApplication::installTranslator(translator.release());
}

} // namespace ui

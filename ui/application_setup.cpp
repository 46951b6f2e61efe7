#include "ui/application_setup.h"

#include "ui/accessibility/accessible_controls.h"
#include "ui/accessibility/query_guard.h"
#include "ui/controls/TLMDSpinEdit.h"
#include "ui/controls/classic_colours.h"
#include "ui/controls/classic_fonts.h"
#include "ui/controls/tooltip_driver.h"
#include "ui/qt_translation.h"

#include <QApplication>
#include <QFileInfo>
#include <QPalette>
#include <QStyleFactory>

namespace ui {

void prepareProcess() {
    classic::confineFontConfiguration();
    // The desktop's density is split into whole device pixels per pixel and a logical density,
    // which the window's scaling rule then follows in whole pixels: a fractional ratio would
    // blur every letter, picture and frame. A ratio the user forces with QT_SCALE_FACTOR is
    // applied as given.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
        Qt::HighDpiScaleFactorRoundingPolicy::Round);
}

// Style, colours and fonts go in before the first widget exists, or that widget would first be
// polished with the default style only to be polished again; Qt keeps the first accessible
// interface it builds for a widget, so the factory goes in before any control exists too.
ApplicationSetup::ApplicationSetup()
    : m_tooltips(std::make_unique<TooltipDriver>())
    , m_wheelRouting(std::make_unique<EditorWheelRouting>()) {
    classic::registerWindowFace();
    // The unthemed look of the desktop the window was made for.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Windows")));
    QApplication::setPalette(classic::palette());
    QApplication::setFont(classic::msSansSerif(classic::WindowFontPixelHeight, false));
    QApplication::setApplicationName(applicationTitle(QCoreApplication::applicationFilePath()));
    installQtFrenchTranslation();
    installAccessibleControls();
    m_queryGuard = std::make_unique<AssistiveQueryGuard>();
    QCoreApplication::instance()->installEventFilter(m_tooltips.get());
    QCoreApplication::instance()->installEventFilter(m_wheelRouting.get());
}

ApplicationSetup::~ApplicationSetup() = default;

QString applicationTitle(const QString& executablePath) {
    const QString name = QFileInfo(executablePath).fileName().section(QLatin1Char('.'), 0, 0);
    return name.left(1) + name.mid(1).toLower();
}

} // namespace ui

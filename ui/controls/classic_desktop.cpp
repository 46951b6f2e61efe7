#include "ui/controls/classic_desktop.h"

#include "ui/pictures/embedded_data.h"

#include <QApplication>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontInfo>
#include <QPalette>
#include <QStyleFactory>
#include <fontconfig/fontconfig.h>
#include <utility>

namespace classic {

namespace {

// The pixel face is "MS Sans Serif"'s 11-pixel strike as outlines, so its own height is the only
// one at which it shows the original letters.
constexpr int PixelFacePixelHeight = 11;
const char* const PixelFamily = "MS Sans Serif Pixels";
const char* const SansFamily = "Balancier Sans";

QPalette classicPalette() {
    QPalette palette(QColor::fromRgb(ButtonFace));
    palette.setColor(QPalette::Light, QColor::fromRgb(ButtonHighlight));
    palette.setColor(QPalette::Dark, QColor::fromRgb(ButtonShadow));
    palette.setColor(QPalette::Shadow, QColor::fromRgb(WindowFrame));
    palette.setColor(QPalette::WindowText, QColor::fromRgb(WindowText));
    palette.setColor(QPalette::Text, QColor::fromRgb(WindowText));
    palette.setColor(QPalette::ButtonText, QColor::fromRgb(WindowText));
    palette.setColor(QPalette::ToolTipBase, QColor::fromRgb(TooltipBackground));
    palette.setColor(QPalette::ToolTipText, QColor::fromRgb(WindowText));
    return palette;
}

void registerEmbeddedFace(const char* path) {
    const QByteArrayView face = ui::embeddedBytes(path);
    QFontDatabase::addApplicationFontFromData(QByteArray::fromRawData(face.data(), face.size()));
}

// Each weight of the sans face is registered the first time a font of that weight is made, so
// a weight the window never shows stays out of memory.
void ensureSansFace(bool bold) {
    static bool registered[2] = {false, false};
    if (!std::exchange(registered[bold ? 1 : 0], true)) {
        registerEmbeddedFace(bold ? ":/fonts/balancier_sans_bold.ttf"
                                  : ":/fonts/balancier_sans_regular.ttf");
    }
}

// No font folders, so no caches to read: every face the window uses comes from memory. The rules
// are those a stock desktop applies, so that text renders exactly as it would with the system's
// configuration.
constexpr char OwnFontConfiguration[] = R"(<?xml version="1.0"?>
<fontconfig>
  <match target="pattern"><edit name="antialias" mode="append"><bool>true</bool></edit></match>
  <match target="pattern"><edit name="hintstyle" mode="append"><const>hintslight</const></edit></match>
  <match target="pattern"><edit name="lcdfilter" mode="append"><const>lcddefault</const></edit></match>
</fontconfig>
)";

} // namespace

void confineFontConfiguration() {
    if (qEnvironmentVariableIsSet("FONTCONFIG_FILE") ||
        qEnvironmentVariableIsSet("FONTCONFIG_PATH")) {
        return;
    }
    FcConfig* config = FcConfigCreate();
    if (FcConfigParseAndLoadFromMemory(
            config, reinterpret_cast<const FcChar8*>(OwnFontConfiguration), FcTrue) &&
        FcConfigSetCurrent(config)) {
        FcConfigDestroy(config); // the current configuration holds its own reference
        return;
    }
    FcConfigDestroy(config);
}

QString applicationTitle(const QString& executablePath) {
    const QString name = QFileInfo(executablePath).fileName().section(QLatin1Char('.'), 0, 0);
    return name.left(1) + name.mid(1).toLower();
}

void prepareApplication() {
    static bool prepared = false;
    if (prepared) {
        return;
    }
    prepared = true;
    // The pixel face is made at build time and nowhere installed; it always comes from the
    // executable.
    registerEmbeddedFace(":/fonts/ms_sans_serif_pixels.ttf");
    // The unthemed look of the desktop the window was made for.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Windows")));
    QApplication::setPalette(classicPalette());
    QApplication::setFont(msSansSerif(PixelFacePixelHeight, false));
    QApplication::setApplicationName(applicationTitle(QCoreApplication::applicationFilePath()));
}

QFont msSansSerif(int pixelHeight, bool bold) {
    const bool pixelFace = pixelHeight == PixelFacePixelHeight && !bold;
    if (!pixelFace) {
        ensureSansFace(bold);
    }
    QFont font(QString::fromLatin1(pixelFace ? PixelFamily : SansFamily));
    font.setPixelSize(pixelHeight);
    font.setBold(bold);
    return font;
}

} // namespace classic

#include "ui/controls/classic_fonts.h"

#include "ui/pictures/embedded_data.h"

#include <QFontDatabase>
#include <fontconfig/fontconfig.h>

namespace classic {

namespace {

const char* const PixelFamily = "MS Sans Serif Pixels";
const char* const SansFamily = "Balancier Sans";

void registerEmbeddedFace(const char* path) {
    const QByteArrayView face = ui::embeddedBytes(path);
    QFontDatabase::addApplicationFontFromData(QByteArray::fromRawData(face.data(), face.size()));
}

// Each weight of the sans face is registered the first time a font of that weight is made, so
// a weight the window never shows stays out of memory. The font database itself remembers which
// weights it holds.
void ensureSansFace(bool bold) {
    const QString style = bold ? QStringLiteral("Bold") : QStringLiteral("Regular");
    if (!QFontDatabase::styles(QString::fromLatin1(SansFamily)).contains(style)) {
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

void registerWindowFace() {
    // The pixel face is made at build time and nowhere installed; it always comes from the
    // executable.
    registerEmbeddedFace(":/fonts/ms_sans_serif_pixels.ttf");
}

QFont msSansSerif(int pixelHeight, bool bold) {
    const bool pixelFace = pixelHeight == WindowFontPixelHeight && !bold;
    if (!pixelFace) {
        ensureSansFace(bold);
    }
    QFont font(QString::fromLatin1(pixelFace ? PixelFamily : SansFamily));
    font.setPixelSize(pixelHeight);
    font.setBold(bold);
    return font;
}

} // namespace classic

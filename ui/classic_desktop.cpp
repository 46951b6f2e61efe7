/*
 * Gives the running application its classic look and its title, and builds the fonts that go with
 * it. prepareApplication() registers the embedded faces, then sets style, palette and title on
 * QApplication; it needs the application object to exist. msSansSerif() only names a family, so it
 * counts on those faces being registered by then.
 */
#include "ui/classic_desktop.h"

#include <QApplication>
#include <QFileInfo>
#include <QFontDatabase>
#include <QPalette>
#include <QProxyStyle>
#include <QResource>
#include <QStyleFactory>

namespace classic {

namespace {

constexpr int BitmapFacePixelHeight = 11;
const char* const BitmapFamily = "MS Sans Serif";
const char* const ScalableFamily = "Liberation Sans";

// The unthemed look, with the tooltip delay of the desktop the window was made for.
class ClassicStyle : public QProxyStyle {
public:
    ClassicStyle()
        : QProxyStyle(QStyleFactory::create(QStringLiteral("Windows"))) {}

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (hint == SH_ToolTip_WakeUpDelay) {
            return TooltipRestMs;
        }
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

QPalette classicPalette() {
    // Qt derives all roles from this one colour; those set below replace the derived ones in every
    // colour group, so disabled text is drawn as dark as enabled text.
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

// The faces live in the executable, so the window never depends on the fonts installed.
void registerEmbeddedFonts() {
    for (const char* path : {":/fonts/ms_sans_serif.ttf", ":/fonts/LiberationSans-Regular.ttf",
                             ":/fonts/LiberationSans-Bold.ttf"}) {
        const QResource face(QString::fromLatin1(path));
        // fromRawData() does not copy: the bytes must outlive the registered font, as resources
        // built into the executable do. They are passed on as stored, so the faces must not be
        // compressed.
        QFontDatabase::addApplicationFontFromData(QByteArray::fromRawData(
            reinterpret_cast<const char*>(face.data()), static_cast<qsizetype>(face.size())));
    }
}

} // namespace

QString applicationTitle(const QString& executablePath) {
    // "/opt/DEMO.v2.exe" gives "DEMO", then "Demo"; a name that starts with a dot gives an empty
    // title.
    const QString name = QFileInfo(executablePath).fileName().section(QLatin1Char('.'), 0, 0);
    return name.left(1) + name.mid(1).toLower();
}

void prepareApplication() {
    // Later calls change nothing, so a style or palette set since then stays.
    static bool prepared = false;
    if (prepared) {
        return;
    }
    prepared = true;
    registerEmbeddedFonts();
    QApplication::setStyle(new ClassicStyle);
    QApplication::setPalette(classicPalette());
    QApplication::setApplicationName(applicationTitle(QCoreApplication::applicationFilePath()));
}

QFont msSansSerif(int pixelHeight, bool bold) {
    // Only 11 pixels, not bold, takes the bitmap family; 11 bold or 12 plain takes the scalable
    // one.
    const bool bitmapFace = pixelHeight == BitmapFacePixelHeight && !bold;
    QFont font(QString::fromLatin1(bitmapFace ? BitmapFamily : ScalableFamily));
    font.setPixelSize(pixelHeight);
    font.setBold(bold);
    return font;
}

} // namespace classic

#pragma once

#include "ui/controls/bevel_style.h"
#include "ui/controls/classic_colours.h"
#include "ui/controls/classic_fonts.h"

#include <QRect>
#include <QtGlobal>
#include <array>
#include <optional>

// The window as data: every control with its kind, parent, place and settings. The window is
// built from this table in its order, which is also the stacking order within a parent (later
// above earlier) and the keyboard order of the controls that take the focus.
namespace ui {

enum class ControlKind { Panel, Bevel, Label, Image, SpinEdit, BitBtn };
enum class FocusRule { None, ArrowKeysOnly, TabStop };

inline constexpr QRgb Navy = qRgb(0, 0, 128);
inline constexpr QRgb MoneyGreen = qRgb(192, 220, 192);
inline constexpr QRgb Lime = qRgb(0, 255, 0);
inline constexpr QRgb White = qRgb(255, 255, 255);
inline constexpr QRgb TitleBand = qRgb(0, 128, 192);

// The density the layout was drawn at, in pixels per inch.
inline constexpr int DesignDensity = 96;

// Sizes in points at the design density, as the layout was drawn.
struct FontSetting {
    int points = 8;
    bool bold = false;
    QRgb color = classic::WindowText;
};

struct ControlEntry {
    ControlKind kind;
    const char* name;
    const char* parent = nullptr; // nullptr: the window itself
    QRect rect;
    const char* text = nullptr; // UTF-8
    std::optional<QRgb> background{};
    std::optional<FontSetting> font{}; // none: the window's font
    BevelStyle outerBevel = BevelStyle::None;
    BevelStyle innerBevel = BevelStyle::None;
    bool centred = false;
    bool wordWrap = false;
    bool visible = true;
    FocusRule focus = FocusRule::None;
    const char* toolTip = nullptr; // UTF-8
    int maxValue = 0;              // spin editors only
    const char* picture = nullptr; // embedded resource path
};

struct WindowLayout {
    const char* caption;
    const char* icon; // embedded resource path
    QRect outerRect;  // frame and title bar included
    QRgb background;
    FontSetting font;
    int designTextHeight; // height of "0" in the window font at the design density
};

inline constexpr WindowLayout Form1Window{
    .caption = "Balancier",
    .icon = ":/pictures/clock.ico",
    .outerRect = QRect(198, 103, 347, 295),
    .background = Navy,
    .font = {.points = 8},
    .designTextHeight = 13,
};

inline constexpr FontSetting ReminderFont{.points = 9, .bold = true, .color = Lime};
inline constexpr FontSetting CaptionFont{.points = 9, .bold = true, .color = White};
inline constexpr FontSetting DigitFont{.points = 24, .bold = true};

inline constexpr std::array<ControlEntry, 12> Form1Controls{{
    {.kind = ControlKind::Panel,
     .name = "Panel1",
     .rect = QRect(0, 2, 338, 265),
     .background = Navy,
     .outerBevel = BevelStyle::Lowered,
     .innerBevel = BevelStyle::Lowered},
    {.kind = ControlKind::Bevel,
     .name = "Bevel1",
     .parent = "Panel1",
     .rect = QRect(13, 200, 205, 55)},
    {.kind = ControlKind::Label,
     .name = "Label1",
     .parent = "Panel1",
     .rect = QRect(17, 204, 197, 46),
     .background = classic::TooltipBackground,
     .font = FontSetting{.points = 12, .bold = true},
     .wordWrap = true},
    {.kind = ControlKind::Label,
     .name = "Label2",
     .parent = "Panel1",
     .rect = QRect(25, 77, 55, 13),
     .text = "Pouces",
     .background = Navy,
     .font = CaptionFont,
     .centred = true},
    {.kind = ControlKind::Label,
     .name = "Label3",
     .parent = "Panel1",
     .rect = QRect(102, 77, 55, 13),
     .text = "Lignes",
     .background = Navy,
     .font = CaptionFont,
     .centred = true},
    {.kind = ControlKind::Image,
     .name = "Image1",
     .parent = "Panel1",
     .rect = QRect(234, 40, 94, 221),
     .visible = false,
     .picture = ":/pictures/pendulum.jpg"},
    {.kind = ControlKind::Label,
     .name = "Label4",
     .parent = "Panel1",
     .rect = QRect(5, 40, 116, 27),
     .text = "1 Pouce=27.07mm   1 Ligne=2.2558mm",
     .background = Navy,
     .font = ReminderFont,
     .wordWrap = true},
    {.kind = ControlKind::Image,
     .name = "Image2",
     .parent = "Panel1",
     .rect = QRect(174, 40, 153, 153),
     .picture = ":/pictures/back_plate.jpg"},
    {.kind = ControlKind::SpinEdit,
     .name = "LMDSpinEdit1",
     .parent = "Panel1",
     .rect = QRect(14, 96, 72, 45),
     .background = MoneyGreen,
     .font = DigitFont,
     .focus = FocusRule::TabStop,
     .toolTip = "Entrer le chiffre de gauche relev\u00e9 sur la platine correspondant au nombre "
                "de pouces.",
     .maxValue = 9},
    {.kind = ControlKind::SpinEdit,
     .name = "LMDSpinEdit2",
     .parent = "Panel1",
     .rect = QRect(95, 96, 72, 45),
     .background = MoneyGreen,
     .font = DigitFont,
     .focus = FocusRule::TabStop,
     .toolTip = "Entrer le chiffre de droite relev\u00e9 sur la platine correspondant au nombre "
                "de lignes.",
     .maxValue = 9},
    {.kind = ControlKind::Panel,
     .name = "Panel2",
     .parent = "Panel1",
     .rect = QRect(5, 8, 325, 27),
     .text = "Calcul de la longueur th\u00e9orique d'un balancier en pouces et lignes",
     .background = TitleBand,
     .font = FontSetting{.points = 8, .color = White},
     .outerBevel = BevelStyle::Lowered,
     .innerBevel = BevelStyle::Raised,
     .focus = FocusRule::ArrowKeysOnly},
    {.kind = ControlKind::BitBtn,
     .name = "BitBtn1",
     .parent = "Panel1",
     .rect = QRect(15, 150, 152, 41),
     .text = "Calculer",
     .font = FontSetting{.points = 16, .bold = true},
     .focus = FocusRule::TabStop,
     .picture = ":/pictures/calculator_glyph.bmp"},
}};

// Pixel height of a font of `points` at `density` pixels per inch, rounded to nearest.
int pixelHeight(int points, int density);

// The window font's height after adapting the design font to the screen's density.
int windowFontPixelHeight(const WindowLayout& window, int density);

// Whether the measured height of "0" asks for the controls to be scaled, and by what ratio
// (measured / design); nullopt when it matches the design exactly.
struct ScaleRatio {
    int numerator;
    int denominator;
};
std::optional<ScaleRatio> layoutScaleRatio(const WindowLayout& window, int measuredTextHeight);

// A control's rectangle under a ratio: left, top, right and bottom edges each scaled and rounded.
QRect scaledRect(QRect rect, ScaleRatio ratio);

// A point size under a ratio, rounded.
int scaledPoints(int points, ScaleRatio ratio);

// How the controls are placed on a screen: its density in logical pixels per inch and, when "0"
// in the window font does not measure as designed, the ratio they are scaled by.
struct LayoutScaling {
    int density = DesignDensity;
    std::optional<ScaleRatio> ratio{};
};

// The window on a screen of `density` logical pixels per inch, step by step: the character height
// the window font is asked for, the strike of the face that realises it, whose "0" is the
// measured text height, and the scaling that follows. The desktop's own density is split before
// this: the whole part becomes device pixels per pixel, the rest is `density`. So Xft.dpi 120
// comes here as 120 (asks 14, gets the 13-pixel strike, "0" 16, 16/13), 144 as 72 at 2x (asks 8,
// gets the 11-pixel strike, "0" 13, nothing scaled).
struct WindowScaling {
    int requestedHeight;
    classic::Strike strike;
    LayoutScaling layout;
};
WindowScaling windowScaling(const WindowLayout& window, int density);

// Where a control goes and how tall its own font's characters are (none: it uses the window's
// font).
struct ControlPlacement {
    QRect rect;
    std::optional<int> fontPixelHeight{};
};

// A control on a screen. Only the window font follows the density: without a ratio a control
// keeps its rectangle and its character height from the layout at any density. Under a ratio its
// edges are scaled, and its font's size in whole points at the screen's density is scaled,
// rounded and realised back at that density, as the classic desktop keeps font sizes in points.
// A spin editor then takes the height its font gives it.
ControlPlacement placeControl(const ControlEntry& entry, const LayoutScaling& scaling);

} // namespace ui

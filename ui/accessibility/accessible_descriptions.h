#pragma once

#include <array>
#include <span>

class QWidget;

// The window's own words for screen readers, as data beside its layout: what each picture shows
// and which caption names which editor. Everything else a screen reader speaks is the controls'
// own text, and their tooltips are their descriptions.
namespace ui {

struct AccessibleDescription {
    const char* control;               // object name
    const char* name = nullptr;        // UTF-8; none: the control's text or caption
    const char* description = nullptr; // UTF-8; none: the control's tooltip
    const char* labelledBy = nullptr;  // object name of the caption naming the control
};

inline constexpr std::array<AccessibleDescription, 4> Form1Descriptions{{
    {.control = "LMDSpinEdit1", .labelledBy = "Label2"},
    {.control = "LMDSpinEdit2", .labelledBy = "Label3"},
    {.control = "Image2",
     .name = "Photographie d'une platine",
     .description =
         "Dos d'une platine de mouvement en laiton, avec ses deux chiffres frapp\u00e9s : "
         "4 \u00e0 gauche pour les pouces, 6 \u00e0 droite pour les lignes."},
    {.control = "Image1",
     .name = "Dessin d'un balancier",
     .description =
         "Balancier avec sa suspension, sa tige et sa lentille ; deux traits rouges "
         "reli\u00e9s par la fl\u00e8che \u00ab Longueur calcul\u00e9e \u00bb vont du haut "
         "de la suspension au centre de la lentille."},
}};

// The order in which a reader meets the controls: the title band, the reminder, the captions and
// their editors, the button, the message, the pictures.
inline constexpr std::array<const char*, 10> Form1ReadingOrder{
    "Panel2",       "Label4",  "Label2", "Label3", "LMDSpinEdit1",
    "LMDSpinEdit2", "BitBtn1", "Label1", "Image2", "Image1",
};

// Names, describes and labels the controls found under `root` as `descriptions` say.
void describeControls(QWidget* root, std::span<const AccessibleDescription> descriptions);

} // namespace ui

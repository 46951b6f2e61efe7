#include "ui/form_builder.h"

#include "ui/TBevel.h"
#include "ui/TBitBtn.h"
#include "ui/TImage.h"
#include "ui/TLMDSpinEdit.h"
#include "ui/TLabel.h"
#include "ui/TPanel.h"
#include "ui/bitmap_image.h"
#include "ui/embedded_data.h"

namespace ui {

namespace {

constexpr int GlyphsInStrip = 2;

TPanel::Bevel panelBevel(BevelStyle style) {
    switch (style) {
    case BevelStyle::Lowered:
        return TPanel::Bevel::Lowered;
    case BevelStyle::Raised:
        return TPanel::Bevel::Raised;
    case BevelStyle::None:
        break;
    }
    return TPanel::Bevel::None;
}

QWidget* createControl(const ControlSpec& spec, QWidget* parent) {
    const QString text = QString::fromUtf8(spec.text);
    const QRgb background = spec.background.value_or(0);
    switch (spec.kind) {
    case ControlKind::Panel: {
        auto* panel = new TPanel(parent);
        panel->setColor(background);
        panel->setBevels(panelBevel(spec.outerBevel), panelBevel(spec.innerBevel));
        panel->setText(text);
        return panel;
    }
    case ControlKind::Bevel:
        return new TBevel(parent);
    case ControlKind::Label: {
        auto* label = new TLabel(parent);
        label->setColor(background);
        label->setCentred(spec.centred);
        label->setWordWrap(spec.wordWrap);
        label->setText(text);
        return label;
    }
    case ControlKind::Image: {
        auto* image = new TImage(parent);
        image->setJpegData(embeddedBytes(spec.picture));
        return image;
    }
    case ControlKind::SpinEdit: {
        auto* editor = new TLMDSpinEdit(parent);
        editor->setMaxValue(spec.maxValue);
        QPalette palette = editor->palette();
        palette.setColor(QPalette::Base, QColor::fromRgb(background));
        editor->setPalette(palette);
        return editor;
    }
    case ControlKind::BitBtn: {
        auto* button = new TBitBtn(parent);
        button->setText(text);
        button->setGlyph(bitmapFileImage(embeddedBytes(spec.picture)), GlyphsInStrip);
        return button;
    }
    }
    return nullptr;
}

void applyFont(QWidget* control, const FontSpec& font, const LayoutScaling& scaling) {
    const int points = scaling.ratio ? scaledPoints(font.points, *scaling.ratio) : font.points;
    control->setFont(classic::msSansSerif(pixelHeight(points, scaling.density), font.bold));
    QPalette palette = control->palette();
    for (const QPalette::ColorRole role :
         {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        palette.setColor(role, QColor::fromRgb(font.color));
    }
    control->setPalette(palette);
}

QRect placement(const ControlSpec& spec, QWidget* control, const LayoutScaling& scaling) {
    QRect rect = scaling.ratio ? scaledRect(spec.rect, *scaling.ratio) : spec.rect;
    // An editor's height follows its font, whatever the table or the scaling says.
    if (auto* editor = qobject_cast<TLMDSpinEdit*>(control)) {
        rect.setHeight(editor->heightForFont());
    }
    return rect;
}

} // namespace

void buildControls(QWidget* clientArea, std::span<const ControlSpec> controls,
                   const LayoutScaling& scaling) {
    for (const ControlSpec& spec : controls) {
        QWidget* parent = spec.parent == nullptr
                              ? clientArea
                              : clientArea->findChild<QWidget*>(QString::fromLatin1(spec.parent));
        QWidget* control = createControl(spec, parent);
        control->setObjectName(QString::fromLatin1(spec.name));
        if (spec.font) {
            applyFont(control, *spec.font, scaling);
        }
        control->setGeometry(placement(spec, control, scaling));
        if (spec.toolTip != nullptr) {
            control->setToolTip(QString::fromUtf8(spec.toolTip));
        }
        if (spec.focus != FocusRule::TabStop) {
            control->setFocusPolicy(Qt::NoFocus);
        }
        if (!spec.visible) {
            control->hide();
        }
    }
}

} // namespace ui

#pragma once

#include "ui/bevel_style.h"

#include <QWidget>

// A panel: up to two 1-pixel bevels around an area filled with its colour and an optional
// one-line caption centred inside the bevels.
class TPanel : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText)

public:
    explicit TPanel(QWidget* parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString& text);

    void setColor(QRgb color);
    void setBevels(ui::BevelStyle outer, ui::BevelStyle inner);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_text;
    QRgb m_color = 0;
    ui::BevelStyle m_outer = ui::BevelStyle::None;
    ui::BevelStyle m_inner = ui::BevelStyle::None;
};

namespace ui {

// The line box a panel caption is drawn in: as tall as the character "W", centred vertically in
// the area inside the bevels (the lower pixel goes below when the spare height is odd).
QRect captionLineBox(QRect insideBevels, int lineHeight);

} // namespace ui

#pragma once

#include <QWidget>

namespace ui {

// What labels and panels share: an opaque area filled with one colour and a text drawn on it.
// Each control decides where the text goes.
class CaptionedControl : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText)

public:
    explicit CaptionedControl(QWidget* parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString& text);

    QRgb color() const { return m_color; }
    void setColor(QRgb color);

private:
    QString m_text;
    QRgb m_color = 0;
};

} // namespace ui

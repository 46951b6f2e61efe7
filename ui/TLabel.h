#pragma once

#include <QWidget>

// An opaque label: fills its rectangle with its colour, then draws its text, cut off at its
// edges. Tabs are expanded and "&" marks a mnemonic, as on the classic desktop.
class TLabel : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText)

public:
    explicit TLabel(QWidget* parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString& text);

    void setColor(QRgb color);
    void setCentred(bool centred);
    void setWordWrap(bool wordWrap);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_text;
    QRgb m_color = 0;
    bool m_centred = false;
    bool m_wordWrap = false;
};

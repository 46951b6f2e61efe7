#pragma once

#include "ui/controls/captioned_control.h"

// An opaque label: fills its rectangle with its colour, then draws its text, cut off at its
// edges. Tabs are expanded and "&" marks a mnemonic, as on the classic desktop.
class TLabel : public ui::CaptionedControl {
    Q_OBJECT

public:
    explicit TLabel(QWidget* parent = nullptr);

    void setCentred(bool centred);
    void setWordWrap(bool wordWrap);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_centred = false;
    bool m_wordWrap = false;
};

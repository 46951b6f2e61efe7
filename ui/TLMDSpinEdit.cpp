/*
 * Wraps a QLineEdit whose text holds the number: setters write to it, value() parses it afresh,
 * and its textChanged signal is passed on as OnChange.
 */
#include "ui/TLMDSpinEdit.h"

#include <QLineEdit>

// Placeholder until the full editor lands: a plain line edit that reports text changes.
TLMDSpinEdit::TLMDSpinEdit(QWidget* parent)
    : QWidget(parent)
    , m_edit(new QLineEdit(QStringLiteral("0"), this)) {
    setFocusProxy(m_edit);
    connect(m_edit, &QLineEdit::textChanged, this, &TLMDSpinEdit::OnChange);
}

QString TLMDSpinEdit::text() const {
    return m_edit->text();
}
void TLMDSpinEdit::setText(const QString& text) {
    m_edit->setText(text);
}

int TLMDSpinEdit::value() {
    bool ok = false;
    const int read = m_edit->text().toInt(&ok);
    return ok ? read : m_minValue;
}

void TLMDSpinEdit::setValue(int value) {
    // With the default range, 250 is written as "100". std::clamp requires m_minValue not to
    // exceed m_maxValue.
    setText(QString::number(std::clamp(value, m_minValue, m_maxValue)));
}

int TLMDSpinEdit::heightForFont() const {
    return fontMetrics().lineSpacing() + 8;
}

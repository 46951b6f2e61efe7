#pragma once

#include <QWidget>

class QLineEdit;

// One-line numeric editor with an arrow button at its right end, holding a digit from MinValue
// to MaxValue. Its text is its only state: Value is worked out from the text at every read.
class TLMDSpinEdit : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText)
    Q_PROPERTY(int Value READ value WRITE setValue)
    Q_PROPERTY(int MinValue READ minValue WRITE setMinValue)
    Q_PROPERTY(int MaxValue READ maxValue WRITE setMaxValue)

public:
    explicit TLMDSpinEdit(QWidget* parent = nullptr);

    QString text() const;
    void setText(const QString& text);

    // Reading may rewrite an empty or unreadable text to the minimum, raising OnChange at once.
    int value();
    void setValue(int value);

    int minValue() const { return m_minValue; }
    void setMinValue(int value) { m_minValue = value; }
    int maxValue() const { return m_maxValue; }
    void setMaxValue(int value) { m_maxValue = value; }

    // The height the editor takes for its current font.
    int heightForFont() const;

signals:
    void OnChange();

private:
    QLineEdit* m_edit;
    int m_minValue = 0;
    int m_maxValue = 100;
};

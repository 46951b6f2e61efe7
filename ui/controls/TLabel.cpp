#include "ui/controls/TLabel.h"

#include <QPainter>
#include <QTextLayout>

namespace {

// The labels were sized for the classic face's cell; the bold face standing in for it has a line
// one pixel taller at the same character height (14 pixels against 13 at 12 pixels), all of it
// below the baseline. Text that overruns its label by no more than that pixel goes up by it, so
// that descenders show whole instead of losing their last row.
constexpr int CellExcess = 1;

// The text's lines, broken between words where they would be wider than `width`.
QStringList wrappedLines(const QString& text, const QFont& font, int width) {
    QTextLayout layout(text, font);
    QTextOption option(Qt::AlignLeft);
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        lines.append(text.mid(line.textStart(), line.textLength()));
    }
    layout.endLayout();
    return lines;
}

} // namespace

TLabel::TLabel(QWidget* parent)
    : CaptionedControl(parent) {}

void TLabel::setCentred(bool centred) {
    m_centred = centred;
    update();
}

void TLabel::setWordWrap(bool wordWrap) {
    m_wordWrap = wordWrap;
    update();
}

// Lines one cell of the font apart, whole pixels, as the classic desktop sets them; Qt's own
// layout rounds each line's ascent and descent up and can set lines a pixel further apart.
void TLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), QColor::fromRgb(color()));
    painter.setPen(palette().color(QPalette::WindowText));
    const QStringList lines =
        m_wordWrap ? wrappedLines(text(), font(), width()) : QStringList{text()};
    const int cell = fontMetrics().height();
    const int overrun = int(lines.size()) * cell - height();
    const int raised = overrun > 0 && overrun <= CellExcess ? overrun : 0;
    const int flags = Qt::AlignTop | (m_centred ? Qt::AlignHCenter : Qt::AlignLeft) |
                      Qt::TextSingleLine | Qt::TextExpandTabs | Qt::TextShowMnemonic |
                      Qt::TextDontClip;
    for (int index = 0; index < lines.size(); ++index) {
        painter.drawText(QRect(0, index * cell - raised, width(), cell), flags, lines[index]);
    }
}

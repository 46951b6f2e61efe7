#include "ui/controls/TBitBtn.h"

#include "ui/controls/classic_desktop.h"
#include "ui/controls/pixel_lines.h"

#include <QKeyEvent>
#include <QPainter>

namespace {

// The focus rectangle: its distance from the button's edge, and its dots, the face's colour
// inverted as the classic desktop draws them.
constexpr int FocusInset = 4;
constexpr QRgb FocusDots = classic::ButtonFace ^ 0x00ffffff;

// The classic button face: two rings lit from the upper left around the face colour, their
// shading reversed while the button is held down.
void drawFace(QPainter& painter, const QRect& rect, bool down) {
    const QColor highlight = QColor::fromRgb(classic::ButtonHighlight);
    const QColor frame = QColor::fromRgb(classic::WindowFrame);
    const QColor face = QColor::fromRgb(classic::ButtonFace);
    const QColor shadow = QColor::fromRgb(classic::ButtonShadow);
    ui::fillEdgeRing(painter, rect, down ? frame : highlight, down ? highlight : frame);
    ui::fillEdgeRing(painter, rect.adjusted(1, 1, -1, -1), down ? shadow : face,
                     down ? face : shadow);
    painter.fillRect(rect.adjusted(2, 2, -2, -2), face);
}

} // namespace

TBitBtn::TBitBtn(QWidget* parent)
    : QAbstractButton(parent) {
    setFocusPolicy(Qt::StrongFocus);
}

void TBitBtn::setGlyph(const QImage& strip, int numGlyphs) {
    m_glyph = ui::enabledGlyph(strip, numGlyphs);
    update();
}

QSize TBitBtn::sizeHint() const {
    return size();
}

void TBitBtn::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    drawFace(painter, rect(), isDown());

    const QSize caption(fontMetrics().horizontalAdvance(text()), fontMetrics().height());
    const ui::GlyphCaptionPlacement place =
        ui::placeGlyphAndCaption(size(), m_glyph.size(), caption);
    // A held-down face shows its contents one pixel further down and right.
    const QPoint pressedShift = isDown() ? QPoint(1, 1) : QPoint(0, 0);
    painter.drawImage(place.glyph + pressedShift, m_glyph);
    painter.setPen(palette().color(QPalette::ButtonText));
    painter.drawText(QRect(place.caption + pressedShift, caption),
                     Qt::AlignLeft | Qt::AlignTop | Qt::TextShowMnemonic, text());

    if (hasFocus()) {
        ui::fillDottedFrame(painter,
                            rect().adjusted(FocusInset, FocusInset, -FocusInset, -FocusInset),
                            QColor::fromRgb(FocusDots));
    }
}

void TBitBtn::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter &&
        !(event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))) {
        click();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

namespace ui {

QImage enabledGlyph(const QImage& strip, int numGlyphs) {
    if (strip.isNull() || numGlyphs < 1) {
        return {};
    }
    QImage glyph = strip.copy(0, 0, strip.width() / numGlyphs, strip.height())
                       .convertToFormat(QImage::Format_ARGB32);
    const QRgb background = glyph.pixel(0, glyph.height() - 1);
    for (int y = 0; y < glyph.height(); ++y) {
        for (int x = 0; x < glyph.width(); ++x) {
            if (glyph.pixel(x, y) == background) {
                glyph.setPixel(x, y, qRgba(0, 0, 0, 0));
            }
        }
    }
    return glyph;
}

GlyphCaptionPlacement placeGlyphAndCaption(QSize button, QSize glyph, QSize caption) {
    const int rowWidth = glyph.width() + GlyphCaptionSpacing + caption.width();
    const int left = (button.width() - rowWidth + 1) / 2;
    return {
        .glyph = QPoint(left, (button.height() - glyph.height() + 1) / 2),
        .caption = QPoint(left + glyph.width() + GlyphCaptionSpacing,
                          (button.height() - caption.height() + 1) / 2),
    };
}

} // namespace ui

#include "ui/controls/spin_arrow_button.h"

#include "ui/controls/classic_colours.h"
#include "ui/controls/pixel_lines.h"

#include <QMouseEvent>
#include <QPainter>
#include <array>

namespace ui {

namespace {

// The first repeat waits this much longer than the others, so that a click steps only once.
constexpr int FirstRepeatExtraMs = 200;

// Half-widths of the rows of the up arrow, top to bottom; the down arrow reverses them.
constexpr int ArrowRows = 3;
constexpr std::array<int, ArrowRows> UpArrowRowHalfWidths = {0, 1, 2};

// One line of a triangle's bevel, lit (upper and left edges) or in shadow (lower and right).
struct BevelLine {
    QLine line;
    bool lit;
};

// The bevel sits just inside the outline and the diagonal, so those stay unbroken. Lit lines
// come first so that the shadow wins at the corners.
std::array<BevelLine, 3> bevelLines(SpinArrow arrow, int last) {
    if (arrow == SpinArrow::Up) {
        return {{{QLine(1, 1, last - 2, 1), true},
                 {QLine(1, 1, 1, last - 2), true},
                 {QLine(1, last - 2, last - 2, 1), false}}};
    }
    return {{{QLine(2, last - 1, last - 1, 2), true},
             {QLine(last - 1, 2, last - 1, last - 1), false},
             {QLine(2, last - 1, last - 1, last - 1), false}}};
}

} // namespace

SpinArrowButton::SpinArrowButton(QWidget* parent)
    : QWidget(parent) {
    setFocusPolicy(Qt::NoFocus);
    connect(&m_repeatTimer, &QTimer::timeout, this, &SpinArrowButton::repeatStep);
}

bool SpinArrowButton::event(QEvent* event) {
    // A window that hides or loses activation never delivers the release: stop repeating here.
    if (event->type() == QEvent::Hide || event->type() == QEvent::WindowDeactivate) {
        stopRepeat();
    }
    return QWidget::event(event);
}

void SpinArrowButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), QColor::fromRgb(classic::ButtonFace));
    for (const SpinArrow arrow : {SpinArrow::Up, SpinArrow::Down}) {
        drawBevel(painter, arrow);
        drawArrow(painter, arrow);
    }
    const int last = width() - 1;
    const QColor frame = QColor::fromRgb(classic::WindowFrame);
    ui::fillEdgeRing(painter, rect(), frame, frame);
    ui::fillPixelLine(painter, QLine(0, last, last, 0), frame);
}

void SpinArrowButton::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    m_held = arrowAt(rect(), event->position().toPoint());
    m_pointerOnHeld = true;
    update();
    // Started before the step, whose change handlers may open a window that stops it.
    m_repeatTimer.start(m_repeatIntervalMs + FirstRepeatExtraMs);
    emit stepRequested(m_held);
}

void SpinArrowButton::mouseMoveEvent(QMouseEvent* event) {
    if (m_held == SpinArrow::None) {
        return;
    }
    const bool onHeld = arrowAt(rect(), event->position().toPoint()) == m_held;
    if (onHeld != m_pointerOnHeld) {
        m_pointerOnHeld = onHeld;
        update();
    }
}

void SpinArrowButton::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        stopRepeat();
    }
}

void SpinArrowButton::repeatStep() {
    m_repeatTimer.setInterval(m_repeatIntervalMs);
    // Off the pressed triangle the timer keeps its cadence, so coming back adds no new delay.
    if (m_pointerOnHeld) {
        emit stepRequested(m_held);
    }
}

void SpinArrowButton::stopRepeat() {
    m_repeatTimer.stop();
    m_held = SpinArrow::None;
    m_pointerOnHeld = false;
    update();
}

SpinArrow SpinArrowButton::shownPressed() const {
    return m_pointerOnHeld ? m_held : SpinArrow::None;
}

void SpinArrowButton::drawBevel(QPainter& painter, SpinArrow arrow) const {
    const bool sunken = shownPressed() == arrow;
    const QColor light = QColor::fromRgb(classic::ButtonHighlight);
    const QColor shadow = QColor::fromRgb(classic::ButtonShadow);
    for (const BevelLine& bevel : bevelLines(arrow, width() - 1)) {
        ui::fillPixelLine(painter, bevel.line, bevel.lit != sunken ? light : shadow);
    }
}

// A small solid arrow a quarter of the way in from its triangle's corner, pushed one pixel right
// and down while pressed, as a pressed button's face moves.
void SpinArrowButton::drawArrow(QPainter& painter, SpinArrow arrow) const {
    const int side = width();
    const int shift = shownPressed() == arrow ? 1 : 0;
    const int centre = (arrow == SpinArrow::Up ? side / 4 : side - 1 - side / 4) + shift;
    for (int row = 0; row < ArrowRows; ++row) {
        const int halfWidth =
            UpArrowRowHalfWidths[arrow == SpinArrow::Up ? row : ArrowRows - 1 - row];
        painter.fillRect(centre - halfWidth, centre + row - ArrowRows / 2, 2 * halfWidth + 1, 1,
                         Qt::black);
    }
}

} // namespace ui

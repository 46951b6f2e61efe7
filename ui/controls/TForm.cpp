#include "ui/controls/TForm.h"

#include "ui/controls/classic_desktop.h"

#include <QEvent>
#include <QScrollBar>
#include <QWindow>

namespace {

constexpr int ScrollLinePixels = 8;

// The classic style, colours and fonts must be in place before the first widget exists, or that
// widget would first be polished with the default style only to be polished again.
QWidget* withClassicApplication(QWidget* parent) {
    classic::prepareApplication();
    return parent;
}

} // namespace

TForm::TForm(QWidget* parent)
    : QScrollArea(withClassicApplication(parent)) {
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::NoFocus);
    viewport()->setFocusPolicy(Qt::NoFocus);
    setWidget(new QWidget);
    widget()->setAutoFillBackground(false);
    for (QScrollBar* bar : {horizontalScrollBar(), verticalScrollBar()}) {
        bar->setSingleStep(ScrollLinePixels);
        // The contents move when the thumb is let go, not while it is dragged.
        bar->setTracking(false);
        bar->setFocusPolicy(Qt::NoFocus);
    }
}

QWidget* TForm::clientArea() const {
    return widget();
}

void TForm::setOuterGeometry(const QRect& outer) {
    m_outerSize = outer.size();
    move(outer.topLeft());
    fitClientToOuterSize();
}

void TForm::fitScrollRangeToControls() {
    const QRect reach = clientArea()->childrenRect();
    clientArea()->resize(reach.x() + reach.width(), reach.y() + reach.height());
}

void TForm::fitClientToOuterSize() {
    const QWindow* window = windowHandle();
    const QMargins frame = window != nullptr ? window->frameMargins() : QMargins();
    resize(m_outerSize.shrunkBy(frame));
    m_fittedFrame = frame;
}

bool TForm::event(QEvent* event) {
    // The desktop tells the frame's size only once the window is up; keep the outer size until
    // then, and never fight a size the user gives the window later.
    const bool frameMayBeKnown = event->type() == QEvent::Move || event->type() == QEvent::Show;
    if (frameMayBeKnown && windowHandle() != nullptr &&
        windowHandle()->frameMargins() != m_fittedFrame && !m_outerSize.isEmpty()) {
        fitClientToOuterSize();
    }
    return QScrollArea::event(event);
}

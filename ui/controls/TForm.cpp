#include "ui/controls/TForm.h"

#include "ui/controls/classic_colours.h"

#include <QApplication>
#include <QBackingStore>
#include <QEvent>
#include <QScreen>
#include <QScrollBar>
#include <QWindow>

namespace {

constexpr int ScrollLinePixels = 8;

} // namespace

TForm::TForm(QWidget* parent)
    : QScrollArea(parent) {
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::NoFocus);
    viewport()->setFocusPolicy(Qt::NoFocus);
    setWidget(new QWidget);
    widget()->setAutoFillBackground(false);
    // The scroll bars and the box between them keep the desktop's colours whatever the window's
    // background: the style dithers the track from the highlight and the background colour.
    auto* corner = new QWidget;
    corner->setAutoFillBackground(true);
    setCornerWidget(corner);
    for (QWidget* part : {static_cast<QWidget*>(horizontalScrollBar()),
                          static_cast<QWidget*>(verticalScrollBar()), corner}) {
        part->setPalette(classic::palette());
    }
    for (QScrollBar* bar : {horizontalScrollBar(), verticalScrollBar()}) {
        bar->setSingleStep(ScrollLinePixels);
        // The contents move when the thumb is let go, not while it is dragged.
        bar->setTracking(false);
        bar->setFocusPolicy(Qt::NoFocus);
    }
    setWindowIconText(QApplication::applicationName());
    for (QScreen* screen : QGuiApplication::screens()) {
        followDensityOf(screen);
    }
    connect(qApp, &QGuiApplication::screenAdded, this, &TForm::followDensityOf);
}

QWidget* TForm::clientArea() const {
    return widget();
}

void TForm::setOuterGeometry(const QRect& outer) {
    m_pendingOuterSize = outer.size();
    move(outer.topLeft());
    fitClientToOuterSize();
}

void TForm::fitScrollRangeToControls() {
    const QRect reach = clientArea()->childrenRect();
    clientArea()->resize(reach.x() + reach.width(), reach.y() + reach.height());
}

void TForm::fitClientToOuterSize() {
    const QWindow* window = windowHandle();
    resize(m_pendingOuterSize.shrunkBy(window != nullptr ? window->frameMargins() : QMargins()));
}

void TForm::followDensityOf(QScreen* screen) {
    connect(
        screen, &QScreen::logicalDotsPerInchChanged, this,
        [this, screen] {
            if (screen == this->screen()) {
                redrawAtScreensRatio();
            }
        },
        Qt::QueuedConnection);
}

// Qt 6.4 draws an open window at its screen's new device pixel ratio (GNOME on Xorg applies a new
// scale through XSETTINGS' Xft/DPI), but keeps the native window's size in device pixels and the
// backing store drawn at the old ratio while the window's size in pixels stays, and repaints
// only what changes by itself, the caret, at the new ratio over the old picture. The native
// window is given the window's size at the new ratio, and a backing store of another size makes
// Qt draw the whole window into a new one. The change is followed once Qt has applied the new
// ratio, after the signal.
void TForm::redrawAtScreensRatio() {
    if (QWindow* window = windowHandle()) {
        window->resize(size());
    }
    if (QBackingStore* store = backingStore()) {
        store->resize(QSize(1, 1));
    }
    update();
}

bool TForm::isFramed() const {
    return isVisible() && windowHandle() != nullptr && !windowHandle()->frameMargins().isNull();
}

bool TForm::event(QEvent* event) {
    // The desktop tells the frame's size only once the window is up, so the designed outer size
    // is fitted around the frame then, and only then. Later frame changes (decorations switched
    // off, a maximised window's thinner frame) must not take away a size the user chose, and a
    // window the desktop opened maximised keeps that state.
    const bool frameMayBeKnown = event->type() == QEvent::Move || event->type() == QEvent::Show;
    if (frameMayBeKnown && !m_pendingOuterSize.isEmpty() && isFramed()) {
        if (!(windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))) {
            fitClientToOuterSize();
        }
        m_pendingOuterSize = QSize();
    }
    return QScrollArea::event(event);
}

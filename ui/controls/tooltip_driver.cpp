#include "ui/controls/tooltip_driver.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QStyleOptionFrame>
#include <QStylePainter>
#include <algorithm>
#include <chrono>

namespace ui {

namespace {

// From the pointer's hot spot to the tip's top-left corner: just below the arrow cursor.
constexpr QPoint TipOffset(2, 16);

// The tip's text on one line, on the desktop's tooltip colours and in the style's tip frame. The
// pointer passes through it, so it never takes the pointer from the control it describes.
class TipWindow : public QLabel {
public:
    explicit TipWindow(QWidget* window)
        : QLabel(window,
                 Qt::ToolTip | Qt::WindowTransparentForInput | Qt::BypassGraphicsProxyWidget) {
        setForegroundRole(QPalette::ToolTipText);
        setBackgroundRole(QPalette::ToolTipBase);
        setTextFormat(Qt::PlainText);
        setMargin(1 + style()->pixelMetric(QStyle::PM_ToolTipLabelFrameWidth, nullptr, this));
        setIndent(1);
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        QStylePainter painter(this);
        QStyleOptionFrame frame;
        frame.initFrom(this);
        painter.drawPrimitive(QStyle::PE_PanelTipLabel, frame);
        painter.end();
        QLabel::paintEvent(event);
    }
};

core::Milliseconds steadyNow() {
    return std::chrono::duration_cast<core::Milliseconds>(
        std::chrono::steady_clock::now().time_since_epoch());
}

// Below the pointer, moved back onto the screen where it would stick out.
QPoint tipPosition(QPoint pointer, QSize tip, const QRect& screen) {
    QPoint at = pointer + TipOffset;
    if (at.y() + tip.height() > screen.bottom() + 1) {
        at.setY(pointer.y() - tip.height());
    }
    at.setX(std::clamp(at.x(), screen.left(),
                       std::max(screen.left(), screen.right() + 1 - tip.width())));
    return at;
}

} // namespace

TooltipDriver::TooltipDriver(QObject* parent)
    : QObject(parent)
    , m_clock(steadyNow) {
    m_nextDeadline.setSingleShot(true);
    connect(&m_nextDeadline, &QTimer::timeout, this, [this] {
        m_timing.AdvanceTo(m_clock());
        keepUp();
    });
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this,
            [this](Qt::ApplicationState state) {
                m_timing.SetActive(state == Qt::ApplicationActive, m_clock());
                // The window opened under a resting pointer, or a window over it closed, before
                // the program turned active: that arrival starts the rest now, as a move would.
                if (state == Qt::ApplicationActive && m_arrivedWithoutMoving &&
                    m_pointedControl != nullptr) {
                    m_timing.PointerMoved(m_pointedControl, m_clock());
                }
                keepUp();
            });
    m_timing.SetActive(QGuiApplication::applicationState() == Qt::ApplicationActive, m_clock());
}

void TooltipDriver::setClock(Clock clock) {
    m_clock = std::move(clock);
}

bool TooltipDriver::eventFilter(QObject* watched, QEvent* event) {
    // The windows behind the widgets see each event first; the widget's copy says where it is.
    if (!watched->isWidgetType()) {
        return false;
    }
    switch (event->type()) {
    case QEvent::ToolTip:
        // The driver alone shows tips.
        return true;
    case QEvent::MouseMove:
        // Only the first delivery: one a parent gets on its child's behalf is no move of its own.
        if (event->spontaneous()) {
            m_pointer = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
            m_arrivedWithoutMoving = false;
            pointerMoved(controlWithTipAt(watched));
        }
        break;
    case QEvent::Enter:
        // The pointer comes into a window without moving where the window appears under it or a
        // window over it goes away; coming in by a move, the move follows and starts the same
        // rest again. Within a window only moves count.
        if (static_cast<QWidget*>(watched)->isWindow()) {
            m_pointer = static_cast<QEnterEvent*>(event)->globalPosition().toPoint();
            m_arrivedWithoutMoving = true;
            pointerMoved(controlWithTipAt(QApplication::widgetAt(m_pointer)));
        }
        break;
    case QEvent::Leave:
        // Leaving one widget for another, the move follows; leaving the window, nothing does.
        if (static_cast<QWidget*>(watched)->isWindow()) {
            pointerMoved(nullptr);
        }
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (event->spontaneous()) {
            m_timing.Clicked(m_clock());
            keepUp();
        }
        break;
    default:
        break;
    }
    return false;
}

const QWidget* TooltipDriver::controlWithTipAt(const QObject* receiver) const {
    for (auto* widget = static_cast<const QWidget*>(receiver); widget != nullptr;
         widget = widget->parentWidget()) {
        if (!widget->toolTip().isEmpty()) {
            return widget;
        }
        if (widget->isWindow()) {
            break;
        }
    }
    return nullptr;
}

void TooltipDriver::pointerMoved(const QWidget* control) {
    if (control != m_pointedControl) {
        // Whatever takes a destroyed control's place under the pointer reports itself at the
        // next move.
        disconnect(m_pointedControlGone);
        m_pointedControl = control;
        if (control != nullptr) {
            m_pointedControlGone =
                connect(control, &QObject::destroyed, this, [this] { pointerMoved(nullptr); });
        }
    }
    m_timing.PointerMoved(control, m_clock());
    keepUp();
}

// Brings the screen and the timer in line with the timing.
void TooltipDriver::keepUp() {
    const auto* shown = static_cast<const QWidget*>(m_timing.Shown());
    if (shown != m_tipOwner) {
        m_tipOwner = shown;
        if (shown != nullptr) {
            showTip(shown);
        } else if (m_tip != nullptr) {
            m_tip->hide();
        }
    }
    if (const std::optional<core::Milliseconds> deadline = m_timing.NextDeadline()) {
        m_nextDeadline.start(std::max(*deadline - m_clock(), core::Milliseconds{0}));
    } else {
        m_nextDeadline.stop();
    }
}

void TooltipDriver::showTip(const QWidget* control) {
    QWidget* window = control->window();
    if (m_tip == nullptr || m_tip->parentWidget() != window) {
        delete m_tip;
        m_tip = new TipWindow(window);
    }
    // A tip is a window of its own and would take the application's font; it takes its window's,
    // which follows the screen's density as the window's controls do.
    m_tip->setFont(window->font());
    m_tip->setText(control->toolTip());
    // The whole line, wherever the screen is wide enough for it: a top-level window's own
    // adjustment would stop at two thirds of the screen.
    m_tip->resize(m_tip->sizeHint());
    const QScreen* screen = QGuiApplication::screenAt(m_pointer);
    m_tip->move(tipPosition(m_pointer, m_tip->size(),
                            (screen != nullptr ? screen : control->screen())->geometry()));
    m_tip->show();
}

} // namespace ui

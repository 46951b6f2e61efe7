#pragma once

#include "core/tooltip_timing.h"

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QTimer>
#include <functional>

class QLabel;
class QWidget;

namespace ui {

// Shows the controls' tooltips on the classic desktop's timing (core::TooltipTiming), in a tip
// window of its own. QToolTip cannot keep that timing: for two seconds after a tip it shows the
// next one almost at once, whatever the pointer crossed, and it takes a tip away only 300 ms
// after being asked to, or after the pointer leaves any widget, even for a child of the same
// control. Installed as an event filter on the application, one driver serves every window: a
// control's tooltip text covers the control and all its children, Qt's own help events are
// dropped, and a timer runs only while a tip is about to show or to go.
class TooltipDriver : public QObject {
    Q_OBJECT

public:
    using Clock = std::function<core::Milliseconds()>;

    explicit TooltipDriver(QObject* parent = nullptr);

    // Where the time of each event comes from: a steady clock unless a test drives it.
    void setClock(Clock clock);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    const QWidget* controlWithTipAt(const QObject* receiver) const;
    void pointerMoved(const QWidget* control);
    void keepUp();
    void showTip(const QWidget* control);

    core::TooltipTiming m_timing;
    Clock m_clock;
    QTimer m_nextDeadline{this};
    // The control under the pointer, watched so that a tip never outlives it.
    QMetaObject::Connection m_pointedControlGone;
    const QWidget* m_pointedControl = nullptr;
    QPointer<QLabel> m_tip;
    const QWidget* m_tipOwner = nullptr;
    QPoint m_pointer;
    // The pointer came onto the control under it without a move since.
    bool m_arrivedWithoutMoving = false;
};

} // namespace ui

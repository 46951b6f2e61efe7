#pragma once

#include "ui/controls/control_geometry.h"

#include <QRect>
#include <QTimer>
#include <QWidget>

class QPainter;

namespace ui {

// The square button at the right end of a spin editor, with an up arrow in its upper-left
// triangle and a down arrow in its lower-right one. A press steps at once and, while the pointer
// stays on the pressed triangle, repeats after the repeat interval plus 200 ms, then every
// interval; the second press of a double-click steps again, as QWidget hands it to
// mousePressEvent. The button never takes the keyboard focus, so a click leaves the focused
// control where it is. Its editor keeps it square.
class SpinArrowButton : public QWidget {
    Q_OBJECT

public:
    explicit SpinArrowButton(QWidget* parent = nullptr);

    int repeatInterval() const { return m_repeatIntervalMs; }
    void setRepeatInterval(int milliseconds) { m_repeatIntervalMs = milliseconds; }

signals:
    void stepRequested(ui::SpinArrow arrow);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void repeatStep();
    void stopRepeat();
    SpinArrow shownPressed() const;
    void drawBevel(QPainter& painter, SpinArrow arrow) const;
    void drawArrow(QPainter& painter, SpinArrow arrow) const;

    QTimer m_repeatTimer{this};
    SpinArrow m_held = SpinArrow::None;
    bool m_pointerOnHeld = false;
    int m_repeatIntervalMs = 100;
};

} // namespace ui

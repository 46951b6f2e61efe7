#pragma once

#include <QRect>
#include <QTimer>
#include <QWidget>

class QPainter;

namespace support {
struct EditorParts;
} // namespace support

namespace ui {

enum class SpinArrow { None, Up, Down };

// The arrow button's square: flush with the right edge of an editor's client area and as tall
// as it.
QRect arrowSquare(const QRect& clientArea);

// Which arrow of a square covers a point. The rising diagonal splits the square; a point on it
// belongs to the upper-left triangle, the up arrow. Points outside the square hit nothing.
SpinArrow arrowAt(const QRect& square, const QPoint& point);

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
    // Tests drive the repeat timer themselves.
    friend struct support::EditorParts;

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

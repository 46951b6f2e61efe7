#include "tests/support/application.h"
#include "tests/support/window_driver.h"
#include "ui/controls/TLMDSpinEdit.h"
#include "ui/controls/classic_colours.h"
#include "ui/controls/classic_fonts.h"
#include "ui/controls/spin_arrow_button.h"
#include "ui/controls/tooltip_driver.h"

#include <QApplication>
#include <QEnterEvent>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <memory>
#include <utility>

namespace {

// Places the pointer goes, as a person moves it over the two editors and the panel between.
enum class Place {
    PoucesText,
    PoucesArrows,
    PoucesGap,
    PoucesBorder,
    Strip,
    LignesText,
    LignesArrows,
    OutsideTheWindow,
};

// The tip a person sees.
enum class Tip { None, Pouces, Lignes };

struct Step {
    enum Kind { Move, Click, Wait } kind;
    Place place;
    int ms;
    Tip seen;
};

Step moveTo(Place place, Tip seen) {
    return {Step::Move, place, 0, seen};
}
Step clickOn(Place place, Tip seen) {
    return {Step::Click, place, 0, seen};
}
Step wait(int ms, Tip seen) {
    return {Step::Wait, Place::Strip, ms, seen};
}

using Steps = QList<Step>;

// The text of the tooltip window on screen, empty when there is none; two at once fail.
QString tipOnScreen() {
    QString text;
    int shown = 0;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->windowType() == Qt::ToolTip && window->isVisible()) {
            ++shown;
            text = qobject_cast<QLabel*>(window)->text();
        }
    }
    return shown > 1 ? QStringLiteral("more than one tip") : text;
}

QTimer* deadlineTimer() {
    return support::application().tooltips().findChild<QTimer*>();
}

} // namespace

Q_DECLARE_METATYPE(Steps)

// Two editors with tips on a panel without one, placed as in the window. The tips run on a clock
// the test moves, and the test fires the driver's timer itself when time passes.
class TooltipDriverTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void tipFollowsThePointer_data();
    void tipFollowsThePointer();
    void tipShowsOnOneLineJustBelowThePointer();
    void noTipWhileTheProgramIsInactive();
    void qtHelpEventsShowNoTipOfTheirOwn();
    void pointerArrivingWithoutMovingRests_data();
    void pointerArrivingWithoutMovingRests();
    void tipKeepsItsWholeLineOnTheScreen();

private:
    std::pair<QWidget*, QPoint> spot(Place place) const;
    void movePointerTo(Place place);
    void passTime(int ms);
    QString expectedText(Tip tip) const;

    std::unique_ptr<QWidget> m_window;
    QWidget* m_panel = nullptr;
    TLMDSpinEdit* m_pouces = nullptr;
    TLMDSpinEdit* m_lignes = nullptr;
    core::Milliseconds m_now{0};
};

void TooltipDriverTest::initTestCase() {
    support::application().tooltips().setClock([this] { return m_now; });
}

void TooltipDriverTest::init() {
    m_window = std::make_unique<QWidget>();
    m_window->setGeometry(100, 100, 338, 269);
    m_panel = new QWidget(m_window.get());
    m_panel->setGeometry(0, 2, 338, 265);
    int left = 14;
    for (TLMDSpinEdit** editor : {&m_pouces, &m_lignes}) {
        *editor = new TLMDSpinEdit(m_panel);
        (*editor)->setFont(classic::msSansSerif(32, true));
        (*editor)->setGeometry(left, 96, 72, (*editor)->heightForFont());
        left += 81;
    }
    m_pouces->setToolTip(QStringLiteral("Entrer le chiffre de gauche"));
    m_lignes->setToolTip(QStringLiteral("Entrer le chiffre de droite"));
    QVERIFY(support::showActive(*m_window));
    // Whatever an earlier test left pending is long over.
    movePointerTo(Place::Strip);
    passTime(10000);
    QCOMPARE(tipOnScreen(), QString());
}

void TooltipDriverTest::cleanup() {
    m_window.reset();
}

// The widget under a place and the place in its coordinates.
std::pair<QWidget*, QPoint> TooltipDriverTest::spot(Place place) const {
    TLMDSpinEdit* editor = place < Place::Strip ? m_pouces : m_lignes;
    QWidget* textBox = support::textBox(editor);
    switch (place) {
    case Place::PoucesText:
    case Place::LignesText:
        return {textBox, textBox->rect().center()};
    case Place::PoucesArrows:
    case Place::LignesArrows:
        return {support::arrowButton(editor), QPoint(8, 8)};
    case Place::PoucesGap:
        return {editor, QPoint(textBox->geometry().right() + 1, 20)};
    case Place::PoucesBorder:
        return {editor, QPoint(20, editor->height() - 1)};
    case Place::Strip:
        return {m_panel, QPoint(90, 118)};
    case Place::OutsideTheWindow:
        break;
    }
    return {m_window.get(), QPoint(-50, -50)};
}

void TooltipDriverTest::movePointerTo(Place place) {
    const auto [widget, point] = spot(place);
    QTest::mouseMove(widget, point);
}

// Moves the clock on and lets the driver's timer fire, as the event loop would once its time
// came; the driver has to cope with a timer that fires early.
void TooltipDriverTest::passTime(int ms) {
    m_now += core::Milliseconds{ms};
    QTimer* timer = deadlineTimer();
    if (timer->isActive()) {
        timer->stop();
        QVERIFY(QMetaObject::invokeMethod(timer, "timeout"));
    }
}

QString TooltipDriverTest::expectedText(Tip tip) const {
    switch (tip) {
    case Tip::Pouces:
        return m_pouces->toolTip();
    case Tip::Lignes:
        return m_lignes->toolTip();
    case Tip::None:
        break;
    }
    return {};
}

void TooltipDriverTest::tipFollowsThePointer_data() {
    QTest::addColumn<Steps>("steps");
    QTest::addColumn<bool>("pendingAtEnd");
    QTest::newRow("shows after 500 ms on the text")
        << Steps{moveTo(Place::PoucesText, Tip::None), wait(499, Tip::None), wait(1, Tip::Pouces)}
        << true;
    QTest::newRow("shows after 500 ms on the arrow button")
        << Steps{moveTo(Place::LignesArrows, Tip::None), wait(500, Tip::Lignes)} << true;
    QTest::newRow("the gap and the border carry the editor's tip")
        << Steps{moveTo(Place::PoucesGap, Tip::None), wait(500, Tip::Pouces),
                 moveTo(Place::PoucesBorder, Tip::Pouces)}
        << true;
    QTest::newRow("each move starts the rest again")
        << Steps{moveTo(Place::PoucesText, Tip::None), wait(400, Tip::None),
                 moveTo(Place::PoucesArrows, Tip::None), wait(400, Tip::None),
                 wait(100, Tip::Pouces)}
        << true;
    QTest::newRow("from the text onto its own arrow button the tip stays")
        << Steps{moveTo(Place::PoucesText, Tip::None), wait(500, Tip::Pouces),
                 moveTo(Place::PoucesArrows, Tip::Pouces), wait(1000, Tip::Pouces),
                 moveTo(Place::PoucesText, Tip::Pouces)}
        << true;
    QTest::newRow("goes after 2500 ms and stays away while the pointer stays")
        << Steps{moveTo(Place::PoucesText, Tip::None),
                 wait(500, Tip::Pouces),
                 wait(2499, Tip::Pouces),
                 wait(1, Tip::None),
                 moveTo(Place::PoucesArrows, Tip::None),
                 wait(5000, Tip::None)}
        << false;
    QTest::newRow("onto the panel strip the tip goes at once")
        << Steps{moveTo(Place::PoucesText, Tip::None), wait(500, Tip::Pouces),
                 moveTo(Place::Strip, Tip::None)}
        << false;
    QTest::newRow("out of the window the tip goes at once")
        << Steps{moveTo(Place::LignesText, Tip::None), wait(500, Tip::Lignes),
                 moveTo(Place::OutsideTheWindow, Tip::None)}
        << false;
    QTest::newRow("straight to the other editor while a tip shows, no wait")
        << Steps{moveTo(Place::LignesArrows, Tip::None), wait(500, Tip::Lignes),
                 moveTo(Place::PoucesText, Tip::Pouces), wait(2499, Tip::Pouces),
                 wait(1, Tip::None)}
        << false;
    QTest::newRow("across the strip the other editor waits 500 ms")
        << Steps{moveTo(Place::PoucesText, Tip::None),
                 wait(500, Tip::Pouces),
                 moveTo(Place::Strip, Tip::None),
                 moveTo(Place::LignesText, Tip::None),
                 wait(499, Tip::None),
                 wait(1, Tip::Lignes)}
        << true;
    QTest::newRow("after the tip ran out and a rest on the strip, the other editor waits")
        << Steps{moveTo(Place::PoucesText, Tip::None),
                 wait(500, Tip::Pouces),
                 wait(2500, Tip::None),
                 moveTo(Place::Strip, Tip::None),
                 wait(600, Tip::None),
                 wait(1500, Tip::None),
                 moveTo(Place::LignesText, Tip::None),
                 wait(499, Tip::None),
                 wait(1, Tip::Lignes)}
        << true;
    QTest::newRow("a click takes the tip away until the pointer leaves")
        << Steps{moveTo(Place::PoucesText, Tip::None),
                 wait(500, Tip::Pouces),
                 clickOn(Place::PoucesArrows, Tip::None),
                 moveTo(Place::PoucesText, Tip::None),
                 wait(3000, Tip::None),
                 moveTo(Place::Strip, Tip::None),
                 moveTo(Place::PoucesText, Tip::None),
                 wait(500, Tip::Pouces)}
        << true;
}

void TooltipDriverTest::tipFollowsThePointer() {
    QFETCH(Steps, steps);
    QFETCH(bool, pendingAtEnd);
    for (qsizetype index = 0; index < steps.size(); ++index) {
        const Step& step = steps[index];
        switch (step.kind) {
        case Step::Move:
            movePointerTo(step.place);
            break;
        case Step::Click: {
            const auto [widget, point] = spot(step.place);
            QTest::mouseClick(widget, Qt::LeftButton, {}, point);
            break;
        }
        case Step::Wait:
            passTime(step.ms);
            break;
        }
        QVERIFY2(tipOnScreen() == expectedText(step.seen),
                 qPrintable(QStringLiteral("step %1: \"%2\"").arg(index).arg(tipOnScreen())));
    }
    // A timer runs only while a tip is about to show or to go.
    QCOMPARE(deadlineTimer()->isActive(), pendingAtEnd);
}

void TooltipDriverTest::tipShowsOnOneLineJustBelowThePointer() {
    movePointerTo(Place::LignesText);
    passTime(500);
    const QPoint pointer = QCursor::pos();
    QWidget* tip = nullptr;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->windowType() == Qt::ToolTip && window->isVisible()) {
            tip = window;
        }
    }
    QVERIFY(tip != nullptr);
    const QFontMetrics metrics = tip->fontMetrics();
    QVERIFY(tip->width() > metrics.horizontalAdvance(m_lignes->toolTip()));
    QVERIFY(tip->height() < 2 * metrics.height());
    QVERIFY(tip->y() > pointer.y() && tip->y() < pointer.y() + 32);
    QVERIFY(tip->x() >= pointer.x() && tip->x() < pointer.x() + 16);
    const QImage face = tip->grab().toImage();
    QCOMPARE(face.pixel(tip->width() / 2, 1), classic::TooltipBackground);
}

void TooltipDriverTest::noTipWhileTheProgramIsInactive() {
    movePointerTo(Place::PoucesText);
    passTime(500);
    QCOMPARE(tipOnScreen(), m_pouces->toolTip());
    // What the platform reports when the user turns to another program.
    emit qGuiApp->applicationStateChanged(Qt::ApplicationInactive);
    QCOMPARE(tipOnScreen(), QString());
    movePointerTo(Place::LignesText);
    passTime(500);
    QCOMPARE(tipOnScreen(), QString());
    QVERIFY(!deadlineTimer()->isActive());
    emit qGuiApp->applicationStateChanged(Qt::ApplicationActive);
    passTime(500);
    QCOMPARE(tipOnScreen(), QString());
    movePointerTo(Place::LignesArrows);
    passTime(500);
    QCOMPARE(tipOnScreen(), m_lignes->toolTip());
}

void TooltipDriverTest::qtHelpEventsShowNoTipOfTheirOwn() {
    QWidget* parts[] = {support::textBox(m_pouces), support::arrowButton(m_pouces), m_pouces};
    for (QWidget* part : parts) {
        const QPoint position = part->rect().center();
        QHelpEvent help(QEvent::ToolTip, position, part->mapToGlobal(position));
        QApplication::sendEvent(part, &help);
        QCOMPARE(tipOnScreen(), QString());
    }
}

// The pointer does not move, the editor comes to it: the window opens under it, or a window over
// it closes. The desktop reports the arrival before or after the program turns active.
void TooltipDriverTest::pointerArrivingWithoutMovingRests_data() {
    QTest::addColumn<bool>("activeFirst");
    QTest::newRow("arriving in the active program") << true;
    QTest::newRow("arriving, then the program turns active") << false;
}

void TooltipDriverTest::pointerArrivingWithoutMovingRests() {
    QFETCH(bool, activeFirst);
    emit qGuiApp->applicationStateChanged(Qt::ApplicationInactive);
    if (activeFirst) {
        emit qGuiApp->applicationStateChanged(Qt::ApplicationActive);
    }
    const auto [textBox, point] = spot(Place::PoucesText);
    // What the window gets when it appears under a pointer that has not moved since.
    QCursor::setPos(textBox->mapToGlobal(point));
    const QPoint inWindow = textBox->mapTo(m_window.get(), point);
    QEnterEvent arrival(inWindow, inWindow, textBox->mapToGlobal(point));
    QApplication::sendEvent(m_window.get(), &arrival);
    if (!activeFirst) {
        passTime(500);
        QCOMPARE(tipOnScreen(), QString());
        emit qGuiApp->applicationStateChanged(Qt::ApplicationActive);
    }
    passTime(499);
    QCOMPARE(tipOnScreen(), QString());
    passTime(1);
    QCOMPARE(tipOnScreen(), m_pouces->toolTip());
}

// A tip wider than two thirds of the screen, whose own window would stop there, keeps its whole
// line, moved left to stay on the screen.
void TooltipDriverTest::tipKeepsItsWholeLineOnTheScreen() {
    const QRect screen = m_window->screen()->geometry();
    // Near the screen's right edge, where the tip cannot start at the pointer.
    m_window->move(screen.right() - m_window->width() - 20, m_window->y());
    QString text = m_lignes->toolTip();
    const QFontMetrics tipMetrics(QApplication::font());
    while (tipMetrics.horizontalAdvance(text) < screen.width() * 3 / 4) {
        text += QStringLiteral(" et encore");
    }
    m_lignes->setToolTip(text);
    movePointerTo(Place::LignesArrows);
    passTime(500);
    QCOMPARE(tipOnScreen(), text);
    QWidget* tip = nullptr;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->windowType() == Qt::ToolTip && window->isVisible()) {
            tip = window;
        }
    }
    QVERIFY(tip != nullptr);
    QVERIFY(tip->width() > tip->fontMetrics().horizontalAdvance(text));
    // Tip windows have no frame on a desktop; the offscreen platform gives every window one.
    QVERIFY(tip->x() + tip->width() - 1 <= screen.right());
    QVERIFY(tip->x() < QCursor::pos().x());
}

BALANCIER_TEST_MAIN(TooltipDriverTest)
#include "tooltip_driver_test.moc"

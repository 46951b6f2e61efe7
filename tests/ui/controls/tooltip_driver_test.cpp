#include "tests/support/application.h"
#include "tests/support/expected_places.h"
#include "tests/support/tooltip_rules.h"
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

    void timingRules_data();
    void timingRules();
    void tipCoversTheWholeEditor_data();
    void tipCoversTheWholeEditor();
    void tipShowsOnOneLineJustBelowThePointer();
    void qtHelpEventsShowNoTipOfTheirOwn();
    void pointerArrivingWithoutMovingRests_data();
    void pointerArrivingWithoutMovingRests();
    void tipKeepsItsWholeLineOnTheScreen();

private:
    std::pair<QWidget*, QPoint> spot(Place place) const;
    void movePointerTo(Place place);
    void passTime(int ms);
    QString expectedText(Tip tip) const;
    QString expectedText(support::Over over) const;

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
    const QRect panel = support::placeNamed(support::DesignedPlaces, "Panel1");
    m_window = std::make_unique<QWidget>();
    // The panel as in the window, with the window's two pixels above it and two below.
    m_window->setGeometry(QRect(QPoint(100, 100), panel.size() + QSize(0, 4)));
    m_panel = new QWidget(m_window.get());
    m_panel->setGeometry(panel);
    for (auto [editor, name] :
         {std::pair(&m_pouces, "LMDSpinEdit1"), std::pair(&m_lignes, "LMDSpinEdit2")}) {
        const QRect place = support::placeNamed(support::DesignedPlaces, name);
        *editor = new TLMDSpinEdit(m_panel);
        (*editor)->setFont(classic::msSansSerif(32, true));
        (*editor)->setGeometry(place.x(), place.y(), place.width(), (*editor)->heightForFont());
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
    // A rule may leave the program inactive.
    emit qGuiApp->applicationStateChanged(Qt::ApplicationActive);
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

QString TooltipDriverTest::expectedText(support::Over over) const {
    return expectedText(over == support::Over::Pouces   ? Tip::Pouces
                        : over == support::Over::Lignes ? Tip::Lignes
                                                        : Tip::None);
}

// The timing's rules played with pointer events: a move onto an editor lands on its text, and a
// further move on the same editor goes to its arrow button and back, so that the pointer really
// moves; a click goes down where the pointer is.
void TooltipDriverTest::timingRules_data() {
    QTest::addColumn<int>("rule");
    for (std::size_t index = 0; index < support::TooltipRules.size(); ++index) {
        QTest::newRow(support::TooltipRules[index].name) << int(index);
    }
}

void TooltipDriverTest::timingRules() {
    QFETCH(int, rule);
    const support::TooltipRule& played = support::TooltipRules[std::size_t(rule)];
    const core::Milliseconds start = m_now;
    Place place = Place::Strip;
    for (std::size_t index = 0; index < played.steps.size(); ++index) {
        const support::TipStep& step = played.steps[index];
        const core::Milliseconds due = start + core::Milliseconds{step.atMs};
        if (due > m_now) {
            passTime(int((due - m_now).count()));
        }
        switch (step.event) {
        case support::TipEvent::Move:
            if (step.over == support::Over::Strip) {
                place = Place::Strip;
            } else {
                const bool pouces = step.over == support::Over::Pouces;
                const Place text = pouces ? Place::PoucesText : Place::LignesText;
                place = place == text ? (pouces ? Place::PoucesArrows : Place::LignesArrows) : text;
            }
            movePointerTo(place);
            break;
        case support::TipEvent::Click: {
            const auto [widget, point] = spot(place);
            QTest::mouseClick(widget, Qt::LeftButton, {}, point);
            break;
        }
        case support::TipEvent::Deactivate:
            emit qGuiApp->applicationStateChanged(Qt::ApplicationInactive);
            break;
        case support::TipEvent::Activate:
            emit qGuiApp->applicationStateChanged(Qt::ApplicationActive);
            break;
        case support::TipEvent::Wait:
            break;
        }
        QVERIFY2(tipOnScreen() == expectedText(step.shown),
                 qPrintable(QStringLiteral("step %1: \"%2\"").arg(index).arg(tipOnScreen())));
    }
    // The driver's timer runs only while a tip is about to show or to go, and fires when due.
    QCOMPARE(deadlineTimer()->isActive(), played.nextDeadlineMs.has_value());
    if (played.nextDeadlineMs) {
        QCOMPARE(deadlineTimer()->intervalAsDuration(),
                 start + core::Milliseconds{*played.nextDeadlineMs} - m_now);
    }
}

// Where on an editor its tip applies, beyond its text: its arrow button, the gap between the two
// and its border; and what leaving the window does.
void TooltipDriverTest::tipCoversTheWholeEditor_data() {
    QTest::addColumn<Steps>("steps");
    QTest::addColumn<bool>("pendingAtEnd");
    QTest::newRow("shows after 500 ms on the arrow button")
        << Steps{moveTo(Place::LignesArrows, Tip::None), wait(500, Tip::Lignes)} << true;
    QTest::newRow("the gap and the border carry the editor's tip")
        << Steps{moveTo(Place::PoucesGap, Tip::None), wait(500, Tip::Pouces),
                 moveTo(Place::PoucesBorder, Tip::Pouces)}
        << true;
    QTest::newRow("a click on the arrow button takes the editor's tip away")
        << Steps{moveTo(Place::PoucesText, Tip::None), wait(500, Tip::Pouces),
                 clickOn(Place::PoucesArrows, Tip::None), moveTo(Place::PoucesText, Tip::None),
                 wait(3000, Tip::None)}
        << false;
    QTest::newRow("out of the window the tip goes at once")
        << Steps{moveTo(Place::LignesText, Tip::None), wait(500, Tip::Lignes),
                 moveTo(Place::OutsideTheWindow, Tip::None)}
        << false;
}

void TooltipDriverTest::tipCoversTheWholeEditor() {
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

/*
 * Sends key, mouse, wheel, focus and drag events to a spin editor in a real window and compares
 * its text and its list of change notifications with a table of expected results. Each test starts
 * from a fresh window, in which the first editor has the focus and both editors show "0". Most
 * tests then bring an editor into a starting state, clear the recorded changes if the setup raised
 * some, act, and compare. The two change lists are the shared state: connections made during setup
 * write to them, so they show the order of the changes as well as the final text.
 */
#include "tests/support/application.h"
#include "tests/support/window_driver.h"
#include "ui/controls/TLMDSpinEdit.h"
#include "ui/controls/classic_colours.h"
#include "ui/controls/classic_fonts.h"
#include "ui/controls/control_geometry.h"
#include "ui/controls/spin_arrow_button.h"

#include <QApplication>
#include <QClipboard>
#include <QDragEnterEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <map>
#include <memory>

namespace {

using support::arrowButton;
using support::arrowPoint;
using support::repeatTimer;
using support::textBox;
using support::tick;
using support::turnWheel;
using ui::SpinArrow;

// How the editor under test gets the focus before the keys of a row are typed.
enum class Entry { WindowOpens, Tab, Backtab, TabWithoutAutoSelect, ClickAtStart, ClickAtEnd };

// Keys for a test row: typed text and single keys, in order.
class Keys {
public:
    // An empty string clicks no key, so Keys() can start a chain of single keys or stand for no
    // input at all. The default argument also makes the class default constructible, which it must
    // be to serve as a test column.
    explicit Keys(const QString& typed = {}) { m_events.addKeyClicks(typed); }
    Keys& type(const QString& text) {
        m_events.addKeyClicks(text);
        return *this;
    }
    // Returns the object itself so that a row can chain its keys in the order they are sent:
    // Keys("5").press(Qt::Key_Left).type("1") types 5, moves the caret before it and types 1,
    // giving "15".
    Keys& press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        m_events.addKeyClick(key, modifiers);
        return *this;
    }
    void simulate(QWidget* widget) { m_events.simulate(widget); }

private:
    // Copying a QTestEventList clones its events, so a Keys can be stored in the test table by
    // value and fetched as an independent copy.
    QTestEventList m_events;
};

// Sends a drag move by hand. A move is caused by no button, hence NoButton, while the set of held
// buttons must contain LeftButton, or the event would describe plain hovering. sendEvent returns
// after delivery, so the caller can check the effect at once.
void moveHeldMouse(QWidget* widget, QPoint position) {
    QMouseEvent move(QEvent::MouseMove, position, widget->mapToGlobal(position), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
}

// Black pixels of one triangle, leaving out the outline and the diagonal, row by row.
std::map<int, QList<int>> blackRowsIn(const QImage& image, SpinArrow arrow) {
    // The image must be square, because the width serves as the limit for both x and y. For the 41
    // pixel arrow button last is 40, so the loops visit 1 to 39 and skip the outline at 0 and 40.
    const QRect square = image.rect();
    const int last = square.width() - 1;
    std::map<int, QList<int>> rows;
    for (int y = 1; y < last; ++y) {
        for (int x = 1; x < last; ++x) {
            // The diagonal runs from the lower left to the upper right corner, where x + y equals
            // last, for example (20, 20) in a 41 pixel square. Its pixels are skipped so that a
            // dark dividing line is not counted as part of an arrow.
            if (x + y != last && ui::arrowAt(square, {x, y}) == arrow &&
                image.pixel(x, y) == qRgb(0, 0, 0)) {
                // A row enters the map with its first black pixel, so rows without black are
                // absent. The map keeps the rows from top to bottom, and the inner loop adds x
                // from left to right, which lets two results be compared directly.
                rows[y].append(x);
            }
        }
    }
    return rows;
}

// Counts the black pixels per row from top to bottom, so an arrow pointing up gives growing
// numbers and one pointing down gives shrinking ones. The position of the pixels is lost here;
// compare the maps themselves where it matters.
QList<int> rowWidths(const std::map<int, QList<int>>& rows) {
    QList<int> widths;
    for (const auto& [y, xs] : rows) {
        widths.append(xs.size());
    }
    return widths;
}

} // namespace

// QTest::addColumn and QFETCH need the column type to be known to Qt's meta-type system. The macro
// specialises a Qt template and therefore has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Entry)
Q_DECLARE_METATYPE(Keys)
Q_DECLARE_METATYPE(ui::SpinArrow)

// Two editors and a button, as in the window: the editors hold 0 to 9 in the window's font, and
// every OnChange is recorded with the text it reports.
class TLMDSpinEditTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    // Qt Test pairs the slots by name: the one ending in _data fills the table, and the one
    // without the suffix runs once per row. Renaming one of a pair without the other separates a
    // test from its rows.
    void settingsHaveTheirDefaults_data();
    void settingsHaveTheirDefaults();
    void readingValue_data();
    void readingValue();
    void settingValueClamps_data();
    void settingValueClamps();
    void keyboardAndFocus_data();
    void keyboardAndFocus();
    void enterIsConsumedEscapeGoesOn();
    void disabledEditorRefusesTypingButSteps();
    void wheelStepsTheFocusedEditorWhereverThePointerIs_data();
    void wheelStepsTheFocusedEditorWhereverThePointerIs();
    void placesTextAndArrowsLikeTheLayout();
    void clickingAnArrowSteps_data();
    void clickingAnArrowSteps();
    void clickingAnArrowLeavesTheFocusWhereItIs_data();
    void clickingAnArrowLeavesTheFocusWhereItIs();
    void holdingAnArrowRepeats_data();
    void holdingAnArrowRepeats();
    void pressedTriangleSinksAndItsArrowMoves();
    void comingBackToTheWindowIsNoEntry_data();
    void comingBackToTheWindowIsNoEntry();
    void clickOnTheEdgeFocusesTheEditor_data();
    void clickOnTheEdgeFocusesTheEditor();
    void textBoxRefusesDrops_data();
    void textBoxRefusesDrops();

private:
    TLMDSpinEdit* addEditor(int left, QStringList& changes);
    TLMDSpinEdit* enter(Entry entry);

    // Owns the editors and the button as their parent widget. The raw pointers below are valid
    // only from init to cleanup and must not be deleted separately.
    std::unique_ptr<QWidget> m_window;
    TLMDSpinEdit* m_first = nullptr;
    TLMDSpinEdit* m_second = nullptr;
    QPushButton* m_button = nullptr;
    // The connection made in addEditor holds a reference to this list, so it has to be a member
    // that outlives the editor and not a local of init.
    QStringList m_firstChanges;
    QStringList m_secondChanges;
};

// Qt Test calls this before every row, not just once per test function, so no row sees text, focus
// or changes left by the one before it.
void TLMDSpinEditTest::init() {
    m_window = std::make_unique<QWidget>();
    m_window->resize(200, 110);
    m_firstChanges.clear();
    m_secondChanges.clear();
    // The order of creation sets the tab order: first editor, second editor, button. Entry::Tab
    // relies on it to get from the first to the second, and Entry::Backtab to get from the button
    // back to the second.
    m_first = addEditor(14, m_firstChanges);
    m_second = addEditor(95, m_secondChanges);
    m_button = new QPushButton(QStringLiteral("Calculer"), m_window.get());
    m_button->setGeometry(15, 60, 152, 41);
    QVERIFY(support::showActive(*m_window));
    // Entry::WindowOpens does nothing but return this editor, so its rows depend on the focus
    // already being here once the window is active.
    QVERIFY(m_first->hasFocus());
}

void TLMDSpinEditTest::cleanup() {
    m_window.reset();
}

TLMDSpinEdit* TLMDSpinEditTest::addEditor(int left, QStringList& changes) {
    auto* editor = new TLMDSpinEdit(m_window.get());
    editor->setMaxValue(9);
    // The font has to be set before the geometry, because the height on the next line is computed
    // from it.
    editor->setFont(classic::msSansSerif(32, true));
    editor->setGeometry(left, 10, 72, editor->heightForFont());
    // Connected last, so changes raised while the editor is being set up are not recorded. The
    // text is read at the moment of the signal, so the list holds each intermediate text: typing
    // 12 over the selected zero records "1" and then "12".
    connect(editor, &TLMDSpinEdit::OnChange, this,
            [editor, &changes] { changes.append(editor->text()); });
    return editor;
}

// Returns the editor that the entry gives the focus to.
TLMDSpinEdit* TLMDSpinEditTest::enter(Entry entry) {
    QLineEdit* second = textBox(m_second);
    switch (entry) {
    case Entry::WindowOpens:
        return m_first;
    case Entry::TabWithoutAutoSelect:
        // Has to happen before the Tab key, since the text is selected at the moment the focus
        // arrives. Without the selection a typed 4 lands behind the zero and gives "04" instead of
        // "4".
        m_second->setAutoSelect(false);
        [[fallthrough]];
    case Entry::Tab:
        QTest::keyClick(textBox(m_first), Qt::Key_Tab);
        break;
    case Entry::Backtab:
        // The button first takes the focus from the first editor; Shift+Tab then moves one step
        // back in the tab order, to the second editor.
        m_button->setFocus(Qt::TabFocusReason);
        QTest::keyClick(m_button, Qt::Key_Backtab, Qt::ShiftModifier);
        break;
    case Entry::ClickAtStart:
        // One pixel from the left edge lies before the "0", so the caret goes to the start and a
        // typed 6 gives "60". The click one pixel inside the right edge, further down, puts it
        // behind the zero and gives "06".
        QTest::mouseClick(second, Qt::LeftButton, {}, QPoint(1, second->height() / 2));
        break;
    case Entry::ClickAtEnd:
        QTest::mouseClick(second, Qt::LeftButton, {},
                          QPoint(second->width() - 1, second->height() / 2));
        break;
    }
    return m_second;
}

void TLMDSpinEditTest::settingsHaveTheirDefaults_data() {
    QTest::addColumn<QString>("property");
    QTest::addColumn<QVariant>("value");
    QTest::newRow("MinValue") << "MinValue" << QVariant(0);
    QTest::newRow("MaxValue") << "MaxValue" << QVariant(100);
    QTest::newRow("LineSize") << "LineSize" << QVariant(1);
    QTest::newRow("PageSize") << "PageSize" << QVariant(10);
    QTest::newRow("Interval") << "Interval" << QVariant(100);
    QTest::newRow("AutoSelect") << "AutoSelect" << QVariant(true);
    QTest::newRow("EditorEnabled") << "EditorEnabled" << QVariant(true);
    QTest::newRow("text") << "text" << QVariant(QStringLiteral("0"));
    QTest::newRow("Value") << "Value" << QVariant(0);
}

void TLMDSpinEditTest::settingsHaveTheirDefaults() {
    QFETCH(QString, property);
    QFETCH(QVariant, value);
    // A separate editor is used because those made by init already have their maximum lowered to
    // 9. Reading through property() also pins the property names: an unknown name yields an
    // invalid QVariant, which does not equal the expected value.
    TLMDSpinEdit editor;
    QCOMPARE(editor.property(property.toLatin1().constData()), value);
}

void TLMDSpinEditTest::readingValue_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("value");
    QTest::addColumn<QStringList>("changes");
    QTest::newRow("digit") << "5" << 0 << 5 << QStringList();
    QTest::newRow("out of range is not clamped by reading") << "12" << 0 << 12 << QStringList();
    QTest::newRow("leading space") << " 7" << 0 << 7 << QStringList();
    QTest::newRow("hexadecimal") << "$A" << 0 << 10 << QStringList();
    QTest::newRow("empty becomes zero") << "" << 0 << 0 << QStringList{"0"};
    QTest::newRow("unreadable becomes zero") << "abc" << 0 << 0 << QStringList{"0"};
    QTest::newRow("trailing space is unreadable") << "7 " << 0 << 0 << QStringList{"0"};
    QTest::newRow("empty becomes the minimum") << "" << 2 << 2 << QStringList{"2"};
    QTest::newRow("unreadable becomes the minimum") << "x" << 2 << 2 << QStringList{"2"};
}

// Reading is not free of side effects. Text that cannot be read is replaced by the minimum, which
// raises a change: with minimum 2, "x" returns 2, leaves "2" in the box and records one "2".
// Readable text is left alone, even "12" with a maximum of 9.
void TLMDSpinEditTest::readingValue() {
    QFETCH(QString, text);
    QFETCH(int, minimum);
    QFETCH(int, value);
    QFETCH(QStringList, changes);
    m_second->setMinValue(minimum);
    m_second->setText(text);
    // Setting the minimum and the text may raise changes of their own, so the list is cleared here
    // to keep only those caused by reading.
    m_secondChanges.clear();
    QCOMPARE(m_second->value(), value);
    QCOMPARE(m_secondChanges, changes);
    // The rewritten text reads the same without a further change.
    QCOMPARE(m_second->value(), value);
    QCOMPARE(m_secondChanges, changes);
}

void TLMDSpinEditTest::settingValueClamps_data() {
    QTest::addColumn<int>("value");
    QTest::addColumn<QStringList>("changes");
    QTest::newRow("in range") << 4 << QStringList{"4"};
    QTest::newRow("above") << 12 << QStringList{"9"};
    // -3 is clamped to 0, which is the text already shown, so no change is raised.
    QTest::newRow("below") << -3 << QStringList();
    QTest::newRow("same text raises nothing") << 0 << QStringList();
}

void TLMDSpinEditTest::settingValueClamps() {
    QFETCH(int, value);
    QFETCH(QStringList, changes);
    m_second->setValue(value);
    QCOMPARE(m_secondChanges, changes);
    // The final text must be the last one reported, or the initial "0" when nothing was reported.
    QCOMPARE(m_second->text(), changes.isEmpty() ? QStringLiteral("0") : changes.last());
}

// The changes column lists the text after each edit, followed by any correction made on leaving.
// Typing is not limited to the range: 12 followed by Tab records "1", "12" and only then "9".
void TLMDSpinEditTest::keyboardAndFocus_data() {
    QTest::addColumn<Entry>("entry");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<Keys>("keys");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("changes");
    const auto paste = [] { return Keys().press(Qt::Key_V, Qt::ControlModifier); };

    QTest::newRow("digit replaces the zero selected as the window opens")
        << Entry::WindowOpens << "" << Keys("7") << "7" << QStringList{"7"};
    QTest::newRow("Tab selects the text")
        << Entry::Tab << "" << Keys("4") << "4" << QStringList{"4"};
    QTest::newRow("Backtab selects the text")
        << Entry::Backtab << "" << Keys("4") << "4" << QStringList{"4"};
    QTest::newRow("Tab without AutoSelect selects nothing")
        << Entry::TabWithoutAutoSelect << "" << Keys("4") << "04" << QStringList{"04"};
    QTest::newRow("click at the start, 60 is clamped on leaving")
        << Entry::ClickAtStart << "" << Keys("6").press(Qt::Key_Tab) << "9"
        << QStringList{"60", "9"};
    QTest::newRow("click at the end, 06 stays on leaving")
        << Entry::ClickAtEnd << "" << Keys("6").press(Qt::Key_Tab) << "06" << QStringList{"06"};
    QTest::newRow("12 is clamped on leaving")
        << Entry::WindowOpens << "" << Keys("12").press(Qt::Key_Tab) << "9"
        << QStringList{"1", "12", "9"};
    // Leaving rewrites the text only if its value is out of range or unreadable. "+5" reads as 5
    // and "-0" as 0, so both keep their form, whereas "-3" lies below the minimum and becomes "0".
    QTest::newRow("+5 keeps its form on leaving")
        << Entry::WindowOpens << "" << Keys("+5").press(Qt::Key_Tab) << "+5"
        << QStringList{"+", "+5"};
    QTest::newRow("-0 keeps its form on leaving")
        << Entry::WindowOpens << "" << Keys("-0").press(Qt::Key_Tab) << "-0"
        << QStringList{"-", "-0"};
    QTest::newRow("-3 becomes 0 on leaving")
        << Entry::WindowOpens << "" << Keys("-3").press(Qt::Key_Tab) << "0"
        << QStringList{"-", "-3", "0"};
    QTest::newRow("emptied text becomes 0 on leaving")
        << Entry::WindowOpens << "" << Keys().press(Qt::Key_Backspace).press(Qt::Key_Tab) << "0"
        << QStringList{"", "0"};
    // The refused keys leave even the selected zero in place, so no change is recorded. The filter
    // concerns typing only: the paste rows below get "abc" into the box, and it is corrected
    // later.
    QTest::newRow("letters, point and space are refused")
        << Entry::WindowOpens << "" << Keys("x. a") << "0" << QStringList();
    QTest::newRow("Up steps") << Entry::WindowOpens << "" << Keys().press(Qt::Key_Up) << "1"
                              << QStringList{"1"};
    QTest::newRow("Up at 9 raises nothing")
        << Entry::WindowOpens << "" << Keys("9").press(Qt::Key_Up) << "9" << QStringList{"9"};
    QTest::newRow("Down at 0 raises nothing")
        << Entry::WindowOpens << "" << Keys().press(Qt::Key_Down) << "0" << QStringList();
    // With the default page size of 10 the step would give 3 + 10 = 13, which is clamped to 9.
    // Page Down from 5 would likewise give -5 and stops at 0.
    QTest::newRow("Page Up stops at 9")
        << Entry::WindowOpens << "" << Keys("3").press(Qt::Key_PageUp) << "9"
        << QStringList{"3", "9"};
    QTest::newRow("Page Down stops at 0")
        << Entry::WindowOpens << "" << Keys("5").press(Qt::Key_PageDown) << "0"
        << QStringList{"5", "0"};
    QTest::newRow("Left only moves the caret")
        << Entry::WindowOpens << "" << Keys("5").press(Qt::Key_Left).type("1") << "15"
        << QStringList{"5", "15"};
    QTest::newRow("pasted abc becomes 0 on leaving")
        << Entry::WindowOpens << "abc" << paste().press(Qt::Key_Tab) << "0"
        << QStringList{"abc", "0"};
    QTest::newRow("pasted leading space stays on leaving")
        << Entry::WindowOpens << " 7" << paste().press(Qt::Key_Tab) << " 7" << QStringList{" 7"};
    QTest::newRow("pasted $A reads 10 and becomes 9 on leaving")
        << Entry::WindowOpens << "$A" << paste().press(Qt::Key_Tab) << "9"
        << QStringList{"$A", "9"};
    // Stepping first reads the value, which replaces the unreadable text by "0" and raises a
    // change; the step to "1" raises a second one.
    QTest::newRow("Up on pasted abc rewrites it, then steps")
        << Entry::WindowOpens << "abc" << paste().press(Qt::Key_Up) << "1"
        << QStringList{"abc", "0", "1"};
}

void TLMDSpinEditTest::keyboardAndFocus() {
    QFETCH(Entry, entry);
    QFETCH(QString, clipboard);
    QFETCH(Keys, keys);
    QFETCH(QString, text);
    QFETCH(QStringList, changes);
    // The clipboard outlives a row, so it is set every time, to empty text where the row pastes
    // nothing.
    QApplication::clipboard()->setText(clipboard);
    TLMDSpinEdit* editor = enter(entry);
    QVERIFY(editor->hasFocus());
    // The keys go to the inner text box, while focus and text are checked on the editor around it.
    // They keep going to that box even after a Tab has moved the focus on, which is why Tab comes
    // last in a row.
    keys.simulate(textBox(editor));
    QCOMPARE(editor->text(), text);
    QCOMPARE(editor == m_first ? m_firstChanges : m_secondChanges, changes);
}

void TLMDSpinEditTest::enterIsConsumedEscapeGoesOn() {
    QTest::keyClicks(textBox(m_first), QStringLiteral("5"));
    // The events are built by hand because QTest::keyClick does not tell whether a key was
    // accepted. Qt offers an ignored key press to the parent widgets in turn, so an Escape still
    // unaccepted at the end was taken by neither the editor nor the window around it.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QApplication::sendEvent(textBox(m_first), &enter);
    QVERIFY(enter.isAccepted());
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b"));
    QApplication::sendEvent(textBox(m_first), &escape);
    QVERIFY(!escape.isAccepted());
    QCOMPARE(m_first->text(), QStringLiteral("5"));
    QCOMPARE(m_firstChanges, QStringList{"5"});
}

void TLMDSpinEditTest::disabledEditorRefusesTypingButSteps() {
    m_first->setEditorEnabled(false);
    // An enabled editor would paste this digit, so an empty change list shows that the setting
    // blocks the paste. Up still steps afterwards, from the untouched 0 to 1.
    QApplication::clipboard()->setText(QStringLiteral("7"));
    QTest::keyClicks(textBox(m_first), QStringLiteral("5"));
    QTest::keyClick(textBox(m_first), Qt::Key_Backspace);
    QTest::keyClick(textBox(m_first), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(m_firstChanges, QStringList());
    QTest::keyClick(textBox(m_first), Qt::Key_Up);
    QCOMPARE(m_firstChanges, QStringList{"1"});
}

// Turns are in Qt's wheel units, where 120 is one notch. Parts of a notch are collected until they
// make a whole one, so 60 and 60 give one step, and 240 gives two steps with a change for each.
void TLMDSpinEditTest::wheelStepsTheFocusedEditorWhereverThePointerIs_data() {
    QTest::addColumn<QString>("start");
    QTest::addColumn<QList<int>>("turns");
    QTest::addColumn<QStringList>("changes");
    QTest::newRow("a notch away steps up") << "0" << QList<int>{120} << QStringList{"1"};
    QTest::newRow("a notch toward steps down") << "5" << QList<int>{-120} << QStringList{"4"};
    QTest::newRow("two notches at once step twice")
        << "0" << QList<int>{240} << QStringList{"1", "2"};
    QTest::newRow("half notches add up") << "0" << QList<int>{60, 60} << QStringList{"1"};
    QTest::newRow("opposite halves cancel") << "0" << QList<int>{60, -60} << QStringList();
    // -180 makes one step down, from 5 to 4, and leaves -60 over; the following 60 brings that to
    // 0. If the remainder lost its sign, the two halves would add up to 120 and step back up to 5.
    QTest::newRow("a partial turn keeps its sign")
        << "5" << QList<int>{-180, 60} << QStringList{"4"};
    QTest::newRow("at 9 a notch up raises nothing") << "9" << QList<int>{120} << QStringList();
}

void TLMDSpinEditTest::wheelStepsTheFocusedEditorWhereverThePointerIs() {
    QFETCH(QString, start);
    QFETCH(QList<int>, turns);
    QFETCH(QStringList, changes);
    m_first->setText(start);
    m_firstChanges.clear();
    for (const int turn : turns) {
        // The wheel is turned over the second editor while the first has the focus. The first must
        // step and the second must record nothing.
        QVERIFY(turnWheel(textBox(m_second), turn));
    }
    QCOMPARE(m_firstChanges, changes);
    QCOMPARE(m_secondChanges, QStringList());
}

// The numbers follow from an editor of 72 x 45 with a border of 2. The arrow square fills the
// inner height, 45 - 4 = 41, and ends at the right border, so it starts at 72 - 2 - 41 = 29. The
// text box starts at 2 and stops 2 pixels short of the square, which leaves a width of 25.
void TLMDSpinEditTest::placesTextAndArrowsLikeTheLayout() {
    QCOMPARE(m_first->heightForFont(), 45);
    QCOMPARE(arrowButton(m_first)->geometry(), QRect(29, 2, 41, 41));
    QCOMPARE(textBox(m_first)->geometry(), QRect(2, 2, 25, 41));
}

void TLMDSpinEditTest::clickingAnArrowSteps_data() {
    QTest::addColumn<QString>("start");
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<bool>("doubleClick");
    QTest::addColumn<QStringList>("changes");
    QTest::newRow("up at 3") << "3" << arrowPoint(SpinArrow::Up) << false << QStringList{"4"};
    QTest::newRow("down at 3") << "3" << arrowPoint(SpinArrow::Down) << false << QStringList{"2"};
    // In the 41 pixel square the diagonal is where x + y = 40, so (20, 20) belongs to neither side
    // by position alone; the row fixes that it counts as up.
    QTest::newRow("on the diagonal steps up") << "3" << QPoint(20, 20) << false << QStringList{"4"};
    QTest::newRow("double-click up at 3 steps twice")
        << "3" << arrowPoint(SpinArrow::Up) << true << QStringList{"4", "5"};
    QTest::newRow("up at 9 raises nothing")
        << "9" << arrowPoint(SpinArrow::Up) << false << QStringList();
    // Reading the text rewrites it to "0", and the step down then has nowhere to go, so one change
    // is recorded where Up would record two.
    QTest::newRow("down on unreadable text rewrites it to 0 and stays")
        << "abc" << arrowPoint(SpinArrow::Down) << false << QStringList{"0"};
}

void TLMDSpinEditTest::clickingAnArrowSteps() {
    QFETCH(QString, start);
    QFETCH(QPoint, point);
    QFETCH(bool, doubleClick);
    QFETCH(QStringList, changes);
    m_second->setText(start);
    m_secondChanges.clear();
    QTest::mouseClick(arrowButton(m_second), Qt::LeftButton, {}, point);
    if (doubleClick) {
        // As a platform delivers the second click: a double-click event, then the release.
        QTest::mouseDClick(arrowButton(m_second), Qt::LeftButton, {}, point);
        QTest::mouseRelease(arrowButton(m_second), Qt::LeftButton, {}, point);
    }
    QCOMPARE(m_secondChanges, changes);
    // The press starts the repeat timer, so it must be stopped after the release, including the
    // one that ends a double-click. Otherwise the value would go on changing with no button held.
    QVERIFY(!repeatTimer(m_second)->isActive());
}

void TLMDSpinEditTest::clickingAnArrowLeavesTheFocusWhereItIs_data() {
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<QString>("stepped");
    QTest::newRow("left button steps") << Qt::LeftButton << "1";
    QTest::newRow("right button does nothing") << Qt::RightButton << "0";
    QTest::newRow("middle button does nothing") << Qt::MiddleButton << "0";
}

void TLMDSpinEditTest::clickingAnArrowLeavesTheFocusWhereItIs() {
    QFETCH(Qt::MouseButton, button);
    QFETCH(QString, stepped);
    // 12 is out of range on purpose. Leaving the editor would clamp it to 9, so finding "12" after
    // the click on the other editor's arrow shows that the focus did not leave even briefly. The
    // Tab at the end confirms that leaving does clamp.
    QTest::keyClicks(textBox(m_first), QStringLiteral("12"));
    QTest::mouseClick(arrowButton(m_second), button, {}, arrowPoint(SpinArrow::Up));
    QCOMPARE(m_second->text(), stepped);
    QVERIFY(m_first->hasFocus());
    QCOMPARE(m_first->text(), QStringLiteral("12"));
    QTest::keyClick(textBox(m_first), Qt::Key_Tab);
    QCOMPARE(m_first->text(), QStringLiteral("9"));
}

// The first delay is the interval plus 200 milliseconds: 100 gives 300 and 40 gives 240.
void TLMDSpinEditTest::holdingAnArrowRepeats_data() {
    QTest::addColumn<int>("interval");
    QTest::addColumn<int>("firstDelay");
    QTest::newRow("default interval") << 100 << 300;
    QTest::newRow("shorter interval") << 40 << 240;
}

void TLMDSpinEditTest::holdingAnArrowRepeats() {
    QFETCH(int, interval);
    QFETCH(int, firstDelay);
    m_second->setProperty("Interval", interval);
    ui::SpinArrowButton* button = arrowButton(m_second);
    QTimer* timer = repeatTimer(m_second);
    QSignalSpy steps(button, &ui::SpinArrowButton::stepRequested);

    // The press itself makes the first step. The timer then waits for the longer first delay and
    // changes to the plain interval once it has fired.
    QTest::mousePress(button, Qt::LeftButton, {}, arrowPoint(SpinArrow::Up));
    QCOMPARE(steps.count(), 1);
    QVERIFY(timer->isActive());
    QCOMPARE(timer->interval(), firstDelay);

    tick(timer);
    QCOMPARE(steps.count(), 2);
    QCOMPARE(timer->interval(), interval);
    tick(timer);
    QCOMPARE(steps.count(), 3);

    // With the pointer on the other triangle the ticks pass without a step, in either direction,
    // but the timer keeps running so that repeating can resume.
    moveHeldMouse(button, arrowPoint(SpinArrow::Down));
    tick(timer);
    QCOMPARE(steps.count(), 3);
    QVERIFY(timer->isActive());

    // Coming back neither steps by itself nor brings back the long first delay; the next tick
    // makes the fourth step.
    moveHeldMouse(button, arrowPoint(SpinArrow::Up));
    QCOMPARE(steps.count(), 3);
    QCOMPARE(timer->interval(), interval);
    tick(timer);
    QCOMPARE(steps.count(), 4);

    QTest::mouseRelease(button, Qt::LeftButton, {}, arrowPoint(SpinArrow::Up));
    QVERIFY(!timer->isActive());
    // The extra parentheses keep the macro from splitting its arguments at the commas inside the
    // braces.
    QCOMPARE(m_secondChanges, (QStringList{"1", "2", "3", "4"}));
}

void TLMDSpinEditTest::pressedTriangleSinksAndItsArrowMoves() {
    ui::SpinArrowButton* button = arrowButton(m_second);
    const QImage raised = button->grab().toImage();
    const auto up = blackRowsIn(raised, SpinArrow::Up);
    const auto down = blackRowsIn(raised, SpinArrow::Down);
    QCOMPARE(rowWidths(up), (QList<int>{1, 3, 5}));
    QCOMPARE(rowWidths(down), (QList<int>{5, 3, 1}));

    QTest::mousePress(button, Qt::LeftButton, {}, arrowPoint(SpinArrow::Up));
    // Grabbed between press and release, because the sunken look lasts only while the button is
    // held.
    const QImage pressed = button->grab().toImage();
    QTest::mouseRelease(button, Qt::LeftButton, {}, arrowPoint(SpinArrow::Up));
    // The expected arrow is the raised one moved one pixel right and one down. Since blackRowsIn
    // looks at one triangle only and skips the diagonal, the comparison holds as long as the moved
    // arrow stays inside its own triangle.
    std::map<int, QList<int>> movedUp;
    for (const auto& [y, xs] : up) {
        for (const int x : xs) {
            movedUp[y + 1].append(x + 1);
        }
    }
    QCOMPARE(blackRowsIn(pressed, SpinArrow::Up), movedUp);
    QCOMPARE(blackRowsIn(pressed, SpinArrow::Down), down);
    // The sunken triangle's upper-left edge turns dark while the raised one stays lit.
    QCOMPARE(raised.pixel(1, 10), classic::ButtonHighlight);
    QCOMPARE(pressed.pixel(1, 10), classic::ButtonShadow);
    // (39, 30) lies beyond the diagonal, since 39 + 30 is more than 40, so it belongs to the lower
    // triangle, which must look the same while the upper one is pressed.
    QCOMPARE(pressed.pixel(39, 30), raised.pixel(39, 30));
}

void TLMDSpinEditTest::comingBackToTheWindowIsNoEntry_data() {
    QTest::addColumn<Entry>("entry");
    QTest::addColumn<Keys>("before");
    QTest::addColumn<Keys>("after");
    QTest::addColumn<QString>("text");
    // Each row ends in a text that tells the cases apart. Had the return selected everything, 5
    // would replace "06" and give "5", and 1 would give "1" instead of "17". In the last row a
    // lost selection would leave the zero next to the 4.
    QTest::newRow("caret placed by a click stays")
        << Entry::ClickAtEnd << Keys("6") << Keys("5") << "065";
    QTest::newRow("caret moved by the keyboard stays")
        << Entry::WindowOpens << Keys("7").press(Qt::Key_Left) << Keys("1") << "17";
    QTest::newRow("text selected by Tab stays selected")
        << Entry::Tab << Keys() << Keys("4") << "4";
}

// Another window of the desktop becomes active, then the user comes back: the focus never left
// the editor, so nothing is selected anew.
void TLMDSpinEditTest::comingBackToTheWindowIsNoEntry() {
    QFETCH(Entry, entry);
    QFETCH(Keys, before);
    QFETCH(Keys, after);
    QFETCH(QString, text);
    TLMDSpinEdit* editor = enter(entry);
    before.simulate(textBox(editor));

    QWidget other;
    other.setGeometry(400, 0, 100, 100);
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    // Confirms that the editor really lost the focus with the window; otherwise the return would
    // deliver no focus event and the test would prove nothing.
    QVERIFY(!editor->hasFocus());
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    QVERIFY(editor->hasFocus());

    after.simulate(textBox(editor));
    QCOMPARE(editor->text(), text);
}

void TLMDSpinEditTest::clickOnTheEdgeFocusesTheEditor_data() {
    QTest::addColumn<bool>("focusedBefore");
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<QString>("text");
    // A 72 x 45 editor: sunken border 2 pixels wide all round, text box from x 2 to 26, gap at
    // 27 and 28, arrow square from 29 to 69. The caret goes where a click at the nearest point
    // of the text would put it, before or after the "0".
    QTest::newRow("gap, first pixel") << false << QPoint(27, 22) << "06";
    QTest::newRow("gap, second pixel") << false << QPoint(28, 22) << "06";
    QTest::newRow("outer left border") << false << QPoint(0, 22) << "60";
    QTest::newRow("inner left border") << false << QPoint(1, 22) << "60";
    QTest::newRow("top border over the start of the text") << false << QPoint(3, 0) << "60";
    // The nearest point of the text box, which covers x 2 to 26 and y 2 to 42, is (26, 42). That
    // lies behind the "0", so the 6 is typed after it.
    QTest::newRow("bottom border under the gap") << false << QPoint(28, 44) << "06";
    QTest::newRow("right border beside the arrows") << false << QPoint(71, 22) << "06";
    // The focused first editor starts with its zero selected. If the click left the selection in
    // place, the 6 would replace the zero and give "6" instead of "60".
    QTest::newRow("focused editor: the border clears the selection")
        << true << QPoint(0, 22) << "60";
}

void TLMDSpinEditTest::clickOnTheEdgeFocusesTheEditor() {
    QFETCH(bool, focusedBefore);
    QFETCH(QPoint, point);
    QFETCH(QString, text);
    TLMDSpinEdit* editor = focusedBefore ? m_first : m_second;
    // Makes sure the point lies on neither the text box nor the arrow button, so that the click
    // really reaches the editor itself. It fails if a change of layout moves a child under one of
    // the points.
    QCOMPARE(editor->childAt(point), nullptr);
    QTest::mouseClick(editor, Qt::LeftButton, {}, point);
    QVERIFY(editor->hasFocus());
    QCOMPARE(textBox(editor)->selectedText(), QString());
    QTest::keyClicks(textBox(editor), QStringLiteral("6"));
    QCOMPARE(editor->text(), text);
}

void TLMDSpinEditTest::textBoxRefusesDrops_data() {
    QTest::addColumn<QString>("dropped");
    QTest::newRow("letters") << "abc";
    // Digits would be valid as typed text, so this row shows that drops are refused whatever they
    // contain.
    QTest::newRow("digits") << "123";
}

// Dragged over the window as a desktop delivers it: the window finds the widget under the pointer
// that takes drops. The drop itself follows only where the drag was accepted.
void TLMDSpinEditTest::textBoxRefusesDrops() {
    QFETCH(QString, dropped);
    QMimeData data;
    data.setText(dropped);
    QLineEdit* box = textBox(m_second);
    // The events are sent to the native window, so the centre of the text box has to be converted
    // to window coordinates. The window handle exists because init has already shown the window.
    const QPoint at = box->mapTo(m_window.get(), box->rect().center());
    const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction;
    QWindow* window = m_window->windowHandle();

    QDragEnterEvent enter(at, actions, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window, &enter);
    QDragMoveEvent move(at, actions, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window, &move);
    if (move.isAccepted()) {
        QDropEvent drop(at, actions, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window, &drop);
    }
    QVERIFY(!enter.isAccepted());
    QVERIFY(!move.isAccepted());
    QCOMPARE(m_second->text(), QStringLiteral("0"));
    QCOMPARE(m_secondChanges, QStringList());
}

// The .moc include that follows is needed because a class with Q_OBJECT is defined in this source
// file. It supplies the meta-object through which Qt Test finds the slots.
BALANCIER_TEST_MAIN(TLMDSpinEditTest)
#include "TLMDSpinEdit_test.moc"

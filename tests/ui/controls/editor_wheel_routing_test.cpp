/*
 * Turns the mouse wheel over different parts of the complete window and checks which editor
 * changes. Every table row gets a window of its own with known editor texts, gives one control the
 * focus, turns the wheel over another or the same one, and then compares both editors. Controls
 * are named by strings in the table and looked up in the live window, because the widgets do not
 * exist yet when the table is built.
 */
#include "tests/support/application.h"
#include "tests/support/window_driver.h"
#include "ui/Unit1.h"
#include "ui/controls/TBitBtn.h"
#include "ui/controls/TLMDSpinEdit.h"
#include "ui/controls/TPanel.h"
#include "ui/controls/spin_arrow_button.h"

#include <QLineEdit>
#include <QTest>

// The wheel in the whole window, turned as a display turns it: it steps the editor with the
// focus wherever the pointer is, and neither editor while another control has the focus.
class EditorWheelRoutingTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls init() and cleanup() around every row of the table, so a step made in one row
    // cannot carry over into the next.
    void init();
    void cleanup();

    void wheelStepsOnlyTheEditorWithTheFocus_data();
    void wheelStepsOnlyTheEditorWithTheFocus();

private:
    QWidget* control(const QString& name) const;

    // Owns the window and, through it, the widgets control() returns; those pointers are good only
    // until cleanup().
    std::unique_ptr<TForm1> m_form;
};

void EditorWheelRoutingTest::init() {
    m_form = std::make_unique<TForm1>();
    // The window has to be active before the test starts, since a widget in an inactive window
    // does not report hasFocus().
    QVERIFY(support::showActive(*m_form));
    // Different start values keep the two editors apart: a step up reads 4 in the first or 6 in
    // the second, and 3 and 5 together mean that neither moved.
    m_form->LMDSpinEdit1->setText(QStringLiteral("3"));
    m_form->LMDSpinEdit2->setText(QStringLiteral("5"));
}

void EditorWheelRoutingTest::cleanup() {
    m_form.reset();
}

// The text box stands for an editor's text, "arrows of ..." for its arrow button.
QWidget* EditorWheelRoutingTest::control(const QString& name) const {
    if (name.startsWith(QStringLiteral("arrows of "))) {
        // The prefix "arrows of " is 10 characters long, so mid(10) leaves the editor's object
        // name.
        return support::arrowButton(m_form->findChild<TLMDSpinEdit*>(name.mid(10)));
    }
    auto* editor = m_form->findChild<TLMDSpinEdit*>(name);
    // An editor is represented by its inner text box. Any other name falls through to a plain
    // widget lookup, which yields null if nothing in the window bears it.
    return editor != nullptr ? support::textBox(editor) : m_form->findChild<QWidget*>(name);
}

void EditorWheelRoutingTest::wheelStepsOnlyTheEditorWithTheFocus_data() {
    // The first two columns are names for control(); the last two are the texts expected in the
    // editors after one step up.
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QString>("pointer");
    QTest::addColumn<QString>("pouces");
    QTest::addColumn<QString>("lignes");
    const QString pouces = QStringLiteral("LMDSpinEdit1");
    const QString lignes = QStringLiteral("LMDSpinEdit2");
    const QString button = QStringLiteral("BitBtn1");
    const QString title = QStringLiteral("Panel2");
    const QString message = QStringLiteral("Label1");
    QTest::newRow("pouces, over itself") << pouces << pouces << "4"
                                         << "5";
    QTest::newRow("pouces, over lignes") << pouces << lignes << "4"
                                         << "5";
    QTest::newRow("pouces, over lignes' arrows") << pouces << "arrows of " + lignes << "4"
                                                 << "5";
    QTest::newRow("pouces, over the button") << pouces << button << "4"
                                             << "5";
    QTest::newRow("pouces, over the message") << pouces << message << "4"
                                              << "5";
    QTest::newRow("lignes, over pouces") << lignes << pouces << "3"
                                         << "6";
    QTest::newRow("lignes, over the title") << lignes << title << "3"
                                            << "6";
    // With the focus on the button or the title, both editors must keep their start values, even
    // when the pointer is right over one of them.
    QTest::newRow("button, over pouces") << button << pouces << "3"
                                         << "5";
    QTest::newRow("button, over lignes") << button << lignes << "3"
                                         << "5";
    QTest::newRow("button, over pouces' arrows") << button << "arrows of " + pouces << "3"
                                                 << "5";
    QTest::newRow("button, over itself") << button << button << "3"
                                         << "5";
    QTest::newRow("title, over pouces") << title << pouces << "3"
                                        << "5";
    QTest::newRow("title, over lignes' arrows") << title << "arrows of " + lignes << "3"
                                                << "5";
}

void EditorWheelRoutingTest::wheelStepsOnlyTheEditorWithTheFocus() {
    QFETCH(QString, focus);
    QFETCH(QString, pointer);
    QFETCH(QString, pouces);
    QFETCH(QString, lignes);
    control(focus)->setFocus(Qt::OtherFocusReason);
    // Without this check, a focus change that failed would make the rows that expect no step pass
    // for the wrong reason.
    QVERIFY(control(focus)->hasFocus());
    // 120 is one notch of an ordinary wheel in Qt's units of an eighth of a degree; a positive
    // value turns it upwards.
    support::turnWheel(control(pointer), 120);
    QCOMPARE(m_form->LMDSpinEdit1->text(), pouces);
    QCOMPARE(m_form->LMDSpinEdit2->text(), lignes);
}

BALANCIER_TEST_MAIN(EditorWheelRoutingTest)
#include "editor_wheel_routing_test.moc"

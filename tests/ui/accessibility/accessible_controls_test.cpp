#include "tests/support/application.h"
#include "tests/support/window_driver.h"
#include "ui/Unit1.h"
#include "ui/controls/TBitBtn.h"
#include "ui/controls/TLMDSpinEdit.h"
#include "ui/controls/TLabel.h"
#include "ui/controls/spin_arrow_button.h"

#include <QAccessible>
#include <QLineEdit>
#include <QMetaEnum>
#include <QTest>

namespace {

using support::PromptText;
using support::resultLine;

// What a screen reader was told: which control, what happened, and what it would speak then.
struct Heard {
    QString control;
    QAccessible::Event event;
    QString words;

    bool operator==(const Heard&) const = default;
};

// How QCOMPARE shows what was heard.
char* toString(const Heard& heard) {
    return qstrdup(QStringLiteral("%1 %2 \"%3\"")
                       .arg(heard.control,
                            QMetaEnum::fromType<QAccessible::Event>().valueToKey(heard.event),
                            heard.words)
                       .toUtf8()
                       .constData());
}

QList<Heard> heard;

void listen(QAccessibleEvent* event) {
    QString words;
    if (event->type() == QAccessible::ValueChanged) {
        words = static_cast<QAccessibleValueChangeEvent*>(event)->value().toString();
    } else if (QAccessibleInterface* iface = event->accessibleInterface()) {
        words = iface->text(QAccessible::Name);
    }
    const QObject* control = event->object();
    heard.append({control != nullptr ? control->objectName() : QString(), event->type(), words});
}

enum class UserAction { ClickCalculer, UpKeyInPouces, ArrowButtonInLignes };

} // namespace

// The window as a screen reader meets it through Qt's accessibility interfaces. The announcements
// reach those interfaces only while a screen reader listens, so this test runs with one.
class AccessibleControlsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void controlsHaveRolesNamesAndDescriptions_data();
    void controlsHaveRolesNamesAndDescriptions();
    void editorTextBoxIsItsOnePart();
    void captionsLabelTheEditors();
    void editorValueIsWhatItsTextReads_data();
    void editorValueIsWhatItsTextReads();
    void settingTheValueClampsIt_data();
    void settingTheValueClampsIt();
    void pressingCalculerChecksTheEditorFirst();
    void changesAreAnnounced_data();
    void changesAreAnnounced();

private:
    QAccessibleInterface* accessible(QObject* object) const {
        return QAccessible::queryAccessibleInterface(object);
    }
    QAccessibleInterface* accessible(const QString& name) const {
        return name == m_form->objectName() ? accessible(m_form.get())
                                            : accessible(m_form->findChild<QObject*>(name));
    }

    std::unique_ptr<TForm1> m_form;
};

void AccessibleControlsTest::initTestCase() {
    QAccessible::installUpdateHandler(listen);
}

void AccessibleControlsTest::init() {
    m_form = std::make_unique<TForm1>();
    QVERIFY(support::showActive(*m_form));
    heard.clear();
}

void AccessibleControlsTest::cleanup() {
    m_form.reset();
}

void AccessibleControlsTest::controlsHaveRolesNamesAndDescriptions_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QAccessible::Role>("role");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("value");
    const QString none;
    QTest::newRow("window") << "Form1" << QAccessible::Window << "Balancier" << none << none;
    QTest::newRow("outer panel only holds controls")
        << "Panel1" << QAccessible::Pane << none << none << none;
    QTest::newRow("title band") << "Panel2" << QAccessible::StaticText
                                << QString::fromUtf8("Calcul de la longueur th\u00e9orique d'un "
                                                     "balancier en pouces et lignes")
                                << none << none;
    QTest::newRow("reminder") << "Label4" << QAccessible::StaticText
                              << "1 Pouce=27.07mm   1 Ligne=2.2558mm" << none << none;
    QTest::newRow("pouces caption")
        << "Label2" << QAccessible::StaticText << "Pouces" << none << none;
    QTest::newRow("lignes caption")
        << "Label3" << QAccessible::StaticText << "Lignes" << none << none;
    QTest::newRow("result label on the prompt")
        << "Label1" << QAccessible::StaticText << PromptText << none << none;
    QTest::newRow("pouces editor")
        << "LMDSpinEdit1" << QAccessible::SpinBox << "Pouces"
        << QString::fromUtf8("Entrer le chiffre de gauche relev\u00e9 sur la platine "
                             "correspondant au nombre de pouces.")
        << "0";
    QTest::newRow("lignes editor")
        << "LMDSpinEdit2" << QAccessible::SpinBox << "Lignes"
        << QString::fromUtf8("Entrer le chiffre de droite relev\u00e9 sur la platine "
                             "correspondant au nombre de lignes.")
        << "0";
    QTest::newRow("button") << "BitBtn1" << QAccessible::Button << "Calculer" << none << none;
    QTest::newRow("back plate photograph")
        << "Image2" << QAccessible::Graphic << "Photographie d'une platine"
        << QString::fromUtf8("Dos d'une platine de mouvement en laiton, avec ses deux chiffres "
                             "frapp\u00e9s : 4 \u00e0 gauche pour les pouces, 6 \u00e0 droite "
                             "pour les lignes.")
        << none;
    QTest::newRow("pendulum drawing")
        << "Image1" << QAccessible::Graphic << "Dessin d'un balancier"
        << QString::fromUtf8("Balancier avec sa suspension, sa tige et sa lentille ; deux traits "
                             "rouges reli\u00e9s par la fl\u00e8che \u00ab Longueur "
                             "calcul\u00e9e \u00bb vont du haut de la suspension au centre de "
                             "la lentille.")
        << none;
}

void AccessibleControlsTest::controlsHaveRolesNamesAndDescriptions() {
    QFETCH(QString, control);
    QAccessibleInterface* iface = accessible(control);
    QVERIFY(iface != nullptr);
    QTEST(iface->role(), "role");
    QTEST(iface->text(QAccessible::Name), "name");
    QTEST(iface->text(QAccessible::Description), "description");
    QTEST(iface->text(QAccessible::Value), "value");
}

void AccessibleControlsTest::editorTextBoxIsItsOnePart() {
    QAccessibleInterface* editor = accessible(m_form->LMDSpinEdit1);
    QCOMPARE(editor->childCount(), 1);
    QAccessibleInterface* textBox = editor->child(0);
    QCOMPARE(textBox->object(), support::textBox(m_form->LMDSpinEdit1));
    QCOMPARE(textBox->role(), QAccessible::EditableText);
    QCOMPARE(textBox->text(QAccessible::Name), QStringLiteral("Pouces"));
    QVERIFY(textBox->editableTextInterface() != nullptr);
    QCOMPARE(textBox->parent(), editor);
    QCOMPARE(editor->indexOfChild(textBox), 0);
    // A point on the arrow button finds the editor itself, not a nameless part.
    const QRect arrows = accessible(support::arrowButton(m_form->LMDSpinEdit1))->rect();
    QCOMPARE(editor->childAt(arrows.center().x(), arrows.center().y()), nullptr);
}

void AccessibleControlsTest::captionsLabelTheEditors() {
    const auto related = [](QAccessibleInterface* from, QAccessible::Relation relation) {
        QList<QObject*> objects;
        for (const auto& [iface, found] : from->relations(relation)) {
            objects.append(iface->object());
        }
        return objects;
    };
    QCOMPARE(related(accessible(m_form->LMDSpinEdit1), QAccessible::Label),
             QList<QObject*>{m_form->Label2});
    QCOMPARE(related(accessible(m_form->LMDSpinEdit2), QAccessible::Label),
             QList<QObject*>{m_form->Label3});
    QCOMPARE(related(accessible(m_form->Label3), QAccessible::Labelled),
             QList<QObject*>{m_form->LMDSpinEdit2});
    QCOMPARE(related(accessible(m_form->Label4), QAccessible::Labelled), QList<QObject*>{});
}

void AccessibleControlsTest::editorValueIsWhatItsTextReads_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("value");
    QTest::newRow("digit") << "7" << 7;
    QTest::newRow("typed past the range, before leaving") << "12" << 12;
    QTest::newRow("empty reads as the minimum") << "" << 0;
    QTest::newRow("lone sign reads as the minimum") << "+" << 0;
}

void AccessibleControlsTest::editorValueIsWhatItsTextReads() {
    QFETCH(QString, text);
    QLineEdit* textBox = support::textBox(m_form->LMDSpinEdit1);
    textBox->selectAll();
    QTest::keyClick(textBox, Qt::Key_Backspace);
    QTest::keyClicks(textBox, text);

    QAccessibleValueInterface* value = accessible(m_form->LMDSpinEdit1)->valueInterface();
    QVERIFY(value != nullptr);
    QTEST(value->currentValue().toInt(), "value");
    QCOMPARE(value->minimumValue().toInt(), 0);
    QCOMPARE(value->maximumValue().toInt(), 9);
    QCOMPARE(value->minimumStepSize().toInt(), 1);
    // Looking rewrites nothing: the editor still shows what was typed.
    QCOMPARE(accessible(m_form->LMDSpinEdit1)->text(QAccessible::Value), text);
    QCOMPARE(m_form->LMDSpinEdit1->text(), text);
}

void AccessibleControlsTest::settingTheValueClampsIt_data() {
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("shown");
    QTest::newRow("in range") << 5 << "5";
    QTest::newRow("above the range") << 12 << "9";
    QTest::newRow("below the range") << -3 << "0";
}

void AccessibleControlsTest::settingTheValueClampsIt() {
    QFETCH(int, value);
    accessible(m_form->LMDSpinEdit2)->valueInterface()->setCurrentValue(value);
    QTEST(m_form->LMDSpinEdit2->text(), "shown");
}

void AccessibleControlsTest::pressingCalculerChecksTheEditorFirst() {
    QLineEdit* lignes = support::textBox(m_form->LMDSpinEdit2);
    lignes->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(lignes, QStringLiteral("12"));

    QAccessibleActionInterface* actions = accessible(m_form->BitBtn1)->actionInterface();
    QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
    actions->doAction(QAccessibleActionInterface::pressAction());

    QVERIFY(m_form->BitBtn1->hasFocus());
    QCOMPARE(m_form->LMDSpinEdit2->text(), QStringLiteral("9"));
    QCOMPARE(accessible(m_form->Label1)->text(QAccessible::Name), resultLine("20.30"));
}

void AccessibleControlsTest::changesAreAnnounced_data() {
    QTest::addColumn<QList<UserAction>>("actions");
    QTest::addColumn<QList<Heard>>("expected");
    const Heard result{"Label1", QAccessible::NameChanged, resultLine("0.00")};
    QTest::newRow("result appears") << QList{UserAction::ClickCalculer} << QList{result};
    QTest::newRow("same result again is not repeated")
        << QList{UserAction::ClickCalculer, UserAction::ClickCalculer} << QList{result};
    QTest::newRow("Up in pouces") << QList{UserAction::UpKeyInPouces}
                                  << QList<Heard>{{"LMDSpinEdit1", QAccessible::ValueChanged, "1"}};
    QTest::newRow("arrow button of lignes brings the prompt back")
        << QList{UserAction::ClickCalculer, UserAction::ArrowButtonInLignes}
        << QList<Heard>{result,
                        {"LMDSpinEdit2", QAccessible::ValueChanged, "1"},
                        {"Label1", QAccessible::NameChanged, PromptText}};
}

void AccessibleControlsTest::changesAreAnnounced() {
    QTRY_VERIFY2_WITH_TIMEOUT(QAccessible::isActive(),
                              "no screen reader listens; run this test through "
                              "tests/ui/accessibility/with_screen_reader.sh",
                              10000);
    QFETCH(QList<UserAction>, actions);
    for (const UserAction action : actions) {
        switch (action) {
        case UserAction::ClickCalculer:
            QTest::mouseClick(m_form->BitBtn1, Qt::LeftButton);
            break;
        case UserAction::UpKeyInPouces:
            QTest::keyClick(support::textBox(m_form->LMDSpinEdit1), Qt::Key_Up);
            break;
        case UserAction::ArrowButtonInLignes:
            QTest::mouseClick(support::arrowButton(m_form->LMDSpinEdit2), Qt::LeftButton, {},
                              QPoint(4, 4));
            break;
        }
    }
    QList<Heard> announced;
    for (const Heard& one : std::as_const(heard)) {
        if (one.event == QAccessible::NameChanged || one.event == QAccessible::ValueChanged) {
            announced.append(one);
        }
    }
    QFETCH(QList<Heard>, expected);
    QCOMPARE(announced, expected);
}

BALANCIER_TEST_MAIN(AccessibleControlsTest)
#include "accessible_controls_test.moc"

/*
 * Checks that a text editor's context menu, whose wording comes from Qt, is French once Qt's
 * translation is installed and English when no translation file is found. Both tests read the menu
 * through contextMenuEntries and look for the copy and paste entries. The first takes the
 * translators as it finds them, while the second deletes and reinstalls them for each data row, so
 * the slot order matters.
 */
#include "tests/support/application.h"
#include "tests/support/window_driver.h"
#include "ui/Unit1.h"
#include "ui/controls/TLMDSpinEdit.h"
#include "ui/qt_translation.h"

#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>

namespace {

// The entries of the menu a right click on `widget` opens, without accelerator marks and
// shortcuts.
QStringList contextMenuEntries(QWidget* widget) {
    QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(2, 2),
                            widget->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(widget, &click);
    // The line edit opens its menu without blocking, so the menu is already the active popup when
    // sendEvent returns.
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (menu == nullptr) {
        // An empty list fails the callers' contains checks, so a menu that did not open fails the
        // test.
        return {};
    }
    QStringList entries;
    for (const QAction* action : menu->actions()) {
        if (!action->isSeparator()) {
            // A text such as "&Copy\tCtrl+C" is cut at the tab and loses its "&", leaving "Copy".
            entries.append(action->text().section(u'\t', 0, 0).remove(u'&'));
        }
    }
    menu->close();
    return entries;
}

} // namespace

// Qt's own strings speak the window's French whatever the session's language. The test runs in
// an English session (LANG=C), where Qt would otherwise speak English.
class QtTranslationTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    // First, while the translation is the one the application set-up installed.
    void windowEditorsHaveAFrenchMenu();
    void translationDecidesTheMenuLanguage_data();
    void translationDecidesTheMenuLanguage();
};

void QtTranslationTest::init() {
    QVERIFY2(QLocale::system().language() != QLocale::French, "the session must not be French");
}

void QtTranslationTest::windowEditorsHaveAFrenchMenu() {
    TForm1 form;
    form.show();
    const QStringList entries = contextMenuEntries(support::textBox(form.LMDSpinEdit1));
    QVERIFY2(entries.contains("Copier") && entries.contains("Coller"),
             qPrintable(entries.join(", ")));
}

void QtTranslationTest::translationDecidesTheMenuLanguage_data() {
    QTest::addColumn<bool>("fileMissing");
    QTest::addColumn<bool>("installed");
    QTest::addColumn<QString>("copy");
    QTest::addColumn<QString>("paste");
    QTest::newRow("Qt's translations") << false << true << "Copier"
                                       << "Coller";
    QTest::newRow("no translation file") << true << false << "Copy"
                                         << "Paste";
}

void QtTranslationTest::translationDecidesTheMenuLanguage() {
    QFETCH(bool, fileMissing);
    // Deleting a QTranslator also removes it from the application. Without this, the row with no
    // file would still find the French left by the row before it.
    qDeleteAll(qApp->findChildren<QTranslator*>(Qt::FindDirectChildrenOnly));
    const QTemporaryDir empty;
    // The empty directory holds no translation to load, so that row expects false.
    QTEST(fileMissing ? ui::installQtFrenchTranslation(empty.path())
                      : ui::installQtFrenchTranslation(),
          "installed");
    QLineEdit edit(QStringLiteral("0"));
    edit.show();
    const QStringList entries = contextMenuEntries(&edit);
    QFETCH(QString, copy);
    QFETCH(QString, paste);
    QVERIFY2(entries.contains(copy) && entries.contains(paste), qPrintable(entries.join(", ")));
}

BALANCIER_TEST_MAIN(QtTranslationTest)
#include "qt_translation_test.moc"

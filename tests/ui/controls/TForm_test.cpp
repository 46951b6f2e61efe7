#include "tests/support/application.h"
#include "ui/application_setup.h"
#include "ui/controls/TForm.h"

#include <QApplication>
#include <QTest>
#include <QWindow>

namespace {

const QRect DesignedOuter(198, 103, 347, 295);

} // namespace

// The form's outer size is the designed one when the desktop first frames it, and from then on
// the window's size and state are the user's.
class TFormTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void designedOuterSizeIsAppliedOnceThenTheSizeIsTheUsers();
    void iconTextIsTheApplicationTitle();

private:
    std::unique_ptr<TForm> m_form;
};

void TFormTest::init() {
    m_form = std::make_unique<TForm>();
    m_form->setOuterGeometry(DesignedOuter);
}

void TFormTest::cleanup() {
    m_form.reset();
}

void TFormTest::designedOuterSizeIsAppliedOnceThenTheSizeIsTheUsers() {
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    QVERIFY(!m_form->windowHandle()->frameMargins().isNull());
    QCOMPARE(m_form->frameGeometry(), DesignedOuter);

    const QSize chosen(400, 300);
    m_form->resize(chosen);
    // Without its frame the window has new frame margins, as when decorations are switched off.
    m_form->setWindowFlag(Qt::FramelessWindowHint);
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    m_form->move(150, 120);
    QTRY_COMPARE(m_form->pos(), QPoint(150, 120));
    QCOMPARE(m_form->windowHandle()->frameMargins(), QMargins());
    QCOMPARE(m_form->size(), chosen);
}

void TFormTest::iconTextIsTheApplicationTitle() {
    QCOMPARE(m_form->windowIconText(),
             ui::applicationTitle(QCoreApplication::applicationFilePath()));
}

BALANCIER_TEST_MAIN(TFormTest)
#include "TForm_test.moc"

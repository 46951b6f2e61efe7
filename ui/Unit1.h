#pragma once

// The main window. Its class, control and handler names (TForm1, Panel1 … BitBtn1, FormCreate,
// BitBtn1Click, LMDSpinEdit1Change …) and the controls' property and event names (Value,
// MinValue, MaxValue, OnChange) are the window's public contract and keep their historical form;
// everything behind them uses ordinary names. The control classes in ui/controls keep the classic
// desktop's names at global scope (TForm, TPanel, TLabel, TBevel, TImage, TBitBtn, TLMDSpinEdit);
// the parts they are made of live in namespace ui under Qt-style names (SpinArrowButton,
// TooltipDriver), and the desktop's fixed colours and faces in namespace classic. The window is
// built from the table in ui/form_layout.h and its behaviour lives in core/display_logic.h: the
// handlers only delegate. What the program sets for the whole application is owned
// by ui::Application (ui/application.h), which main creates before the window.

#include "ui/controls/TForm.h"
#include "ui/controls/error_report.h"

#include <memory>

class TBevel;
class TBitBtn;
class TImage;
class TLMDSpinEdit;
class TLabel;
class TPanel;

class TForm1 : public TForm {
    Q_OBJECT

public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    TPanel* Panel1 = nullptr;
    TLMDSpinEdit* LMDSpinEdit1 = nullptr;
    TLMDSpinEdit* LMDSpinEdit2 = nullptr;
    TLabel* Label1 = nullptr;
    TLabel* Label2 = nullptr;
    TLabel* Label3 = nullptr;
    TPanel* Panel2 = nullptr;
    TImage* Image1 = nullptr;
    TBevel* Bevel1 = nullptr;
    TBitBtn* BitBtn1 = nullptr;
    TLabel* Label4 = nullptr;
    TImage* Image2 = nullptr;

    void FormCreate(QObject* Sender);
    void BitBtn1Click(QObject* Sender);
    void LMDSpinEdit1Change(QObject* Sender);
    void LMDSpinEdit2Change(QObject* Sender);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class Operations;

    template <typename Control> Control* control(const char* name) const {
        return findChild<Control*>(QString::fromLatin1(name));
    }
    // Runs `handler` with the sender whenever `event` fires; an error escaping it is reported.
    template <typename Sender, typename Event>
    void bindEvent(Sender* sender, Event event, void (TForm1::*handler)(QObject*)) {
        connect(sender, event, this, [this, sender, handler] {
            ui::runReportingErrors([this, sender, handler] { (this->*handler)(sender); });
        });
    }
    void buildFromLayout();
    void bindControls();
    void describeForScreenReaders();
    void connectEvents();
    void moveFocusAmongControls(QWidget* from, bool forward);

    std::unique_ptr<Operations> m_operations;
    QList<QWidget*> m_focusCycle;
};

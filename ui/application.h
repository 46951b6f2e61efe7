#pragma once

#include <QApplication>
#include <QString>
#include <memory>

namespace ui {

class AssistiveQueryGuard;
class EditorWheelRouting;
class TooltipDriver;

// The program's one application object, owning everything the whole process shares, in the
// order Qt needs it: what Qt reads while the application object is being created (font
// configuration, whole device pixel ratios, the desktop file name, the start-up messages) runs
// from the initialiser, before the base class exists; the classic desktop's style, colours and
// faces, the application title, Qt's own strings in French, the controls' interfaces for screen
// readers and the guard in front of Qt's accessibility bridge, the tooltips, the wheel and the
// window icon follow in the body. main and every window test construct it, so both run exactly
// this. Windows and controls only build widgets on top of it.
class Application : public QApplication {
public:
    Application(int& argc, char** argv);
    ~Application() override;
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    TooltipDriver& tooltips() const { return *m_tooltips; }

    // Runs the event loop until the last window closes, then ends the process with the loop's
    // status, whatever the platform's teardown would wait for.
    static int run();

private:
    // Runs before the base class is constructed; hands `argc` on to it.
    static int& prepareProcess(int& argc);

    std::unique_ptr<TooltipDriver> m_tooltips;
    std::unique_ptr<EditorWheelRouting> m_wheelRouting;
    std::unique_ptr<AssistiveQueryGuard> m_queryGuard;
};

// The application title the desktop shows: the executable's file name without its directory,
// cut at the first ".", the first character kept and the rest in lower case.
QString applicationTitle(const QString& executablePath);

} // namespace ui

#pragma once

#include <QString>
#include <memory>

// Everything the program sets for the whole application, in one place: main calls these in
// order around the application object, and so does every window test. Windows and controls only
// build widgets on top of it.
namespace ui {

class AssistiveQueryGuard;
class EditorWheelRouting;
class TooltipDriver;

// What Qt reads when the application object is created: call before it exists.
void prepareProcess();

// The classic desktop on the running application: its style, colours and window font, the
// application title, Qt's own strings in French, the controls' interfaces for screen readers and
// a guard against the queries that would stall them, the tooltips on the desktop's timing, and
// the wheel going to the editor with the focus. It lives as long as the windows it serves.
class ApplicationSetup {
public:
    ApplicationSetup();
    ~ApplicationSetup();
    ApplicationSetup(const ApplicationSetup&) = delete;
    ApplicationSetup& operator=(const ApplicationSetup&) = delete;

    TooltipDriver& tooltips() const { return *m_tooltips; }

private:
    std::unique_ptr<TooltipDriver> m_tooltips;
    std::unique_ptr<EditorWheelRouting> m_wheelRouting;
    std::unique_ptr<AssistiveQueryGuard> m_queryGuard;
};

// The application title the desktop shows: the executable's file name without its directory,
// cut at the first ".", the first character kept and the rest in lower case.
QString applicationTitle(const QString& executablePath);

} // namespace ui

#include "app/command_line.h"
#include "app/standard_streams.h"
#include "ui/Unit1.h"
#include "ui/application.h"

int main(int argc, char* argv[]) {
    reopenClosedStandardStreams();
    if (const std::optional<int> exitCode = answerCommandLine(argc, argv)) {
        return *exitCode;
    }
    ui::Application application(argc, argv);
    TForm1 form;
    form.show();
    return ui::Application::run();
}

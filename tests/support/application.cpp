#include "tests/support/application.h"

namespace support {

namespace {

ui::ApplicationSetup* runningSetup = nullptr;

} // namespace

ui::ApplicationSetup& applicationSetup() {
    return *runningSetup;
}

int runWithApplication(int argc, char* argv[], int (*run)(int argc, char* argv[])) {
    ui::prepareProcess();
    QApplication application(argc, argv);
    ui::ApplicationSetup setup;
    runningSetup = &setup;
    const int status = run(argc, argv);
    runningSetup = nullptr;
    return status;
}

} // namespace support

#include "tests/support/application.h"

namespace support {

ui::Application& application() {
    return *static_cast<ui::Application*>(QCoreApplication::instance());
}

int runWithApplication(int argc, char* argv[], int (*run)(int argc, char* argv[])) {
    ui::Application application(argc, argv);
    return run(argc, argv);
}

} // namespace support

#pragma once

#include "ui/application.h"

#include <QTest>

// Every window test runs on the program's own application object, set up exactly as main's.
namespace support {

// The application of the running test program.
ui::Application& application();

// Creates the application, then runs `run`.
int runWithApplication(int argc, char* argv[], int (*run)(int argc, char* argv[]));

} // namespace support

// QTEST_MAIN on the program's own application object.
#define BALANCIER_TEST_MAIN(TestObject)                                                            \
    int main(int argc, char* argv[]) {                                                             \
        return support::runWithApplication(argc, argv, [](int count, char* arguments[]) {          \
            TestObject test;                                                                       \
            QTEST_SET_MAIN_SOURCE_PATH                                                             \
            return QTest::qExec(&test, count, arguments);                                          \
        });                                                                                        \
    }

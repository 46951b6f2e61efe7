#pragma once

#include "ui/application_setup.h"

#include <QApplication>
#include <QTest>

// Every window test runs on the application as the program sets it up: the same steps, in the
// same order, as main.
namespace support {

// The set-up of the running test program.
ui::ApplicationSetup& applicationSetup();

// Prepares the process, creates the application and sets it up, then runs `run`.
int runWithApplication(int argc, char* argv[], int (*run)(int argc, char* argv[]));

} // namespace support

// QTEST_MAIN on the program's own application set-up.
#define BALANCIER_TEST_MAIN(TestObject)                                                            \
    int main(int argc, char* argv[]) {                                                             \
        return support::runWithApplication(argc, argv, [](int count, char* arguments[]) {          \
            TestObject test;                                                                       \
            QTEST_SET_MAIN_SOURCE_PATH                                                             \
            return QTest::qExec(&test, count, arguments);                                          \
        });                                                                                        \
    }

#include "ui/lost_display.h"

#include "core/command_line.h"
#include "core/session_messages.h"
#include "ui/environment.h"

#include <QString>
#include <QtGlobal>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string_view>
#include <unistd.h>

namespace {

using ui::environmentVariable;

QtMessageHandler previousHandler = nullptr;

// The beginnings of Qt 6.4's warnings just before it ends the program for a lost display.
struct LostDisplayWarning {
    const char* text;
    core::DisplayServer server;
    const char* nameVariable;
};
constexpr LostDisplayWarning LostDisplayWarnings[] = {
    {"The X11 connection broke", core::DisplayServer::X11, "DISPLAY"},
    {"The Wayland connection broke", core::DisplayServer::Wayland, "WAYLAND_DISPLAY"},
};

void sayLostDisplay(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    for (const LostDisplayWarning& warning : LostDisplayWarnings) {
        if (type == QtWarningMsg && text.startsWith(QLatin1String(warning.text))) {
            // Qt 6.4's Wayland plugin finds the broken connection on its event thread and on the
            // main thread at once, and both warn: the first says it and ends the program, the
            // other waits for that end.
            static std::atomic_flag said;
            if (said.test_and_set()) {
                for (;;) {
                    pause();
                }
            }
            std::fputs(
                core::LostDisplayMessage(warning.server, environmentVariable(warning.nameVariable))
                    .c_str(),
                stderr);
            std::fflush(nullptr);
            std::_Exit(core::FailureExitCode);
        }
    }
    previousHandler(type, context, text);
}

} // namespace

void ui::explainLostDisplay() {
    previousHandler = qInstallMessageHandler(sayLostDisplay);
}

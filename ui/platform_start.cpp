#include "ui/platform_start.h"

#include "core/command_line.h"
#include "core/start_messages.h"
#include "ui/environment.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QList>
#include <QString>
#include <QtGlobal>
#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <optional>
#include <pthread.h>
#include <string>
#include <string_view>

namespace {

using ui::environmentVariable;

// A message as Qt gave it. The context's texts are copied, and one that Qt left null stays null:
// the default message pattern prints a category only when there is one, and an empty one would
// come back as a stray ": " before the text.
struct HeldMessage {
    QtMsgType type;
    QByteArray file;
    int line;
    QByteArray function;
    QByteArray category;
    QString text;
};

const char* nullable(const QByteArray& text) {
    return text.isNull() ? nullptr : text.constData();
}

QtMessageHandler previousHandler = nullptr;
QList<HeldMessage> heldMessages;
bool holding = true;
bool warningsEndTheProcess = false;
bool criticalsEndTheProcess = false;

void showHeldMessages() {
    for (const HeldMessage& message : std::as_const(heldMessages)) {
        const QMessageLogContext context(nullable(message.file), message.line,
                                         nullable(message.function), nullable(message.category));
        previousHandler(message.type, context, message.text);
    }
    heldMessages.clear();
}

void writeLine(const std::string& line) {
    std::fputs(line.c_str(), stderr);
    std::fflush(stderr);
}

// The application object is half built: nothing of it can safely be destroyed.
[[noreturn]] void endStart() {
    std::_Exit(core::FailureExitCode);
}

[[noreturn]] void exitForFailedStart(const QMessageLogContext& context, const QString& fatal) {
    const bool unreachable =
        core::SaysDisplayUnreachable(fatal.toStdString()) ||
        std::any_of(heldMessages.cbegin(), heldMessages.cend(), [](const HeldMessage& message) {
            return core::SaysDisplayUnreachable(message.text.toStdString());
        });
    if (unreachable) {
        writeLine(core::NoDisplayMessage({environmentVariable("QT_QPA_PLATFORM"),
                                          environmentVariable("DISPLAY"),
                                          environmentVariable("WAYLAND_DISPLAY")}));
    } else {
        writeLine(core::PlatformFailureMessage());
        showHeldMessages();
        // The default handler only prints; Qt itself aborts after the handler returns.
        previousHandler(QtFatalMsg, context, fatal);
    }
    endStart();
}

bool goesOutAtOnce(QtMsgType type) {
    switch (type) {
    case QtDebugMsg:
        return true;
    // Qt 6.4 reports a platform plugin that was found but did not load as information.
    case QtInfoMsg:
        return false;
    case QtWarningMsg:
        return warningsEndTheProcess;
    case QtCriticalMsg:
        return criticalsEndTheProcess;
    case QtFatalMsg:
        return false;
    }
    return false;
}

// Qt ends a start without a platform with a fatal message, and aborts once the handler returns.
void holdMessagesUntilPlatformStarts(QtMsgType type, const QMessageLogContext& context,
                                     const QString& text) {
    if (type == QtFatalMsg) {
        exitForFailedStart(context, text);
    }
    if (goesOutAtOnce(type)) {
        previousHandler(type, context, text);
        return;
    }
    heldMessages.append({type, QByteArray(context.file), context.line, QByteArray(context.function),
                         QByteArray(context.category), text});
}

// libwayland-client writes its complaints ("XDG_RUNTIME_DIR is invalid or not set") straight to
// the standard error while Qt's Wayland plugin connects, ahead of the program's French line; its
// own hook for them takes them into Qt's held messages instead, and once the platform is up lets
// them out as libwayland would. The library is only looked up where Wayland may start, where
// Qt's plugin loads it anyway; the hook is set through dlsym so the program needs no Wayland
// library where Qt's Wayland platform is not installed.
void holdWaylandLine(const char* format, va_list arguments) {
    va_list measuring;
    va_copy(measuring, arguments);
    const int length = std::vsnprintf(nullptr, 0, format, measuring);
    va_end(measuring);
    if (length < 0) {
        return;
    }
    std::string line(static_cast<std::size_t>(length) + 1, '\0');
    std::vsnprintf(line.data(), line.size(), format, arguments);
    line.resize(static_cast<std::size_t>(length));
    if (!holding) {
        std::fputs(line.c_str(), stderr);
        return;
    }
    while (!line.empty() && line.back() == '\n') {
        line.pop_back();
    }
    heldMessages.append({QtWarningMsg, {}, 0, {}, {}, QString::fromLocal8Bit(line)});
}

void holdWaylandLines() {
    if (!core::MayStartWayland(environmentVariable("QT_QPA_PLATFORM"),
                               environmentVariable("WAYLAND_DISPLAY"),
                               environmentVariable("XDG_SESSION_TYPE"))) {
        return;
    }
    // Kept loaded for the life of the process, as Qt's plugin keeps it.
    void* library = dlopen("libwayland-client.so.0", RTLD_LAZY | RTLD_LOCAL);
    if (library == nullptr) {
        return;
    }
    using LineHook = void (*)(const char*, va_list);
    using SetLineHook = void (*)(LineHook);
    if (auto* setHook =
            reinterpret_cast<SetLineHook>(dlsym(library, "wl_log_set_handler_client"))) {
        setHook(holdWaylandLine);
    }
}

void* returnAtOnce(void*) {
    return nullptr;
}

// Qt 6.4 starts its D-Bus connection thread the first time anything (the accessibility bridge,
// as soon as a widget asks whether a screen reader listens) asks for the session bus, and then
// waits for that thread with no bound: where the system refuses the thread, as under a 100 MB
// limit on the address space, it only warns and the program waits for ever with no window, as a
// bare Qt window does. A thread started and joined here is refused in the same way; once it has
// run, the C library keeps its stack for the next thread.
bool threadCanStart() {
    pthread_t thread;
    if (pthread_create(&thread, nullptr, returnAtOnce, nullptr) != 0) {
        return false;
    }
    pthread_join(thread, nullptr);
    return true;
}

// Qt calls its pre-routines once its platform is up, before the widgets are set up.
void platformStarted() {
    qInstallMessageHandler(previousHandler);
    holding = false;
    if (QGuiApplication::primaryScreen() == nullptr) {
        writeLine(core::NoScreenMessage(QGuiApplication::platformName().toStdString()));
        showHeldMessages();
        endStart();
    }
    showHeldMessages();
    if (!threadCanStart()) {
        writeLine(core::NoThreadMessage());
        endStart();
    }
}

} // namespace

void ui::watchPlatformStart() {
    warningsEndTheProcess = core::EndsAtSomeMessage(environmentVariable("QT_FATAL_WARNINGS"));
    criticalsEndTheProcess = core::EndsAtSomeMessage(environmentVariable("QT_FATAL_CRITICALS"));
    previousHandler = qInstallMessageHandler(holdMessagesUntilPlatformStarts);
    holdWaylandLines();
    qAddPreRoutine(platformStarted);
}

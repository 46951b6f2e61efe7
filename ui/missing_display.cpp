#include "ui/missing_display.h"

#include "core/command_line.h"

#include <QCoreApplication>
#include <QList>
#include <QString>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string_view>

namespace {

struct HeldMessage {
    QtMsgType type;
    QByteArray category;
    QString text;
};

QtMessageHandler previousHandler = nullptr;
QList<HeldMessage> heldMessages;

std::optional<std::string_view> environmentVariable(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::optional<std::string_view>(value) : std::nullopt;
}

[[noreturn]] void exitForMissingDisplay() {
    const core::DisplaySettings settings{environmentVariable("QT_QPA_PLATFORM"),
                                         environmentVariable("DISPLAY"),
                                         environmentVariable("WAYLAND_DISPLAY")};
    std::fputs(core::NoDisplayMessage(settings).c_str(), stderr);
    std::fflush(stderr);
    // The application object is half built: nothing of it can safely be destroyed.
    std::_Exit(core::FailureExitCode);
}

// Qt ends a start without a platform with a fatal message, and aborts once the handler returns.
void holdMessagesUntilDisplayOpens(QtMsgType type, const QMessageLogContext& context,
                                   const QString& text) {
    if (type == QtFatalMsg) {
        exitForMissingDisplay();
    }
    heldMessages.append({type, context.category, text});
}

// Qt calls its pre-routines once its platform is up, before the widgets are set up.
void showHeldMessages() {
    qInstallMessageHandler(previousHandler);
    for (const HeldMessage& message : std::as_const(heldMessages)) {
        const QMessageLogContext context(nullptr, 0, nullptr, message.category.constData());
        previousHandler(message.type, context, message.text);
    }
    heldMessages.clear();
}

} // namespace

void ui::explainMissingDisplay() {
    previousHandler = qInstallMessageHandler(holdMessagesUntilDisplayOpens);
    qAddPreRoutine(showHeldMessages);
}

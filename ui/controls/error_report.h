#pragma once

#include <QString>
#include <exception>

namespace ui {

// Reports a failure the way the window reports every error: a message box with the text, the
// application title, an error icon and an OK button; then the program carries on. The box is
// shown from the event loop, never from inside the paint or handler that failed.
void reportError(const QString& message);

// Runs an event handler; an error escaping it is reported instead of ending the program.
template <typename Handler> void runReportingErrors(Handler&& handler) {
    try {
        handler();
    } catch (const std::exception& error) {
        reportError(QString::fromUtf8(error.what()));
    }
}

} // namespace ui

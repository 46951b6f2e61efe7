#include "app/command_line.h"

#include "core/command_line.h"

#include <QCoreApplication>
#include <cstdio>
#include <string_view>
#include <vector>

std::optional<int> answerCommandLine(int argc, char* argv[]) {
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    const QByteArray version = QCoreApplication::applicationVersion().toUtf8();
    const core::CommandLineReply reply = core::ReadCommandLine(
        arguments, std::string_view(version.constData(), static_cast<std::size_t>(version.size())));
    if (reply.openWindow) {
        return std::nullopt;
    }
    std::fputs(reply.standardOutput.c_str(), stdout);
    std::fputs(reply.standardError.c_str(), stderr);
    return reply.exitCode;
}

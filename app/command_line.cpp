#include "app/command_line.h"

#include "core/command_line.h"

#include <cerrno>
#include <cstdio>
#include <string_view>
#include <vector>

namespace {

// Writes the whole text and flushes it, so that a full disk, a closed stream or a pipe without a
// reader is found before the exit status is chosen. Gives 0 or the C library's error number.
int writeToStandardOutput(const std::string& text) {
    errno = 0;
    if (std::fputs(text.c_str(), stdout) == EOF || std::fflush(stdout) == EOF ||
        std::ferror(stdout)) {
        return errno != 0 ? errno : EIO;
    }
    return 0;
}

} // namespace

std::optional<int> answerCommandLine(int argc, char* argv[]) {
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    const core::CommandLineReply reply = core::ReadCommandLine(arguments, BALANCIER_VERSION);
    if (reply.openWindow) {
        return std::nullopt;
    }
    std::fputs(reply.standardError.c_str(), stderr);
    if (const int error = writeToStandardOutput(reply.standardOutput); error != 0) {
        std::fputs(core::OutputFailureMessage(error).c_str(), stderr);
        return core::FailureExitCode;
    }
    return reply.exitCode;
}

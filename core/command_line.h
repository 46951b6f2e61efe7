#pragma once

#include <span>
#include <string>
#include <string_view>

namespace core {

// What the program does with its arguments, decided before any window or display exists.
struct CommandLineReply {
    bool openWindow = false; // no arguments: the window, and nothing printed
    int exitCode = 0;
    std::string standardOutput; // UTF-8
    std::string standardError;  // UTF-8, French
};

// Exit code of a command line the program cannot read, as for any Unix tool's usage error.
inline constexpr int UsageErrorExitCode = 2;

// Reads the arguments that follow the program name. "-h"/"--help" and "-v"/"--version" print the
// help or "balancier VERSION"; two digits from 0 to 9 print the window's result line without its
// surrounding spaces ("4" "6": "Longueur théorique  du  balancier: 121.81 mm"). Anything else is
// a usage error that names the argument at fault.
CommandLineReply ReadCommandLine(std::span<const std::string_view> arguments,
                                 std::string_view version);

} // namespace core

#pragma once

#include <optional>

// Answers a command line that asks for no window (help, version, a length, a beat rate, the way
// back to the digits, the table, a usage error) on the standard streams, without touching the
// display, and gives the exit code; for a bare start it gives nothing and the window opens.
std::optional<int> answerCommandLine(int argc, char* argv[]);

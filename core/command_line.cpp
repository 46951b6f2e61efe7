#include "core/command_line.h"

#include "core/pendulum_length.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace core {

namespace {

constexpr std::string_view HelpText =
    "Utilisation : balancier [POUCES LIGNES]\n"
    "Longueur th\u00e9orique d'un balancier d'horloge d'apr\u00e8s les deux chiffres inscrits\n"
    "sur la platine du mouvement. Sans argument, ouvre la fen\u00eatre.\n"
    "\n"
    "  POUCES LIGNES   deux chiffres de 0 \u00e0 9 : affiche la longueur en millim\u00e8tres\n"
    "                  (1 pouce = 27.07 mm, 1 ligne = 2.2558 mm) sans ouvrir de fen\u00eatre\n"
    "  -h, --help      affiche cette aide et quitte\n"
    "  -v, --version   affiche la version et quitte\n"
    "\n"
    "Exemple :\n"
    "  balancier 4 6\n"
    "  Longueur th\u00e9orique  du  balancier: 121.81 mm\n";

constexpr std::string_view HelpHint =
    "Essayez \u00ab balancier --help \u00bb pour en savoir plus.\n";

// Help and version win wherever they stand, as with most command-line tools.
bool Contains(std::span<const std::string_view> arguments, std::string_view shortName,
              std::string_view longName) {
    return std::ranges::any_of(arguments, [&](std::string_view argument) {
        return argument == shortName || argument == longName;
    });
}

// "-x" and "--word" are options; "-" and "-1" are not, so a negative number is reported as a
// number that is out of range rather than as an unknown option.
bool LooksLikeOption(std::string_view argument) {
    return argument.size() > 1 && argument[0] == '-' && (argument[1] < '0' || argument[1] > '9');
}

std::optional<std::int32_t> ReadDigit(std::string_view argument) {
    if (argument.size() != 1 || argument[0] < '0' || argument[0] > '9') {
        return std::nullopt;
    }
    return argument[0] - '0';
}

std::string Quoted(std::string_view argument) {
    return "\u00ab " + std::string(argument) + " \u00bb";
}

CommandLineReply Printed(std::string text) {
    CommandLineReply reply;
    reply.standardOutput = std::move(text);
    return reply;
}

CommandLineReply UsageError(const std::string& message) {
    CommandLineReply reply;
    reply.exitCode = UsageErrorExitCode;
    reply.standardError = "balancier : " + message + "\n" + std::string(HelpHint);
    return reply;
}

std::string_view WithoutSurroundingSpaces(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

} // namespace

CommandLineReply ReadCommandLine(std::span<const std::string_view> arguments,
                                 std::string_view version) {
    if (arguments.empty()) {
        CommandLineReply reply;
        reply.openWindow = true;
        return reply;
    }
    if (Contains(arguments, "-h", "--help")) {
        return Printed(std::string(HelpText));
    }
    if (Contains(arguments, "-v", "--version")) {
        return Printed("balancier " + std::string(version) + "\n");
    }

    constexpr std::string_view DigitNames[] = {"les pouces", "les lignes"};
    std::vector<std::int32_t> digits;
    for (const std::string_view argument : arguments) {
        if (LooksLikeOption(argument)) {
            return UsageError("option inconnue : " + Quoted(argument));
        }
        if (digits.size() == std::size(DigitNames)) {
            return UsageError("argument de trop : " + Quoted(argument));
        }
        const std::optional<std::int32_t> digit = ReadDigit(argument);
        if (!digit) {
            return UsageError(std::string(DigitNames[digits.size()]) +
                              " doivent \u00eatre un chiffre de 0 \u00e0 9, pas " +
                              Quoted(argument));
        }
        digits.push_back(*digit);
    }
    if (digits.size() < std::size(DigitNames)) {
        return UsageError("il manque le chiffre des lignes apr\u00e8s celui des pouces");
    }
    const std::string result = FormatPendulumResult(PendulumLengthMm(digits[0], digits[1]));
    return Printed(std::string(WithoutSurroundingSpaces(result)) + "\n");
}

} // namespace core

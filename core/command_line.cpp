#include "core/command_line.h"

#include "core/pendulum_length.h"

#include <algorithm>
#include <cerrno>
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
    "                  sans ouvrir de fen\u00eatre (1 pouce = 27.07 mm,\n"
    "                  1 ligne = 2.2558 mm)\n"
    "  -h, --help      affiche cette aide et quitte\n"
    "  -v, --version   affiche la version et quitte\n"
    "  --              termine les options : la suite est lue comme des chiffres\n"
    "\n"
    "Code de sortie : 0 si tout va bien, 1 si le texte n'a pas pu \u00eatre \u00e9crit ou\n"
    "si la fen\u00eatre n'a pas d'affichage, 2 si les arguments sont incorrects.\n"
    "\n"
    "Exemple :\n"
    "  balancier 4 6\n"
    "  Longueur th\u00e9orique  du  balancier: 121.81 mm\n";

// The layout of GNU's --version, in the words of its French translation.
constexpr std::string_view CopyrightAndLicence =
    "Copyright \u00a9 2026 les auteurs de balancier.\n"
    "Licence GPLv3+ : GNU GPL version 3 ou ult\u00e9rieure\n"
    "<https://gnu.org/licenses/gpl.html>.\n"
    "Ceci est un logiciel libre. Vous \u00eates libre de le modifier et de le\n"
    "redistribuer.\n"
    "Ce logiciel n'est accompagn\u00e9 d'ABSOLUMENT AUCUNE GARANTIE, dans les limites\n"
    "permises par la loi.\n";

constexpr std::string_view HelpHint =
    "Essayez \u00ab balancier --help \u00bb pour en savoir plus.\n";

constexpr std::string_view EndOfOptions = "--";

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

std::string Quoted(std::string_view text) {
    return "\u00ab " + EscapedForTerminal(text) + " \u00bb";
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

CommandLineReply ReadDigits(std::span<const std::string_view> operands) {
    constexpr std::string_view DigitNames[] = {"les pouces", "les lignes"};
    std::vector<std::int32_t> digits;
    for (const std::string_view operand : operands) {
        if (digits.size() == std::size(DigitNames)) {
            return UsageError("argument de trop : " + Quoted(operand));
        }
        const std::optional<std::int32_t> digit = ReadDigit(operand);
        if (!digit) {
            return UsageError(std::string(DigitNames[digits.size()]) +
                              " doivent \u00eatre un chiffre de 0 \u00e0 9, pas " +
                              Quoted(operand));
        }
        digits.push_back(*digit);
    }
    if (digits.size() < std::size(DigitNames)) {
        return UsageError("il manque le chiffre des lignes apr\u00e8s celui des pouces");
    }
    const std::string result = FormatPendulumResult(PendulumLengthMm(digits[0], digits[1]));
    return Printed(std::string(WithoutSurroundingSpaces(result)) + "\n");
}

// Length of the well-formed UTF-8 sequence starting text[0], or 0 where the bytes are not one:
// a stray continuation byte, a truncated sequence, an overlong form, a surrogate, or a code point
// past U+10FFFF.
std::size_t Utf8SequenceLength(std::string_view text) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead < 0x80) {
        return 1;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    if (text.size() < length || byte(1) < low || byte(1) > high) {
        return 0;
    }
    for (std::size_t i = 2; i < length; ++i) {
        if (byte(i) < 0x80 || byte(i) > 0xBF) {
            return 0;
        }
    }
    return length;
}

// C0 controls, DEL, and the C1 controls U+0080 to U+009F (encoded C2 80 to C2 9F).
bool IsControl(std::string_view sequence) {
    const auto lead = static_cast<unsigned char>(sequence[0]);
    return lead < 0x20 || lead == 0x7F ||
           (lead == 0xC2 && static_cast<unsigned char>(sequence[1]) < 0xA0);
}

void AppendByteEscapes(std::string& out, std::string_view bytes) {
    constexpr std::string_view Hex = "0123456789ABCDEF";
    for (const char c : bytes) {
        const auto value = static_cast<unsigned char>(c);
        out += "\\x";
        out += Hex[value >> 4];
        out += Hex[value & 0xF];
    }
}

// The cause of a failed write, in the words of the C library's French translation: the program
// speaks French whatever the session's language and whether or not French locale data is
// installed. These are the errors write(2) gives for a file, pipe, socket or terminal.
std::optional<std::string_view> FrenchWriteErrorCause(int errorNumber) {
    switch (errorNumber) {
    case EPERM:
        return "Op\u00e9ration non permise";
    case EINTR:
        return "Appel syst\u00e8me interrompu";
    case EIO:
        return "Erreur d'entr\u00e9e/sortie";
    case ENXIO:
        return "Aucun p\u00e9riph\u00e9rique ou adresse";
    case EBADF:
        return "Mauvais descripteur de fichier";
    case EAGAIN:
        return "Ressource temporairement non disponible";
    case ENOMEM:
        return "Ne peut allouer de la m\u00e9moire";
    case EACCES:
        return "Permission non accord\u00e9e";
    case EFAULT:
        return "Mauvaise adresse";
    case EINVAL:
        return "Argument invalide";
    case EFBIG:
        return "Fichier trop gros";
    case ENOSPC:
        return "Aucun espace disponible sur le p\u00e9riph\u00e9rique";
    case EROFS:
        return "Syst\u00e8me de fichiers accessible en lecture seulement";
    case EPIPE:
        return "Relais bris\u00e9 (pipe)";
    case EDESTADDRREQ:
        return "Adresse de destination requise";
    case ECONNRESET:
        return "Connexion r\u00e9-initialis\u00e9e par le correspondant";
    case ENOBUFS:
        return "Aucun espace tampon disponible";
    case ENOTCONN:
        return "Noeud final de transport n'est pas connect\u00e9";
    case ETIMEDOUT:
        return "Connexion termin\u00e9e par expiration du d\u00e9lai d'attente";
    case ESTALE:
        return "Panne d'acc\u00e8s au fichier";
    case EDQUOT:
        return "D\u00e9bordement du quota d'espace disque";
    default:
        return std::nullopt;
    }
}

std::string DescribedVariable(std::string_view name, std::optional<std::string_view> value) {
    std::string described(name);
    if (value) {
        described += '=';
        described += Quoted(*value);
    } else {
        described += " non d\u00e9fini";
    }
    return described;
}

} // namespace

CommandLineReply ReadCommandLine(std::span<const std::string_view> arguments,
                                 std::string_view version) {
    const auto end = std::ranges::find(arguments, EndOfOptions);
    const std::span<const std::string_view> options(arguments.begin(), end);
    const auto isAnyOf = [&](std::string_view shortName, std::string_view longName) {
        return std::ranges::any_of(options, [&](std::string_view argument) {
            return argument == shortName || argument == longName;
        });
    };
    // Help and version win wherever they stand among the options, as with most command-line
    // tools.
    if (isAnyOf("-h", "--help")) {
        return Printed(std::string(HelpText));
    }
    if (isAnyOf("-v", "--version")) {
        return Printed("balancier " + std::string(version) + "\n" +
                       std::string(CopyrightAndLicence));
    }
    if (const auto option = std::ranges::find_if(options, LooksLikeOption);
        option != options.end()) {
        return UsageError("option inconnue : " + Quoted(*option));
    }

    std::vector<std::string_view> operands(options.begin(), options.end());
    if (end != arguments.end()) {
        operands.insert(operands.end(), end + 1, arguments.end());
    }
    if (operands.empty()) {
        CommandLineReply reply;
        reply.openWindow = true;
        return reply;
    }
    return ReadDigits(operands);
}

std::string EscapedForTerminal(std::string_view text) {
    std::string out;
    while (!text.empty()) {
        const std::size_t length = Utf8SequenceLength(text);
        const std::string_view sequence = text.substr(0, std::max<std::size_t>(length, 1));
        if (sequence == "\\") {
            out += "\\\\";
        } else if (length == 0 || IsControl(sequence)) {
            AppendByteEscapes(out, sequence);
        } else {
            out += sequence;
        }
        text.remove_prefix(sequence.size());
    }
    return out;
}

std::string OutputFailureMessage(int errorNumber) {
    const std::optional<std::string_view> cause = FrenchWriteErrorCause(errorNumber);
    return "balancier : \u00e9criture impossible sur la sortie standard : " +
           (cause ? std::string(*cause) : "erreur syst\u00e8me " + std::to_string(errorNumber)) +
           "\n";
}

std::string NoDisplayMessage(const DisplaySettings& settings) {
    std::string tried;
    if (settings.platform) {
        tried = DescribedVariable("QT_QPA_PLATFORM", settings.platform) + ", ";
    }
    tried += DescribedVariable("DISPLAY", settings.display) + ", " +
             DescribedVariable("WAYLAND_DISPLAY", settings.waylandDisplay);
    return "balancier : aucun affichage utilisable (" + tried +
           ") ; la fen\u00eatre demande une session graphique, et \u00ab balancier POUCES "
           "LIGNES \u00bb donne le r\u00e9sultat dans un terminal\n";
}

} // namespace core

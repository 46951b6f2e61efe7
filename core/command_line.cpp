#include "core/command_line.h"

#include "core/beat_rate.h"
#include "core/length_table.h"
#include "core/pendulum_length.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

namespace core {

namespace {

// The way back reads lengths up to 100 m, longer than any pendulum ever hung, and the beat rates
// of pendulums from about 99 m (360 an hour) down to 0.013 mm (a million); anything past them is
// a typing slip, not a clock.
constexpr double LongestLengthMm = 100000.0;
constexpr double SlowestBeatsPerHour = 360.0;
constexpr double FastestBeatsPerHour = 1000000.0;

// Numbers with their unit as every answer writes them: whole, millimetres and seconds.
std::string Whole(double value) {
    return FormatFixed(value, 0);
}
std::string Millimetres(double value) {
    return FormatFixedTwoDecimals(value) + " mm";
}
std::string Seconds(double value) {
    return FormatFixed(value, 3) + " s";
}

std::string HelpText() {
    return "Utilisation : balancier [POUCES LIGNES]\n"
           "  ou :  balancier --battements POUCES LIGNES\n"
           "  ou :  balancier --depuis-longueur=MM | --depuis-battements=NOMBRE\n"
           "  ou :  balancier --table | --csv\n"
           "Longueur th\u00e9orique d'un balancier d'horloge d'apr\u00e8s les deux chiffres "
           "inscrits\n"
           "sur la platine du mouvement. Sans argument, ouvre la fen\u00eatre.\n"
           "\n"
           "  POUCES LIGNES   deux chiffres de 0 \u00e0 9 : affiche la longueur en "
           "millim\u00e8tres\n"
           "                  sans ouvrir de fen\u00eatre (1 pouce = 27.07 mm,\n"
           "                  1 ligne = 2.2558 mm)\n"
           "  --battements, --alternances\n"
           "                  avec POUCES LIGNES : ajoute la p\u00e9riode du pendule simple de\n"
           "                  cette longueur (g = 9.80665 m/s\u00b2) et ses alternances\n"
           "                  (battements) par heure, arrondies \u00e0 l'unit\u00e9\n"
           "  --depuis-longueur=MM\n"
           "                  donne les chiffres dont la longueur est la plus proche\n"
           "                  d'une longueur mesur\u00e9e, de 0 \u00e0 " +
           Whole(LongestLengthMm) +
           " mm, et l'\u00e9cart\n"
           "                  (longueur des chiffres moins celle-ci)\n"
           "  --depuis-battements=NOMBRE, --depuis-alternances=NOMBRE\n"
           "                  de m\u00eame depuis un nombre d'alternances par heure, de " +
           Whole(SlowestBeatsPerHour) + "\n                  \u00e0 " + Whole(FastestBeatsPerHour) +
           ", par la longueur th\u00e9orique qui le donne\n"
           "  --table         affiche les cent longueurs, une ligne par pouce\n"
           "  --csv           les m\u00eames en CSV pour un tableur (UTF-8, point d\u00e9cimal)\n"
           "  -h, --help      affiche cette aide et quitte\n"
           "  -v, --version   affiche la version et quitte\n"
           "  --              termine les options : la suite est lue comme des chiffres\n"
           "\n"
           "MM et NOMBRE s'\u00e9crivent avec une virgule ou un point d\u00e9cimal.\n"
           "\n"
           "Code de sortie : 0 si tout va bien, 1 si le texte n'a pas pu \u00eatre \u00e9crit ou\n"
           "si la fen\u00eatre n'a pas d'affichage, 2 si les arguments sont incorrects.\n"
           "\n"
           "Exemples :\n"
           "  balancier --battements 4 6\n"
           "  balancier --depuis-battements 10282\n"
           "  balancier --depuis-longueur 121,8\n"
           "  balancier --csv > longueurs.csv\n"
           "  balancier 4 6\n"
           "  Longueur th\u00e9orique  du  balancier: 121.81 mm\n";
}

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

// What the command line asks for: help, the version, or one of the answers, the length of two
// digits being the one given without an option.
enum class Answer { Help, Version, Length, BeatRate, FromLength, FromBeatRate, Table, Csv };

struct Option {
    std::string_view name;
    Answer answer;
    bool takesValue = false;
};

constexpr Option Options[] = {
    {"-h", Answer::Help},
    {"--help", Answer::Help},
    {"-v", Answer::Version},
    {"--version", Answer::Version},
    {"--battements", Answer::BeatRate},
    {"--alternances", Answer::BeatRate},
    {"--depuis-longueur", Answer::FromLength, true},
    {"--depuis-battements", Answer::FromBeatRate, true},
    {"--depuis-alternances", Answer::FromBeatRate, true},
    {"--table", Answer::Table},
    {"--csv", Answer::Csv},
};

struct ParsedArguments {
    bool help = false;
    bool version = false;
    std::optional<std::string> fault; // the first argument that cannot be read
    Answer answer = Answer::Length;
    std::string_view answerOption; // as typed, when an option chose the answer
    std::string_view value;        // the value of the option that chose it
    std::vector<std::string_view> operands;
};

// Reads the options in the GNU way: a long option's value follows it as "--name=value" or as the
// next argument, whatever that argument looks like; "--" ends the options. Options that choose
// the answer exclude each other, though one may be repeated as it was.
ParsedArguments ParseArguments(std::span<const std::string_view> arguments) {
    ParsedArguments parsed;
    const auto noteFault = [&](std::string fault) {
        if (!parsed.fault) {
            parsed.fault = std::move(fault);
        }
    };
    bool endOfOptions = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        if (endOfOptions || !LooksLikeOption(argument)) {
            parsed.operands.push_back(argument);
            continue;
        }
        if (argument == EndOfOptions) {
            endOfOptions = true;
            continue;
        }
        const std::size_t equals =
            argument.starts_with("--") ? argument.find('=') : std::string_view::npos;
        const std::string_view name = argument.substr(0, equals);
        const auto option =
            std::ranges::find(Options, name, [](const Option& known) { return known.name; });
        if (option == std::end(Options)) {
            noteFault("option inconnue : " + Quoted(argument));
            continue;
        }
        std::optional<std::string_view> value;
        if (equals != std::string_view::npos) {
            value = argument.substr(equals + 1);
        }
        if (option->takesValue && !value) {
            if (i + 1 == arguments.size()) {
                noteFault("l'option " + Quoted(name) + " demande une valeur");
                continue;
            }
            value = arguments[++i];
        } else if (!option->takesValue && value) {
            noteFault("l'option " + Quoted(name) + " ne prend pas de valeur");
            continue;
        }
        if (option->answer == Answer::Help) {
            parsed.help = true;
        } else if (option->answer == Answer::Version) {
            parsed.version = true;
        } else if (parsed.answerOption.empty()) {
            parsed.answer = option->answer;
            parsed.answerOption = name;
            parsed.value = value.value_or("");
        } else if (parsed.answer != option->answer) {
            noteFault("les options " + Quoted(parsed.answerOption) + " et " + Quoted(name) +
                      " s'excluent");
        } else if (parsed.value != value.value_or("")) {
            noteFault("l'option " + Quoted(name) + " est donn\u00e9e deux fois");
        }
    }
    return parsed;
}

// The two digits, or the usage error that names the operand at fault.
std::variant<DigitPair, std::string> ReadDigits(std::span<const std::string_view> operands) {
    constexpr std::string_view DigitNames[] = {"les pouces", "les lignes"};
    std::vector<std::int32_t> digits;
    for (const std::string_view operand : operands) {
        if (digits.size() == std::size(DigitNames)) {
            return "argument de trop : " + Quoted(operand);
        }
        const std::optional<std::int32_t> digit = ReadDigit(operand);
        if (!digit) {
            return std::string(DigitNames[digits.size()]) +
                   " doivent \u00eatre un chiffre de 0 \u00e0 9, pas " + Quoted(operand);
        }
        digits.push_back(*digit);
    }
    if (digits.size() < std::size(DigitNames)) {
        return "il manque le chiffre des lignes apr\u00e8s celui des pouces";
    }
    return DigitPair{digits[0], digits[1]};
}

// The window's result line without its surrounding spaces.
std::string ResultLine(DigitPair digits) {
    const std::string result = FormatPendulumResult(PendulumLengthMm(digits.pouces, digits.lignes));
    return std::string(WithoutSurroundingSpaces(result)) + "\n";
}

std::string BeatRateLines(DigitPair digits) {
    const double lengthMm = PendulumLengthMm(digits.pouces, digits.lignes);
    std::string text = ResultLine(digits);
    if (lengthMm == 0.0) {
        return text + "Un balancier de longueur nulle n'oscille pas : ni p\u00e9riode ni "
                      "alternances.\n";
    }
    return text + "P\u00e9riode d'oscillation : " + Seconds(PendulumPeriodSeconds(lengthMm)) +
           "\nAlternances par heure : " + Whole(BeatsPerHour(lengthMm)) + "\n";
}

// The length of two digits, with their beat rate when asked; no digits at all open the window.
CommandLineReply ForDigits(const ParsedArguments& parsed) {
    const bool beatRate = parsed.answer == Answer::BeatRate;
    if (parsed.operands.empty()) {
        if (beatRate) {
            return UsageError("l'option " + Quoted(parsed.answerOption) +
                              " demande les deux chiffres POUCES LIGNES");
        }
        CommandLineReply reply;
        reply.openWindow = true;
        return reply;
    }
    const std::variant<DigitPair, std::string> digits = ReadDigits(parsed.operands);
    if (const auto* fault = std::get_if<std::string>(&digits)) {
        return UsageError(*fault);
    }
    const DigitPair pair = std::get<DigitPair>(digits);
    return Printed(beatRate ? BeatRateLines(pair) : ResultLine(pair));
}

// The difference with its sign, "+0.01 mm" or "-1.13 mm".
std::string SignedMillimetres(double value) {
    return (value > 0.0 ? "+" : "") + Millimetres(value);
}

// lengthMm is the length as the reader gave it; lengthDecimal the same as decimal text with a
// point, compared exactly with the stamped lengths.
std::string NearestDigitsLines(std::string_view label, double lengthMm,
                               std::string_view lengthDecimal) {
    std::string text = std::string(label) + " : " + Millimetres(lengthMm) + "\n";
    const NearestDigits nearest = NearestStampedDigits(lengthDecimal).value();
    for (const DigitPair pair : nearest.pairs) {
        const double stampedMm = PendulumLengthMm(pair.pouces, pair.lignes);
        text += "Chiffres les plus proches : " + std::to_string(pair.pouces) + " " +
                std::to_string(pair.lignes) + " (" + Millimetres(stampedMm) + ", \u00e9cart " +
                SignedMillimetres(stampedMm - lengthMm) + ")\n";
    }
    if (nearest.beyondLongest) {
        text += "Cette longueur d\u00e9passe ce que donnent deux chiffres (" +
                Millimetres(PendulumLengthMm(0, 0)) + " \u00e0 " +
                Millimetres(PendulumLengthMm(DigitCount - 1, DigitCount - 1)) + ").\n";
    }
    return text;
}

// A number typed for an option, when it is one and lies between the bounds.
std::optional<TypedNumber> ReadNumberBetween(std::string_view text, double lowest, double highest) {
    std::optional<TypedNumber> number = ReadTypedNumber(text);
    if (!number || number->value < lowest || number->value > highest) {
        return std::nullopt;
    }
    return number;
}

CommandLineReply FromLength(std::string_view value) {
    const std::optional<TypedNumber> length = ReadNumberBetween(value, 0.0, LongestLengthMm);
    if (!length) {
        return UsageError("la longueur doit \u00eatre un nombre de 0 \u00e0 " +
                          Whole(LongestLengthMm) + " mm, pas " + Quoted(value));
    }
    return Printed(NearestDigitsLines("Longueur mesur\u00e9e", length->value, length->decimal));
}

CommandLineReply FromBeatRate(std::string_view value) {
    const std::optional<TypedNumber> rate =
        ReadNumberBetween(value, SlowestBeatsPerHour, FastestBeatsPerHour);
    if (!rate) {
        return UsageError("les alternances par heure doivent \u00eatre un nombre de " +
                          Whole(SlowestBeatsPerHour) + " \u00e0 " + Whole(FastestBeatsPerHour) +
                          ", pas " + Quoted(value));
    }
    const double lengthMm = LengthForBeatsPerHourMm(rate->value);
    // Nine decimals, a millionth of a micrometre, are far finer than the formula is true to a
    // real pendulum; they only decide which side of a halfway point the length falls.
    return Printed(
        NearestDigitsLines("Longueur th\u00e9orique", lengthMm, FormatFixed(lengthMm, 9)));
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
    const ParsedArguments parsed = ParseArguments(arguments);
    // Help and version win wherever they stand among the options, as with most command-line
    // tools.
    if (parsed.help) {
        return Printed(HelpText());
    }
    if (parsed.version) {
        return Printed("balancier " + std::string(version) + "\n" +
                       std::string(CopyrightAndLicence));
    }
    if (parsed.fault) {
        return UsageError(*parsed.fault);
    }
    if (parsed.answer == Answer::Length || parsed.answer == Answer::BeatRate) {
        return ForDigits(parsed);
    }
    if (!parsed.operands.empty()) {
        return UsageError("argument de trop : " + Quoted(parsed.operands.front()));
    }
    if (parsed.answer == Answer::FromLength) {
        return FromLength(parsed.value);
    }
    if (parsed.answer == Answer::FromBeatRate) {
        return FromBeatRate(parsed.value);
    }
    return Printed(parsed.answer == Answer::Table ? LengthTableText() : LengthTableCsv());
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

#include "core/command_line.h"

#include <gtest/gtest.h>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::string_view Hint = "Essayez \u00ab balancier --help \u00bb pour en savoir plus.\n";

core::CommandLineReply Read(const std::vector<std::string_view>& arguments) {
    return core::ReadCommandLine(arguments, "3.2.1");
}

TEST(CommandLine, NoArgumentsOpensTheWindowSilently) {
    const core::CommandLineReply reply = Read({});
    EXPECT_TRUE(reply.openWindow);
    EXPECT_EQ(reply.exitCode, 0);
    EXPECT_EQ(reply.standardOutput, "");
    EXPECT_EQ(reply.standardError, "");
}

struct Answer {
    const char* name;
    std::vector<std::string_view> arguments;
    std::string standardOutput;
};

class Answered : public testing::TestWithParam<Answer> {};

TEST_P(Answered, PrintsOnStandardOutputAndSucceeds) {
    const core::CommandLineReply reply = Read(GetParam().arguments);
    EXPECT_FALSE(reply.openWindow);
    EXPECT_EQ(reply.exitCode, 0);
    EXPECT_EQ(reply.standardOutput, GetParam().standardOutput);
    EXPECT_EQ(reply.standardError, "");
}

const std::string HelpText = Read({"--help"}).standardOutput;

INSTANTIATE_TEST_SUITE_P(
    Digits, Answered,
    testing::Values(
        Answer{
            "back_plate_digits", {"4", "6"}, "Longueur th\u00e9orique  du  balancier: 121.81 mm\n"},
        Answer{"smallest", {"0", "0"}, "Longueur th\u00e9orique  du  balancier: 0.00 mm\n"},
        Answer{"largest", {"9", "9"}, "Longueur th\u00e9orique  du  balancier: 263.93 mm\n"},
        Answer{"lignes_only", {"0", "9"}, "Longueur th\u00e9orique  du  balancier: 20.30 mm\n"},
        Answer{"version", {"--version"}, "balancier 3.2.1\n"},
        Answer{"version_short", {"-v"}, "balancier 3.2.1\n"},
        Answer{"help_short", {"-h"}, HelpText},
        Answer{"help_wins_over_bad_digits", {"12", "--help"}, HelpText},
        Answer{"help_wins_over_version", {"--version", "-h"}, HelpText},
        Answer{"version_wins_over_unknown_option", {"--verbose", "-v"}, "balancier 3.2.1\n"}),
    [](const testing::TestParamInfo<Answer>& info) { return info.param.name; });

TEST(CommandLine, HelpNamesTheArgumentsOptionsAndAnExampleInFrench) {
    for (const char* expected :
         {"Utilisation : balancier [POUCES LIGNES]\n", "Sans argument, ouvre la fen\u00eatre.",
          "POUCES LIGNES   deux chiffres de 0 \u00e0 9", "-h, --help", "-v, --version",
          "  balancier 4 6\n  Longueur th\u00e9orique  du  balancier: 121.81 mm\n"}) {
        EXPECT_NE(HelpText.find(expected), std::string::npos) << expected;
    }
}

struct Refusal {
    const char* name;
    std::vector<std::string_view> arguments;
    std::string message;
};

class Refused : public testing::TestWithParam<Refusal> {};

TEST_P(Refused, NamesTheArgumentAtFaultAndExitsWithTheUsageCode) {
    const core::CommandLineReply reply = Read(GetParam().arguments);
    EXPECT_FALSE(reply.openWindow);
    EXPECT_EQ(reply.exitCode, 2);
    EXPECT_EQ(reply.standardOutput, "");
    EXPECT_EQ(reply.standardError, "balancier : " + GetParam().message + "\n" + std::string(Hint));
}

constexpr const char* NotADigit = " doivent \u00eatre un chiffre de 0 \u00e0 9, pas ";

INSTANTIATE_TEST_SUITE_P(
    BadArguments, Refused,
    testing::Values(
        Refusal{"letter", {"a", "6"}, std::string("les pouces") + NotADigit + "\u00ab a \u00bb"},
        Refusal{
            "two_digits", {"4", "10"}, std::string("les lignes") + NotADigit + "\u00ab 10 \u00bb"},
        Refusal{
            "negative", {"-1", "6"}, std::string("les pouces") + NotADigit + "\u00ab -1 \u00bb"},
        Refusal{"leading_zero",
                {"04", "6"},
                std::string("les pouces") + NotADigit + "\u00ab 04 \u00bb"},
        Refusal{
            "decimal", {"4", "6.5"}, std::string("les lignes") + NotADigit + "\u00ab 6.5 \u00bb"},
        Refusal{"empty", {"", "6"}, std::string("les pouces") + NotADigit + "\u00ab  \u00bb"},
        Refusal{
            "dash_alone", {"4", "-"}, std::string("les lignes") + NotADigit + "\u00ab - \u00bb"},
        Refusal{"non_ascii_digit",
                {"4", "\u0666"},
                std::string("les lignes") + NotADigit + "\u00ab \u0666 \u00bb"},
        Refusal{"one_digit", {"4"}, "il manque le chiffre des lignes apr\u00e8s celui des pouces"},
        Refusal{"three_digits", {"4", "6", "7"}, "argument de trop : \u00ab 7 \u00bb"},
        Refusal{"first_fault_wins",
                {"x", "y", "z"},
                std::string("les pouces") + NotADigit + "\u00ab x \u00bb"},
        Refusal{"unknown_long_option", {"--verbose"}, "option inconnue : \u00ab --verbose \u00bb"},
        Refusal{"unknown_short_option", {"4", "-x", "6"}, "option inconnue : \u00ab -x \u00bb"},
        Refusal{
            "toolkit_option", {"-platform", "xcb"}, "option inconnue : \u00ab -platform \u00bb"}),
    [](const testing::TestParamInfo<Refusal>& info) { return info.param.name; });

} // namespace

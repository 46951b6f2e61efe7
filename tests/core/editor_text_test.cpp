#include "core/editor_text.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

namespace {

constexpr std::int32_t Int32Min = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t Int32Max = std::numeric_limits<std::int32_t>::max();
constexpr std::int64_t Int64Max = std::numeric_limits<std::int64_t>::max();

struct ParseCase {
    const char* name;
    std::string_view text;
    std::optional<std::int32_t> value;
};

void PrintTo(const ParseCase& c, std::ostream* out) {
    *out << '"' << c.text << '"';
}

constexpr ParseCase ParseCases[] = {
    {"digit", "7", 7},
    {"leading_zeros", "05", 5},
    {"many_leading_zeros_within_range", "000000000002147483647", Int32Max},
    {"plus_sign", "+5", 5},
    {"minus_zero", "-0", 0},
    {"negative", "-3", -3},
    {"leading_spaces", "   7", 7},
    {"spaces_before_sign", "  -12", -12},
    {"largest", "2147483647", Int32Max},
    {"smallest", "-2147483648", Int32Min},
    {"dollar_hex", "$A", 10},
    {"x_hex_lower_case", "xff", 255},
    {"capital_x_hex", "X1F", 31},
    {"zero_x_hex", "0x10", 16},
    {"zero_capital_x_hex", "0XaB", 171},
    {"eight_hex_digits_all_ones_is_minus_one", "$FFFFFFFF", -1},
    {"eight_hex_digits_top_bit_is_negative", "$80000000", Int32Min},
    {"seven_hex_digits_stay_positive", "$FFFFFFF", 0x0FFFFFFF},
    {"minus_negates_hex", "-$A", -10},
    {"minus_negates_negative_hex", "-$FFFFFFFF", 1},
    {"plus_before_hex", "+0x7", 7},
    {"empty", "", std::nullopt},
    {"only_spaces", "   ", std::nullopt},
    {"leading_tab", "\t7", std::nullopt},
    {"trailing_space", "7 ", std::nullopt},
    {"lone_plus", "+", std::nullopt},
    {"lone_minus", "-", std::nullopt},
    {"second_sign", "--1", std::nullopt},
    {"space_after_sign", "- 1", std::nullopt},
    {"letters", "abc", std::nullopt},
    {"decimal_point", "1.5", std::nullopt},
    {"one_past_largest", "2147483648", std::nullopt},
    {"one_past_smallest", "-2147483649", std::nullopt},
    {"lone_dollar", "$", std::nullopt},
    {"lone_zero_x", "0x", std::nullopt},
    {"nine_hex_digits", "$000000001", std::nullopt},
    {"sign_after_hex_prefix", "$-1", std::nullopt},
    {"not_a_hex_digit", "$G", std::nullopt},
    {"hex_prefix_after_decimal_zeros", "00x5", std::nullopt},
    {"space_after_hex_prefix", "$ A", std::nullopt},
};

class ParseEditorIntegerTest : public testing::TestWithParam<ParseCase> {};

TEST_P(ParseEditorIntegerTest, ReadsTheTextOrRefusesIt) {
    EXPECT_EQ(core::ParseEditorInteger(GetParam().text), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(Texts, ParseEditorIntegerTest, testing::ValuesIn(ParseCases),
                         [](const testing::TestParamInfo<ParseCase>& info) {
                             return std::string(info.param.name);
                         });

struct ClampCase {
    const char* name;
    std::int64_t value;
    std::int32_t minimum;
    std::int32_t maximum;
    std::int32_t clamped;
};

void PrintTo(const ClampCase& c, std::ostream* out) {
    *out << c.value << " in " << c.minimum << ".." << c.maximum;
}

constexpr ClampCase ClampCases[] = {
    {"inside", 5, 0, 9, 5},
    {"on_the_lower_bound", 0, 0, 9, 0},
    {"on_the_upper_bound", 9, 0, 9, 9},
    {"above", 12, 0, 9, 9},
    {"below", -3, 0, 9, 0},
    {"step_past_the_32_bit_range", std::int64_t{Int32Max} + 10, 0, 9, 9},
    {"equal_bounds_leave_the_value_alone", 12, 0, 0, 12},
    {"equal_bounds_still_saturate_to_32_bits", Int64Max, 3, 3, Int32Max},
    {"minimum_above_maximum_gives_the_maximum", 5, 9, 0, 0},
};

class ClampToRangeTest : public testing::TestWithParam<ClampCase> {};

TEST_P(ClampToRangeTest, BringsTheValueIntoRange) {
    const ClampCase& c = GetParam();
    EXPECT_EQ(core::ClampToRange(c.value, c.minimum, c.maximum), c.clamped);
}

INSTANTIATE_TEST_SUITE_P(Values, ClampToRangeTest, testing::ValuesIn(ClampCases),
                         [](const testing::TestParamInfo<ClampCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace

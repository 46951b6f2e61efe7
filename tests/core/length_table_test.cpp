#include "core/command_line.h"
#include "core/length_table.h"
#include "core/pendulum_length.h"

#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::istringstream stream(text);
    for (std::string part; std::getline(stream, part, separator);) {
        parts.push_back(part);
    }
    return parts;
}

// The number `balancier POUCES LIGNES` prints for the pair.
std::string PrintedLength(std::int32_t pouces, std::int32_t lignes) {
    const std::string digits[] = {std::to_string(pouces), std::to_string(lignes)};
    const std::vector<std::string_view> arguments(std::begin(digits), std::end(digits));
    const std::string line = core::ReadCommandLine(arguments, "0").standardOutput;
    const std::size_t start = line.find(": ") + 2;
    return line.substr(start, line.find(" mm") - start);
}

constexpr std::int32_t Digits = core::DigitCount;

// Read back as a spreadsheet would, the CSV gives for each of the hundred pairs the length the
// command line prints for it.
TEST(LengthTable, CsvReadBackGivesTheCommandLinesLengthForEveryPair) {
    const std::vector<std::string> rows = Split(core::LengthTableCsv(), '\n');
    ASSERT_EQ(rows.size(), 1u + Digits);
    EXPECT_EQ(rows[0], "pouces/lignes,0,1,2,3,4,5,6,7,8,9");
    for (std::int32_t pouces = 0; pouces < Digits; ++pouces) {
        const std::vector<std::string> cells = Split(rows[1 + pouces], ',');
        ASSERT_EQ(cells.size(), 1u + Digits) << rows[1 + pouces];
        EXPECT_EQ(cells[0], std::to_string(pouces));
        for (std::int32_t lignes = 0; lignes < Digits; ++lignes) {
            EXPECT_EQ(cells[1 + lignes], PrintedLength(pouces, lignes)) << pouces << " " << lignes;
        }
    }
    EXPECT_TRUE(core::LengthTableCsv().ends_with("261.68,263.93\n"));
}

// On a terminal each length stands right under its ligne's digit, in its pouce's row, and the
// same hundred lengths as the command line's can be read back.
TEST(LengthTable, TextColumnsLineUpUnderTheirLigneAndReadBack) {
    const std::vector<std::string> lines = Split(core::LengthTableText(), '\n');
    ASSERT_EQ(lines.size(), 3u + Digits);
    EXPECT_EQ(lines[0], "Longueur th\u00e9orique du balancier (mm)");
    EXPECT_EQ(lines[1].substr(lines[1].find_first_not_of(' ')), "lignes");
    const std::string& header = lines[2];
    EXPECT_TRUE(header.starts_with("pouces"));
    for (std::int32_t pouces = 0; pouces < Digits; ++pouces) {
        const std::string& row = lines[3 + pouces];
        EXPECT_LE(row.size(), 79u);
        EXPECT_EQ(row.substr(0, 6), "     " + std::to_string(pouces)) << "under \"pouces\"";
        std::istringstream cells(row.substr(6));
        for (std::int32_t lignes = 0; lignes < Digits; ++lignes) {
            std::string cell;
            cells >> cell;
            EXPECT_EQ(cell, PrintedLength(pouces, lignes)) << pouces << " " << lignes;
            const std::size_t headerEnd = header.find(std::to_string(lignes)) + 1;
            EXPECT_EQ(row.find(cell, headerEnd - cell.size()) + cell.size(), headerEnd)
                << "row " << pouces << ", ligne " << lignes;
        }
    }
}

} // namespace

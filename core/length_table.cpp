/*
 * Builds each table as one string, with pouces in the outer loop and lignes in the inner. Both
 * layouts take their cells from Length, so a cell shows the same figure as the result line for
 * those digits. Only the padding, separators and headings differ.
 */
#include "core/length_table.h"

#include "core/pendulum_length.h"

#include <cstdint>
#include <string_view>

namespace core {

namespace {

constexpr std::string_view RowLabel = "pouces";
// Wide enough for the longest length, "263.93", and a space before it.
constexpr std::size_t CellWidth = 7;

std::string RightAligned(const std::string& text, std::size_t width) {
    // The sizes are unsigned, so the comparison keeps an overlong text from wrapping to a huge
    // count; such a text is returned whole.
    return std::string(width > text.size() ? width - text.size() : 0, ' ') + text;
}

std::string Length(std::int32_t pouces, std::int32_t lignes) {
    return FormatFixedTwoDecimals(PendulumLengthMm(pouces, lignes));
}

} // namespace

std::string LengthTableText() {
    constexpr std::string_view ColumnLabel = "lignes";
    const std::size_t columnsWidth = DigitCount * CellWidth;
    std::string text = "Longueur th\u00e9orique du balancier (mm)\n";
    // Centres the label over the cells alone: 6 + (70 - 6) / 2 gives 38 spaces.
    text += std::string(RowLabel.size() + (columnsWidth - ColumnLabel.size()) / 2, ' ');
    text += ColumnLabel;
    text += '\n';
    text += RowLabel;
    for (std::int32_t lignes = 0; lignes < DigitCount; ++lignes) {
        text += RightAligned(std::to_string(lignes), CellWidth);
    }
    text += '\n';
    for (std::int32_t pouces = 0; pouces < DigitCount; ++pouces) {
        text += RightAligned(std::to_string(pouces), RowLabel.size());
        for (std::int32_t lignes = 0; lignes < DigitCount; ++lignes) {
            text += RightAligned(Length(pouces, lignes), CellWidth);
        }
        text += '\n';
    }
    return text;
}

std::string LengthTableCsv() {
    std::string text = std::string(RowLabel) + "/lignes";
    for (std::int32_t lignes = 0; lignes < DigitCount; ++lignes) {
        // The comma leads each value, so no line ends with an empty field.
        text += ',' + std::to_string(lignes);
    }
    text += '\n';
    for (std::int32_t pouces = 0; pouces < DigitCount; ++pouces) {
        text += std::to_string(pouces);
        for (std::int32_t lignes = 0; lignes < DigitCount; ++lignes) {
            text += ',' + Length(pouces, lignes);
        }
        text += '\n';
    }
    return text;
}

} // namespace core

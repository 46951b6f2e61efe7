#pragma once

#include <string>

namespace core {

// The hundred lengths two digits give, in millimetres with the result line's two decimals: a
// row for each pouce from 0 to 9, a column for each ligne from 0 to 9.

// For a terminal: a title, then right-aligned columns under their ligne, each row led by its
// pouce; no line is longer than 76 characters. UTF-8.
std::string LengthTableText();

// For a spreadsheet: a header row "pouces/lignes,0,1,…,9", then one row per pouce, its digit
// then its ten lengths, comma-separated with a decimal point, each line ending in a line feed.
std::string LengthTableCsv();

} // namespace core

// Tables of symbolic constants (command codes, help contexts and key codes by
// name): how their values are shown and read.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "streams/constant_table.hpp"

namespace korm::constants {

// The table itself is a stored record of the program's own classes.
using streams::MaxConstantName;
using streams::otConstantTable;
using streams::RConstantTable;
using streams::RegisterConstantTable;
using streams::TConstant;
using streams::TConstantTable;

// The name of the constant with the value (the first found); without one,
// "Unknown" when numbers is false, else "$" and four upper-case hexadecimal
// digits when hex is true, else the decimal number. A null table has no
// constants.
std::string ValueToText(uint16_t value, const TConstantTable* table, bool hex, bool numbers);

// One line of a constant list: the name padded to the table's longest name,
// " =", then the value right-aligned in 5 decimal places or as "$" and four
// upper-case hexadecimal digits; cut to width characters.
std::string ListLine(const TConstantTable& table, const TConstant& constant, size_t width,
                     bool hex);

// Reads a value as the scanner and the constant editor do: decimal digits, or
// "$" and hexadecimal digits. A text that is not such a number, or a number
// above 65535, gives false and value 0.
bool ConvertValue(std::string_view text, uint16_t& value);

// The one rule of the number fields (the program's dialogs, the string list
// designer's keys, the constant editor): decimal digits, or "$" and
// hexadecimal digits, taken as 16 bits ("99999" is 34463). Any other text
// ("", "12$", "1A", "AB") is no number: false, value 0. What a field's name
// display shows and what is stored both come from here.
bool NumberFieldValue(std::string_view text, uint16_t& value);

}  // namespace korm::constants

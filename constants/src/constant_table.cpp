// How the values of a constant table are shown and read.
#include "constants/constant_table.hpp"

#include "sourcegen/literals.hpp"
#include "sourcegen/source_writer.hpp"

namespace korm::constants {

// Converts between constant values and their text in both directions. ValueToText prefers the
// constant's name and falls back to a number or "Unknown". ParseNumber does the reading for two
// callers that differ only on numbers above 65535: ConvertValue refuses them, while
// NumberFieldValue takes their low 16 bits.
std::string ValueToText(uint16_t value, const TConstantTable* table, bool hex, bool numbers) {
  if (const TConstant* c = table != nullptr ? table->FindValue(value) : nullptr) return c->Name;
  if (!numbers) return "Unknown";
  return hex ? sourcegen::FormatStr("$%04x", {value}) : std::to_string(value);
}

std::string ListLine(const TConstantTable& table, const TConstant& constant, size_t width,
                     bool hex) {
  std::string line = sourcegen::PadRight(constant.Name, table.NameWidth()) + " =" +
                     sourcegen::FormatStr(hex ? "$%04x" : "%5d", {constant.Value});
  if (line.size() > width) line.resize(width);
  return line;
}

namespace {

// Decimal digits, or "$" and hexadecimal digits: the value in 16 bits, and
// whether the number itself is larger.
bool ParseNumber(std::string_view text, uint16_t& value, bool& tooLarge) {
  value = 0;
  tooLarge = false;
  const bool hex = !text.empty() && text[0] == '$';
  const std::string_view digits = hex ? text.substr(1) : text;
  // An empty text and a "$" alone are no numbers.
  if (digits.empty()) return false;
  uint32_t v = 0;
  for (char ch : digits) {
    int d;
    if (ch >= '0' && ch <= '9')
      d = ch - '0';
    else if (hex && ch >= 'A' && ch <= 'F')
      d = ch - 'A' + 10;
    else if (hex && ch >= 'a' && ch <= 'f')
      d = ch - 'a' + 10;
    else
      return false;
    v = v * (hex ? 16 : 10) + uint32_t(d);
    if (v > 0xFFFF) tooLarge = true;
    // Masking after each digit keeps v from overflowing however long the text is. For "65537",
    // 6553 * 10 + 7 is 65537, which leaves 1; tooLarge stays set once it has been set.
    v &= 0xFFFF;
  }
  value = uint16_t(v);
  return true;
}

}  // namespace

bool ConvertValue(std::string_view text, uint16_t& value) {
  bool tooLarge = false;
  if (ParseNumber(text, value, tooLarge) && !tooLarge) return true;
  // ParseNumber leaves the wrapped value behind for a number that is too large, so it is cleared
  // here.
  value = 0;
  return false;
}

bool NumberFieldValue(std::string_view text, uint16_t& value) {
  bool tooLarge = false;
  return ParseNumber(text, value, tooLarge);
}

}  // namespace korm::constants

// The constant table, its stored form and how its values are shown.
#include "constants/constant_table.hpp"

#include <algorithm>

#include "sourcegen/literals.hpp"
#include "sourcegen/source_writer.hpp"

namespace korm::constants {

TConstantTable::TConstantTable(int16_t limit, int16_t delta) : TSortedCollectionOf(limit, delta) {
  Duplicates = true;
}

TConstantTable::TConstantTable(tv::TStream& s) {
  LoadItems(s);
  // Lookups search by value, so even a damaged table must be in order.
  std::stable_sort(Items.begin(), Items.end(),
                   [](const TConstant& a, const TConstant& b) { return a.Value < b.Value; });
}

void TConstantTable::Store(tv::TStream& s) const {
  StoreItems(s);
}

TConstant TConstantTable::GetItem(tv::TStream& s) {
  TConstant c;
  c.Value = s.ReadWord();
  c.Name = s.ReadStr();
  return c;
}

void TConstantTable::PutItem(tv::TStream& s, const TConstant& item) const {
  s.WriteWord(item.Value);
  s.WriteStr(item.Name);
}

bool TConstantTable::Add(uint16_t value, std::string_view name) {
  return Insert(TConstant{value, std::string(name.substr(0, MaxConstantName))});
}

int TConstantTable::IndexOfValue(uint16_t value) const {
  int index;
  return Search(value, index) ? index : -1;
}

const TConstant* TConstantTable::FindValue(uint16_t value) const {
  int index = IndexOfValue(value);
  return index < 0 ? nullptr : &At(index);
}

int TConstantTable::IndexOfName(std::string_view name) const {
  std::string wanted = sourcegen::UpperCase(name);
  for (int i = 0; i < Count(); ++i)
    if (sourcegen::UpperCase(At(i).Name) == wanted) return i;
  return -1;
}

const TConstant* TConstantTable::FindName(std::string_view name) const {
  int index = IndexOfName(name);
  return index < 0 ? nullptr : &At(index);
}

size_t TConstantTable::NameWidth() const {
  size_t width = 0;
  for (const TConstant& c : *this) width = std::max(width, c.Name.size());
  return width;
}

tv::TStreamRec RConstantTable = tv::MakeStreamRec<TConstantTable>(otConstantTable);

void RegisterConstantTable() {
  tv::RegisterType(RConstantTable);
}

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

bool ConvertValue(std::string_view text, uint16_t& value) {
  value = 0;
  bool hex = !text.empty() && text[0] == '$';
  std::string_view digits = hex ? text.substr(1) : text;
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
    if (v > 0xFFFF) return false;
  }
  value = uint16_t(v);
  return true;
}

}  // namespace korm::constants

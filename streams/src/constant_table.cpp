// The constant table and its stored form.
#include "streams/constant_table.hpp"

#include <algorithm>

namespace korm::streams {

namespace {

// Pascal identifiers are equal when they differ only in the case of letters.
bool SameIdentifier(std::string_view a, std::string_view b) {
  // Folds only ASCII a to z, so "cmOpen" matches "CMOPEN", while characters outside that range
  // must be identical.
  auto upper = [](char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; };
  // The sizes are compared first because this form of std::equal reads as many characters from b
  // as a has.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                            [&](char x, char y) { return upper(x) == upper(y); });
}

}  // namespace

TConstantTable::TConstantTable(int16_t limit, int16_t delta) : TSortedCollectionOf(limit, delta) {
  // Several names may stand for the same value.
  Duplicates = true;
}

TConstantTable::TConstantTable(tv::TStream& s) {
  // Loading happens in this constructor's body because a virtual call made from the base
  // constructor would not reach this class's GetItem. The stable sort then keeps constants that
  // share a value in their stored order.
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
  // Value before name, the order in which PutItem writes them.
  c.Value = s.ReadWord();
  c.Name = s.ReadStr();
  return c;
}

void TConstantTable::PutItem(tv::TStream& s, const TConstant& item) const {
  s.WriteWord(item.Value);
  s.WriteStr(item.Name);
}

bool TConstantTable::Add(uint16_t value, std::string_view name) {
  // A name longer than MaxConstantName is cut without notice, so two long names can end up the
  // same.
  return Insert(TConstant{value, std::string(name.substr(0, MaxConstantName))});
}

int TConstantTable::IndexOfValue(uint16_t value) const {
  int index;
  return Search(value, index) ? index : -1;
}

// The pointer refers to the table's own element; do not keep it across a change to the table.
const TConstant* TConstantTable::FindValue(uint16_t value) const {
  int index = IndexOfValue(value);
  return index < 0 ? nullptr : &At(index);
}

int TConstantTable::IndexOfName(std::string_view name) const {
  // The order is by value, so a name needs a linear scan; of equal names, the one with the lowest
  // value is found.
  for (int i = 0; i < Count(); ++i)
    if (SameIdentifier(At(i).Name, name)) return i;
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

}  // namespace korm::streams

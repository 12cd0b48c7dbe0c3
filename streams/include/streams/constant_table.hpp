// The table of symbolic constants (ObjType 65011): command codes, help
// contexts or key codes by name, kept in value order.
//
// Stored form: Count, Limit and Delta (Integers), then Count constants, each
// its Value (Word) followed by its Name as a string record, then the
// Duplicates byte (1). The constants are ordered by Value as an unsigned
// number; several may share a Value, and a new one goes before those that
// already have it, so the constant added last is the one a lookup finds.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "streams/object_types.hpp"
#include "tv/collection.hpp"
#include "tv/registry.hpp"

namespace korm::streams {

// Names longer than this are cut when a constant is added.
inline constexpr size_t MaxConstantName = 30;

struct TConstant {
  uint16_t Value = 0;
  std::string Name;  // in the case in which it was read or typed
};

class TConstantTable : public tv::TSortedCollectionOf<TConstant, uint16_t> {
 public:
  explicit TConstantTable(int16_t limit = 10, int16_t delta = 10);
  // Reads the stored form. Constants stored out of order are put in order,
  // keeping the stored order among equal values.
  explicit TConstantTable(tv::TStream& s);
  void Store(tv::TStream& s) const override;

  uint16_t KeyOf(const TConstant& item) const override { return item.Value; }
  int Compare(const uint16_t& a, const uint16_t& b) const override {
    return a < b ? -1 : (a > b ? 1 : 0);
  }

  // Inserts at the sorted place, the name cut to MaxConstantName characters.
  // False when the table is full (or the value is present and Duplicates is off).
  bool Add(uint16_t value, std::string_view name);
  // The first constant with the value (the one added last), or -1 / nullptr.
  int IndexOfValue(uint16_t value) const;
  const TConstant* FindValue(uint16_t value) const;
  // The first constant whose name equals name, letters compared without
  // regard to case as Pascal compares identifiers; -1 / nullptr when none.
  int IndexOfName(std::string_view name) const;
  const TConstant* FindName(std::string_view name) const;
  // The length of the longest name (0 for an empty table).
  size_t NameWidth() const;

 protected:
  TConstant GetItem(tv::TStream& s) override;
  void PutItem(tv::TStream& s, const TConstant& item) const override;
};

// The registration record of TConstantTable, and a call that puts it in the
// global registry (doing it again does nothing).
extern tv::TStreamRec RConstantTable;
void RegisterConstantTable();

}  // namespace korm::streams

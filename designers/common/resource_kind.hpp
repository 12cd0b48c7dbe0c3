// The kinds of resource the program designs and which stored ObjTypes belong
// to each.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace korm::designers {

// The numbering is the one of the "Create..." and filter choices and of the
// resource manager's stored record.
enum TResourceKind : int16_t {
  rkDialog = 0,
  rkSubview = 1,
  rkMenu = 2,
  rkStatusLine = 3,
  rkStringList = 4,
  // No kind; as the resource manager's filter: every resource.
  rkNone = 5,
};

// The number of kinds that have designers (rkDialog..rkStringList).
inline constexpr int ResourceKindCount = 5;

// The kind numbered n, rkNone for a number outside rkDialog..rkStringList.
TResourceKind KindFromNumber(int n);
// The ObjTypes stored for resources of a kind; empty for rkNone.
std::span<const uint16_t> KindTypes(TResourceKind kind);
// The kind of a stored ObjType; nothing when it belongs to none.
std::optional<TResourceKind> KindOfType(uint16_t objType);
// The key proposed for a new resource of a kind ("Dialog", "ASubview",
// "AMenu", "AStatus", "AStrings"); empty for rkNone.
std::string_view DefaultKey(TResourceKind kind);
// The ObjTypes of the clipboard objects a Copy of that kind makes, which a
// Paste offers; empty for rkNone (every entry).
std::span<const uint16_t> PasteTypes(TResourceKind kind);

}  // namespace korm::designers

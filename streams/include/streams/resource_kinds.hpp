// The kinds of resource the program designs and which stored ObjTypes belong
// to each; below every user of the kinds, so that one list serves them all.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

namespace korm::streams {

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

// The ObjTypes stored for resources of a kind; empty for rkNone.
std::span<const uint16_t> KindTypes(TResourceKind kind);
// The kind of a stored ObjType; nothing when it belongs to none.
std::optional<TResourceKind> KindOfType(uint16_t objType);

}  // namespace korm::streams

// The kinds of resource the program designs, which stored ObjTypes belong to
// each, and the list filters of the resource manager built on them.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace korm::resfile {

enum TResourceKind : int16_t {
  rkDialog = 0,
  rkSubview = 1,
  rkMenu = 2,
  rkStatusLine = 3,
  rkStringList = 4,
  // As a filter: every resource.
  rkNone = 5,
};

// The ObjTypes stored for resources of a kind (rkDialog..rkStringList).
std::span<const uint16_t> KindTypes(int kind);
// The kind of a stored ObjType; nothing when it belongs to none.
std::optional<int> KindOfType(uint16_t objType);
// Whether the list filter admits a resource of that stored ObjType.
bool FilterAdmits(int filter, uint16_t objType);
// "Dialogs", "Subviews", "Menus", "Statuslines", "Stringtables", "None".
std::string_view FilterName(int filter);
// The ObjTypes of the clipboard objects a Paste offers under the filter:
// what a Copy of that kind puts on the clipboard. Empty for rkNone (every
// entry).
std::span<const uint16_t> PasteTypes(int filter);

}  // namespace korm::resfile

// Kinds of resource and the list filters.
#include "resfile/manager/resource_kinds.hpp"

#include <algorithm>
#include <array>

namespace korm::resfile {

namespace {

// Maps stored ObjTypes to resource kinds through constant tables that KindTypes selects from.
// KindOfType and FilterAdmits search those lists, while PasteTypes swaps in separate clipboard
// types for menus, status lines and string lists. No state changes at run time.
constexpr std::array<uint16_t, 1> dialogTypes{10};
constexpr std::array<uint16_t, 11> subviewTypes{12, 17, 15, 18, 14, 11, 20, 16, 68, 27, 71};
constexpr std::array<uint16_t, 3> menuTypes{40, 43, 41};
constexpr std::array<uint16_t, 1> statusTypes{42};
constexpr std::array<uint16_t, 1> stringTypes{52};

constexpr std::array<uint16_t, 1> menuClip{65063};
constexpr std::array<uint16_t, 1> statusClip{65064};
constexpr std::array<uint16_t, 1> stringClip{65043};

// Indexed by TResourceKind value, so the order must follow the enum.
constexpr std::array<std::string_view, 6> filterNames{"Dialogs",     "Subviews",     "Menus",
                                                      "Statuslines", "Stringtables", "None"};

}  // namespace

std::span<const uint16_t> KindTypes(int kind) {
  switch (kind) {
    case rkDialog:
      return dialogTypes;
    case rkSubview:
      return subviewTypes;
    case rkMenu:
      return menuTypes;
    case rkStatusLine:
      return statusTypes;
    case rkStringList:
      return stringTypes;
    default:
      return {};
  }
}

// Tries the kinds in enum order; the lists share no type, so the answer is unique: 43 gives
// rkMenu, 42 gives rkStatusLine.
std::optional<int> KindOfType(uint16_t objType) {
  for (int kind = rkDialog; kind <= rkStringList; ++kind) {
    auto types = KindTypes(kind);
    if (std::find(types.begin(), types.end(), objType) != types.end()) return kind;
  }
  return std::nullopt;
}

bool FilterAdmits(int filter, uint16_t objType) {
  // Must come before the lookup: KindTypes returns an empty list for rkNone, which would admit
  // nothing.
  if (filter == rkNone) return true;
  auto types = KindTypes(filter);
  return std::find(types.begin(), types.end(), objType) != types.end();
}

std::string_view FilterName(int filter) {
  return filter >= 0 && filter < int(filterNames.size()) ? filterNames[size_t(filter)] : "None";
}

std::span<const uint16_t> PasteTypes(int filter) {
  switch (filter) {
    case rkDialog:
    case rkSubview:
      return KindTypes(filter);
    case rkMenu:
      // Differs from KindTypes(rkMenu): stored menus are 40, 43 or 41, a copied one is 65063.
      return menuClip;
    case rkStatusLine:
      return statusClip;
    case rkStringList:
      return stringClip;
    default:
      return {};
  }
}

}  // namespace korm::resfile

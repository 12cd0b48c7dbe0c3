// The manager's and the designers' view of the kinds of resource.
#include "designers/common/resource_kind.hpp"

#include <array>

#include "streams/object_types.hpp"

namespace korm::designers {

namespace {

// Maps a resource kind to the key proposed for a new resource and to the ObjTypes a Paste offers.
// Kinds index defaultKeys directly, so its entries must stay in the order of the kind numbers.
// Dialogs and subviews take their types from KindTypes, while menus, status lines and string lists
// have one clipboard type each.
constexpr std::array<uint16_t, 1> menuClip{streams::otMenuItemsClip};
constexpr std::array<uint16_t, 1> statusClip{streams::otStatusDefsClip};
constexpr std::array<uint16_t, 1> stringClip{streams::otStringEntryCollection};

constexpr std::array<std::string_view, ResourceKindCount> defaultKeys{"Dialog", "ASubview", "AMenu",
                                                                      "AStatus", "AStrings"};

}  // namespace

TResourceKind KindFromNumber(int n) {
  return n >= rkDialog && n < ResourceKindCount ? TResourceKind(n) : rkNone;
}

std::string_view DefaultKey(TResourceKind kind) {
  return kind >= 0 && kind < ResourceKindCount ? defaultKeys[size_t(kind)] : std::string_view();
}

std::span<const uint16_t> PasteTypes(TResourceKind kind) {
  switch (kind) {
    case rkDialog:
    case rkSubview:
      return KindTypes(kind);
    case rkMenu:
      return menuClip;
    case rkStatusLine:
      return statusClip;
    case rkStringList:
      return stringClip;
    default:
      return {};
  }
}

}  // namespace korm::designers

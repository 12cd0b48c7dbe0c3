// The ObjTypes that belong to each kind of resource.
#include "streams/resource_kinds.hpp"

#include <algorithm>
#include <array>

namespace korm::streams {

namespace {

// Maps each kind of resource to the ObjTypes it may hold, and an ObjType back to its kind.
// KindOfType searches the lists that KindTypes returns, so a type is added in one place.
constexpr std::array<uint16_t, 1> dialogTypes{10};
constexpr std::array<uint16_t, 11> subviewTypes{12, 17, 15, 18, 14, 11, 20, 16, 68, 27, 71};
constexpr std::array<uint16_t, 3> menuTypes{40, 43, 41};
constexpr std::array<uint16_t, 1> statusTypes{42};
constexpr std::array<uint16_t, 1> stringTypes{52};

}  // namespace

std::span<const uint16_t> KindTypes(TResourceKind kind) {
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
    // An empty span, so a search for this kind finds nothing.
    default:
      return {};
  }
}

std::optional<TResourceKind> KindOfType(uint16_t objType) {
  // Relies on the kinds being numbered from 0 without gaps. No number stands in two lists, so the
  // order of the search does not matter: 42 can only give rkStatusLine.
  for (int n = 0; n < ResourceKindCount; ++n) {
    auto types = KindTypes(TResourceKind(n));
    if (std::find(types.begin(), types.end(), objType) != types.end()) return TResourceKind(n);
  }
  return std::nullopt;
}

}  // namespace korm::streams

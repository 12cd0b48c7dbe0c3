// Kinds of resource and their ObjTypes.
#include "designers/common/resource_kind.hpp"

#include <algorithm>
#include <array>

namespace korm::designers {

namespace {

constexpr std::array<uint16_t, 1> dialogTypes{10};
constexpr std::array<uint16_t, 11> subviewTypes{12, 17, 15, 18, 14, 11, 20, 16, 68, 27, 71};
constexpr std::array<uint16_t, 3> menuTypes{40, 43, 41};
constexpr std::array<uint16_t, 1> statusTypes{42};
constexpr std::array<uint16_t, 1> stringTypes{52};

constexpr std::array<uint16_t, 1> menuClip{65063};
constexpr std::array<uint16_t, 1> statusClip{65064};
constexpr std::array<uint16_t, 1> stringClip{65043};

constexpr std::array<std::string_view, ResourceKindCount> defaultKeys{"Dialog", "ASubview", "AMenu",
                                                                      "AStatus", "AStrings"};

}  // namespace

TResourceKind KindFromNumber(int n) {
  return n >= rkDialog && n < ResourceKindCount ? TResourceKind(n) : rkNone;
}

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
    default:
      return {};
  }
}

std::optional<TResourceKind> KindOfType(uint16_t objType) {
  for (int n = 0; n < ResourceKindCount; ++n) {
    auto types = KindTypes(TResourceKind(n));
    if (std::find(types.begin(), types.end(), objType) != types.end()) return TResourceKind(n);
  }
  return std::nullopt;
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

// The list filters.
#include "manager/resource_filter.hpp"

#include <algorithm>
#include <array>

namespace korm::manager {

namespace {

// Tests stored type numbers against a filter's kind and names that filter. The names are indexed
// by the kind's value, so their order must follow TResourceKind.
constexpr std::array<std::string_view, 6> filterNames{"Dialogs",     "Subviews",     "Menus",
                                                      "Statuslines", "Stringtables", "None"};

}  // namespace

bool FilterAdmits(TResourceKind filter, uint16_t objType) {
  if (filter == designers::rkNone) return true;
  auto types = designers::KindTypes(filter);
  return std::find(types.begin(), types.end(), objType) != types.end();
}

std::string_view FilterName(TResourceKind filter) {
  // Values outside 0 to 5 also read "None".
  return filter >= 0 && filter < int(filterNames.size()) ? filterNames[size_t(filter)] : "None";
}

}  // namespace korm::manager

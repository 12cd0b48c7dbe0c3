// The resource manager's list filters: a kind of resource, or designers::rkNone for
// every resource.
#pragma once

#include <cstdint>
#include <string_view>

#include "designers/common/resource_kind.hpp"

namespace korm::manager {

using designers::TResourceKind;

// Whether the list filter admits a resource of that stored ObjType.
bool FilterAdmits(TResourceKind filter, uint16_t objType);
// "Dialogs", "Subviews", "Menus", "Statuslines", "Stringtables", "None".
std::string_view FilterName(TResourceKind filter);

}  // namespace korm::manager

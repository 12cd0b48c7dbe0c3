// The names under which the resource list shows the stored ObjType of a resource.
#pragma once

#include <cstdint>
#include <string_view>

namespace korm::resfile {

// "TDialog", "TMenuBar", ... for the types a resource file normally holds;
// "Unknown object" for any other ObjType.
std::string_view ResourceTypeName(uint16_t objType);

}  // namespace korm::resfile

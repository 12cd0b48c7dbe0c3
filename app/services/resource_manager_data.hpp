// The data record with which the application opens a resource manager window
// ("ResMngDlg"): the bytes as the window's SetData reads them.
#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>

namespace korm::app {

// Which kinds of resource the manager lists: 5 is every type.
inline constexpr uint16_t ResourceFilterAll = 5;

#pragma pack(push, 1)
struct TResMngData {
  uint8_t New = 0;                      // 1: a new, empty file
  uint16_t Filter = ResourceFilterAll;  // the filter of the list
  uint8_t Name[256] = {};               // string record: length byte, up to 255 characters

  void SetName(std::string_view name) {
    if (name.size() > 255) name = name.substr(0, 255);
    Name[0] = uint8_t(name.size());
    std::memcpy(Name + 1, name.data(), name.size());
  }
  std::string_view GetName() const {
    return std::string_view(reinterpret_cast<const char*>(Name + 1), Name[0]);
  }
};
#pragma pack(pop)
static_assert(sizeof(TResMngData) == 259);

}  // namespace korm::app

// String fields of data records: a length byte followed by the characters,
// in room for capacity characters (a Pascal string[capacity]), as input lines
// and the records of the stored dialogs carry them.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace tv {

// Writes text into field, cut to capacity characters; the rest of the field
// is left as it was.
inline void PutStringField(uint8_t* field, std::string_view text, size_t capacity) {
  const size_t n = std::min({text.size(), capacity, size_t(255)});
  field[0] = uint8_t(n);
  std::memcpy(field + 1, text.data(), n);
}

// The text of field; a length byte beyond capacity counts as capacity.
inline std::string GetStringField(const uint8_t* field, size_t capacity) {
  return std::string(reinterpret_cast<const char*>(field + 1),
                     std::min<size_t>(field[0], capacity));
}

}  // namespace tv

// The commands and broadcasts of the status line designer.
#pragma once

#include <cstdint>

namespace korm::designers::status_line {

enum : uint16_t {
  cmStatTest = 248,
  cmStatMove = 249,
  cmStatDelete = 250,
  cmStatNew = 251,
  cmStatEdit = 252,
  // Broadcast by the definitions list when a definition row gets the focus;
  // InfoPtr: the list.
  cmStatDefFocused = 0x8600,
  // The same for the header row, which stands for the whole status line.
  cmStatHeaderFocused = 0x8601,
  cmStatLocalMenu = 16386,
};

// The help contexts and history lists of the file dialogs.
inline constexpr uint16_t hcWriteObjectToRes = 10285;
inline constexpr uint16_t hiWriteObjectToRes = 101;
inline constexpr uint16_t hiWriteObjectToSource = 106;

}  // namespace korm::designers::status_line

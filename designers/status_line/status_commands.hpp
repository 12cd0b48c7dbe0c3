// The commands and broadcasts of the status line designer.
#pragma once

#include <cstdint>

#include "streams/program_ids.hpp"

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
};

// The history list of the source file dialog (the others are in korm::ids).
inline constexpr uint16_t hiWriteObjectToSource = 106;

}  // namespace korm::designers::status_line

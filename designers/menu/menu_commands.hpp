// The menu designer's commands, the broadcasts its views exchange and its help
// contexts (those it shares with the program are in korm::ids).
#pragma once

#include <cstdint>

#include "streams/program_ids.hpp"

namespace korm::designers::menu {

enum : uint16_t {
  // Commands of the window, its buttons, local menu and status line.
  cmFinishMove = 56,
  cmMenuNew = 253,
  cmMenuDelete = 254,
  cmMenuMove = 255,
  cmNewMenuItem = 34054,
  cmNewSeparator = 34055,
  cmNewSubMenu = 34056,
  cmViewAsPopup = 34061,
  cmStdFileMenu = 34062,
  cmStdEditMenu = 34063,
  cmStdWindowMenu = 34064,
  cmStdHelpMenu = 34065,

  // Broadcasts inside the window (InfoPtr as noted).
  cmItemFocused = 0x8500,      // the item now focused in the tree
  cmFieldShown = 34049,        // an item field became available; the field
  cmFieldHidden = 34050,       // an item field became not available; the field
  cmHighlightChanged = 34051,  // the item highlighted in a trial
  cmCommitItem = 34052,        // the item losing the tree's focus
  cmMenuChanged = 34057,       // none: the structure changed
  cmFieldsOff = 34058,         // none: no item is focused
  cmRootChanged = 34060,       // the new root menu
};

inline constexpr uint16_t hcNewMenuItem = 10204;
inline constexpr uint16_t hiWriteObjectToSource = 102;

// Texts of the message list.
inline constexpr uint16_t msgNameTooShort = 16406;
inline constexpr uint16_t msgViewAsPopup = 16427;
inline constexpr uint16_t msgViewAsMenuBar = 16428;

}  // namespace korm::designers::menu

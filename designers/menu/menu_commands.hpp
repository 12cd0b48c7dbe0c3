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
  cmMenuMove = 255,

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

// The commands of its menu and keys, which the program's resources name too.
using ids::cmMenuDelete;
using ids::cmNewMenuItem;
using ids::cmNewSeparator;
using ids::cmNewSubMenu;
using ids::cmStdEditMenu;
using ids::cmStdFileMenu;
using ids::cmStdHelpMenu;
using ids::cmStdWindowMenu;
using ids::cmViewAsPopup;

inline constexpr uint16_t hiWriteObjectToSource = 102;

// Texts of the message list.
inline constexpr uint16_t msgNameTooShort = 16406;
inline constexpr uint16_t msgViewAsPopup = 16427;
inline constexpr uint16_t msgViewAsMenuBar = 16428;

}  // namespace korm::designers::menu

// The program's own command codes (the framework's standard ones are in
// tv/commands.hpp) and the help contexts the application shell uses.
#pragma once

#include <cstdint>

namespace korm::app {

enum : uint16_t {
  cmRedo = 28,
  cmPack = 100,
  cmAbout = 101,
  cmGetInfo = 102,
  cmEditCommands = 150,
  cmEditKeyCodes = 151,
  cmEditHelpCtxs = 152,
  cmLoadCommands = 153,
  cmLoadHelpCtxs = 154,
  cmLoadKeyCodes = 155,
  // 200..204: cmRecentFile + index (app/services/recent_files.hpp).
  cmHelpContents = 231,
  cmHelpOnHelp = 232,
  cmSourcer = 246,
  cmWriteResource = 247,
  cmWriteSource = 16384,
  cmShowClipboard = 16387,
  cmDesignDialog = 16388,  // to a resource manager; InfoPtr: a dialog to design (not owned)
  cmMouse = 16394,
  cmColors = 16395,
  cmPreferences = 16396,
  cmSaveOptions = 16397,
  cmMerge = 16398,
  cmStrip = 16399,
  cmAppend = 16400,
  cmViewFile = 16402,
  cmQueryClipboard = 16403,
  cmQueryCutCopy = 16404,
  // cmHelpPrevTopic 230, cmHelpTopic 33792 and cmHelpClosed 33793 are the
  // help window's (tv/help_window.hpp).
};

// Help topics shown when Pack or Merge reach the application (no resource
// manager took them).
inline constexpr uint16_t hcPack = 10019;
inline constexpr uint16_t hcMerge = 10020;

}  // namespace korm::app

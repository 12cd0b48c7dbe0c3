// The option variables of the program: what KORM.CFG keeps and the Options
// menu's dialogs change, with their defaults, and how they are put in force.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace tv {
class TProgram;
}

namespace korm::app {

// Video mode words: the 80-column modes and the bit of the 43/50-line font.
// On a terminal the font bit stands for a terminal of 43 lines or more.
inline constexpr uint16_t smBW80 = 0x0002;
inline constexpr uint16_t smCO80 = 0x0003;
inline constexpr uint16_t smMono = 0x0007;
inline constexpr uint16_t smFont8x8 = 0x0100;

// Where KORM.CLP and KORM.DSK live.
enum : uint16_t {
  fdNowhere = 0,     // neither read nor written
  fdProgramDir = 1,  // HomeDir
  fdCurrentDir = 2,
};

struct TOptions {
  // The video mode: that of the screen while the program runs.
  uint16_t ScreenMode = smCO80;
  // The mouse settings; the event queue keeps a copy that is in force.
  bool MouseReverse = false;
  uint16_t DoubleDelay = 8;  // clock ticks
  bool SaverEnabled = true;
  uint16_t SaverDelay = 120;  // seconds without events before the screen saver starts
  bool ShowHeap = true;
  bool ShowClock = true;
  bool StoreConstants = true;  // write the constant file when a resource file is saved
  uint16_t ClipboardFileDir = fdProgramDir;
  uint16_t DesktopFileDir = fdCurrentDir;
  // The colour, black-and-white and monochrome application palettes (137
  // attributes each); a running program has a copy that is in force.
  std::array<std::string, 3> Palettes = BuiltInPalettes();
  // The video mode KORM.CFG was written in, until the screen is there to
  // compare it with (ApplyOptions); empty when none was read.
  std::optional<uint16_t> StoredScreenMode;

  static std::array<std::string, 3> BuiltInPalettes();
};

// The options of the program.
TOptions& AppOptions();

// The video mode of the program's screen: the kind of its palette, with the
// font bit while it has 43 lines or more.
uint16_t ScreenModeOf(const tv::TProgram& program);

// Puts the mouse settings in force in the event queue.
void ApplyMouseOptions(const TOptions& options);

}  // namespace korm::app

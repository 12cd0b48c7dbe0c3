// The option variables and the video mode of the screen.
#include "app/options/options.hpp"

#include "tv/event_queue.hpp"
#include "tv/palette.hpp"
#include "tv/program.hpp"

namespace korm::app {

// Supplies the program's single set of options with its default palettes, derives the video mode
// word from the running screen, and copies the mouse settings into the event queue.
std::array<std::string, 3> TOptions::BuiltInPalettes() {
  return {std::string(tv::ColorAppPalette()), std::string(tv::BlackWhiteAppPalette()),
          std::string(tv::MonochromeAppPalette())};
}

TOptions& AppOptions() {
  static TOptions options;
  return options;
}

uint16_t ScreenModeOf(const tv::TProgram& program) {
  uint16_t mode = smCO80;
  if (program.AppPalette == tv::apBlackWhite) mode = smBW80;
  if (program.AppPalette == tv::apMonochrome) mode = smMono;
  // The bit is added to the palette's mode: a colour screen of 50 lines gives 0x0103.
  if (program.Size.Y >= 43) mode |= smFont8x8;
  return mode;
}

void ApplyMouseOptions(const TOptions& options) {
  tv::TEventQueue::MouseReverse = options.MouseReverse;
  tv::TEventQueue::DoubleDelay = options.DoubleDelay;
}

}  // namespace korm::app

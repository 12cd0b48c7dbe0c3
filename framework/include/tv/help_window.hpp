// The help window: a window titled "Help" around a help viewer, with the
// topics shown before kept so that the user can step back to them.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "tv/help_viewer.hpp"
#include "tv/window.hpp"

namespace tv {

// The help window's messages. cmHelpTopic (a broadcast to the window, the help
// context in InfoInt) switches the topic; cmHelpPrevTopic (a command or a
// broadcast) goes back one topic; cmHelpClosed is broadcast through the event
// queue when a help window goes away, with the window in InfoPtr.
enum : uint16_t {
  cmHelpPrevTopic = 230,
  cmHelpTopic = 33792,
  cmHelpClosed = 33793,
};

// The help context of the help window itself (help on help).
inline constexpr uint16_t hcHelpWindow = 3;

class THelpWindow : public TWindow {
 public:
  // The window owns file; it shows the topic of context. It is 70 x 20 (the
  // viewer 66 columns wide, room for the literal lines of the topics) and
  // centred when inserted.
  THelpWindow(std::unique_ptr<THelpFile> file, uint16_t context);
  // Puts the cmHelpClosed broadcast into the program's event queue.
  ~THelpWindow() override;

  TPalette GetPalette() const override;
  // Esc closes the window (ends it when it runs modally).
  void HandleEvent(TEvent& event) override;

  // Shows context; the topic shown until now is remembered when it differs.
  void ShowTopic(uint16_t context);
  // Goes back to the topic shown before the current one; false when none.
  bool PrevTopic();

  // The viewer, a subview (owned by the window as every subview is).
  THelpViewer* Viewer = nullptr;
  // Topics to go back to, the most recent last; the oldest are dropped beyond
  // MaxHistory.
  std::vector<uint16_t> History;
  static constexpr size_t MaxHistory = 100;

 private:
  std::unique_ptr<THelpFile> File;
};

}  // namespace tv

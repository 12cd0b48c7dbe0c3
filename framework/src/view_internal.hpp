// Process-wide state that the views, groups and the program share inside the
// framework: the modal top view, and the hooks the running program installs.
#pragma once

#include "tv/view.hpp"

namespace tv::detail {

// The view that ExecView runs at the moment (null outside modal runs).
extern TView* TheTopView;

// Installed by the running program: frees a view later, notes that the
// cursor must be placed again, and fetches pending events without waiting.
struct TProgramHooks {
  void (*DeferDelete)(TView*) = nullptr;
  void (*CursorChanged)() = nullptr;
  bool (*PeekEvent)() = nullptr;
  void (*GetEvent)(TEvent&) = nullptr;
  void (*PutEvent)(const TEvent&) = nullptr;
};
extern TProgramHooks Hooks;

}  // namespace tv::detail

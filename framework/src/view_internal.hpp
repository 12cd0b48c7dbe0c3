// What the views, groups and the program share inside the framework: the
// modal top view, the hooks the running program installs, and the shadow.
#pragma once

#include "tv/view.hpp"

namespace tv::detail {

// The view that ExecView runs at the moment (null outside modal runs).
extern TView* TheTopView;

// Installed by the running program: frees a view later, and fetches pending
// events without waiting.
struct TProgramHooks {
  void (*DeferDelete)(TView*) = nullptr;
  bool (*PeekEvent)() = nullptr;
  void (*GetEvent)(TEvent&) = nullptr;
  void (*PutEvent)(const TEvent&) = nullptr;
};
extern TProgramHooks Hooks;

// A view's shadow falls two columns to the right and one row down.
inline constexpr TPoint ShadowSize{2, 1};

// r with the shadow of a view with bounds r added.
inline TRect WithShadow(TRect r) {
  r.B.X = int16_t(r.B.X + ShadowSize.X);
  r.B.Y = int16_t(r.B.Y + ShadowSize.Y);
  return r;
}

}  // namespace tv::detail

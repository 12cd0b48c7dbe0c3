// How the program's dialogs look when they are built in code: the style that
// the dialogs of its resource file share, and the calls that insert controls.
//
// Every such dialog is a gray dialog with the flags wfMove + wfClose, state
// sfVisible + sfShadow, no window number and the options ofSelectable,
// ofTopSelect, ofBuffered, ofCenterX, ofCenterY and ofVersion20 (0x1343),
// unless it stands at a fixed place.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <utility>

#include "tv/button.hpp"
#include "tv/dialog.hpp"

namespace korm::streams {

inline constexpr uint16_t ProgramDialogOptions = 0x1343;

// The desktop the centred dialogs are laid out for (an 80 x 25 screen less the
// menu bar and the status line); the program centres them again when it
// shows them.
inline constexpr int DesktopWidth = 80;
inline constexpr int DesktopHeight = 23;

// A dialog of class D (tv::TDialog or one of the program's dialog classes),
// width x height, centred on the desktop.
template <class D = tv::TDialog>
std::unique_ptr<D> NewDialog(int width, int height, std::string_view title, uint16_t helpCtx) {
  int x = (DesktopWidth - width) / 2;
  int y = (DesktopHeight - height) / 2;
  auto dialog = std::make_unique<D>(tv::TRect(x, y, x + width, y + height), title);
  dialog->Options = ProgramDialogOptions;
  dialog->HelpCtx = helpCtx;
  dialog->Flags = tv::wfMove | tv::wfClose;
  dialog->Palette = tv::dpGrayDialog;
  return dialog;
}

// A dialog that stands at a fixed place of the desktop instead of being
// centred (the designer windows, the resource manager).
template <class D = tv::TDialog>
std::unique_ptr<D> NewPlacedDialog(const tv::TRect& bounds, std::string_view title,
                                   uint16_t helpCtx, uint16_t centring = 0) {
  auto dialog = std::make_unique<D>(bounds, title);
  dialog->Options = uint16_t((ProgramDialogOptions & ~tv::ofCentered) | centring);
  dialog->HelpCtx = helpCtx;
  dialog->Flags = tv::wfMove | tv::wfClose;
  dialog->Palette = tv::dpGrayDialog;
  return dialog;
}

// Constructs a V with args, inserts it at the top of g (the group owns it)
// and returns it.
template <class V, class... Args>
V* Add(tv::TGroup& g, Args&&... args) {
  auto* view = new V(std::forward<Args>(args)...);
  g.Insert(view);
  return view;
}

inline tv::TButton* AddButton(tv::TGroup& g, const tv::TRect& r, std::string_view title,
                              uint16_t command, uint8_t flags = tv::bfNormal,
                              uint16_t helpCtx = 0) {
  auto* button = Add<tv::TButton>(g, r, title, command, flags);
  button->HelpCtx = helpCtx;
  return button;
}

}  // namespace korm::streams

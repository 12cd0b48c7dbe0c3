// The small vocabulary in which the program's dialogs are described: a dialog
// in the program's style and the controls it holds, each built with the same
// constructors the designers use and inserted in tab order.
//
// Every dialog of the program's resource file is a gray dialog with the flags
// wfMove + wfClose, state sfVisible + sfShadow, no window number and the
// options ofSelectable, ofTopSelect, ofBuffered, ofCenterX, ofCenterY and
// ofVersion20 (0x1343), unless its description says where it stands. A
// control's label is inserted right after the control, so the controls keep
// their places in the dialog's data record.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string_view>
#include <utility>

#include "streams/control_records.hpp"
#include "tv/button.hpp"
#include "tv/check_boxes.hpp"
#include "tv/dialog.hpp"
#include "tv/history.hpp"
#include "tv/input_line.hpp"
#include "tv/label.hpp"
#include "tv/param_text.hpp"
#include "tv/radio_buttons.hpp"
#include "tv/scroll_bar.hpp"
#include "tv/static_text.hpp"
#include "tv/validator.hpp"

namespace korm::resources {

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

// The characters a number field accepts: decimal or, after "$", hexadecimal digits.
std::unique_ptr<tv::TValidator> HexDigits();
std::unique_ptr<tv::TValidator> Range(int32_t min, int32_t max);

tv::TButton* AddButton(tv::TGroup& g, const tv::TRect& r, std::string_view title, uint16_t command,
                       uint8_t flags = tv::bfNormal, uint16_t helpCtx = 0);
// The standard buttons: "O~K~" (cmOk, help context 10006), "Cancel" (cmCancel,
// 10007) and "Help" (cmHelp, no help context of its own).
tv::TButton* AddOk(tv::TGroup& g, const tv::TRect& r, bool isDefault = true);
tv::TButton* AddCancel(tv::TGroup& g, const tv::TRect& r);
tv::TButton* AddHelp(tv::TGroup& g, const tv::TRect& r);
// The three in that order: OK at ok, Cancel one step further, Help two steps
// (a column when step is (0, 2), a row when it is (width, 0)).
void AddOkCancelHelp(tv::TGroup& g, const tv::TRect& ok, tv::TPoint step, bool isDefault = true);

tv::TLabel* AddLabel(tv::TGroup& g, const tv::TRect& r, std::string_view text, tv::TView* link);
tv::TStaticText* AddText(tv::TGroup& g, const tv::TRect& r, std::string_view text);
tv::TParamText* AddParamText(tv::TGroup& g, const tv::TRect& r, std::string_view text,
                             int paramCount);

// An input line of class L (tv::TInputLine or a program class with the same
// constructor).
template <class L = tv::TInputLine>
L* AddInput(tv::TGroup& g, const tv::TRect& r, int maxLen, uint16_t helpCtx,
            std::unique_ptr<tv::TValidator> validator = nullptr) {
  auto* line = Add<L>(g, r, maxLen, std::move(validator));
  line->HelpCtx = helpCtx;
  return line;
}

// Clusters: the help context is that of the first item; item n shows the hint
// of help context + n.
template <class C>
C* AddCluster(tv::TGroup& g, const tv::TRect& r, std::initializer_list<std::string_view> items,
              uint16_t helpCtx) {
  auto* cluster = Add<C>(g, r, items);
  cluster->HelpCtx = helpCtx;
  return cluster;
}

tv::TScrollBar* AddScrollBar(tv::TGroup& g, const tv::TRect& r);

// The three views of a number field: the input line (at most 5 characters of
// "$", digits and A..F), the name of the constant typed, and the pick-list
// button beside it.
streams::TNumberInputLineBase* AddNumberInput(tv::TGroup& g, const tv::TRect& r, uint16_t helpCtx);
streams::TConstNameViewBase* AddConstName(tv::TGroup& g, const tv::TRect& r, tv::TInputLine* link,
                                          int16_t table);
streams::TConstListButtonBase* AddConstButton(tv::TGroup& g, const tv::TRect& r,
                                              tv::TInputLine* link, int16_t table);

// Makes view the dialog's current (first selected) subview.
void SelectFirst(tv::TGroup& g, tv::TView* view);

}  // namespace korm::resources

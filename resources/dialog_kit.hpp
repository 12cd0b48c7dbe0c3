// The small vocabulary in which the program's dialogs are described: a dialog
// in the program's style and the controls it holds, each built with the same
// constructors the designers use and inserted in tab order.
//
// Every dialog of the program's resource file has the program's dialog style
// (streams/dialog_style.hpp) unless its description says where it stands. A
// control's label is inserted right after the control, so the controls keep
// their places in the dialog's data record.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string_view>
#include <utility>

#include "streams/control_records.hpp"
#include "streams/dialog_style.hpp"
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

using streams::Add;
using streams::AddButton;
using streams::DesktopHeight;
using streams::DesktopWidth;
using streams::NewDialog;
using streams::NewPlacedDialog;
using streams::ProgramDialogOptions;

// The characters a number field accepts: decimal or, after "$", hexadecimal digits.
std::unique_ptr<tv::TValidator> HexDigits();
std::unique_ptr<tv::TValidator> Range(int32_t min, int32_t max);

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

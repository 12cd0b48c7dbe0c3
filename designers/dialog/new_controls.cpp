// Making new controls in the dialog designer.
#include "designers/dialog/new_controls.hpp"

#include <vector>

#include "designers/dialog/option_dialogs.hpp"

namespace korm::designers::dialog {

namespace {

// Makes a control of the kind a command names, with first bounds and contents, and puts it into
// the design surface. InsertNewControl asks the surface for room before anything is made, so a
// refused command creates nothing. It then inserts the views attached to the control, and last the
// control itself.
constexpr uint16_t NewMemoBufSize = 512;

template <class T, class... Args>
std::unique_ptr<tv::TView> Make(Args&&... args) {
  return std::make_unique<T>(std::forward<Args>(args)...);
}

}  // namespace

std::unique_ptr<tv::TView> MakeNewControl(uint16_t command, int h) {
  using tv::TRect;
  switch (command) {
    case cmNewStaticText:
      return Make<TDesignStaticText>(TRect(3, 3, 7, 4), "Text");
    case cmNewParamText:
      return Make<TDesignParamText>(TRect(3, 3, 12, 4), "Paramtext", 1);
    case cmNewButton:
      // Placed from the bottom: a height of 15 gives rows 12 and 13, just above the frame in row
      // 14.
      return Make<TDesignButton>(TRect(3, h - 3, 13, h - 1), "Button", 0, tv::bfNormal);
    case cmNewCheckBoxes:
      // The width is the text plus five columns for the box: 11 + 5 = 16.
      return Make<TDesignCheckBoxes>(TRect(3, 3, 19, 4),
                                     std::initializer_list<std::string_view>{"Check boxes"});
    case cmNewLabel:
      return Make<TDesignLabel>(TRect(3, 2, 9, 3), "Label", nullptr);
    case cmNewRadioButtons:
      return Make<TDesignRadioButtons>(TRect(3, 3, 21, 4),
                                       std::initializer_list<std::string_view>{"Radio buttons"});
    case cmNewInputLine:
      return Make<TDesignInputLine>(TRect(3, 3, 15, 4), 79);
    case cmNewListBox:
      return Make<TDesignListBox>(TRect(3, 3, 15, 4), 1, nullptr);
    case cmNewSortedListBox:
      // Its constructor shows the cursor at (1, 0): sfCursorVis is stored too.
      return Make<TDesignSortedListBox>(TRect(3, 3, 15, 4), 1, nullptr);
    case cmNewMultiCheckBoxes:
      // Three states with one character each; 0x0203 is what MultiCheckFlags(3) gives, 2 bits and
      // the mask 3.
      return Make<TDesignMultiCheckBoxes>(
          TRect(3, 3, 24, 4), std::initializer_list<std::string_view>{"~M~ulti check box"}, 3,
          0x0203, "\xB0\xFB\x20");
    case cmNewMemo: {
      // This h hides the height parameter. The memo only points to its bars, so the caller has to
      // insert them as well.
      TDesignScrollBar* h = NewDesignScrollBar(TRect(3, 7, 23, 8));
      TDesignScrollBar* v = NewDesignScrollBar(TRect(23, 3, 24, 7));
      return Make<TDesignMemo>(TRect(3, 3, 23, 7), h, v, nullptr, NewMemoBufSize);
    }
    default:
      return nullptr;
  }
}

void InsertNewControl(TDesignSurface& surface, uint16_t command) {
  if (!surface.RoomForControl()) return;
  std::unique_ptr<tv::TView> view = MakeNewControl(command, surface.Window().Size.Y);
  // Points into the same object as view and is still used after view has been moved away.
  TDesignControl* control = AsDesignControl(view.get());
  if (control == nullptr) return;
  // A memo's scroll bars go in first; they follow the memo from now on.
  for (tv::TView* v : control->AttachedViews()) surface.Window().Insert(v);
  if (surface.AddNewControl(std::move(view)) == nullptr) return;
  // A new memo runs without growing; its stored GrowMode stays.
  if (auto* memo = dynamic_cast<TDesignMemo*>(&control->View())) memo->GrowMode = 0;
}

}  // namespace korm::designers::dialog

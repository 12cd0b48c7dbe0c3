// The design-time control classes: what differs between them, and their
// registration records.
#include "designers/dialog/design_controls.hpp"

#include <algorithm>

#include "app/services/services.hpp"
#include "designers/common/designer_services.hpp"
#include "designers/dialog/design_dialog.hpp"
#include "sourcegen/literals.hpp"
#include "streams/program_ids.hpp"
#include "tv/view_registration.hpp"

namespace korm::designers::dialog {

namespace {

// "┘" when width is the natural width, a right arrow when it is narrower, a
// left arrow when it is wider.
std::string WidthMark(int width, int natural) {
  // The marks are single bytes in code page 437, so each takes one screen cell.
  if (width == natural) return "\xD9";
  return width < natural ? "\x1A" : "\x1B";
}

// Counts screen columns: the tildes that mark the hot key are not drawn, so "~O~K" counts as 2.
int TextLength(std::string_view text) {
  return int(sourcegen::StripTilde(text).size());
}

// The scroll bars of a list viewer or memo.
std::vector<tv::TView*> ScrollBars(tv::TView* h, tv::TView* v) {
  std::vector<tv::TView*> out;
  if (h != nullptr) out.push_back(h);
  // One bar used for both directions is listed once; listed twice, RemoveControl would delete it
  // and put it into OutWith twice.
  if (v != nullptr && v != h) out.push_back(v);
  return out;
}

}  // namespace

std::string TDesignButton::CornerMark() const {
  // Four columns go around the title, with 10 as the least: "~O~K" gives max(10, 6) = 10, while a
  // 12-letter title gives 16, so a button 14 wide shows the right arrow.
  return WidthMark(Size.X, std::max(10, TextLength(Title) + 4));
}

void TDesignButton::SetState(uint16_t aState, bool enable) {
  SetViewState(aState, enable);
}

void TDesignInputLine::SetState(uint16_t aState, bool enable) {
  SetViewState(aState, enable);
}

std::string TDesignLabel::CornerMark() const {
  // Size.X includes the extra design column, which the file width lacks: a 5-letter text is
  // natural at 7, which is 8 on screen.
  return WidthMark(Size.X - 1, TextLength(Text) + 2);
}

void TDesignLabel::FocusChanged(const tv::TView* view) {
  TDesignControl::FocusChanged(view);
  // Read from the link's own state rather than from view, so gaining and losing focus take the
  // same path; a label without a link goes dark.
  const bool light = Link != nullptr && Link->GetState(tv::sfFocused);
  if (light == Light) return;
  Light = light;
  DrawView();
}

void TDesignParamText::Store(tv::TStream& s) const {
  // Must be set before the base Store, which writes the field; the new count also stays in the
  // live control.
  const_cast<TDesignParamText*>(this)->ParamCount = int16_t(sourcegen::CountFormatSpecs(Text));
  TDesignView::Store(s);
}

std::vector<tv::TView*> TDesignInputLine::AttachedViews() const {
  std::vector<tv::TView*> out;
  // The link is held by the icon, so the owner's subviews have to be searched. Once the line is
  // out of its dialog the answer is empty, which is why RemoveControl asks before it deletes the
  // control.
  if (Owner == nullptr) return out;
  for (tv::TView* v : Owner->Subviews())
    if (auto* icon = dynamic_cast<tv::THistory*>(v); icon != nullptr && icon->Link == this)
      out.push_back(icon);
  return out;
}

std::vector<tv::TView*> TDesignMemo::AttachedViews() const {
  return ScrollBars(HScrollBar, VScrollBar);
}

std::vector<tv::TView*> TDesignListBox::AttachedViews() const {
  return ScrollBars(HScrollBar, VScrollBar);
}

std::vector<tv::TView*> TDesignSortedListBox::AttachedViews() const {
  return ScrollBars(HScrollBar, VScrollBar);
}

// ---- registration ----

#define KORM_DESIGN_REC(Name, Class, objType)                          \
  tv::TStreamRec& Name() {                                             \
    static tv::TStreamRec rec = tv::MakeViewStreamRec<Class>(objType); \
    return rec;                                                        \
  }

// Each function keeps one static record, built at its first call, so its address stays valid for
// every later substitution.
KORM_DESIGN_REC(DesignButtonRec, TDesignButton, 12)
KORM_DESIGN_REC(DesignStaticTextRec, TDesignStaticText, 17)
KORM_DESIGN_REC(DesignCheckBoxesRec, TDesignCheckBoxes, 15)
KORM_DESIGN_REC(DesignLabelRec, TDesignLabel, 18)
KORM_DESIGN_REC(DesignRadioButtonsRec, TDesignRadioButtons, 14)
KORM_DESIGN_REC(DesignInputLineRec, TDesignInputLine, 11)
KORM_DESIGN_REC(DesignParamTextRec, TDesignParamText, 20)
KORM_DESIGN_REC(DesignListBoxRec, TDesignListBox, 16)
KORM_DESIGN_REC(DesignScrollBarRec, TDesignScrollBar, 3)
KORM_DESIGN_REC(DesignHistoryRec, TDesignHistory, 19)
KORM_DESIGN_REC(DesignSortedListBoxRec, TDesignSortedListBox, 68)
KORM_DESIGN_REC(DesignMultiCheckBoxesRec, TDesignMultiCheckBoxes, 27)
KORM_DESIGN_REC(DesignMemoRec, TDesignMemo, 71)

#undef KORM_DESIGN_REC

std::unique_ptr<tv::TSubstitution> DesignTimeClasses() {
  return std::make_unique<tv::TSubstitution>(std::initializer_list<tv::TStreamRec*>{
      &DesignDialogRec(), &DesignButtonRec(), &DesignStaticTextRec(), &DesignCheckBoxesRec(),
      &DesignLabelRec(), &DesignRadioButtonsRec(), &DesignInputLineRec(), &DesignParamTextRec(),
      &DesignListBoxRec(), &DesignScrollBarRec(), &DesignHistoryRec(), &DesignSortedListBoxRec(),
      &DesignMultiCheckBoxesRec(), &DesignMemoRec()});
}

std::unique_ptr<tv::TObject> CopyThroughSwap(const tv::TObject& obj, TCopyTo to) {
  tv::TStream& swap = DesignerSwapStream();
  swap.Reset();
  swap.Seek(0);
  {
    // The guard ends with this block, before anything is read: for Standard, the design-time
    // classes write the object and the standard ones are built from the same ObjTypes.
    auto designTime = to == TCopyTo::Standard ? DesignTimeClasses() : nullptr;
    swap.Put(&obj);
  }
  // Put left the position behind the object, so reading has to go back to its start.
  swap.Seek(0);
  std::unique_ptr<tv::TObject> copy;
  {
    auto designTime = to == TCopyTo::Design ? DesignTimeClasses() : nullptr;
    copy = swap.Get();
  }
  if (swap.Status != tv::stOk) {
    // Taken before Reset, which clears the error; the swap stream is shared and must not stay in
    // the error state for its next user.
    const int16_t info = swap.ErrorInfo;
    swap.Reset();
    // The cast through uint16_t keeps the number unsigned: an info of -1 is shown as 65535.
    app::Services().Message(ids::msgUnregisteredType, app::mfErrorOk, {int32_t(uint16_t(info))});
    return nullptr;
  }
  return copy;
}

}  // namespace korm::designers::dialog

// The controls of the program's dialogs, built in the program's style.
#include "dialog_kit.hpp"

namespace korm::resources {

// Supplies the validators, buttons and linked views from which dialogs are put together, each as a
// thin call that fixes captions, commands, lengths and help contexts in one place. The Add
// functions insert the new view into the given group and return a pointer for linking, and the
// group keeps ownership. HexDigits checks only which characters occur, while Range checks the
// number's value.
std::unique_ptr<tv::TValidator> HexDigits() {
  return std::make_unique<tv::TFilterValidator>("$0123456789ABCDEFabcdef");
}

std::unique_ptr<tv::TValidator> Range(int32_t min, int32_t max) {
  return std::make_unique<tv::TRangeValidator>(min, max);
}

tv::TButton* AddOk(tv::TGroup& g, const tv::TRect& r, bool isDefault) {
  return AddButton(g, r, "O~K~", tv::cmOk, isDefault ? tv::bfDefault : tv::bfNormal, 10006);
}

tv::TButton* AddCancel(tv::TGroup& g, const tv::TRect& r) {
  return AddButton(g, r, "Cancel", tv::cmCancel, tv::bfNormal, 10007);
}

tv::TButton* AddHelp(tv::TGroup& g, const tv::TRect& r) {
  return AddButton(g, r, "Help", tv::cmHelp, tv::bfNormal, 0);
}

void AddOkCancelHelp(tv::TGroup& g, const tv::TRect& ok, tv::TPoint step, bool isDefault) {
  tv::TRect r = ok;
  AddOk(g, r, isDefault);
  // The step moves the copy r, so the caller's rectangle stays as it is. From rows 2 to 4 with
  // step (0, 2), Cancel gets 4 to 6 and Help 6 to 8.
  r.Move(step.X, step.Y);
  AddCancel(g, r);
  r.Move(step.X, step.Y);
  AddHelp(g, r);
}

tv::TLabel* AddLabel(tv::TGroup& g, const tv::TRect& r, std::string_view text, tv::TView* link) {
  return Add<tv::TLabel>(g, r, text, link);
}

tv::TStaticText* AddText(tv::TGroup& g, const tv::TRect& r, std::string_view text) {
  return Add<tv::TStaticText>(g, r, text);
}

tv::TParamText* AddParamText(tv::TGroup& g, const tv::TRect& r, std::string_view text,
                             int paramCount) {
  return Add<tv::TParamText>(g, r, text, paramCount);
}

tv::TScrollBar* AddScrollBar(tv::TGroup& g, const tv::TRect& r) {
  return Add<tv::TScrollBar>(g, r);
}

streams::TNumberInputLineBase* AddNumberInput(tv::TGroup& g, const tv::TRect& r, uint16_t helpCtx) {
  // Five characters hold the largest 16-bit number in both forms, "65535" and "$FFFF".
  return AddInput<streams::TNumberInputLineBase>(g, r, 5, helpCtx, HexDigits());
}

streams::TConstNameViewBase* AddConstName(tv::TGroup& g, const tv::TRect& r, tv::TInputLine* link,
                                          int16_t table) {
  return Add<streams::TConstNameViewBase>(g, r, link, table);
}

streams::TConstListButtonBase* AddConstButton(tv::TGroup& g, const tv::TRect& r,
                                              tv::TInputLine* link, int16_t table) {
  // The last argument is true only for the key code table, so callers cannot pass a flag that
  // contradicts their table.
  return Add<streams::TConstListButtonBase>(g, r, link, table, table == streams::ctKeyCodes);
}

void SelectFirst(tv::TGroup& g, tv::TView* view) {
  // The view must already be inserted in g, so this call follows the Add calls.
  g.SetCurrent(view, tv::TSelectMode::Normal);
}

}  // namespace korm::resources

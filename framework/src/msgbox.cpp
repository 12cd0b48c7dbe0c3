// Message boxes and input boxes.
#include "tv/msgbox.hpp"

#include <cstring>
#include <vector>

#include "tv/button.hpp"
#include "tv/desktop.hpp"
#include "tv/dialog.hpp"
#include "tv/input_line.hpp"
#include "tv/label.hpp"
#include "tv/program.hpp"
#include "tv/static_text.hpp"
#include "tv/string_field.hpp"

namespace tv {

namespace {

// Where a box runs: the desktop, or the whole program with mfInsertInApp.
TGroup* BoxOwner(uint16_t options) {
  // Without a program there is nothing to run a box in, so the null from here makes the box
  // functions below return cmCancel before they build a dialog.
  TProgram* app = TProgram::Application;
  if (app == nullptr) return nullptr;
  // A box may be asked for before Run, so the views are made here first; later calls find
  // ViewsMade set and return at once.
  app->InitViews();
  if ((options & mfInsertInApp) || app->Desktop == nullptr) return app;
  return app->Desktop;
}

// The result is in the owner's own coordinates: a 40 by 9 box in an 80 by 23 owner starts at (20,
// 7).
TRect Centred(TGroup* owner, int w, int h) {
  TRect r(0, 0, w, h);
  r.Move((owner->Size.X - w) / 2, (owner->Size.Y - h) / 2);
  return r;
}

}  // namespace

TRect CentredBoxBounds(int width, int height, uint16_t options) {
  TGroup* owner = BoxOwner(options);
  return owner != nullptr ? Centred(owner, width, height) : TRect(0, 0, width, height);
}

uint16_t MessageBox(std::string_view msg, uint16_t options) {
  return MessageBox(msg, std::span<const TFormatArg>(), options);
}

uint16_t MessageBox(std::string_view msg, std::span<const TFormatArg> params, uint16_t options) {
  TGroup* owner = BoxOwner(options);
  if (owner == nullptr) return cmCancel;
  return MessageBoxRect(Centred(owner, 40, 9), msg, params, options);
}

uint16_t MessageBoxRect(const TRect& bounds, std::string_view msg,
                        std::span<const TFormatArg> params, uint16_t options) {
  static const char* const titles[] = {"Warning", "Error", "Information", "Confirm"};
  static const char* const names[] = {"~Y~es", "~N~o", "O~K~", "Cancel"};
  static const uint16_t commands[] = {cmYes, cmNo, cmOk, cmCancel};
  TGroup* owner = BoxOwner(options);
  if (owner == nullptr) return cmCancel;

  // The low two bits of options pick the title, so the index stays within the four entries; the
  // button bits start at 0x0100.
  auto* dialog = new TDialog(bounds, titles[options & 3]);
  TRect r(3, 2, dialog->Size.X - 2, dialog->Size.Y - 3);
  dialog->Insert(new TStaticText(r, FormatStr(msg, params)));
  std::vector<TView*> buttons;
  // Starting at -2 cancels the gap counted after the last button, leaving x as the width of the
  // whole row. Two buttons of width 10 give -2 + 12 + 12 = 22, so in a 40 wide box the row starts
  // at (40 - 22) / 2 = 9 and the second button at 21.
  int x = -2;
  for (int i = 0; i < 4; ++i) {
    if ((options & (0x0100 << i)) == 0) continue;
    TView* b = new TButton(TRect(0, 0, 10, 2), names[i], commands[i], bfNormal);
    x += b->Size.X + 2;
    buttons.push_back(b);
  }
  x = (dialog->Size.X - x) / 2;
  for (TView* b : buttons) {
    dialog->Insert(b);
    b->MoveTo(x, dialog->Size.Y - 3);
    x += b->Size.X + 2;
  }
  dialog->SelectNext(false);
  uint16_t result = owner->ExecView(dialog);
  // ExecView only runs the dialog; it is still owned here and is freed once the result is known.
  delete dialog;
  return result;
}

uint16_t InputBox(std::string_view title, std::string_view label, std::string& s, uint8_t limit) {
  TGroup* owner = BoxOwner(0);
  if (owner == nullptr) return cmCancel;
  return InputBoxRect(Centred(owner, 60, 8), title, label, s, limit);
}

// The caller's string changes only when the box ends with something other than cmCancel.
uint16_t InputBoxRect(const TRect& bounds, std::string_view title, std::string_view label,
                      std::string& s, uint8_t limit) {
  TGroup* owner = BoxOwner(0);
  if (owner == nullptr) return cmCancel;
  auto* dialog = new TDialog(bounds, title);
  int labelLen = CStrLen(label);
  TRect r(4 + labelLen, 2, dialog->Size.X - 3, 3);
  auto* line = new TInputLine(r, limit);
  dialog->Insert(line);
  dialog->Insert(new TLabel(TRect(2, 2, 3 + labelLen, 3), label, line));
  r = TRect(dialog->Size.X - 24, dialog->Size.Y - 4, dialog->Size.X - 14, dialog->Size.Y - 2);
  dialog->Insert(new TButton(r, "O~K~", cmOk, bfDefault));
  // The second button is 10 wide like the first, so a move of 12 leaves a gap of two cells between
  // them.
  r.Move(12, 0);
  dialog->Insert(new TButton(r, "Cancel", cmCancel, bfNormal));
  dialog->SelectNext(false);

  // The input line's data record: a length byte and limit characters.
  std::vector<uint8_t> rec(size_t(line->DataSize()) + 1, 0);
  PutStringField(rec.data(), s, limit);
  line->SetData(rec.data());
  uint16_t result = owner->ExecView(dialog);
  if (result != cmCancel) {
    // The record still holds the starting text, so it is zeroed before the edited text is read
    // into it.
    std::fill(rec.begin(), rec.end(), 0);
    line->GetData(rec.data());
    // Byte 0 is the length and the text starts at byte 1; the length is capped at limit.
    s.assign(reinterpret_cast<const char*>(rec.data()) + 1, std::min<size_t>(rec[0], limit));
  }
  delete dialog;
  return result;
}

}  // namespace tv

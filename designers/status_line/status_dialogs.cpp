// The definition, item and test dialogs of the status line designer.
#include "designers/status_line/status_dialogs.hpp"

#include <vector>

#include "constants/constant_table.hpp"
#include "constants/ui/number_field.hpp"
#include "streams/object_types.hpp"
#include "tv/view.hpp"

namespace korm::designers::status_line {

namespace {

// The input lines of a dialog in stored (tab) order.
std::vector<tv::TInputLine*> InputLines(const tv::TGroup& dialog) {
  std::vector<tv::TInputLine*> lines;
  const auto& views = dialog.Subviews();
  for (auto it = views.rbegin(); it != views.rend(); ++it)
    if (auto* line = dynamic_cast<tv::TInputLine*>(*it)) lines.push_back(line);
  return lines;
}

tv::TInputLine* InputLine(const tv::TGroup& dialog, size_t n) {
  std::vector<tv::TInputLine*> lines = InputLines(dialog);
  return n < lines.size() ? lines[n] : nullptr;
}

void SetText(tv::TInputLine* line, const std::string& text) {
  if (line != nullptr) line->SetText(text);
}

std::string TextOf(const tv::TInputLine* line) {
  return line != nullptr ? line->Data : std::string();
}

// The number in a field, 0 while it holds none (Valid refuses that on OK).
uint16_t ValueOf(const tv::TInputLine* line) {
  uint16_t value = 0;
  constants::NumberFieldValue(TextOf(line), value);
  return value;
}

// True when the field holds a number; otherwise the field refuses its text
// as every number field does and keeps it to be mended.
bool CheckNumber(tv::TInputLine* line) {
  return line == nullptr || constants::CheckNumberField(*line);
}

std::string HexWord(uint16_t value) {
  static constexpr char digits[] = "0123456789ABCDEF";
  std::string text = "$";
  for (int shift = 12; shift >= 0; shift -= 4) text += digits[(value >> shift) & 0xF];
  return text;
}

}  // namespace

// ---- definition ----

void TStatusDefDialog::SetData(const void* rec) {
  const auto& r = *static_cast<const TStatusDefRec*>(rec);
  tv::TInputLine* min = InputLine(*this, 0);
  tv::TInputLine* max = InputLine(*this, 1);
  if (r.Def == nullptr) {
    SetText(min, "");
    SetText(max, "");
    if (InsertButtons != nullptr) InsertButtons->Value = icAfter;
    return;
  }
  SetText(min, std::to_string(r.Def->Min));
  SetText(max, std::to_string(r.Def->Max));
  if (InsertButtons != nullptr) {
    // Neither button is marked: an edited definition stays where it is.
    InsertButtons->Value = 2;
    InsertButtons->Options &= uint16_t(~tv::ofSelectable);
  }
}

void TStatusDefDialog::GetData(void* rec) {
  auto& r = *static_cast<TStatusDefRec*>(rec);
  r.Min = ValueOf(InputLine(*this, 0));
  r.Max = ValueOf(InputLine(*this, 1));
  if (r.Def == nullptr && InsertButtons != nullptr)
    r.Insert = InsertButtons->Value == icBefore ? icBefore : icAfter;
}

bool TStatusDefDialog::Valid(uint16_t command) {
  if (command == tv::cmOk &&
      (!CheckNumber(InputLine(*this, 0)) || !CheckNumber(InputLine(*this, 1))))
    return false;
  return TStatusDefDialogBase::Valid(command);
}

// ---- item ----

void TStatusItemDialog::SetData(const void* rec) {
  const auto& r = *static_cast<const TStatusItemRec*>(rec);
  tv::TInputLine* command = InputLine(*this, 0);
  tv::TInputLine* keyCode = InputLine(*this, 1);
  if (r.Item == nullptr) {
    SetText(command, "");
    SetText(keyCode, "");
    SetText(TextField, "");
    if (InsertButtons != nullptr) InsertButtons->Value = icAfter;
    return;
  }
  SetText(command, std::to_string(r.Item->Command));
  SetText(keyCode, HexWord(r.Item->KeyCode));
  SetText(TextField, r.Item->Text);
  if (InsertButtons != nullptr) InsertButtons->Hide();
  if (InsertLabel != nullptr) InsertLabel->Hide();
  if (TextField != nullptr) TextField->Locate(tv::TRect(3, 7, 43, 8));
  // Hiding the insert choice hands the focus to the front view (Help); the
  // edit starts in the command field as a new item does.
  if (command != nullptr) command->Select();
}

void TStatusItemDialog::GetData(void* rec) {
  auto& r = *static_cast<TStatusItemRec*>(rec);
  r.Command = ValueOf(InputLine(*this, 0));
  r.KeyCode = ValueOf(InputLine(*this, 1));
  r.Text = TextOf(TextField);
  if (r.Item == nullptr && InsertButtons != nullptr)
    r.Insert = InsertButtons->Value == icBefore ? icBefore : icAfter;
}

bool TStatusItemDialog::Valid(uint16_t command) {
  if (command == tv::cmOk &&
      (!CheckNumber(InputLine(*this, 0)) || !CheckNumber(InputLine(*this, 1))))
    return false;
  return TStatusItemDialogBase::Valid(command);
}

// ---- test ----

uint16_t TStatusTestDialog::GetHelpCtx() {
  return ValueOf(InputLine(*this, 0));
}

// ---- registration ----

tv::TStreamRec& StatusDefDialogRec() {
  static tv::TStreamRec rec = tv::MakeViewStreamRec<TStatusDefDialog>(streams::otStatusDefDialog);
  return rec;
}

tv::TStreamRec& StatusItemDialogRec() {
  static tv::TStreamRec rec = tv::MakeViewStreamRec<TStatusItemDialog>(streams::otStatusItemDialog);
  return rec;
}

tv::TStreamRec& StatusTestDialogRec() {
  static tv::TStreamRec rec = tv::MakeViewStreamRec<TStatusTestDialog>(streams::otStatusTestDialog);
  return rec;
}

}  // namespace korm::designers::status_line

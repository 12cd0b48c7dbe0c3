// The resource info dialog.
#include "manager/resource_info_dialog.hpp"

#include <cctype>

#include "app/services/services.hpp"
#include "manager/manager_support.hpp"
#include "manager/shown_text.hpp"
#include "streams/object_types.hpp"
#include "streams/program_ids.hpp"
#include "tv/button.hpp"
#include "tv/input_line.hpp"
#include "tv/label.hpp"
#include "tv/param_text.hpp"
#include "tv/static_text.hpp"
#include "tv/validator.hpp"

namespace korm::manager {

// Shows one resource's key, type, size and position, and applies edits to its container. SetData
// takes the file and entry pointers and fills the views that FindViews located. On OK, Valid
// checks the key and type without changing anything; the caller then runs Apply, which renames
// first and retypes second. ParseTypeNumber serves both, so they accept the same type texts.
std::optional<uint16_t> ParseTypeNumber(std::string_view text) {
  if (text.empty()) return uint16_t(0);
  int base = 10;
  if (text[0] == '$') {
    base = 16;
    text.remove_prefix(1);
    // A lone "$" is refused, although an empty text counts as 0.
    if (text.empty()) return std::nullopt;
  }
  uint32_t value = 0;
  for (char c : text) {
    int digit;
    if (c >= '0' && c <= '9')
      digit = c - '0';
    else if (base == 16 && std::isxdigit(uint8_t(c)))
      digit = std::toupper(uint8_t(c)) - 'A' + 10;
    else
      return std::nullopt;
    value = value * uint32_t(base) + uint32_t(digit);
    // Checking after each digit keeps the 32-bit value from overflowing. "$FE44" runs through 15,
    // 254 and 4068 to 65092, while a fifth significant digit would be refused.
    if (value > 0xFFFF) return std::nullopt;
  }
  return uint16_t(value);
}

TResourceInfoDlg::TResourceInfoDlg(const tv::TRect& bounds, std::string_view title)
    : TResourceInfoDialogBase(bounds, title) {}

TResourceInfoDlg::TResourceInfoDlg(tv::TStream& s) : TResourceInfoDialogBase(s) {
  FindViews();
}

void TResourceInfoDlg::FindViews() {
  KeyLine = TypeLine = nullptr;
  SizeText = PosText = nullptr;
  // Subviews are listed from the top of the Z-order; the views were inserted
  // (and so are stored) from the bottom up.
  for (auto it = Subviews().rbegin(); it != Subviews().rend(); ++it) {
    if (auto* line = dynamic_cast<tv::TInputLine*>(*it)) {
      if (KeyLine == nullptr)
        KeyLine = line;
      else if (TypeLine == nullptr)
        TypeLine = line;
    } else if (auto* text = dynamic_cast<tv::TStaticText*>(*it)) {
      // A label is also a static text, so it is skipped before its wording can be mistaken for a
      // value line.
      if (dynamic_cast<tv::TLabel*>(text) != nullptr) continue;
      if (SizeText == nullptr && text->Text.find("Size") != std::string::npos) {
        SizeText = text;
        // The original text is kept as the format, because ShowValues overwrites the view with the
        // formatted number.
        SizeFormat = text->Text;
      } else if (PosText == nullptr && text->Text.find("Position") != std::string::npos) {
        PosText = text;
        PosFormat = text->Text;
      }
    }
  }
}

void TResourceInfoDlg::SetData(const void* rec) {
  const auto* r = static_cast<const TResourceInfoRec*>(rec);
  ResFile = r->ResFile;
  Entry = r->Entry;
  // A dialog built in code gets its views after construction, so they are looked up here. Once the
  // key line is known the scan is not repeated, which keeps the formats from being taken from
  // texts already filled in.
  if (KeyLine == nullptr) FindViews();
  ShowValues();
}

void TResourceInfoDlg::GetData(void* rec) {
  auto* r = static_cast<TResourceInfoRec*>(rec);
  r->ResFile = ResFile;
  r->Entry = Entry;
}

void TResourceInfoDlg::ShowValues() {
  if (ResFile == nullptr || Entry == nullptr) return;
  if (KeyLine != nullptr) KeyLine->SetText(Entry->Key);
  uint16_t type = ResFile->StoredType(*Entry).value_or(0);
  // Clears any error left by reading the type, so that later reads of the shared stream can work;
  // an unreadable type is shown as 0.
  ResFile->Stream().Reset();
  if (TypeLine != nullptr) TypeLine->SetText(std::to_string(type));
  if (KeyLine != nullptr) KeyLine->SelectAll(true);
  SetShownText(SizeText, tv::FormatStr(SizeFormat, {Entry->Size}));
  SetShownText(PosText, tv::FormatStr(PosFormat, {Entry->Pos}));
}

bool TResourceInfoDlg::Valid(uint16_t command) {
  if (!TResourceInfoDialogBase::Valid(command)) return false;
  // Only OK is checked further, so a cancel passes even with a bad key or type.
  if (command != tv::cmOk || ResFile == nullptr || Entry == nullptr) return true;
  app::TServices& services = app::Services();
  const std::string key = KeyLine != nullptr ? KeyLine->Data : Entry->Key;
  // The entry's own key is in the file too, so an unchanged key must skip the search or OK would
  // always be refused.
  if (key.empty() || (key != Entry->Key && ResFile->Find(key) != nullptr)) {
    detail::ReportRefusedKey(key);
    if (KeyLine != nullptr) KeyLine->Focus();
    return false;
  }
  if (TypeLine != nullptr && !ParseTypeNumber(TypeLine->Data)) {
    services.Error("The type must be a number from 0 to 65535 (hexadecimal after \"$\").");
    TypeLine->Focus();
    return false;
  }
  return true;
}

resfile::TResourceItem* TResourceInfoDlg::Apply() {
  if (ResFile == nullptr || Entry == nullptr) return nullptr;
  const std::string key = KeyLine != nullptr ? KeyLine->Data : Entry->Key;
  resfile::TResourceItem* renamed = ResFile->Rename(Entry->Key, key);
  if (renamed == nullptr) return nullptr;
  // The rename may replace the item, so Entry is moved to the new one before GetData can hand it
  // out.
  Entry = renamed;
  if (TypeLine != nullptr)
    if (std::optional<uint16_t> type = ParseTypeNumber(TypeLine->Data))
      ResFile->SetObjType(renamed->Key, *type);
  return renamed;
}

tv::TStreamRec& ResourceInfoDlgRec() {
  static tv::TStreamRec rec =
      tv::MakeViewStreamRec<TResourceInfoDlg>(streams::otResourceInfoDialog);
  return rec;
}

}  // namespace korm::manager

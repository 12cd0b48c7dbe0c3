// The definitions list and the items list of the status line designer.
#include "designers/status_line/status_lists.hpp"

#include <algorithm>

#include "constants/constant_table.hpp"
#include "constants/ui/active_tables.hpp"
#include "designers/status_line/status_commands.hpp"
#include "streams/object_types.hpp"
#include "tv/commands.hpp"
#include "tv/format_str.hpp"
#include "tv/group.hpp"

namespace korm::designers::status_line {

namespace {

// The limit applies to the name itself, before GetText pads the columns and cuts the whole row to
// maxLen.
constexpr size_t MaxConstantText = 30;

std::string Cut(std::string text, int maxLen) {
  // A negative maxLen counts as 0 and gives an empty text; cast directly to size_t it would become
  // a huge length and nothing would be cut.
  if (text.size() > size_t(std::max(maxLen, 0))) text.resize(size_t(std::max(maxLen, 0)));
  return text;
}

std::string ConstantText(uint16_t value, int16_t table, bool hex) {
  std::string text = constants::ValueToText(value, constants::TableInForce(table), hex, true);
  if (text.size() > MaxConstantText) text.resize(MaxConstantText);
  return text;
}

}  // namespace

std::string CommandText(uint16_t command) {
  return ConstantText(command, streams::ctCommands, false);
}

std::string KeyCodeText(uint16_t keyCode) {
  return ConstantText(keyCode, streams::ctKeyCodes, true);
}

// ---- definitions ----

std::string TStatusDefList::GetText(int item, int maxLen) {
  if (item == 0) return Cut("  StatusLine", maxLen);
  tv::TStatusDef* def = DefAt(item);
  if (def == nullptr) return {};
  // Five columns hold the largest 16-bit value, so the separator stays in line: 0 and 65535 show
  // as "0", four spaces, the bar, "65535".
  return Cut(tv::FormatStr("%-5d\xB3%-5d", {int32_t(def->Min), int32_t(def->Max)}), maxLen);
}

// Rows are one ahead of chain indexes because of the header: row 3 is the definition at index 2.
tv::TStatusDef* TStatusDefList::DefAt(int row) {
  if (Line == nullptr || row < 1) return nullptr;
  return Cache.At(Line->Defs.get(), row - 1);
}

// The base class moves the focus first, so whoever handles the broadcast can already ask
// FocusedDef for the new row. Without an owner there is nobody to tell.
void TStatusDefList::FocusItem(int item) {
  TStatusDefListBase::FocusItem(item);
  if (Owner != nullptr)
    tv::Message(Owner, tv::evBroadcast, item == 0 ? cmStatHeaderFocused : cmStatDefFocused, this);
}

void TStatusDefList::SelectItem(int) {
  tv::Message(Owner, tv::evBroadcast, tv::cmDefault, nullptr);
}

// The question cmReleasedFocus is put to a view that has ofValidate set, which ShowLine does.
// Other commands go on to the base class even during a move.
bool TStatusDefList::Valid(uint16_t command) {
  if (command == tv::cmReleasedFocus && Moving) return false;
  return TStatusDefListBase::Valid(command);
}

void TStatusDefList::ShowLine(tv::TStatusLine* line, int row) {
  Line = line;
  Options |= tv::ofValidate;
  Recount(row);
}

// The cache goes first, since it may point to an element that has just left the chain. The range
// is set before the focus so that row is judged against the new count. Three definitions give a
// range of 4, rows 0 to 3; without a line the header row remains alone.
void TStatusDefList::Recount(int row) {
  Cache.Reset();
  SetRange(1 + (Line != nullptr ? ChainCount(Line->Defs.get()) : 0));
  FocusItemNum(row);
  DrawView();
}

// ---- items ----

std::string TStatusItemList::GetText(int item, int maxLen) {
  tv::TStatusItem* p = ItemAt(item);
  if (p == nullptr) return {};
  return Cut(tv::FormatStr("%-10s\xB3%-10s\xB3%s",
                           {CommandText(p->Command), KeyCodeText(p->KeyCode), p->Text}),
             maxLen);
}

// There is no header row here, so the row is the chain index itself.
tv::TStatusItem* TStatusItemList::ItemAt(int row) {
  if (Def == nullptr) return nullptr;
  return Cache.At(Def->Items.get(), row);
}

void TStatusItemList::SelectItem(int) {
  tv::Message(Owner, tv::evBroadcast, tv::cmDefault, nullptr);
}

bool TStatusItemList::Valid(uint16_t command) {
  if (command == tv::cmReleasedFocus && Moving) return false;
  return TStatusItemListBase::Valid(command);
}

void TStatusItemList::ShowDef(tv::TStatusDef* def, int row) {
  Def = def;
  // Needed for Valid to be asked before the focus leaves, which is how a move in progress holds
  // it.
  Options |= tv::ofValidate;
  if (def != nullptr)
    Options |= tv::ofSelectable;
  else
    Options &= uint16_t(~tv::ofSelectable);
  Recount(row);
}

// As in the definitions list, but the range may be 0: with no definition, or one without items,
// there is no row to focus.
void TStatusItemList::Recount(int row) {
  Cache.Reset();
  SetRange(Def != nullptr ? ChainCount(Def->Items.get()) : 0);
  FocusItemNum(row);
  DrawView();
}

// ---- registration ----

tv::TStreamRec& StatusDefListRec() {
  // Made at the first call; later calls return the same object, so references to it stay good.
  static tv::TStreamRec rec = tv::MakeViewStreamRec<TStatusDefList>(streams::otStatusDefList);
  return rec;
}

tv::TStreamRec& StatusItemListRec() {
  static tv::TStreamRec rec = tv::MakeViewStreamRec<TStatusItemList>(streams::otStatusItemList);
  return rec;
}

}  // namespace korm::designers::status_line

// The option dialogs' string lists and the one-string editor "EditSItem".
#include "designers/dialog/string_item_list.hpp"

#include "designers/dialog/program_dialogs.hpp"
#include "streams/object_types.hpp"
#include "streams/program_ids.hpp"
#include "tv/keys.hpp"

namespace korm::designers::dialog {

// Shows an editable list of strings and runs the small dialog that edits one of them. Keys and
// button commands meet in HandleEvent, which calls EditItem, InsertItem or DeleteItem; the first
// two ask EditStringItem for the text, then Replace, Insert or Remove alters the collection. An
// alteration ends in Changed, which brings range, focus and screen back in step with the strings.
TStringItemList::TStringItemList(const tv::TRect& bounds, int numCols, tv::TScrollBar* scrollBar,
                                 bool sorted)
    : TStringItemListBase(bounds, numCols, scrollBar, sorted) {
  Options |= tv::ofPostProcess;
}

// The buttons' commands reach the list also while a button or another field
// has the focus: it takes part in the post-process phase.
TStringItemList::TStringItemList(tv::TStream& s) : TStringItemListBase(s) {
  Options |= tv::ofPostProcess;
}

void TStringItemList::HandleEvent(tv::TEvent& event) {
  // Keys reach the list in the post-process phase too: only the focused list
  // takes them.
  if (event.What == tv::evKeyDown && !(State & tv::sfFocused)) return;
  if (event.What == tv::evKeyDown && !event.KeyDown.Pasted) {
    uint16_t command = 0;
    switch (event.KeyDown.KeyCode) {
      case tv::kbEnter:
        command = ids::cmItemEdit;
        break;
      case tv::kbIns:
        command = ids::cmItemInsert;
        break;
      case tv::kbDel:
        command = ids::cmItemDelete;
        break;
      default:
        break;
    }
    if (command != 0) {
      // The key event is turned into a command in place, so the command switch just below handles
      // it in this same call.
      event.What = tv::evCommand;
      event.Message.Command = command;
      event.Message.InfoPtr = nullptr;
    }
  }
  if (event.What == tv::evCommand) {
    switch (event.Message.Command) {
      case ids::cmItemEdit:
        ClearEvent(event);
        EditItem();
        return;
      case ids::cmItemInsert:
        ClearEvent(event);
        InsertItem();
        return;
      case ids::cmItemDelete:
        ClearEvent(event);
        DeleteItem();
        return;
      default:
        break;
    }
  }
  TStringItemListBase::HandleEvent(event);
}

void TStringItemList::SelectItem(int) {
  tv::Message(Owner, tv::evBroadcast, tv::cmDefault, nullptr);
}

// A missing list, or one that is not a string collection, is replaced by an empty one, so callers
// can use the reference without a check.
tv::TStringCollection& TStringItemList::Strings() {
  if (auto* strings = dynamic_cast<tv::TStringCollection*>(List())) return *strings;
  NewList(std::make_unique<tv::TStringCollection>(10, 3));
  return *static_cast<tv::TStringCollection*>(List());
}

void TStringItemList::EditItem() {
  tv::TStringCollection& strings = Strings();
  if (strings.Count() == 0) return;
  // This is a copy: the collection stays untouched until Replace. The index is clamped in case
  // Focused lies beyond the last string.
  std::string text = strings.At(std::min<int>(Focused, strings.Count() - 1));
  std::optional<uint16_t> ended = EditStringItem(text);
  // Either insert command accepts the edit here; their difference matters only to InsertItem.
  if (ended && *ended != tv::cmCancel) Replace(text);
}

void TStringItemList::InsertItem() {
  std::string text;
  std::optional<uint16_t> ended = EditStringItem(text);
  if (ended && *ended != tv::cmCancel) Insert(text, *ended == ids::cmInsertBefore);
}

void TStringItemList::DeleteItem() {
  Remove();
}

void TStringItemList::Replace(const std::string& text) {
  tv::TStringCollection& strings = Strings();
  if (text.empty() || strings.Count() == 0) return;
  int focused = std::min<int>(Focused, strings.Count() - 1);
  if (!Sorted) {
    strings.AtPut(focused, text);
    Changed(focused);
    return;
  }
  // The edited string leaves its place; when the list holds the new text
  // already, that copy stays the only one.
  strings.AtFree(focused);
  int index;
  // Search sets index to the match or to the place where text belongs. Changing b to d in a sorted
  // a, b, d first leaves a, d; Search finds d at 1, nothing is inserted and the focus goes to 1.
  if (!strings.Search(text, index)) strings.AtInsert(index, text);
  Changed(index);
}

void TStringItemList::Insert(const std::string& text, bool before) {
  tv::TStringCollection& strings = Strings();
  if (text.empty()) return;
  int index;
  if (Sorted) {
    if (strings.Search(text, index)) return;
  } else if (strings.Count() == 0) {
    index = 0;
  } else {
    int focused = std::min<int>(Focused, strings.Count() - 1);
    // With the focus on 1 in a, b, c, before gives index 1 (a, new, b, c) and after gives 2 (a, b,
    // new, c).
    index = before ? focused : focused + 1;
  }
  if (strings.AtInsert(index, text)) Changed(index);
}

void TStringItemList::Remove() {
  tv::TStringCollection& strings = Strings();
  if (strings.Count() == 0) return;
  int focused = std::min<int>(Focused, strings.Count() - 1);
  strings.AtFree(focused);
  // The same index now names the string that followed. After removing the last of three it is 2
  // with two strings left, and Changed clamps it to 1.
  Changed(focused);
}

void TStringItemList::Changed(int item) {
  // The range must be set before the focus moves, because FocusItemNum clamps against it.
  SetRange(Strings().Count());
  FocusItemNum(item);
  DrawView();
}

void TStringItemDialog::HandleEvent(tv::TEvent& event) {
  TStringItemDialogBase::HandleEvent(event);
  // EndModal makes sense only while the dialog runs modally, hence the sfModal test.
  if (event.What == tv::evCommand && (State & tv::sfModal) &&
      (event.Message.Command == ids::cmInsertAfter ||
       event.Message.Command == ids::cmInsertBefore)) {
    EndModal(event.Message.Command);
    ClearEvent(event);
  }
}

std::optional<uint16_t> EditStringItem(std::string& text) {
  auto dialog = LoadProgramDialog("EditSItem");
  if (dialog == nullptr) return std::nullopt;
  TDialogFields fields(*dialog);
  fields.SetText(0, text);
  uint16_t ended = RunModal(*dialog);
  // On cancel the caller's text stays as it was.
  if (ended != tv::cmCancel) text = fields.Text(0);
  return ended;
}

std::unique_ptr<tv::TStringCollection> CopyStrings(const tv::TStringCollection* source,
                                                   int16_t limit, int16_t delta, bool sorted,
                                                   bool skipEmpty) {
  auto copy = std::make_unique<tv::TStringCollection>(limit, delta);
  if (source == nullptr) return copy;
  for (const std::string& s : *source) {
    if (skipEmpty && s.empty()) continue;
    if (sorted)
      copy->Insert(s);
    else
      copy->AtInsert(copy->Count(), s);
  }
  return copy;
}

tv::TStreamRec RStringItemList = tv::MakeViewStreamRec<TStringItemList>(streams::otStringItemList);
tv::TStreamRec RStringItemDialog =
    tv::MakeViewStreamRec<TStringItemDialog>(streams::otStringItemDialog);

}  // namespace korm::designers::dialog

// The clipboard dialog and its list.
#include "app/services/clipboard_dialog.hpp"

#include <algorithm>

#include "app/services/shell.hpp"
#include "streams/object_types.hpp"
#include "tv/format_str.hpp"
#include "tv/keys.hpp"
#include "tv/program.hpp"

namespace korm::app {

// Lets the user pick or delete clipboard entries in a modal dialog. SelectClipboardEntry hands the
// filter over in a record, SetData builds the list from it, and GetData puts the clipboard index
// of the focused row back into that record. Rows hold clipboard indexes, not pointers, so each
// deletion has to renumber them. The last choice is remembered in the shell state as an object
// pointer, which is compared but not followed here.
void TClipboardList::Build(const TClipboardFilter& filter) {
  Entries.clear();
  TClipboard& clip = TheClipboard();
  int focus = 0;
  for (int i = 0; i < clip.Count(); ++i) {
    const TClipboardEntry& e = clip.At(i);
    if (!filter.Accepts(e.Object.get())) continue;
    // The focus is a row of the list, not a clipboard index. If entries 1 and 3 pass the filter
    // and 3 was chosen last, Entries is {1, 3} and the focus is 1.
    if (e.Object != nullptr && e.Object.get() == Shell().ClipboardChosen)
      focus = int(Entries.size());
    Entries.push_back(i);
  }
  SetRange(int(Entries.size()));
  if (!Entries.empty()) FocusItem(focus);
  DrawView();
}

std::string TClipboardList::GetText(int item, int maxLen) {
  if (item < 0 || item >= int(Entries.size())) return {};
  const TClipboardEntry& e = TheClipboard().At(Entries[size_t(item)]);
  // With at most 15 characters in a column of 20, at least five blanks stand before the dash.
  // "TMultiCheckBoxes" has 16 and loses its final s.
  std::string cls(ClipboardClassName(e.Object.get()).substr(0, 15));
  std::string text = tv::FormatStr("%-20s- %-20s", {cls, e.Description});
  if (maxLen >= 0 && int(text.size()) > maxLen) text.resize(size_t(maxLen));
  return text;
}

void TClipboardList::SelectItem(int) {
  if (Owner != nullptr) tv::Message(Owner, tv::evBroadcast, tv::cmDefault, nullptr);
}

int TClipboardList::FocusedEntry() const {
  if (Focused < 0 || Focused >= int(Entries.size())) return -1;
  return Entries[size_t(Focused)];
}

void TClipboardList::DeleteFocused() {
  int index = FocusedEntry();
  if (index < 0) return;
  TClipboard& clip = TheClipboard();
  // This must precede FreeEntry: a pointer left to the freed object could later match a new object
  // at the same address.
  if (clip.At(index).Object.get() == Shell().ClipboardChosen) Shell().ClipboardChosen = nullptr;
  clip.FreeEntry(index);
  Entries.erase(Entries.begin() + Focused);
  // Entries behind the freed one move down by one. With {1, 3, 4} and 3 focused, the erase leaves
  // {1, 4} and this loop makes it {1, 3}.
  for (int& i : Entries)
    if (i > index) --i;
  SetRange(int(Entries.size()));
  if (!Entries.empty()) FocusItemNum(std::min<int>(Focused, int(Entries.size()) - 1));
  DrawView();
}

void TClipboardDialog::SetData(const void* rec) {
  const auto* r = static_cast<const TClipboardDialogRec*>(rec);
  if (TClipboardList* list = ClipList())
    list->Build(r->Filter != nullptr ? *r->Filter : TClipboardFilter::All());
}

void TClipboardDialog::GetData(void* rec) {
  auto* r = static_cast<TClipboardDialogRec*>(rec);
  TClipboardList* list = ClipList();
  r->Chosen = list != nullptr ? list->FocusedEntry() : -1;
}

void TClipboardDialog::HandleEvent(tv::TEvent& event) {
  TClipboardList* list = ClipList();
  // Caught before the base class sees it, so OK cannot close the dialog as accepted when there is
  // no row to choose.
  if (event.What == tv::evCommand && event.Message.Command == tv::cmOk &&
      (list == nullptr || list->EntryCount() == 0)) {
    ClearEvent(event);
    EndModal(tv::cmCancel);
    return;
  }
  // A Del that comes from pasted input is left to the base class, so pasting cannot delete
  // entries.
  bool del =
      (event.What == tv::evCommand && event.Message.Command == ids::cmClipDelete) ||
      (event.What == tv::evKeyDown && event.KeyDown.KeyCode == tv::kbDel && !event.KeyDown.Pasted);
  if (del) {
    if (list != nullptr) list->DeleteFocused();
    ClearEvent(event);
    return;
  }
  TClipboardDialogBase::HandleEvent(event);
}

tv::TStreamRec& ClipboardListRec() {
  static tv::TStreamRec rec = tv::MakeViewStreamRec<TClipboardList>(streams::otClipboardListBox);
  return rec;
}

tv::TStreamRec& ClipboardDialogRec() {
  static tv::TStreamRec rec = tv::MakeViewStreamRec<TClipboardDialog>(streams::otClipboardDialog);
  return rec;
}

TClipboardEntry* SelectClipboardEntry(const TClipboardFilter& filter) {
  tv::TProgram* app = tv::TProgram::Application;
  auto dialog = LoadResourceAs<TClipboardDialog>("ClipBrdDlg", false);
  if (dialog == nullptr || app == nullptr) return nullptr;
  TClipboardDialogRec rec;
  // The record only borrows the filter, which has to live until the modal run is over.
  rec.Filter = &filter;
  uint16_t result = app->ExecuteDialog(std::move(dialog), &rec);
  TClipboard& clip = TheClipboard();
  if (result != tv::cmOk || rec.Chosen < 0 || rec.Chosen >= clip.Count()) return nullptr;
  TClipboardEntry* chosen = &clip.At(rec.Chosen);
  Shell().ClipboardChosen = chosen->Object.get();
  return chosen;
}

}  // namespace korm::app

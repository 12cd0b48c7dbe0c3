// The resource list box: key and type of each listed resource, incremental
// search by key.
#include "manager/resource_list_box.hpp"

#include <cctype>

#include "resfile/type_names.hpp"
#include "streams/object_types.hpp"
#include "tv/keys.hpp"

namespace korm::manager {

// Lists resource entries and moves the focus as the user types a key. ShowList installs a list and
// restarts the search; GetText then builds each line from the entry's key and the type read from
// ResFile's stream. HandleEvent keeps only SearchPos, the number of letters matched, and rebuilds
// the letters from the focused key. SearchFrom looks for the first entry that fits them.
int TResourceList::IndexOfKey(std::string_view key) const {
  int index = 0;
  return Search(key, index) ? index : -1;
}

std::string ResourceLine(std::string_view key, uint16_t objType) {
  std::string line(key.substr(0, 30));
  // A short key such as "ABC" gets 27 spaces, so type names line up in one column.
  line.resize(30, ' ');
  line += resfile::ResourceTypeName(objType);
  return line;
}

TResourceList* TResourceListBox::Entries() const {
  return dynamic_cast<TResourceList*>(List());
}

resfile::TResourceItem* TResourceListBox::FocusedEntry() const {
  TResourceList* list = Entries();
  if (list == nullptr || Focused < 0 || Focused >= list->Count()) return nullptr;
  return list->At(Focused);
}

std::string TResourceListBox::GetText(int item, int maxLen) {
  TResourceList* list = Entries();
  if (list == nullptr || item < 0 || item >= list->Count()) return {};
  const resfile::TResourceItem* entry = list->At(item);
  uint16_t type = 0;
  if (ResFile != nullptr) {
    // An entry outside the stream shows "Unknown object"; the stream's error
    // is not the list's business.
    type = ResFile->StoredType(*entry).value_or(0);
    ResFile->Stream().Reset();
  }
  std::string line = ResourceLine(entry->Key, type);
  // A negative maxLen leaves the line uncut.
  if (maxLen >= 0 && line.size() > size_t(maxLen)) line.resize(size_t(maxLen));
  return line;
}

void TResourceListBox::ShowList(std::unique_ptr<TResourceList> list, int focused) {
  // The count is read while the pointer still owns the list, which must not be null; release then
  // hands it to the box.
  const int count = list->Count();
  TakeList(list.release(), true);
  SearchPos = 0;
  // The range is set before the focus, so the focused number is judged against the new list.
  SetRange(count);
  FocusItemNum(focused >= 0 && focused < count ? focused : 0);
  DrawView();
}

namespace {

// Only the key is converted here, so the prefix must already be in capitals. An empty prefix fits
// any key.
bool StartsWithInCapitals(std::string_view key, std::string_view prefix) {
  if (key.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (std::toupper(uint8_t(key[i])) != uint8_t(prefix[i])) return false;
  return true;
}

}  // namespace

bool TResourceListBox::SearchFrom(const std::string& prefix) {
  TResourceList* list = Entries();
  if (list == nullptr) return false;
  for (int i = 0; i < list->Count(); ++i) {
    if (StartsWithInCapitals(list->At(i)->Key, prefix)) {
      if (i != Focused) FocusItem(i);
      return true;
    }
  }
  return false;
}

void TResourceListBox::HandleEvent(tv::TEvent& event) {
  const int oldFocus = Focused;
  tv::TListBox::HandleEvent(event);
  // If the base class moved the focus, as an arrow key does, the typed letters no longer describe
  // the focused key and the search starts over.
  if (Focused != oldFocus) SearchPos = 0;
  if (event.What != tv::evKeyDown || event.KeyDown.Pasted) return;
  const uint8_t ch = event.KeyDown.CharCode();
  resfile::TResourceItem* cur = FocusedEntry();
  if (cur == nullptr) return;
  std::string prefix;
  // The focused key begins with the letters matched so far. With "Dialog1" focused and SearchPos 2
  // this gives "DI", and typing "a" then looks for "DIA".
  for (int i = 0; i < SearchPos && size_t(i) < cur->Key.size(); ++i)
    prefix += char(std::toupper(uint8_t(cur->Key[size_t(i)])));
  if (event.KeyDown.KeyCode == tv::kbBack) {
    if (SearchPos == 0) return;
    prefix.pop_back();
    --SearchPos;
    // The shorter prefix may fit an earlier entry, so the focus can move back up.
    if (!prefix.empty()) SearchFrom(prefix);
    SetCursor(1 + SearchPos, Focused - TopItem);
    ClearEvent(event);
    return;
  }
  // Control characters and Alt or Ctrl combinations stay unhandled, so other views can still use
  // them.
  if (ch < ' ' || ch == 0x7F || (event.KeyDown.ShiftState & (tv::kbAltShift | tv::kbCtrlShift)))
    return;
  prefix += char(std::toupper(ch));
  // On a miss SearchPos stays as it was, and the next letter extends the last prefix that matched.
  if (SearchFrom(prefix)) {
    SearchPos = int(prefix.size());
    SetCursor(1 + SearchPos, Focused - TopItem);
    ClearEvent(event);
  } else if (std::isalnum(ch)) {
    // Letters that match nothing are taken anyway, so they never reach a
    // button's hot key by accident.
    ClearEvent(event);
  }
}

tv::TStreamRec& ResourceListBoxRec() {
  static tv::TStreamRec rec = tv::MakeViewStreamRec<TResourceListBox>(streams::otResourceListBox);
  return rec;
}

}  // namespace korm::manager

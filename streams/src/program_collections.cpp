// The stored collections of the program: string entries, recent files and the
// clipboard.
#include "streams/program_collections.hpp"

namespace korm::streams {

// Keeps the program's stored lists: strings under word keys, recent file names and clipboard
// objects. Each loads through LoadItems and stores through StoreItems; for string and clipboard
// entries, GetItem and PutItem give the layout of one item and must agree field by field.
TStringEntryCollection::TStringEntryCollection(int16_t limit, int16_t delta)
    : TSortedCollectionOf(limit, delta) {}

TStringEntryCollection::TStringEntryCollection(tv::TStream& s) {
  LoadItems(s);
}

void TStringEntryCollection::Store(tv::TStream& s) const {
  StoreItems(s);
}

TStringEntry TStringEntryCollection::GetItem(tv::TStream& s) {
  TStringEntry entry;
  entry.Key = s.ReadWord();
  entry.Text = s.ReadStr();
  return entry;
}

void TStringEntryCollection::PutItem(tv::TStream& s, const TStringEntry& item) const {
  s.WriteWord(item.Key);
  s.WriteStr(item.Text);
}

TRecentFilesCollection::TRecentFilesCollection(tv::TStream& s) {
  LoadItems(s);
}

void TRecentFilesCollection::Store(tv::TStream& s) const {
  StoreItems(s);
}

bool TRecentFilesCollection::Insert(std::string name) {
  while (Count() >= MaxRecentFiles) AtFree(Count() - 1);
  // New names go to the front, so what the loop above drops from the end was inserted longest ago.
  return AtInsert(0, std::move(name));
}

int TRecentFilesCollection::IndexOf(std::string_view name) const {
  // Names match exactly, letter case included; the lowest index wins and -1 means not found.
  for (int i = 0; i < Count(); ++i)
    if (At(i) == name) return i;
  return -1;
}

TClipboardCollection::TClipboardCollection(tv::TStream& s) {
  LoadItems(s);
}

void TClipboardCollection::Store(tv::TStream& s) const {
  StoreItems(s);
}

bool TClipboardCollection::Insert(TClipboardEntry entry) {
  bool inserted = TCollectionOf::Insert(std::move(entry));
  // A refused insertion leaves the flag as it was.
  if (inserted) Modified = true;
  return inserted;
}

void TClipboardCollection::FreeEntry(int index) {
  AtFree(index);
  Modified = true;
}

TClipboardEntry TClipboardCollection::GetItem(tv::TStream& s) {
  TClipboardEntry entry;
  // The object comes before its description, as PutItem writes them.
  entry.Object = s.Get();
  entry.Description = s.ReadStr();
  return entry;
}

void TClipboardCollection::PutItem(tv::TStream& s, const TClipboardEntry& item) const {
  // Put gets a bare pointer; the entry goes on owning the object.
  s.Put(item.Object.get());
  s.WriteStr(item.Description);
}

}  // namespace korm::streams

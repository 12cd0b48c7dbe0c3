// List boxes over string collections: the record, the data record with its
// lent list, and the sorted box's incremental search.
#include "tv/list_box.hpp"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "tv/group.hpp"
#include "tv/keys.hpp"

namespace tv {

TListBox::TListBox(const TRect& bounds, int numCols, TScrollBar* scrollBar)
    : TListViewer(bounds, numCols, nullptr, scrollBar) {
  SetRange(0);
}

TListBox::TListBox(TStream& s) : TListViewer(s) {
  Owned = s.Get();
  ListPtr = Owned.get();
}

void TListBox::Store(TStream& s) const {
  TListViewer::Store(s);
  s.Put(ListPtr);
}

void TListBox::StoreEmpty(TStream& s) const {
  TView::Store(s);
  s.WritePeer(HScrollBar);
  s.WritePeer(VScrollBar);
  s.WriteInt(NumCols);
  s.WriteInt(0);   // TopItem
  s.WriteInt(0);   // Focused
  s.WriteInt(0);   // Range
  s.WriteWord(0);  // the list, absent
}

int TListBox::ListCount() const {
  if (auto* strings = dynamic_cast<const TStringCollection*>(ListPtr)) return strings->Count();
  if (auto* objects = dynamic_cast<const TCollection*>(ListPtr)) return objects->Count();
  return 0;
}

std::string TListBox::GetText(int item, int maxLen) {
  auto* strings = dynamic_cast<TStringCollection*>(ListPtr);
  if (strings == nullptr || item < 0 || item >= strings->Count()) return {};
  return strings->At(item).substr(0, size_t(std::max(maxLen, 0)));
}

uint16_t TListBox::DataSize() {
  return sizeof(TListBoxRec);
}

void TListBox::GetData(void* rec) {
  TListBoxRec r;
  r.List = ListPtr;
  r.Selection = uint16_t(Focused);
  std::memcpy(rec, &r, sizeof r);
}

void TListBox::SetData(const void* rec) {
  TListBoxRec r;
  std::memcpy(&r, rec, sizeof r);
  TakeList(r.List, false);
  FocusItemNum(r.Selection);
  DrawView();
}

void TListBox::TakeList(TObject* list, bool owned) {
  if (list != ListPtr) {
    Owned.reset();
    ListPtr = list;
  }
  if (owned && Owned.get() != list) Owned.reset(list);
  SetRange(ListCount());
  if (Range > 0) FocusItem(0);
  DrawView();
}

void TListBox::NewList(std::unique_ptr<TObject> list) {
  TakeList(list.release(), true);
}

TSortedListBox::TSortedListBox(const TRect& bounds, int numCols, TScrollBar* scrollBar)
    : TListBox(bounds, numCols, scrollBar) {
  ShowCursor();
  SetCursor(1, 0);
}

TSortedListBox::TSortedListBox(TStream& s) : TListBox(s) {}

void TSortedListBox::NewList(std::unique_ptr<TObject> list) {
  TListBox::NewList(std::move(list));
  SearchPos = 0;
}

namespace {
bool EqualPrefix(const std::string& a, const std::string& b, int count) {
  if (int(a.size()) < count || int(b.size()) < count) return false;
  for (int i = 0; i < count; ++i)
    if (std::toupper(uint8_t(a[size_t(i)])) != std::toupper(uint8_t(b[size_t(i)]))) return false;
  return true;
}
}  // namespace

void TSortedListBox::HandleEvent(TEvent& event) {
  const int oldValue = Focused;
  TListBox::HandleEvent(event);
  if (oldValue != Focused) SearchPos = 0;
  if (event.What != evKeyDown || event.KeyDown.CharCode() == 0) return;
  auto* strings = dynamic_cast<TStringCollection*>(List());
  if (strings == nullptr) return;

  const uint8_t ch = event.KeyDown.CharCode();
  std::string cur = Focused < Range ? GetText(Focused, 255) : std::string();
  const int oldPos = SearchPos;
  if (event.KeyDown.KeyCode == kbBack) {
    if (SearchPos == 0) return;
    --SearchPos;
    cur.resize(size_t(SearchPos));
  } else if (ch == '.') {
    size_t dot = cur.find('.');
    SearchPos = dot == std::string::npos ? 0 : int(dot) + 1;
    cur.resize(size_t(std::min<int>(SearchPos, int(cur.size()))));
  } else {
    if (ch < ' ' || SearchPos >= 255) return;
    cur.resize(size_t(SearchPos), ' ');
    cur += char(ch);
    ++SearchPos;
  }
  int value = 0;
  strings->Search(cur, value);
  if (value < Range && value < strings->Count() &&
      EqualPrefix(GetText(value, 255), cur, SearchPos)) {
    if (value != oldValue) FocusItem(value);
    SetCursor(1 + SearchPos, Focused - TopItem);
  } else {
    SearchPos = oldPos;
  }
  if (SearchPos != oldPos || (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z'))
    ClearEvent(event);
}

TStreamRec RListBox = MakeViewStreamRec<TListBox>(16);
TStreamRec RSortedListBox = MakeViewStreamRec<TSortedListBox>(68);

}  // namespace tv

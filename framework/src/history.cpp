// History lists, the history window and the history icon.
#include "tv/history.hpp"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "controls_keys.hpp"
#include "tv/group.hpp"

namespace tv {

namespace {

// Remembers texts entered in input lines and offers them again in a pop-up list. All lists share
// one sequence for the whole program, told apart by id, so a new entry under one id can push out
// old ones of another. THistory records its linked line's text, runs a THistoryWindow modally and
// copies the choice back. The viewer inside reads the list by index, with 0 as the newest entry,
// and ends the modal state itself.
struct THistoryEntry {
  uint16_t Id;
  std::string Text;
};

// Every list in one sequence, oldest first.
std::vector<THistoryEntry>& Entries() {
  // Created on first use, so it is ready even when called while other static objects are being set
  // up.
  static std::vector<THistoryEntry> entries;
  return entries;
}

// Each entry counts one more than its length, so "abc" adds 4.
size_t TotalSize() {
  size_t total = 0;
  for (const THistoryEntry& e : Entries()) total += e.Text.size() + 1;
  return total;
}

}  // namespace

// Adding a text that the list already holds moves it to the newest place instead of storing it
// twice. When the total exceeds HistorySize, the oldest entries go first, whatever their id, but
// the one just added stays even if it is too large alone.
void HistoryAdd(uint16_t id, std::string_view text) {
  if (text.empty()) return;
  // Cut before the comparison, so that a long text matches the shortened form stored earlier.
  text = text.substr(0, 255);
  auto& entries = Entries();
  std::erase_if(entries, [&](const THistoryEntry& e) { return e.Id == id && e.Text == text; });
  entries.push_back({id, std::string(text)});
  while (TotalSize() > HistorySize && entries.size() > 1) entries.erase(entries.begin());
}

int HistoryCount(uint16_t id) {
  return int(std::count_if(Entries().begin(), Entries().end(),
                           [id](const THistoryEntry& e) { return e.Id == id; }));
}

// Walks backwards from the newest entry, and index counts down only on entries with this id. After
// adding A to list 1, B to list 2 and C to list 1, index 0 of list 1 is C, index 1 is A and index
// 2 gives an empty string.
std::string HistoryStr(uint16_t id, int index) {
  if (index < 0) return {};
  auto& entries = Entries();
  for (auto it = entries.rbegin(); it != entries.rend(); ++it)
    if (it->Id == id && index-- == 0) return it->Text;
  return {};
}

void ClearHistory() {
  Entries().clear();
}

void StoreHistory(TStream& s) {
  s.WriteWord(uint16_t(Entries().size()));
  for (const THistoryEntry& e : Entries()) {
    s.WriteWord(e.Id);
    s.WriteStr(e.Text);
  }
}

// The old history is dropped even if loading fails. Entries are collected apart first, so a broken
// stream leaves the history empty rather than partly filled. Adding them in stored order, oldest
// first, restores the sequence and applies the usual limits.
void LoadHistory(TStream& s) {
  ClearHistory();
  std::vector<THistoryEntry> loaded;
  uint16_t count = s.ReadWord();
  for (uint16_t i = 0; i < count && s.Status == stOk; ++i) {
    uint16_t id = s.ReadWord();
    loaded.push_back({id, s.ReadStr()});
  }
  if (s.Status != stOk) return;
  for (THistoryEntry& e : loaded) HistoryAdd(e.Id, e.Text);
}

// --- THistoryViewer -----------------------------------------------------------

THistoryViewer::THistoryViewer(const TRect& bounds, TScrollBar* hScrollBar, TScrollBar* vScrollBar,
                               uint16_t historyId)
    : TListViewer(bounds, 1, hScrollBar, vScrollBar), HistoryId(historyId) {
  SetRange(HistoryCount(historyId));
  // THistory records the line's current text just before opening the window, so item 0 normally
  // repeats what is already there and item 1 is the first useful choice.
  if (Range > 1) FocusItem(1);
  if (HScrollBar != nullptr) {
    int width = 0;
    for (int i = 0; i < Range; ++i)
      width = std::max<int>(width, int(HistoryStr(historyId, i).size()));
    HScrollBar->SetRange(0, std::max(0, width - Size.X + 3));
  }
}

TPalette THistoryViewer::GetPalette() const {
  static constexpr char p[] = "\x06\x06\x07\x06\x06";
  return TPalette(p, 5);
}

std::string THistoryViewer::GetText(int item, int maxLen) {
  // A negative maxLen would turn into a huge size_t and return the full text, so it is raised to
  // 0.
  return HistoryStr(HistoryId, item).substr(0, size_t(std::max(maxLen, 0)));
}

void THistoryViewer::HandleEvent(TEvent& event) {
  // The viewer handles these before the base class so that it can end the modal state; cmOk is the
  // result that makes THistory copy the selection.
  if ((event.What == evMouseDown && event.Mouse.Double) ||
      (event.What == evKeyDown && event.KeyDown.KeyCode == kbEnter)) {
    EndModal(cmOk);
    ClearEvent(event);
  } else if ((event.What == evKeyDown && event.KeyDown.KeyCode == kbEsc) ||
             (event.What == evCommand && event.Message.Command == cmCancel)) {
    EndModal(cmCancel);
    ClearEvent(event);
  } else {
    TListViewer::HandleEvent(event);
  }
}

// --- THistoryWindow -----------------------------------------------------------

THistoryWindow::THistoryWindow(const TRect& bounds, uint16_t historyId)
    : TWindow(bounds, "", wnNoNumber) {
  Flags = wfClose;
  TRect r = GetExtent();
  auto* vBar = new TScrollBar(TRect(r.B.X - 1, r.A.Y + 1, r.B.X, r.B.Y - 1));
  vBar->Options |= ofPostProcess;
  Insert(vBar);
  r.Grow(-1, -1);
  Viewer = new THistoryViewer(r, nullptr, vBar, historyId);
  Insert(Viewer);
}

TPalette THistoryWindow::GetPalette() const {
  static constexpr char p[] = "\x13\x13\x15\x18\x19\x13\x14";
  return TPalette(p, 7);
}

// 255 is also the cap in HistoryAdd, so the entry comes back whole. An empty list gives an empty
// string.
std::string THistoryWindow::GetSelection() {
  return Viewer != nullptr ? Viewer->GetText(Viewer->Focused, 255) : std::string();
}

// --- THistory -------------------------------------------------------------------

THistory::THistory(const TRect& bounds, TInputLine* link, uint16_t historyId)
    : TView(bounds), Link(link), HistoryId(historyId) {
  // Post-processing lets the icon see the Down key after the focused input line has passed it up,
  // and the broadcast mask lets it hear when that line loses focus.
  Options |= ofPostProcess;
  EventMask |= evBroadcast;
}

// Reads in the order Store writes: the base view, the link, then the id.
THistory::THistory(TStream& s) : TView(s) {
  s.ReadPeer(Link);
  HistoryId = s.ReadWord();
}

void THistory::Store(TStream& s) const {
  TView::Store(s);
  s.WritePeer(Link);
  s.WriteWord(HistoryId);
}

TPalette THistory::GetPalette() const {
  static constexpr char p[] = "\x16\x17";
  return TPalette(p, 2);
}

void THistory::Draw() {
  TDrawBuffer b;
  b.MoveCStr(0, "\xDE~\x19~\xDD", GetColor(0x0102));
  WriteLine(0, 0, Size.X, Size.Y, b);
}

THistoryWindow* THistory::InitHistoryWindow(const TRect& bounds) {
  auto* w = new THistoryWindow(bounds, HistoryId);
  if (Link != nullptr) w->HelpCtx = Link->HelpCtx;
  return w;
}

void THistory::RecordHistory(std::string_view text) {
  HistoryAdd(HistoryId, text);
}

void THistory::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  if (Link == nullptr || Owner == nullptr) return;
  const bool open =
      event.What == evMouseDown ||
      (event.What == evKeyDown && controls::CtrlToArrow(event.KeyDown.KeyCode) == kbDown &&
       (Link->State & sfFocused));
  if (open) {
    // If the line can't take the focus, the event is used up and no list opens.
    if (!Link->Focus()) {
      ClearEvent(event);
      return;
    }
    // Must come before the window is created, because the viewer counts its entries in its
    // constructor.
    RecordHistory(Link->Data);
    // The list covers the line and some rows below it. A line at (10,5)-(30,6) grows to
    // (9,4)-(31,13), and the last decrement makes that (9,4)-(31,12). That step follows the
    // clipping, so a list cut off by the owner still stays one row above the owner's bottom edge.
    TRect r = Link->GetBounds();
    --r.A.X;
    ++r.B.X;
    r.B.Y += 7;
    --r.A.Y;
    r.Intersect(Owner->GetExtent());
    --r.B.Y;
    if (r.Width() >= 3 && r.Height() >= 2) {
      std::unique_ptr<THistoryWindow> window(InitHistoryWindow(r));
      if (window != nullptr) {
        TGroup* owner = Owner;
        uint16_t c = owner->ExecView(window.get());
        if (c == cmOk) Link->SetText(window->GetSelection());
        // The unique_ptr owns the window, so a window still inserted is taken out of its group
        // before it is destroyed.
        if (window->Owner != nullptr) window->Owner->Delete(window.get());
        Link->DrawView();
      }
    }
    ClearEvent(event);
  } else if (event.What == evBroadcast) {
    // A focus release counts only when it comes from the linked line, while cmRecordHistory makes
    // each icon that receives it record its own line.
    if ((event.Message.Command == cmReleasedFocus && event.Message.InfoPtr == Link) ||
        event.Message.Command == cmRecordHistory)
      RecordHistory(Link->Data);
  }
}

// The number identifies the class in stored streams, so changing it would make existing ones
// unreadable.
TStreamRec RHistory = MakeViewStreamRec<THistory>(19);

}  // namespace tv

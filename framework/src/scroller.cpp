// The scroller: Delta follows the scroll bars and stays inside Limit.
#include "tv/scroller.hpp"

#include <algorithm>

#include "tv/group.hpp"

namespace tv {

// Keeps the scroll offset Delta in step with up to two optional scroll bars and redraws when it
// changes. A change of a bar arrives as a broadcast in HandleEvent, which calls ScrollDraw to take
// over the bars' values. ScrollTo and SetLimit raise DrawLock while they set both bars, so a
// ScrollDraw made meanwhile only sets DrawFlag and CheckDraw draws once at the end.
TScroller::TScroller(const TRect& bounds, TScrollBar* hScrollBar, TScrollBar* vScrollBar)
    : TView(bounds), HScrollBar(hScrollBar), VScrollBar(vScrollBar) {
  Options |= ofSelectable;
  EventMask |= evBroadcast;
}

TScroller::TScroller(TStream& s) : TView(s) {
  s.ReadPeer(HScrollBar);
  s.ReadPeer(VScrollBar);
  Delta = s.ReadPoint();
  Limit = s.ReadPoint();
}

void TScroller::Store(TStream& s) const {
  TView::Store(s);
  s.WritePeer(HScrollBar);
  s.WritePeer(VScrollBar);
  s.WritePoint(Delta);
  s.WritePoint(Limit);
}

TPalette TScroller::GetPalette() const {
  static constexpr char p[] = "\x06\x07";
  return TPalette(p, 2);
}

void TScroller::CheckDraw() {
  if (DrawLock == 0 && DrawFlag) {
    DrawFlag = false;
    DrawView();
  }
}

void TScroller::ScrollDraw() {
  TPoint d;
  d.X = HScrollBar != nullptr ? HScrollBar->Value : 0;
  d.Y = VScrollBar != nullptr ? VScrollBar->Value : 0;
  if (d.X != Delta.X || d.Y != Delta.Y) {
    // The cursor stays on the same spot of the content: when Delta.X goes from 3 to 5, a cursor in
    // column 10 moves to column 8.
    SetCursor(Cursor.X + Delta.X - d.X, Cursor.Y + Delta.Y - d.Y);
    Delta = d;
    if (DrawLock != 0)
      DrawFlag = true;
    else
      DrawView();
  }
}

void TScroller::ScrollTo(int x, int y) {
  ++DrawLock;
  if (HScrollBar != nullptr) HScrollBar->SetValue(x);
  if (VScrollBar != nullptr) VScrollBar->SetValue(y);
  // Without a bar nothing else holds the value, so Delta is set directly; a limit of 100 and a
  // width of 80 allow 0 to 20.
  if (HScrollBar == nullptr) Delta.X = int16_t(std::clamp(x, 0, std::max(0, Limit.X - Size.X)));
  if (VScrollBar == nullptr) Delta.Y = int16_t(std::clamp(y, 0, std::max(0, Limit.Y - Size.Y)));
  DrawFlag = true;
  --DrawLock;
  CheckDraw();
}

void TScroller::SetLimit(int x, int y) {
  Limit.X = int16_t(std::clamp(x, 0, 32767));
  Limit.Y = int16_t(std::clamp(y, 0, 32767));
  ++DrawLock;
  if (HScrollBar != nullptr)
    HScrollBar->SetParams(HScrollBar->Value, 0, x - Size.X, Size.X - 1, HScrollBar->ArStep);
  if (VScrollBar != nullptr)
    VScrollBar->SetParams(VScrollBar->Value, 0, y - Size.Y, Size.Y - 1, VScrollBar->ArStep);
  --DrawLock;
  CheckDraw();
}

void TScroller::ChangeBounds(const TRect& bounds) {
  SetBounds(bounds);
  ++DrawLock;
  // The limit stays the same, but the bars' ranges and page steps depend on Size.
  SetLimit(Limit.X, Limit.Y);
  --DrawLock;
  DrawFlag = false;
  DrawView();
}

void TScroller::SetState(uint16_t aState, bool enable) {
  TView::SetState(aState, enable);
  if (aState & (sfActive | sfSelected)) DrawView();
}

void TScroller::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  if (event.What == evBroadcast && event.Message.Command == cmScrollBarChanged &&
      event.Message.InfoPtr != nullptr &&
      (event.Message.InfoPtr == HScrollBar || event.Message.InfoPtr == VScrollBar))
    ScrollDraw();
}

}  // namespace tv

// Drawing the window frame and the mouse actions on its icons and borders.
#include "tv/frame.hpp"

#include <algorithm>

#include "tv/window.hpp"

namespace tv {

namespace {

// Corner and line characters: top-left, horizontal, top-right, vertical,
// bottom-left, bottom-right; single and double lines.
constexpr char kSingle[] = "\xDA\xC4\xBF\xB3\xC0\xD9";
// Holds its characters at the same positions as kSingle, so Draw can index either. DrawFramedViews
// recognises the active border by comparing against this pointer.
constexpr char kDouble[] = "\xC9\xCD\xBB\xBA\xC8\xBC";

}  // namespace

TFrame::TFrame(const TRect& bounds) : TView(bounds) {
  // The right and bottom edges follow the owner's, so the frame keeps surrounding the window when
  // it is resized.
  GrowMode = gfGrowHiX | gfGrowHiY;
  EventMask |= evBroadcast;
}

TPalette TFrame::GetPalette() const {
  return FramePalette();
}

// State picks the colours and line style: dragging comes first, then inactive, then active with
// double lines. The row buffer is reused for the top, each middle row and the bottom, so every row
// starts by filling its full width.
void TFrame::Draw() {
  uint16_t cFrame, cTitle;
  const char* lines;
  if (State & sfDragging) {
    cFrame = 0x0505;
    cTitle = 0x0005;
    lines = kSingle;
  } else if ((State & sfActive) == 0) {
    cFrame = 0x0101;
    cTitle = 0x0002;
    lines = kSingle;
  } else {
    cFrame = 0x0503;
    cTitle = 0x0004;
    lines = kDouble;
  }
  cFrame = GetColor(cFrame);
  cTitle = GetColor(cTitle);
  // The low byte colours the lines; the icons get the whole pair, so the part between tildes can
  // differ.
  uint8_t frameAttr = uint8_t(cFrame);
  auto* window = dynamic_cast<TWindow*>(Owner);
  int w = Size.X;

  TDrawBuffer b;
  b.MoveChar(0, lines[1], frameAttr, w);
  b.PutChar(0, lines[0]);
  b.PutChar(w - 1, lines[2]);
  if (window != nullptr) {
    std::string title = window->GetTitle(w - 10);
    // Ten columns are kept back for the icons, and a window narrower than that shows no title. At
    // width 40 a title of 10 starts at column 15, with a blank at 14 and at 25.
    int len = std::clamp<int>(int(title.size()), 0, std::max(0, w - 10));
    if (len > 0) {
      int i = (w - len) / 2;
      b.MoveChar(i - 1, ' ', uint8_t(cTitle), 1);
      b.MoveBuf(i, title.data(), uint8_t(cTitle), len);
      b.MoveChar(i + len, ' ', uint8_t(cTitle), 1);
    }
    // Only a single digit fits. It sits at w - 3, or four columns further left when the zoom icon
    // needs that place.
    if (window->Number != wnNoNumber && window->Number < 10) {
      int i = w - 3;
      if (window->Flags & wfZoom) i -= 4;
      b.PutChar(i, char('0' + window->Number));
    }
    // The icons are drawn after the title, so they win where its surrounding blanks reach them: at
    // width 40 a full title puts blanks at columns 4 and 35, both icon cells. HandleEvent tests
    // the same columns, so the two must change together.
    if (State & sfActive) {
      if (window->Flags & wfClose) b.MoveCStr(2, "[~\xFE~]", cFrame);
      if (window->Flags & wfZoom) {
        TPoint min, max;
        window->SizeLimits(min, max);
        // A window already at its largest size shows the other arrow.
        bool zoomed = window->Size == max;
        b.MoveCStr(w - 5, zoomed ? "[~\x12~]" : "[~\x18~]", cFrame);
      }
    }
  }
  WriteLine(0, 0, w, 1, b);

  for (int y = 1; y < Size.Y - 1; ++y) {
    b.MoveChar(0, ' ', frameAttr, w);
    b.PutChar(0, lines[3]);
    b.PutChar(w - 1, lines[3]);
    if (window != nullptr) DrawFramedViews(b, y, frameAttr, lines);
    WriteLine(0, y, w, 1, b);
  }

  b.MoveChar(0, lines[1], frameAttr, w);
  b.PutChar(0, lines[4]);
  b.PutChar(w - 1, lines[5]);
  // The two cells drawn here are the ones HandleEvent accepts for resizing.
  if (window != nullptr && (State & sfActive) && (window->Flags & wfGrow))
    b.MoveCStr(w - 2, "~\xC4\xD9~", cFrame);
  WriteLine(0, Size.Y - 1, w, 1, b);
}

// Subviews with ofFramed get a single line around them, drawn on the frame's
// interior under them. Where that line meets the window's own border, the
// border stays and carries a join.
void TFrame::DrawFramedViews(TDrawBuffer& b, int y, uint8_t attr, const char* lines) const {
  const int w = Size.X;
  const bool doubleBorder = lines == kDouble;
  const char leftJoin = doubleBorder ? '\xC7' : '\xC3';
  const char rightJoin = doubleBorder ? '\xB6' : '\xB4';
  // Subview bounds are in the window's coordinates and are used on the frame's rows directly,
  // which relies on the frame starting at the window's origin. The owner must exist, as Draw has
  // checked.
  for (const TView* v : Owner->Subviews()) {
    if ((v->Options & ofFramed) == 0 || (v->State & sfVisible) == 0) continue;
    TRect r = v->GetBounds();
    // The line lies one cell outside the view. B is exclusive, so B.X and B.Y are already the
    // first column and row beyond it.
    int left = r.A.X - 1, right = r.B.X;
    if (y == r.A.Y - 1 || y == r.B.Y) {
      bool top = y == r.A.Y - 1;
      b.MoveChar(left + 1, kSingle[1], attr, r.B.X - r.A.X);
      // A view with A.X = 1 has its line at column 0, on the border itself, so a join replaces the
      // corner there.
      b.MoveChar(left, left <= 0 ? leftJoin : top ? kSingle[0] : kSingle[4], attr, 1);
      b.MoveChar(right, right >= w - 1 ? rightJoin : top ? kSingle[2] : kSingle[5], attr, 1);
    } else if (y >= r.A.Y && y < r.B.Y) {
      // Between the corners, a side that falls on the border is skipped and the border's own
      // vertical line remains.
      if (left > 0) b.MoveChar(left, kSingle[3], attr, 1);
      if (right < w - 1) b.MoveChar(right, kSingle[3], attr, 1);
    }
  }
}

void TFrame::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  auto* window = dynamic_cast<TWindow*>(Owner);
  if (event.What != evMouseDown || window == nullptr) return;
  TPoint mouse = MakeLocal(event.Mouse.Where);
  if (mouse.Y == 0) {
    if ((window->Flags & wfClose) && (State & sfActive) && mouse.X >= 2 && mouse.X <= 4) {
      // The close icon acts on release over it.
      while (MouseEvent(event, evMouseMove)) {
      }
      // The loop above ends on release, and the event then holds the release position. Moving off
      // the icon before letting go cancels the close.
      mouse = MakeLocal(event.Mouse.Where);
      if (mouse.Y == 0 && mouse.X >= 2 && mouse.X <= 4) {
        TEvent close;
        close.What = evCommand;
        close.Message.Command = cmClose;
        close.Message.InfoPtr = window;
        // The command is queued, not run here, and names its window, so closing happens outside
        // this handler.
        PutEvent(close);
      }
      ClearEvent(event);
    } else if ((window->Flags & wfZoom) && (State & sfActive) &&
               (event.Mouse.Double || (mouse.X >= Size.X - 5 && mouse.X <= Size.X - 3))) {
      TEvent zoom;
      zoom.What = evCommand;
      zoom.Message.Command = cmZoom;
      zoom.Message.InfoPtr = window;
      PutEvent(zoom);
      ClearEvent(event);
    } else if (window->Flags & wfMove) {
      DragWindow(event, dmDragMove);
    }
  } else if ((State & sfActive) && mouse.X >= Size.X - 2 && mouse.Y >= Size.Y - 1) {
    if (window->Flags & wfGrow) DragWindow(event, dmDragGrow);
  }
}

void TFrame::DragWindow(TEvent& event, uint8_t mode) {
  TView* window = Owner;
  // A window is kept within its owner's area; without an owner its own extent serves as the limit.
  TRect limits = window->Owner != nullptr ? window->Owner->GetExtent() : window->GetExtent();
  TPoint min, max;
  window->SizeLimits(min, max);
  window->DragView(event, window->DragMode | mode, limits, min, max);
  ClearEvent(event);
}

void TFrame::SetState(uint16_t aState, bool enable) {
  TView::SetState(aState, enable);
  // These two flags choose the colours and lines in Draw, so a change in either needs a redraw.
  if (aState & (sfActive | sfDragging)) DrawView();
}

}  // namespace tv

// The help viewer: drawing a laid-out topic, moving between its cross
// references and scrolling.
#include "tv/help_viewer.hpp"

#include <algorithm>

#include "tv/keys.hpp"

namespace tv {

// Shows one topic at a time and turns keys and mouse events into scrolling, selecting a cross
// reference or following it. SwitchToTopic fetches a topic from File, lays it out at the view's
// width, sets the scroll limits and selects the first reference. Reference positions are in layout
// coordinates, and Delta converts between those and the view. SelectedRef indexes the current
// topic's references and is -1 when there are none. The viewer keeps using the caller's THelpFile,
// which must therefore outlive it.
THelpViewer::THelpViewer(const TRect& bounds, TScrollBar* hScrollBar, TScrollBar* vScrollBar,
                         THelpFile& file, uint16_t context)
    : TScroller(bounds, hScrollBar, vScrollBar), File(file) {
  GrowMode = gfGrowHiX | gfGrowHiY;
  SwitchToTopic(context);
}

TPalette THelpViewer::GetPalette() const {
  // Draw asks for these three entries by position: 1 for plain text, 2 for a reference and 3 for
  // the selected one.
  static constexpr char p[] = "\x06\x07\x08";
  return TPalette(p, 3);
}

void THelpViewer::SwitchToTopic(uint16_t context) {
  CurrentContext = context;
  CurrentTopic = File.GetTopic(context);
  // The old index belongs to the previous topic's references. It is cleared before the layout so
  // that nothing run from there applies it to the new list.
  SelectedRef = -1;
  LayoutTopic();
  SelectedRef = CurrentTopic->RefPositions().empty() ? -1 : 0;
  ScrollTo(0, 0);
  DrawView();
}

void THelpViewer::LayoutTopic() {
  CurrentTopic->Layout(std::max<int>(Size.X, 1));
  SetLimit(CurrentTopic->MaxLineLength(), int(CurrentTopic->Lines().size()));
}

// The width is compared before SetBounds overwrites Size, and the new size must be in place before
// LayoutTopic wraps to it. A change of height alone keeps the layout. After a rewrap the selected
// reference may sit on another line, so it is scrolled back into view.
void THelpViewer::ChangeBounds(const TRect& bounds) {
  const bool widthChanged = bounds.Width() != Size.X;
  SetBounds(bounds);
  if (widthChanged) LayoutTopic();
  TScroller::ChangeBounds(bounds);
  if (widthChanged) MakeSelectedVisible();
}

void THelpViewer::Draw() {
  const uint8_t normal = MapColor(1);
  const uint8_t ref = MapColor(2);
  const uint8_t selected = MapColor(3);
  const auto& lines = CurrentTopic->Lines();
  const auto& refs = CurrentTopic->RefPositions();
  for (int y = 0; y < Size.Y; ++y) {
    TDrawBuffer b;
    b.MoveChar(0, ' ', normal, Size.X);
    const int line = Delta.Y + y;
    if (line >= 0 && line < int(lines.size())) {
      const std::string& text = lines[size_t(line)];
      // A line that ends left of the visible part is skipped, since substr throws when it starts
      // past the end.
      if (Delta.X < int(text.size()))
        b.MoveStr(0, std::string_view(text).substr(size_t(Delta.X)), normal, Size.X);
      for (size_t r = 0; r < refs.size(); ++r) {
        if (refs[r].Line != line) continue;
        const uint8_t attr = int(r) == SelectedRef ? selected : ref;
        // Recolours only the visible cells. With Delta.X 10, a reference at column 8 of length 5
        // covers columns 8 to 12, and 10 to 12 appear at cells 0 to 2.
        for (int c = refs[r].Column; c < refs[r].Column + refs[r].Length; ++c)
          if (c - Delta.X >= 0 && c - Delta.X < Size.X) b.PutAttribute(c - Delta.X, attr);
      }
    }
    WriteLine(0, y, Size.X, 1, b);
  }
}

void THelpViewer::SelectRef(int index) {
  const int n = int(CurrentTopic->RefPositions().size());
  if (n == 0) return;
  // Wraps at both ends, adding n because % keeps the sign of a negative index. With three
  // references, -1 becomes 2 and 3 becomes 0.
  SelectedRef = ((index % n) + n) % n;
  MakeSelectedVisible();
  DrawView();
}

void THelpViewer::MakeSelectedVisible() {
  if (SelectedRef < 0) return;
  const THelpRefPos& r = CurrentTopic->RefPositions()[size_t(SelectedRef)];
  int x = Delta.X, y = Delta.Y;
  if (r.Line < y) y = r.Line;
  if (r.Line >= y + Size.Y) y = r.Line - Size.Y + 1;
  if (r.Column < x) x = r.Column;
  // Scrolls just far enough to show the end, but not past the start. In a view 20 wide, a
  // reference at column 30 of length 5 gives min(30, 15), so x is 15; one of length 25 gives 30,
  // which keeps its beginning visible.
  if (r.Column + r.Length > x + Size.X)
    x = std::max(0, std::min(r.Column, r.Column + r.Length - Size.X));
  if (x != Delta.X || y != Delta.Y) ScrollTo(x, y);
}

int THelpViewer::RefAt(TPoint local) const {
  const int line = Delta.Y + local.Y;
  const int col = Delta.X + local.X;
  const auto& refs = CurrentTopic->RefPositions();
  for (size_t r = 0; r < refs.size(); ++r)
    if (refs[r].Line == line && col >= refs[r].Column && col < refs[r].Column + refs[r].Length)
      return int(r);
  return -1;
}

void THelpViewer::Follow() {
  if (SelectedRef < 0) return;
  // Copied out first, because switching topics replaces the object that holds the reference.
  const uint16_t target = CurrentTopic->RefPositions()[size_t(SelectedRef)].Target;
  if (OnFollow)
    OnFollow(target);  // may switch this viewer's topic
  else
    SwitchToTopic(target);
}

void THelpViewer::HandleEvent(TEvent& event) {
  TScroller::HandleEvent(event);
  if (event.What == evKeyDown) {
    // A page is one line less than the height, which leaves a line of overlap for the reader.
    const int page = std::max(1, Size.Y - 1);
    const int lastLine = std::max(0, Limit.Y - Size.Y);
    int x = Delta.X, y = Delta.Y;
    switch (event.KeyDown.KeyCode) {
      case kbTab:
        SelectRef(SelectedRef + 1);
        break;
      case kbShiftTab:
        SelectRef(SelectedRef - 1);
        break;
      case kbEnter:
        Follow();
        break;
      case kbUp:
        --y;
        break;
      case kbDown:
        ++y;
        break;
      case kbLeft:
        --x;
        break;
      case kbRight:
        ++x;
        break;
      case kbPgUp:
        y -= page;
        break;
      case kbPgDn:
        y += page;
        break;
      case kbHome:
        x = 0;
        break;
      case kbEnd:
        x = std::max(0, Limit.X - Size.X);
        break;
      case kbCtrlPgUp:
        x = 0;
        y = 0;
        break;
      case kbCtrlPgDn:
        y = lastLine;
        break;
      default:
        // Returns without clearing the event, so keys the viewer doesn't use stay available to
        // other views.
        return;
    }
    ClearEvent(event);
    x = std::clamp(x, 0, std::max(0, Limit.X - Size.X));
    y = std::clamp(y, 0, lastLine);
    if (x != Delta.X || y != Delta.Y) ScrollTo(x, y);
    return;
  }
  if (event.What == evMouseDown) {
    if (event.Mouse.Wheel != mwNone) {
      const int lastLine = std::max(0, Limit.Y - Size.Y);
      ScrollTo(Delta.X, std::clamp(Delta.Y + (event.Mouse.Wheel == mwUp ? -3 : 3), 0, lastLine));
      ClearEvent(event);
      return;
    }
    const int r = RefAt(MakeLocal(event.Mouse.Where));
    if (r >= 0) {
      // A single click only selects. Follow works from SelectedRef, so the clicked reference must
      // be stored before a double click is acted on.
      SelectedRef = r;
      DrawView();
      if (event.Mouse.Double) Follow();
    }
    ClearEvent(event);
  }
}

}  // namespace tv

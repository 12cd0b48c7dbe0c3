// The outline viewer: walking the shown part of the tree, the tree lines,
// drawing and the keys and mouse that move, expand and collapse.
#include "tv/outline.hpp"

#include <algorithm>

#include "controls_keys.hpp"
#include "tv/group.hpp"
#include "tv/keys.hpp"

namespace tv {

TOutlineViewer::TOutlineViewer(const TRect& bounds, TScrollBar* hScrollBar, TScrollBar* vScrollBar)
    : TScroller(bounds, hScrollBar, vScrollBar) {
  GrowMode = gfGrowHiX | gfGrowHiY;
  Options |= ofSelectable;
}

// Fields are read in the order Store writes them: the scroller's part, then Foc.
TOutlineViewer::TOutlineViewer(TStream& s) : TScroller(s) {
  Foc = s.ReadInt();
}

void TOutlineViewer::Store(TStream& s) const {
  TScroller::Store(s);
  s.WriteInt(Foc);
}

TPalette TOutlineViewer::GetPalette() const {
  static constexpr char p[] = "\x06\x07\x03\x08";
  return TPalette(p, 4);
}

// Builds the tree lines in front of a node's text: three characters for each ancestor level, then
// three for the node itself, so the result is 3 * level + 3 long. Bit l of lines says whether the
// line at level l goes on below; levels from 32 up have no bit and come out blank.
std::string TOutlineViewer::GetGraph(int level, uint32_t lines, uint16_t flags) {
  std::string g;
  for (int l = 0; l < level; ++l) g += (l < 32 && (lines & (uint32_t(1) << l))) ? "\xB3  " : "   ";
  g += (flags & ovLast) ? '\xC0' : '\xC3';
  g += '\xC4';
  if (flags & ovChildren)
    g += (flags & ovExpanded) ? '-' : '+';
  else
    g += '\xC4';
  return g;
}

// The one walk behind GetNode, LineCount, Update and Draw. It calls action for each shown node,
// parents before children, numbering lines from 0, and stops at the first node for which action
// returns true. That node is returned, or null if the walk runs to its end or there is no root.
void* TOutlineViewer::FirstThat(const TOutlineAction& action) {
  int line = 0;
  void* found = nullptr;
  // Depth-first over the expanded part; lines carries the ancestors that have
  // siblings after them.
  std::function<bool(void*, int, uint32_t, bool)> visit = [&](void* node, int level, uint32_t lines,
                                                              bool last) -> bool {
    const bool children = HasChildren(node);
    const bool expanded = children && IsExpanded(node);
    uint16_t flags =
        uint16_t((last ? ovLast : 0) | (children ? ovChildren : 0) | (expanded ? ovExpanded : 0));
    if (action(node, level, line, lines, flags)) {
      found = node;
      return true;
    }
    ++line;
    // The children of a collapsed node are not visited and take no line numbers. The level limit
    // bounds the recursion.
    if (expanded && level < 1000) {
      // Children get their own copy of the bits, so a change for this subtree does not reach the
      // node's siblings. A node at level 1 with siblings after it sets bit 1, and GetGraph then
      // draws a line in that column for its descendants.
      uint32_t childLines = lines;
      if (level < 32) {
        if (last)
          childLines &= ~(uint32_t(1) << level);
        else
          childLines |= uint32_t(1) << level;
      }
      const int n = GetNumChildren(node);
      for (int i = 0; i < n; ++i) {
        void* child = GetChild(node, i);
        // A null child is skipped without using up a line; a true result is passed up at once,
        // which ends the whole walk.
        if (child != nullptr && visit(child, level + 1, childLines, i == n - 1)) return true;
      }
    }
    return false;
  };
  if (void* root = GetRoot()) {
    // The root's siblings are reached through GetChild(nullptr, i) when the
    // subclass answers for null; otherwise the root stands alone.
    const int n = GetNumChildren(nullptr);
    if (n > 0) {
      for (int i = 0; i < n; ++i)
        if (void* top = GetChild(nullptr, i); top != nullptr && visit(top, 0, 0, i == n - 1)) break;
    } else {
      visit(root, 0, 0, true);
    }
  }
  return found;
}

// Walks from the top until the line number matches; a line past the end gives null, which callers
// must check for.
void* TOutlineViewer::GetNode(int line) {
  return FirstThat([line](void*, int, int l, uint32_t, uint16_t) { return l == line; });
}

int TOutlineViewer::LineCount() {
  int count = 0;
  FirstThat([&count](void*, int, int, uint32_t, uint16_t) {
    ++count;
    return false;
  });
  return count;
}

// Call this after the shown part of the tree changes: it measures the widest line and the line
// count anew for the scroll limits and pulls Foc back into range. With no lines at all Foc becomes
// 0.
void TOutlineViewer::Update() {
  int count = 0, width = 0;
  FirstThat([&](void* node, int level, int, uint32_t lines, uint16_t flags) {
    ++count;
    width = std::max(width, int(GetGraph(level, lines, flags).size() + GetText(node).size()));
    return false;
  });
  SetLimit(width, count);
  Foc = int16_t(std::clamp<int>(Foc, 0, std::max(0, count - 1)));
  DrawView();
}

void TOutlineViewer::ExpandAll(void* node) {
  if (node == nullptr || !HasChildren(node)) return;
  // The node is expanded before its children are counted, so children that appear only on
  // expanding are included. Nothing is redrawn here; HandleEvent calls Update afterwards.
  Adjust(node, true);
  const int n = GetNumChildren(node);
  for (int i = 0; i < n; ++i) ExpandAll(GetChild(node, i));
}

void TOutlineViewer::Focused(int line) {
  Foc = int16_t(line);
}

void TOutlineViewer::Selected(int) {
  if (Owner != nullptr) Message(Owner, evBroadcast, cmOutlineItemSelected, this);
}

void TOutlineViewer::Draw() {
  const uint8_t normal = uint8_t(GetColor(1));
  const uint8_t focused = uint8_t(GetColor(2));
  const uint8_t selected = uint8_t(GetColor(3));
  const bool active = (State & sfFocused) != 0;
  TDrawBuffer b;
  int drawn = 0;
  FirstThat([&](void* node, int level, int line, uint32_t lines, uint16_t flags) {
    // Lines above the window are walked but not drawn, since their count fixes the numbers of
    // those below; the first line past the bottom ends the walk.
    if (line < Delta.Y) return false;
    if (line >= Delta.Y + Size.Y) return true;
    uint8_t color = normal;
    // The focused colour wins over the selected one, but only while the view has the focus;
    // otherwise the line at Foc is coloured like the others.
    if (line == Foc && active)
      color = focused;
    else if (IsSelected(line))
      color = selected;
    b.MoveChar(0, ' ', color, Size.X);
    std::string text = GetGraph(level, lines, flags) + GetText(node);
    // When the view is scrolled past the end of a short text the line stays blank; substr would
    // throw for a start beyond the end.
    if (Delta.X < int(text.size()))
      b.MoveStr(0, std::string_view(text).substr(size_t(Delta.X)), color, Size.X);
    WriteLine(0, line - Delta.Y, Size.X, 1, b);
    ++drawn;
    return false;
  });
  // Rows below the last node are blanked, or text from before a collapse would stay on the screen.
  for (int y = drawn; y < Size.Y; ++y) {
    b.MoveChar(0, ' ', normal, Size.X);
    WriteLine(0, y, Size.X, 1, b);
  }
  SetCursor(0, Foc - Delta.Y);
}

void TOutlineViewer::HandleEvent(TEvent& event) {
  TScroller::HandleEvent(event);
  // Counted after the scroller has handled the event and before any toggle; focusLine uses it to
  // clamp its target.
  const int count = LineCount();
  auto focusLine = [&](int line) {
    line = std::clamp(line, 0, std::max(0, count - 1));
    Focused(line);
    if (line < Delta.Y)
      ScrollTo(Delta.X, line);
    else if (line >= Delta.Y + Size.Y)
      ScrollTo(Delta.X, line - Size.Y + 1);
    DrawView();
  };
  auto toggle = [&](int line, int how) {  // how: 1 expand, 0 collapse, -1 flip
    void* node = GetNode(line);
    if (node == nullptr || !HasChildren(node)) return;
    bool expand = how < 0 ? !IsExpanded(node) : how == 1;
    // Adjust is called only when the state really changes, so '+' on an expanded node leaves the
    // node alone.
    if (expand != IsExpanded(node)) Adjust(node, expand);
    Update();
  };
  if (event.What == evMouseDown) {
    if (event.Mouse.Wheel != mwNone) {
      // The wheel moves the view by three lines and leaves Foc where it is.
      ScrollTo(Delta.X, Delta.Y + (event.Mouse.Wheel == mwUp ? -3 : 3));
      ClearEvent(event);
      return;
    }
    TPoint m = MakeLocal(event.Mouse.Where);
    int line = m.Y + Delta.Y;
    // A click below the last node does not move the focus, yet the event is still used up.
    if (line < count) {
      focusLine(line);
      if (event.Mouse.Double) Selected(Foc);
    }
    while (MouseEvent(event, evMouseMove)) {
    }
    ClearEvent(event);
    return;
  }
  if (event.What != evKeyDown) return;
  switch (controls::CtrlToArrow(event.KeyDown.KeyCode)) {
    case kbUp:
      focusLine(Foc - 1);
      break;
    case kbDown:
      focusLine(Foc + 1);
      break;
    case kbPgUp:
      // A page is one row less than the height, so one old line stays in sight; the minimum of 1
      // keeps the key working in a view one row high.
      focusLine(Foc - std::max(1, Size.Y - 1));
      break;
    case kbPgDn:
      focusLine(Foc + std::max(1, Size.Y - 1));
      break;
    case kbHome:
    case kbCtrlPgUp:
      focusLine(0);
      break;
    case kbEnd:
    case kbCtrlPgDn:
      focusLine(count - 1);
      break;
    case kbEnter:
    case kbCtrlEnter:
      Selected(Foc);
      break;
    default:
      switch (event.KeyDown.CharCode()) {
        case '+':
          toggle(Foc, 1);
          break;
        case '-':
          toggle(Foc, 0);
          break;
        case '*':
          ExpandAll(GetNode(Foc));
          Update();
          break;
        default:
          // Other keys leave without ClearEvent, so other views can still handle them.
          return;
      }
  }
  ClearEvent(event);
}

}  // namespace tv

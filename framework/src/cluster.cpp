// Clusters: the record with its first-version form, item layout in columns,
// drawing, and choosing items with keys and the mouse.
#include "tv/cluster.hpp"

#include <algorithm>
#include <cstring>

#include "controls_keys.hpp"
#include "tv/group.hpp"

namespace tv {

// Lays out a list of labelled items in columns and lets the user move among them and choose one.
// Value holds the choices, Sel the current item and EnableMask the items that can be used. Keys
// and mouse end in the virtual MovedTo and Press, and drawing asks Mark or MultiMark, so a derived
// class decides what a choice means. Once every item is disabled the cluster stops being
// selectable.
TCluster::TCluster(const TRect& bounds, std::initializer_list<std::string_view> items)
    : TView(bounds), Strings(std::make_unique<TStringCollection>(int16_t(items.size()), 0)) {
  Options |= ofSelectable | ofFirstClick | ofPreProcess | ofPostProcess | ofVersion20;
  for (std::string_view item : items)
    Strings->AtInsert(Strings->Count(), std::string(item.substr(0, 255)));
  SetCursor(2, 0);
  ShowCursor();
}

TCluster::TCluster(TStream& s) : TView(s) {
  // The option bit in the view record tells which form follows. The first form has a 16-bit value
  // and no enable mask, so all its items start enabled.
  if (Options & ofVersion) {
    Value = uint32_t(s.ReadLong());
    Sel = s.ReadInt();
    EnableMask = uint32_t(s.ReadLong());
  } else {
    Value = s.ReadWord();
    Sel = s.ReadInt();
    EnableMask = 0xFFFFFFFF;
    // Store writes the newer form, so the bit must be set or the record would be read back in the
    // old layout.
    Options |= ofVersion20;
  }
  Strings = std::make_unique<TStringCollection>(s);
  // Changes no mask bit but works out ofSelectable again. It needs Strings, as the item count
  // comes from there.
  SetButtonState(0, true);
}

void TCluster::Store(TStream& s) const {
  TView::Store(s);
  s.WriteLong(int32_t(Value));
  s.WriteInt(Sel);
  s.WriteLong(int32_t(EnableMask));
  Strings->Store(s);
}

TPalette TCluster::GetPalette() const {
  static constexpr char p[] = "\x10\x11\x12\x12\x1F";
  return TPalette(p, 5);
}

uint16_t TCluster::DataSize() {
  return 2;
}

void TCluster::GetData(void* rec) {
  // Only the low 16 bits are transferred, and SetData clears the upper ones.
  uint16_t v = uint16_t(Value);
  std::memcpy(rec, &v, 2);
  DrawView();
}

void TCluster::SetData(const void* rec) {
  uint16_t v;
  std::memcpy(&v, rec, 2);
  Value = v;
  DrawView();
}

bool TCluster::ButtonState(int item) const {
  if (item < 0 || item > 31) return false;
  return (EnableMask & (uint32_t(1) << item)) != 0;
}

void TCluster::SetButtonState(uint32_t mask, bool enable) {
  if (enable)
    EnableMask |= mask;
  else
    EnableMask &= ~mask;
  const int n = Count();
  // Beyond 32 items the mask cannot describe them all, so ofSelectable is left alone. An empty
  // cluster finds nothing enabled and becomes unselectable.
  if (n <= 32) {
    bool any = false;
    for (int i = 0; i < n && !any; ++i) any = (EnableMask & (uint32_t(1) << i)) != 0;
    if (any)
      Options |= ofSelectable;
    else
      Options &= ~ofSelectable;
  }
}

// The base cluster marks nothing and ignores presses; derived classes override these hooks. A
// class with only two states needs just Mark, as MultiMark turns its answer into 0 or 1.
bool TCluster::Mark(int) {
  return false;
}
uint8_t TCluster::MultiMark(int item) {
  return Mark(item) ? 1 : 0;
}
void TCluster::Press(int) {}
void TCluster::MovedTo(int) {}

void TCluster::SetState(uint16_t aState, bool enable) {
  TView::SetState(aState, enable);
  if (aState == sfSelected) DrawView();
}

uint16_t TCluster::GetHelpCtx() {
  if (HelpCtx == hcNoContext) return hcNoContext;
  // Each item has its own help context, counted up from HelpCtx: with 100 and item 2 current it is
  // 102.
  return uint16_t(HelpCtx + std::max<int>(Sel, 0));
}

int TCluster::Row(int item) const {
  return Size.Y > 0 ? item % Size.Y : 0;
}

// Items run down the first column, then the next; a column is as wide as its
// widest item plus 6 cells for the icon and the gap.
int TCluster::Column(int item) const {
  if (Size.Y <= 0 || item < Size.Y) return 0;
  // Starting at -6 puts the first column at 0. With two rows and texts of 4, 6 and 3 cells, item 2
  // starts a column at 0 + 6 + 6 = 12.
  int width = 0, col = -6, l = 0;
  for (int i = 0; i <= item; ++i) {
    if (i % Size.Y == 0) {
      col += width + 6;
      width = 0;
    }
    // FindSel asks for positions past the last item; there the last length is kept, so the final
    // column still has a width.
    if (i < Count()) l = CStrLen(Strings->At(i));
    width = std::max(width, l);
  }
  return col;
}

int TCluster::FindSel(TPoint p) const {
  if (!GetExtent().Contains(p) || Size.Y <= 0) return -1;
  int i = 0;
  while (i < Count() && p.X >= Column(i + Size.Y)) i += Size.Y;
  // The loop above stops at the first item of the column under the point; adding the row gives the
  // item, or -1 where a short last column is empty.
  int s = i + p.Y;
  return s < Count() ? s : -1;
}

void TCluster::DrawMultiBox(std::string_view icon, std::string_view marker) {
  const uint16_t cNorm = GetColor(0x0301);
  const uint16_t cSel = GetColor(0x0402);
  const uint16_t cDis = GetColor(0x0505);
  TDrawBuffer b;
  for (int i = 0; i < Size.Y; ++i) {
    b.MoveChar(0, ' ', uint8_t(cNorm), Size.X);
    for (int j = 0; j <= (Count() - 1) / Size.Y + 1; ++j) {
      int cur = j * Size.Y + i;
      if (cur >= Count()) continue;
      int col = Column(cur);
      // Skips an item that starts outside the view or whose text would run past the draw buffer.
      if (col >= Size.X || col + CStrLen(Strings->At(cur)) + 5 >= MaxViewWidth) continue;
      uint16_t color = cNorm;
      if (!ButtonState(cur))
        color = cDis;
      else if (cur == Sel && (State & sfFocused))
        color = cSel;
      // Filling to the right edge gives the gap this item's colour; the next column then
      // overwrites its own part.
      b.MoveChar(col, ' ', uint8_t(color), Size.X - col);
      b.MoveStr(col, icon, uint8_t(color));
      size_t mark = MultiMark(cur);
      // A state without a character in the marker string is shown as a blank.
      b.PutChar(col + 2, mark < marker.size() ? marker[mark] : ' ');
      b.MoveCStr(col + 5, Strings->At(cur), color);
    }
    WriteBuf(0, i, Size.X, 1, b);
  }
  // Puts the cursor on the mark, the third cell of the icon.
  SetCursor(Column(Sel) + 2, Row(Sel));
}

void TCluster::DrawBox(std::string_view icon, char marker) {
  const char m[2] = {' ', marker};
  DrawMultiBox(icon, std::string_view(m, 2));
}

void TCluster::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  if ((Options & ofSelectable) == 0) return;
  const int n = Count();

  if (event.What == evMouseDown) {
    int i = FindSel(MakeLocal(event.Mouse.Where));
    // A click on a disabled item or on empty space keeps the current item.
    if (i != -1 && ButtonState(i)) Sel = int16_t(i);
    DrawView();
    do {
      // While the button is held, the visible cursor shows that a release here would count.
      if (FindSel(MakeLocal(event.Mouse.Where)) == Sel)
        ShowCursor();
      else
        HideCursor();
    } while (MouseEvent(event, evMouseMove));
    ShowCursor();
    if (FindSel(MakeLocal(event.Mouse.Where)) == Sel && ButtonState(Sel)) {
      Press(Sel);
      DrawView();
    }
    ClearEvent(event);
    return;
  }
  if (event.What != evKeyDown || n == 0) return;

  const bool focused = (State & sfFocused) != 0;
  const int rows = std::max<int>(Size.Y, 1);
  // Sel may lie outside the items, and clamp needs n above 0, which the return above ensures.
  int s = std::clamp<int>(Sel, 0, n - 1);
  // Steps until an enabled item is found. The limit on tries ends the search when there is none,
  // and Sel then stays; the key is used up either way.
  auto moveSel = [&](auto step) {
    int tries = 0;
    do {
      ++tries;
      s = step(s);
    } while (!ButtonState(s) && tries <= n);
    if (tries <= n) {
      Sel = int16_t(s);
      MovedTo(Sel);
      DrawView();
    }
    ClearEvent(event);
  };
  switch (controls::CtrlToArrow(event.KeyDown.KeyCode)) {
    case kbUp:
      if (focused) moveSel([n](int v) { return v - 1 < 0 ? n - 1 : v - 1; });
      return;
    case kbDown:
      if (focused) moveSel([n](int v) { return v + 1 >= n ? 0 : v + 1; });
      return;
    case kbRight:
      if (focused)
        moveSel([n, rows](int v) {
          v += rows;
          if (v >= n) {
            // Past the last column the move goes on at the start of the next row. With 7 items in
            // 3 rows, item 1 goes to 4 and then, from 7, to (7 + 1) % 3 = 2.
            v = (v + 1) % rows;
            if (v >= n) v = 0;
          }
          return v;
        });
      return;
    case kbLeft:
      if (focused)
        moveSel([n, rows](int v) {
          if (v > 0) {
            v -= rows;
            if (v < 0) {
              // The mirror of moving right: from the first column to the end of the row above.
              // With 7 items in 3 rows, item 1 gives -2, then 9 - 2 - 1 = 6. A place without an
              // item falls back to the last one.
              v = ((n + rows - 1) / rows) * rows + v - 1;
              if (v >= n) v = n - 1;
            }
          } else {
            v = n - 1;
          }
          return v;
        });
      return;
    default:
      break;
  }
  // Letters without Alt work when the cluster has the focus, or once the focused view has passed
  // them on.
  const bool plain = focused || (Owner != nullptr && Owner->Phase == TPhase::PostProcess);
  for (int i = 0; i < n; ++i) {
    if (!controls::IsHotKey(event, Strings->At(i), plain)) continue;
    if (ButtonState(i)) {
      // The focus change can be refused; the item is then not pressed, yet the key is still used
      // up.
      if (Focus()) {
        Sel = int16_t(i);
        MovedTo(Sel);
        Press(Sel);
        DrawView();
      }
      ClearEvent(event);
    }
    // The first matching item ends the search. If it is disabled, the event stays available to
    // other views.
    return;
  }
  if (event.KeyDown.CharCode() == ' ' && focused && !event.KeyDown.Pasted && ButtonState(Sel)) {
    Press(Sel);
    DrawView();
    ClearEvent(event);
  }
}

TStreamRec RCluster = MakeViewStreamRec<TCluster>(13);

}  // namespace tv

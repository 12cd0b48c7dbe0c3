// The list viewer: columns of items, focus movement by keys and mouse, and the
// link to its scroll bars.
#include "tv/list_viewer.hpp"

#include <algorithm>

#include "controls_keys.hpp"
#include "tv/group.hpp"

namespace tv {

TListViewer::TListViewer(const TRect& bounds, int numCols, TScrollBar* hScrollBar,
                         TScrollBar* vScrollBar)
    : TView(bounds),
      HScrollBar(hScrollBar),
      VScrollBar(vScrollBar),
      NumCols(int16_t(std::max(numCols, 1))) {
  Options |= ofFirstClick | ofSelectable;
  EventMask |= evBroadcast;
  if (VScrollBar != nullptr) {
    if (NumCols == 1)
      VScrollBar->SetStep(Size.Y - 1, 1);
    else
      VScrollBar->SetStep(Size.Y * NumCols, Size.Y);
  }
  if (HScrollBar != nullptr) HScrollBar->SetStep(Size.X / NumCols, 1);
}

TListViewer::TListViewer(TStream& s) : TView(s) {
  s.ReadPeer(HScrollBar);
  s.ReadPeer(VScrollBar);
  NumCols = s.ReadInt();
  TopItem = s.ReadInt();
  Focused = s.ReadInt();
  Range = s.ReadInt();
}

void TListViewer::Store(TStream& s) const {
  TView::Store(s);
  s.WritePeer(HScrollBar);
  s.WritePeer(VScrollBar);
  s.WriteInt(NumCols);
  s.WriteInt(TopItem);
  s.WriteInt(Focused);
  s.WriteInt(Range);
}

TPalette TListViewer::GetPalette() const {
  static constexpr char p[] = "\x1A\x1A\x1B\x1C\x1D";
  return TPalette(p, 5);
}

int TListViewer::ColWidth() const {
  return Size.X / Cols() + 1;
}

std::string TListViewer::GetText(int, int) {
  return {};
}

bool TListViewer::IsSelected(int item) {
  return item == Focused;
}

void TListViewer::SelectItem(int) {
  if (Owner != nullptr) Message(Owner, evBroadcast, cmListItemSelected, this);
}

void TListViewer::Draw() {
  const bool active = (State & (sfSelected | sfActive)) == (sfSelected | sfActive);
  const uint8_t normal = uint8_t(GetColor(active ? 1 : 2));
  const uint8_t focusedColor = uint8_t(GetColor(3));
  const uint8_t selected = uint8_t(GetColor(4));
  const uint8_t dividerColor = uint8_t(GetColor(5));
  const int indent = HScrollBar != nullptr ? std::max<int>(HScrollBar->Value, 0) : 0;
  const int colWidth = ColWidth();
  // The cursor goes to the focused item wherever the layout puts it, in
  // sight or not.
  const int focusedAt = Focused - TopItem;
  if (active && Range > 0 && Size.Y > 0 && focusedAt >= 0 && focusedAt < Cols() * Size.Y)
    SetCursor((focusedAt / Size.Y) * colWidth + 1, focusedAt % Size.Y);
  // Only the columns that start inside the view and the rows that the owner
  // does not cut off are drawn: a damaged record may ask for thousands.
  const int cols =
      std::min(Cols(), (std::min<int>(Size.X, MaxViewWidth) + colWidth - 1) / colWidth);
  int firstRow = 0, endRow = Size.Y;
  if (Owner != nullptr) {
    firstRow = std::max(0, -Origin.Y);
    endRow = std::min<int>(Size.Y, Owner->Size.Y - Origin.Y);
  }
  TDrawBuffer b;
  for (int i = firstRow; i < endRow; ++i) {
    for (int j = 0; j < cols; ++j) {
      const int item = j * Size.Y + i + TopItem;
      const int curCol = j * colWidth;
      uint8_t color = normal;
      if (active && Focused == item && Range > 0)
        color = focusedColor;
      else if (item < Range && IsSelected(item))
        color = selected;
      b.MoveChar(curCol, ' ', color, colWidth);
      if (item >= 0 && item < Range) {
        std::string text = GetText(item, colWidth + indent);
        if (indent < int(text.size()))
          b.MoveStr(curCol + 1, std::string_view(text).substr(size_t(indent)), color, colWidth - 1);
      } else if (i == 0 && j == 0 && Range <= 0) {
        b.MoveStr(curCol + 1, "<empty>", uint8_t(GetColor(1)));
      }
      b.MoveChar(curCol + colWidth - 1, '\xB3', dividerColor, 1);
    }
    WriteLine(0, i, Size.X, 1, b);
  }
}

void TListViewer::FocusItem(int item) {
  Focused = int16_t(item);
  if (VScrollBar != nullptr) VScrollBar->SetValue(item);
  const int rows = Rows();
  const int cols = Cols();
  if (item < TopItem) {
    TopItem = int16_t(cols == 1 ? item : item - item % rows);
  } else if (item >= TopItem + rows * cols) {
    TopItem = int16_t(cols == 1 ? item - rows + 1 : item - item % rows - rows * (cols - 1));
  }
  if (TopItem < 0) TopItem = 0;
  DrawView();
}

void TListViewer::FocusItemNum(int item) {
  if (item < 0)
    item = 0;
  else if (item >= Range && Range > 0)
    item = Range - 1;
  if (Range != 0) FocusItem(item);
}

void TListViewer::SetRange(int range) {
  Range = int16_t(std::clamp(range, 0, 32767));
  if (Focused >= Range) Focused = 0;
  if (Focused < 0) Focused = 0;
  if (TopItem > Focused) TopItem = Focused;
  UpdateScrollBars();
  DrawView();
}

void TListViewer::UpdateScrollBars() {
  if (VScrollBar != nullptr)
    VScrollBar->SetParams(Focused, 0, Range - 1, VScrollBar->PgStep, VScrollBar->ArStep);
}

void TListViewer::ChangeBounds(const TRect& bounds) {
  TView::ChangeBounds(bounds);
  if (HScrollBar != nullptr) HScrollBar->SetStep(Size.X / Cols(), HScrollBar->ArStep);
  if (VScrollBar != nullptr) VScrollBar->SetStep(Size.Y, VScrollBar->ArStep);
}

void TListViewer::SetState(uint16_t aState, bool enable) {
  TView::SetState(aState, enable);
  if (aState & (sfSelected | sfActive | sfVisible)) DrawView();
}

void TListViewer::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  const int rows = Rows();
  const int cols = Cols();
  if (event.What == evMouseDown) {
    if (event.Mouse.Wheel != mwNone) {
      FocusItemNum(Focused + (event.Mouse.Wheel == mwUp ? -3 : 3));
      ClearEvent(event);
      return;
    }
    const int colWidth = ColWidth();
    auto itemAt = [&](int fallback) {
      TPoint m = MakeLocal(event.Mouse.Where);
      if (MouseInView(event.Mouse.Where)) return m.Y + rows * (m.X / colWidth) + TopItem;
      return fallback;
    };
    // The press carries the double-click flag; the release that ends the loop does not.
    const bool isDouble = event.Mouse.Double;
    int oldItem = Focused;
    int newItem = itemAt(oldItem);
    int count = 0;
    do {
      if (newItem != oldItem) FocusItemNum(newItem);
      oldItem = newItem;
      if (MouseInView(event.Mouse.Where)) {
        newItem = itemAt(oldItem);
      } else if (event.What == evMouseAuto && ++count >= 4) {
        // Held outside the list: keep scrolling towards the mouse.
        count = 0;
        TPoint m = MakeLocal(event.Mouse.Where);
        if (m.Y < 0)
          newItem = Focused - 1;
        else if (m.Y >= Size.Y)
          newItem = Focused + 1;
      }
    } while (MouseEvent(event, evMouseMove | evMouseAuto));
    FocusItemNum(newItem);
    if (isDouble && Focused < Range) SelectItem(Focused);
    ClearEvent(event);
    return;
  }
  if (event.What == evKeyDown) {
    int newItem;
    if (event.KeyDown.CharCode() == ' ' && !event.KeyDown.Pasted && Focused < Range) {
      SelectItem(Focused);
      newItem = Focused;
    } else {
      switch (controls::CtrlToArrow(event.KeyDown.KeyCode)) {
        case kbUp:
          newItem = Focused - 1;
          break;
        case kbDown:
          newItem = Focused + 1;
          break;
        case kbRight:
          if (cols == 1) return;
          newItem = Focused + rows;
          break;
        case kbLeft:
          if (cols == 1) return;
          newItem = Focused - rows;
          break;
        case kbPgDn:
          newItem = Focused + rows * cols;
          break;
        case kbPgUp:
          newItem = Focused - rows * cols;
          break;
        case kbHome:
          newItem = TopItem;
          break;
        case kbEnd:
          newItem = TopItem + rows * cols - 1;
          break;
        case kbCtrlPgDn:
          newItem = Range - 1;
          break;
        case kbCtrlPgUp:
          newItem = 0;
          break;
        default:
          return;
      }
    }
    FocusItemNum(newItem);
    ClearEvent(event);
    return;
  }
  if (event.What == evBroadcast && (Options & ofSelectable)) {
    void* info = event.Message.InfoPtr;
    if (info == nullptr) return;
    if (event.Message.Command == cmScrollBarClicked && (info == HScrollBar || info == VScrollBar)) {
      Focus();
    } else if (event.Message.Command == cmScrollBarChanged) {
      if (info == VScrollBar) {
        if (VScrollBar->Value != Focused) FocusItemNum(VScrollBar->Value);
        DrawView();
      } else if (info == HScrollBar) {
        DrawView();
      }
    }
  }
}

TStreamRec RListViewer = MakeViewStreamRec<TListViewer>(5);

}  // namespace tv

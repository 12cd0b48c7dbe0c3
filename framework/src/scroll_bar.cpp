// The scroll bar: thumb position, mouse tracking and keys.
#include "tv/scroll_bar.hpp"

#include "controls_keys.hpp"
#include "tv/group.hpp"

namespace tv {

TScrollBar::TScrollBar(const TRect& bounds) : TView(bounds) {
  // A width of one cell makes the bar vertical; this choice sets both how it grows with its owner
  // and which characters it draws.
  if (Size.X == 1) {
    GrowMode = gfGrowLoX | gfGrowHiX | gfGrowHiY;
    Chars = VChars;
  } else {
    GrowMode = gfGrowLoY | gfGrowHiX | gfGrowHiY;
    Chars = HChars;
  }
}

TScrollBar::TScrollBar(TStream& s) : TView(s) {
  // The order and sizes must match Store, or the fields after a mismatch would be read wrongly.
  Value = s.ReadInt();
  Min = s.ReadInt();
  Max = s.ReadInt();
  PgStep = s.ReadInt();
  ArStep = s.ReadInt();
  s.Read(Chars.data(), Chars.size());
}

void TScrollBar::Store(TStream& s) const {
  TView::Store(s);
  s.WriteInt(Value);
  s.WriteInt(Min);
  s.WriteInt(Max);
  s.WriteInt(PgStep);
  s.WriteInt(ArStep);
  s.Write(Chars.data(), Chars.size());
}

TPalette TScrollBar::GetPalette() const {
  static constexpr char p[] = "\x04\x05\x05";
  return TPalette(p, 3);
}

// At least 3, which leaves room for two arrows and one thumb cell.
int TScrollBar::GetSize() const {
  int s = Vertical() ? Size.Y : Size.X;
  return s < 3 ? 3 : s;
}

// Maps Value to a thumb cell from 1 to GetSize() - 2, rounding to the nearest. With size 13, range
// 0 to 100 and Value 50 this is (50 * 10 + 50) / 100 + 1 = 6. An empty range gives 1 and avoids
// dividing by zero.
int TScrollBar::GetPos() const {
  const long r = long(Max) - Min;
  if (r <= 0) return 1;
  return int(((long(Value) - Min) * (GetSize() - 3) + r / 2) / r) + 1;
}

void TScrollBar::Draw() {
  const int s = GetSize() - 1;
  TDrawBuffer b;
  b.MoveChar(0, Chars[0], uint8_t(GetColor(2)), 1);
  // With nothing to scroll, the middle is filled with a different character and no thumb is drawn.
  if (Max == Min) {
    b.MoveChar(1, Chars[4], uint8_t(GetColor(1)), s - 1);
  } else {
    b.MoveChar(1, Chars[2], uint8_t(GetColor(1)), s - 1);
    b.MoveChar(GetPos(), Chars[3], uint8_t(GetColor(3)), 1);
  }
  b.MoveChar(s, Chars[1], uint8_t(GetColor(2)), 1);
  if (Vertical())
    WriteBuf(0, 0, 1, Size.Y, b);
  else
    WriteBuf(0, 0, Size.X, 1, b);
}

void TScrollBar::ScrollDraw() {
  if (Owner != nullptr) Message(Owner, evBroadcast, cmScrollBarChanged, this);
}

// Bit 0 of the part gives the direction and bit 1 chooses page or arrow step. The 4 that PartAt
// adds for a vertical bar touches neither: part 6 is a page step backwards.
int TScrollBar::ScrollStep(int part) {
  int step = (part & 2) == 0 ? ArStep : PgStep;
  return (part & 1) == 0 ? -step : step;
}

void TScrollBar::SetParams(int value, int min, int max, int pgStep, int arStep) {
  // The order matters: max is held to at least min, then value to both. Value 50 with min 10 and
  // max 5 ends with all three at 10.
  min = Range(min, -32768, 32767);
  max = Range(max, min, 32767);
  value = Range(value, min, max);
  const int old = Value;
  if (old != value || Min != min || Max != max) {
    Value = int16_t(value);
    Min = int16_t(min);
    Max = int16_t(max);
    DrawView();
    // Sent after the new values are stored, so the owner reads the new Value, and only when Value
    // itself changed.
    if (old != value) ScrollDraw();
  }
  // The steps do not affect how the bar looks, so changing them alone causes no redraw.
  PgStep = int16_t(Range(pgStep, -32768, 32767));
  ArStep = int16_t(Range(arStep, -32768, 32767));
}

// A narrower range can pull Value along, and the owner is then told as for any other change.
void TScrollBar::SetRange(int min, int max) {
  SetParams(Value, min, max, PgStep, ArStep);
}
void TScrollBar::SetStep(int pgStep, int arStep) {
  SetParams(Value, Min, Max, pgStep, arStep);
}
void TScrollBar::SetValue(int value) {
  SetParams(value, Min, Max, PgStep, ArStep);
}

int TScrollBar::PartAt(TPoint mouse) const {
  TRect extent = GetExtent();
  // One cell of slack on each side lets the mouse stray slightly off the narrow bar; beyond that
  // the result is -1.
  extent.Grow(1, 1);
  if (!extent.Contains(mouse)) return -1;
  const int p = GetPos();
  const int s = GetSize() - 1;
  const int mark = Vertical() ? mouse.Y : mouse.X;
  if (mark == p) return sbIndicator;
  int part;
  if (mark < 1)
    part = sbLeftArrow;
  else if (mark < p)
    part = sbPageLeft;
  else if (mark < s)
    part = sbPageRight;
  else
    part = sbRightArrow;
  return Vertical() ? part + 4 : part;
}

void TScrollBar::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  switch (event.What) {
    case evMouseDown: {
      if (Owner != nullptr) Message(Owner, evBroadcast, cmScrollBarClicked, this);
      if (event.Mouse.Wheel != mwNone) {
        SetValue(Value + (event.Mouse.Wheel == mwUp ? -3 : 3) * ArStep);
        ClearEvent(event);
        break;
      }
      const int clickPart = PartAt(MakeLocal(event.Mouse.Where));
      if (clickPart != sbIndicator) {
        do {
          // Steps once at the press and again on each auto event, but only while the mouse is over
          // the part first clicked. Paging therefore stops when the thumb arrives under the mouse;
          // the test for 0 keeps a press outside the bar from counting as a part.
          if (PartAt(MakeLocal(event.Mouse.Where)) == clickPart && clickPart >= 0)
            SetValue(Value + ScrollStep(clickPart));
        } while (MouseEvent(event, evMouseAuto));
      } else {
        TRect extent = GetExtent();
        extent.Grow(1, 1);
        int p = GetPos();
        int s = GetSize() - 1;
        bool tracking = false;
        // The drag only records the thumb cell, held between the arrows; Value changes after the
        // loop ends. If the mouse was last seen outside, it stays as it was.
        do {
          TPoint mouse = MakeLocal(event.Mouse.Where);
          tracking = extent.Contains(mouse);
          int i = GetPos();
          if (tracking) i = Range(Vertical() ? mouse.Y : mouse.X, 1, s - 1);
          p = i;
        } while (MouseEvent(event, evMouseMove));
        if (tracking && s > 2) {
          // The reverse of GetPos: with size 13, s becomes 10, and thumb cell 6 in a range of 0 to
          // 100 gives (5 * 100 + 5) / 10 = 50. A bar of size 3 has one thumb cell, so the test
          // above skips it and avoids dividing by zero.
          s -= 2;
          SetValue(int(((long(p) - 1) * (long(Max) - Min) + s / 2) / s) + Min);
        }
      }
      ClearEvent(event);
      break;
    }
    case evKeyDown: {
      if ((State & sfVisible) == 0) break;
      // sbIndicator stands for no step here: Home, End and their vertical counterparts set value
      // directly instead.
      int part = sbIndicator;
      int value = Value;
      const uint16_t key = controls::CtrlToArrow(event.KeyDown.KeyCode);
      if (Size.Y == 1) {
        switch (key) {
          case kbLeft:
            part = sbLeftArrow;
            break;
          case kbRight:
            part = sbRightArrow;
            break;
          case kbCtrlLeft:
            part = sbPageLeft;
            break;
          case kbCtrlRight:
            part = sbPageRight;
            break;
          case kbHome:
            value = Min;
            break;
          case kbEnd:
            value = Max;
            break;
          default:
            // Keys the bar does not use leave the event uncleared for other views.
            return;
        }
      } else {
        switch (key) {
          case kbUp:
            part = sbUpArrow;
            break;
          case kbDown:
            part = sbDownArrow;
            break;
          case kbPgUp:
            part = sbPageUp;
            break;
          case kbPgDn:
            part = sbPageDown;
            break;
          case kbCtrlPgUp:
            value = Min;
            break;
          case kbCtrlPgDn:
            value = Max;
            break;
          default:
            return;
        }
      }
      if (Owner != nullptr) Message(Owner, evBroadcast, cmScrollBarClicked, this);
      if (part != sbIndicator) value = Value + ScrollStep(part);
      // The sum may run past either end; SetParams clamps it to the range.
      SetValue(value);
      ClearEvent(event);
      break;
    }
    default:
      break;
  }
}

TStreamRec RScrollBar = MakeViewStreamRec<TScrollBar>(3);

}  // namespace tv

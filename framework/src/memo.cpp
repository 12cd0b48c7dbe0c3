// The memo: its record with the buffer rule, the text model (lines ending in
// CR LF, CR or LF, tabs every 8 columns), editing keys, the mouse and the text
// clipboard.
#include "tv/memo.hpp"

#include <algorithm>
#include <cstring>
#include <new>

#include "controls_keys.hpp"
#include "tv/group.hpp"
#include "tv/input_line.hpp"
#include "tv/keys.hpp"

namespace tv {

namespace {
bool IsBreak(char c) {
  return c == '\r' || c == '\n';
}
bool IsWordChar(char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' ||
         uint8_t(c) >= 0x80;
}
}  // namespace

TMemo::TMemo(const TRect& bounds, TScrollBar* hScrollBar, TScrollBar* vScrollBar, TView* indicator,
             uint16_t bufSize)
    : TView(bounds),
      HScrollBar(hScrollBar),
      VScrollBar(vScrollBar),
      Indicator(indicator),
      BufSize(bufSize),
      CanUndo(true) {
  GrowMode = gfGrowHiX | gfGrowHiY;
  Options |= ofSelectable;
  EventMask = evMouseDown | evKeyDown | evCommand | evBroadcast;
  ShowCursor();
  UpdateLimits();
}

TMemo::TMemo(TStream& s) : TView(s) {
  s.ReadPeer(HScrollBar);
  s.ReadPeer(VScrollBar);
  s.ReadPeer(Indicator);
  BufSize = s.ReadWord();
  CanUndo = s.ReadBool();
  const uint16_t length = s.ReadWord();
  try {
    // A text longer than the buffer would not fit; the buffer grows to hold it
    // so that nothing of the stored text is lost.
    if (length > BufSize) BufSize = length;
    Buffer.reserve(BufSize);
    Buffer.resize(length);
    s.Read(Buffer.data(), length);
  } catch (const std::bad_alloc&) {
    Buffer.clear();
    BufSize = 0;
    for (uint16_t i = 0; i < length && s.Status == stOk; ++i) s.ReadByte();
  }
  if (s.Status != stOk) Buffer.clear();
  UpdateLimits();
}

void TMemo::Store(TStream& s) const {
  TView::Store(s);
  s.WritePeer(HScrollBar);
  s.WritePeer(VScrollBar);
  s.WritePeer(Indicator);
  s.WriteWord(BufSize);
  s.WriteBool(CanUndo);
  s.WriteWord(uint16_t(Buffer.size()));
  s.Write(Buffer.data(), Buffer.size());
}

TPalette TMemo::GetPalette() const {
  static constexpr char p[] = "\x1A\x1B";
  return TPalette(p, 2);
}

uint16_t TMemo::DataSize() {
  return uint16_t(std::min<int>(BufSize + 2, 0xFFFF));
}

void TMemo::GetData(void* rec) {
  auto* out = static_cast<uint8_t*>(rec);
  const size_t size = DataSize();
  std::memset(out, 0, size);
  const uint16_t length = uint16_t(std::min(Buffer.size(), size - 2));
  std::memcpy(out, &length, 2);
  std::memcpy(out + 2, Buffer.data(), length);
}

void TMemo::SetData(const void* rec) {
  const auto* in = static_cast<const uint8_t*>(rec);
  uint16_t length;
  std::memcpy(&length, in, 2);
  length = std::min<uint16_t>(length, uint16_t(DataSize() - 2));
  SetText(std::string_view(reinterpret_cast<const char*>(in + 2), length));
}

void TMemo::SetText(std::string_view text) {
  Buffer.assign(text.substr(0, BufSize));
  CurPtr = SelStart = SelEnd = Anchor = 0;
  Delta = {};
  Column = -1;
  Modified = false;
  UpdateLimits();
  DrawView();
}

void TMemo::SetBufSize(uint16_t size) {
  BufSize = size;
  SetText({});
}

// --- Text model -------------------------------------------------------------

int TMemo::LineStart(int p) const {
  while (p > 0 && !IsBreak(Buffer[size_t(p - 1)])) --p;
  return p;
}

int TMemo::LineEnd(int p) const {
  const int n = int(Buffer.size());
  while (p < n && !IsBreak(Buffer[size_t(p)])) ++p;
  return p;
}

int TMemo::NextChar(int p) const {
  const int n = int(Buffer.size());
  if (p >= n) return n;
  if (Buffer[size_t(p)] == '\r' && p + 1 < n && Buffer[size_t(p + 1)] == '\n') return p + 2;
  return p + 1;
}

int TMemo::PrevChar(int p) const {
  if (p <= 0) return 0;
  if (Buffer[size_t(p - 1)] == '\n' && p >= 2 && Buffer[size_t(p - 2)] == '\r') return p - 2;
  return p - 1;
}

int TMemo::NextLine(int p) const {
  return NextChar(LineEnd(p));
}

int TMemo::PrevLine(int p) const {
  int s = LineStart(p);
  return s == 0 ? 0 : LineStart(PrevChar(s));
}

int TMemo::CharColumn(int lineStart, int p) const {
  int col = 0;
  for (int i = lineStart; i < p && i < int(Buffer.size()); ++i)
    col = Buffer[size_t(i)] == '\t' ? (col | 7) + 1 : col + 1;
  return col;
}

int TMemo::ColumnPtr(int lineStart, int column) const {
  const int end = LineEnd(lineStart);
  int col = 0, p = lineStart;
  while (p < end) {
    int next = Buffer[size_t(p)] == '\t' ? (col | 7) + 1 : col + 1;
    if (next > column) break;
    col = next;
    ++p;
  }
  return p;
}

int TMemo::LineNumber(int p) const {
  int line = 0;
  for (int i = 0; i < p && i < int(Buffer.size()); i = NextChar(i))
    if (IsBreak(Buffer[size_t(i)])) ++line;
  return line;
}

int TMemo::LineOffset(int line) const {
  int p = 0;
  for (int i = 0; i < line; ++i) {
    int next = NextLine(p);
    if (next == p) break;
    p = next;
  }
  return p;
}

int TMemo::WordLeft(int p) const {
  while (p > 0 && !IsWordChar(Buffer[size_t(p - 1)])) p = PrevChar(p);
  while (p > 0 && IsWordChar(Buffer[size_t(p - 1)])) --p;
  return p;
}

int TMemo::WordRight(int p) const {
  const int n = int(Buffer.size());
  while (p < n && IsWordChar(Buffer[size_t(p)])) ++p;
  while (p < n && !IsWordChar(Buffer[size_t(p)])) p = NextChar(p);
  return p;
}

TPoint TMemo::CursorPos() const {
  return {int16_t(CharColumn(LineStart(CurPtr), CurPtr)), int16_t(LineNumber(CurPtr))};
}

std::string_view TMemo::Selection() const {
  return std::string_view(Buffer).substr(size_t(SelStart), size_t(SelEnd - SelStart));
}

// --- Editing ----------------------------------------------------------------

void TMemo::SetSelect(int from, int to, bool cursorAtStart) {
  const int n = int(Buffer.size());
  from = std::clamp(from, 0, n);
  to = std::clamp(to, 0, n);
  SelStart = std::min(from, to);
  SelEnd = std::max(from, to);
  CurPtr = cursorAtStart ? SelStart : SelEnd;
  Anchor = cursorAtStart ? SelEnd : SelStart;
  TrackCursor();
  DrawView();
}

void TMemo::MoveCursor(int p, bool extend) {
  p = std::clamp(p, 0, int(Buffer.size()));
  if (!extend) Anchor = p;
  CurPtr = p;
  SelStart = std::min(Anchor, CurPtr);
  SelEnd = std::max(Anchor, CurPtr);
  TrackCursor();
  DrawView();
}

void TMemo::DeleteSelect() {
  if (SelStart == SelEnd) return;
  Buffer.erase(size_t(SelStart), size_t(SelEnd - SelStart));
  CurPtr = Anchor = SelEnd = SelStart;
  Modified = true;
  UpdateLimits();
  TrackCursor();
  DrawView();
}

bool TMemo::InsertText(std::string_view text, bool selectText) {
  const size_t selLen = size_t(SelEnd - SelStart);
  if (Buffer.size() - selLen + text.size() > BufSize) return false;
  Buffer.replace(size_t(SelStart), selLen, text);
  const int start = SelStart;
  const int end = start + int(text.size());
  if (selectText) {
    SelStart = start;
    SelEnd = CurPtr = end;
    Anchor = start;
  } else {
    CurPtr = SelStart = SelEnd = Anchor = end;
  }
  Modified = true;
  Column = -1;
  UpdateLimits();
  TrackCursor();
  DrawView();
  return true;
}

// --- Scrolling --------------------------------------------------------------

void TMemo::UpdateLimits() {
  int lines = 1;
  for (int p = 0; p < int(Buffer.size()); ++p) {
    if (Buffer[size_t(p)] == '\n' || (Buffer[size_t(p)] == '\r' && NextChar(p) == p + 1)) ++lines;
  }
  Limit = {int16_t(MaxLineLength), int16_t(std::min(lines, 32767))};
  if (HScrollBar != nullptr) HScrollBar->SetParams(Delta.X, 0, Limit.X - Size.X, Size.X / 2, 1);
  if (VScrollBar != nullptr) VScrollBar->SetParams(Delta.Y, 0, Limit.Y - Size.Y, Size.Y - 1, 1);
}

void TMemo::ScrollTo(int x, int y) {
  x = std::clamp(x, 0, std::max(0, Limit.X - Size.X));
  y = std::clamp(y, 0, std::max(0, Limit.Y - Size.Y));
  if (x == Delta.X && y == Delta.Y) return;
  Delta = {int16_t(x), int16_t(y)};
  if (HScrollBar != nullptr) HScrollBar->SetValue(x);
  if (VScrollBar != nullptr) VScrollBar->SetValue(y);
  DrawView();
}

void TMemo::TrackCursor() {
  TPoint c = CursorPos();
  int x = Delta.X, y = Delta.Y;
  if (c.X < x) x = c.X;
  if (c.X >= x + Size.X) x = c.X - Size.X + 1;
  if (c.Y < y) y = c.Y;
  if (c.Y >= y + Size.Y) y = c.Y - Size.Y + 1;
  ScrollTo(x, y);
}

void TMemo::ChangeBounds(const TRect& bounds) {
  TView::ChangeBounds(bounds);
  UpdateLimits();
  TrackCursor();
}

void TMemo::SetState(uint16_t aState, bool enable) {
  TView::SetState(aState, enable);
  if (aState & (sfActive | sfFocused | sfSelected)) DrawView();
}

// --- Drawing ----------------------------------------------------------------

void TMemo::Draw() {
  const uint8_t normal = uint8_t(GetColor(1));
  const uint8_t selected = uint8_t(GetColor(2));
  int p = LineOffset(Delta.Y);
  TDrawBuffer b;
  for (int y = 0; y < Size.Y; ++y) {
    b.MoveChar(0, ' ', normal, Size.X);
    if (Delta.Y + y < Limit.Y) {
      const int end = LineEnd(p);
      int col = 0;
      for (int i = p; i < end && col < Delta.X + Size.X; ++i) {
        const char c = Buffer[size_t(i)];
        const int next = c == '\t' ? (col | 7) + 1 : col + 1;
        const uint8_t attr = (i >= SelStart && i < SelEnd) ? selected : normal;
        for (int k = std::max(col, int(Delta.X)); k < next && k < Delta.X + Size.X; ++k)
          b.MoveChar(k - Delta.X, c == '\t' ? ' ' : c, attr, 1);
        col = next;
      }
      // A selected line break shows as one selected cell after the text.
      if (end < int(Buffer.size()) && end >= SelStart && end < SelEnd && col >= Delta.X &&
          col < Delta.X + Size.X)
        b.MoveChar(col - Delta.X, ' ', selected, 1);
      p = NextLine(p);
    }
    WriteLine(0, y, Size.X, 1, b);
  }
  TPoint c = CursorPos();
  SetCursor(c.X - Delta.X, c.Y - Delta.Y);
}

// --- Events -----------------------------------------------------------------

int TMemo::PtrAtMouse(const TEvent& event) const {
  TPoint m = MakeLocal(event.Mouse.Where);
  int line = std::clamp(m.Y + Delta.Y, 0, std::max(0, Limit.Y - 1));
  return ColumnPtr(LineOffset(line), std::max(0, m.X + Delta.X));
}

void TMemo::HandleEvent(TEvent& event) {
  // Tab leaves the memo for the next control of the dialog.
  if (event.What == evKeyDown && event.KeyDown.KeyCode == kbTab) return;
  TView::HandleEvent(event);

  switch (event.What) {
    case evMouseDown: {
      if (event.Mouse.Wheel != mwNone) {
        ScrollTo(Delta.X, Delta.Y + (event.Mouse.Wheel == mwUp ? -3 : 3));
        ClearEvent(event);
        return;
      }
      bool extend = (event.KeyDown.ShiftState & (kbLeftShift | kbRightShift)) != 0;
      do {
        MoveCursor(PtrAtMouse(event), extend);
        extend = true;
      } while (MouseEvent(event, evMouseMove | evMouseAuto));
      Column = -1;
      ClearEvent(event);
      return;
    }
    case evCommand:
      switch (event.Message.Command) {
        case cmCut:
          if (!HasSelection()) return;
          TextClipboard() = std::string(Selection());
          DeleteSelect();
          break;
        case cmCopy:
          if (!HasSelection()) return;
          TextClipboard() = std::string(Selection());
          break;
        case cmPaste:
          InsertText(TextClipboard(), false);
          break;
        case cmClear:
          DeleteSelect();
          break;
        default:
          return;
      }
      ClearEvent(event);
      return;
    case evBroadcast:
      if (event.Message.Command == cmScrollBarChanged && event.Message.InfoPtr != nullptr &&
          (event.Message.InfoPtr == HScrollBar || event.Message.InfoPtr == VScrollBar)) {
        TPoint d = Delta;
        if (HScrollBar != nullptr) d.X = HScrollBar->Value;
        if (VScrollBar != nullptr) d.Y = VScrollBar->Value;
        if (!(d == Delta)) {
          Delta = d;
          DrawView();
        }
      }
      return;
    case evKeyDown:
      break;
    default:
      return;
  }

  const KeyDownEvent& key = event.KeyDown;
  const bool shift = (key.ShiftState & (kbLeftShift | kbRightShift)) != 0;
  uint16_t code = key.KeyCode;
  if (code == kbShiftIns) {
    InsertText(TextClipboard(), false);
    ClearEvent(event);
    return;
  }
  if (code == kbShiftDel) {
    if (HasSelection()) {
      TextClipboard() = std::string(Selection());
      DeleteSelect();
    }
    ClearEvent(event);
    return;
  }
  if (code == kbCtrlIns) {
    if (HasSelection()) TextClipboard() = std::string(Selection());
    ClearEvent(event);
    return;
  }
  if (!key.Pasted) code = controls::CtrlToArrow(code);
  const int lineStart = LineStart(CurPtr);
  auto vertical = [&](int target) {
    if (Column < 0) Column = CharColumn(lineStart, CurPtr);
    int keep = Column;
    MoveCursor(ColumnPtr(target, keep), shift);
    Column = keep;
  };
  switch (code) {
    case kbLeft:
      MoveCursor(PrevChar(CurPtr), shift);
      Column = -1;
      break;
    case kbRight:
      MoveCursor(NextChar(CurPtr), shift);
      Column = -1;
      break;
    case kbCtrlLeft:
      MoveCursor(WordLeft(CurPtr), shift);
      Column = -1;
      break;
    case kbCtrlRight:
      MoveCursor(WordRight(CurPtr), shift);
      Column = -1;
      break;
    case kbHome:
      MoveCursor(lineStart, shift);
      Column = -1;
      break;
    case kbEnd:
      MoveCursor(LineEnd(CurPtr), shift);
      Column = -1;
      break;
    case kbCtrlHome:
    case kbCtrlPgUp:
      MoveCursor(0, shift);
      Column = -1;
      break;
    case kbCtrlEnd:
    case kbCtrlPgDn:
      MoveCursor(int(Buffer.size()), shift);
      Column = -1;
      break;
    case kbUp:
      if (lineStart > 0) vertical(PrevLine(CurPtr));
      break;
    case kbDown:
      if (LineEnd(CurPtr) < int(Buffer.size())) vertical(NextLine(CurPtr));
      break;
    case kbPgUp: {
      int p = CurPtr;
      for (int i = 0; i < std::max(1, Size.Y - 1); ++i) p = PrevLine(p);
      vertical(LineStart(p));
      break;
    }
    case kbPgDn: {
      int p = CurPtr;
      for (int i = 0; i < std::max(1, Size.Y - 1) && LineEnd(p) < int(Buffer.size()); ++i)
        p = NextLine(p);
      vertical(LineStart(p));
      break;
    }
    case kbBack:
      if (!HasSelection()) SetSelect(PrevChar(CurPtr), CurPtr, false);
      DeleteSelect();
      break;
    case kbDel:
      if (!HasSelection()) SetSelect(CurPtr, NextChar(CurPtr), false);
      DeleteSelect();
      break;
    case kbIns:
      Overwrite = !Overwrite;
      SetState(sfCursorIns, Overwrite);
      break;
    case kbEnter:
    case kbCtrlEnter:
      InsertText("\r\n", false);
      break;
    default: {
      const uint8_t ch = key.CharCode();
      if (ch == 0x19 && !key.Pasted) {  // Ctrl-Y deletes the line
        SetSelect(lineStart, NextLine(CurPtr), false);
        DeleteSelect();
      } else if (ch >= ' ' || ch == '\t') {
        if (Overwrite && !HasSelection() && CurPtr < LineEnd(CurPtr))
          SelEnd = NextChar(CurPtr), SelStart = CurPtr;
        InsertText(std::string_view(reinterpret_cast<const char*>(&ch), 1), false);
      } else {
        return;
      }
    }
  }
  ClearEvent(event);
}

TStreamRec RMemo = MakeViewStreamRec<TMemo>(71);

}  // namespace tv

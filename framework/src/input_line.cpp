// The input line: its record with the version rule, editing keys, mouse
// selection, scrolling and validation.
#include "tv/input_line.hpp"

#include <algorithm>
#include <cstring>

#include "controls_keys.hpp"
#include "tv/group.hpp"
#include "tv/keys.hpp"
#include "tv/string_field.hpp"

namespace tv {

std::string& TextClipboard() {
  static std::string clipboard;
  return clipboard;
}

TInputLine::TInputLine(const TRect& bounds, int maxLen, std::unique_ptr<TValidator> validator)
    : TView(bounds), MaxLen(int16_t(std::clamp(maxLen, 0, 255))), Validator(std::move(validator)) {
  State |= sfCursorVis;
  Options |= ofSelectable | ofFirstClick | ofVersion20;
}

TInputLine::TInputLine(TStream& s) : TView(s) {
  MaxLen = s.ReadInt();
  CurPos = s.ReadInt();
  FirstPos = s.ReadInt();
  SelStart = s.ReadInt();
  SelEnd = s.ReadInt();
  // A text longer than MaxLen keeps its first MaxLen characters; ReadStr has
  // consumed the rest.
  Data = s.ReadStr();
  if (int(Data.size()) > Limit()) Data.resize(size_t(Limit()));
  if (Options & ofVersion) {
    Validator = s.GetAs<TValidator>();
  }
  Options |= ofVersion20;
  ClampPositions();
}

void TInputLine::Store(TStream& s) const {
  TView::Store(s);
  s.WriteInt(MaxLen);
  s.WriteInt(CurPos);
  s.WriteInt(FirstPos);
  s.WriteInt(SelStart);
  s.WriteInt(SelEnd);
  s.WriteStr(Data);
  s.Put(Validator.get());
}

void TInputLine::ClampPositions() {
  const int16_t len = int16_t(Data.size());
  auto clamp = [len](int16_t v) { return int16_t(std::clamp<int>(v, 0, len)); };
  CurPos = clamp(CurPos);
  FirstPos = clamp(FirstPos);
  SelStart = clamp(SelStart);
  SelEnd = clamp(SelEnd);
  if (SelEnd < SelStart) std::swap(SelStart, SelEnd);
}

TPalette TInputLine::GetPalette() const {
  static constexpr char p[] = "\x13\x13\x14\x15";
  return TPalette(p, 4);
}

bool TInputLine::CanScroll(int delta) const {
  if (delta < 0) return FirstPos > 0;
  if (delta > 0) return int(Data.size()) - FirstPos + 2 > Size.X;
  return false;
}

void TInputLine::Draw() {
  const bool focused = (State & sfFocused) != 0;
  const uint8_t color = uint8_t(GetColor(focused ? 2 : 1));
  TDrawBuffer b;
  b.MoveChar(0, ' ', color, Size.X);
  if (FirstPos < int(Data.size()))
    b.MoveStr(1, std::string_view(Data).substr(size_t(FirstPos)), color, std::max(0, Size.X - 2));
  if (CanScroll(1)) b.MoveChar(Size.X - 1, '\x10', uint8_t(GetColor(4)), 1);
  if (focused) {
    if (CanScroll(-1)) b.MoveChar(0, '\x11', uint8_t(GetColor(4)), 1);
    int l = std::max(0, SelStart - FirstPos);
    int r = std::min(Size.X - 2, SelEnd - FirstPos);
    if (l < r) b.MoveChar(l + 1, 0, uint8_t(GetColor(3)), r - l);
  }
  WriteLine(0, 0, Size.X, Size.Y, b);
  SetCursor(CurPos - FirstPos + 1, 0);
}

void TInputLine::SelectAll(bool enable) {
  CurPos = 0;
  FirstPos = 0;
  SelStart = 0;
  SelEnd = enable ? int16_t(Data.size()) : 0;
  DrawView();
}

void TInputLine::SetText(std::string_view text) {
  Data = std::string(text.substr(0, size_t(Limit())));
  SelectAll(true);
}

void TInputLine::SetValidator(std::unique_ptr<TValidator> validator) {
  Validator = std::move(validator);
}

uint16_t TInputLine::DataSize() {
  if (Validator != nullptr) {
    uint16_t size = Validator->Transfer(Data, nullptr, TVTransfer::vtDataSize);
    if (size != 0) return size;
  }
  return uint16_t(Limit() + 1);
}

void TInputLine::GetData(void* rec) {
  if (Validator != nullptr && Validator->Transfer(Data, rec, TVTransfer::vtGetData) != 0) return;
  auto* out = static_cast<uint8_t*>(rec);
  std::memset(out, 0, size_t(Limit()) + 1);
  PutStringField(out, Data, size_t(Limit()));
}

void TInputLine::SetData(const void* rec) {
  if (Validator == nullptr ||
      Validator->Transfer(Data, const_cast<void*>(rec), TVTransfer::vtSetData) == 0) {
    Data = GetStringField(static_cast<const uint8_t*>(rec), size_t(Limit()));
  }
  if (int(Data.size()) > Limit()) Data.resize(size_t(Limit()));
  SelectAll(true);
}

void TInputLine::SetState(uint16_t aState, bool enable) {
  TView::SetState(aState, enable);
  if (aState == sfSelected || (aState == sfActive && (State & sfSelected)))
    SelectAll(enable);
  else if (aState == sfFocused)
    DrawView();
}

bool TInputLine::Valid(uint16_t command) {
  bool ok = TView::Valid(command);
  if (Validator != nullptr && (State & sfDisabled) == 0) {
    if (command == cmValid) {
      ok = Validator->Status == vsOk;
    } else if (command != cmCancel && !Validator->Valid(Data)) {
      Select();
      ok = false;
    }
  }
  return ok;
}

TInputLine::TSavedState TInputLine::SaveState() const {
  return TSavedState{Data, CurPos, FirstPos, SelStart, SelEnd};
}

void TInputLine::RestoreState(const TSavedState& s) {
  Data = s.Data;
  CurPos = s.CurPos;
  FirstPos = s.FirstPos;
  SelStart = s.SelStart;
  SelEnd = s.SelEnd;
}

// Lets the validator judge (and perhaps complete) the text; a refused change
// is undone.
bool TInputLine::CheckValid(bool noAutoFill, const TSavedState& saved) {
  if (Validator == nullptr) return true;
  const int oldLen = int(Data.size());
  std::string newData = Data;
  if (!Validator->IsValidInput(newData, noAutoFill)) {
    RestoreState(saved);
    return false;
  }
  if (int(newData.size()) > Limit()) newData.resize(size_t(Limit()));
  Data = std::move(newData);
  if (CurPos >= oldLen && int(Data.size()) > oldLen) CurPos = int16_t(Data.size());
  return true;
}

void TInputLine::DeleteSelect() {
  if (SelStart < SelEnd) {
    Data.erase(size_t(SelStart), size_t(SelEnd - SelStart));
    CurPos = SelStart;
  }
  SelEnd = SelStart = CurPos;
}

void TInputLine::AdjustSelectBlock() {
  SelStart = std::min(CurPos, Anchor);
  SelEnd = std::max(CurPos, Anchor);
}

int TInputLine::MouseDelta(const TEvent& event) const {
  TPoint mouse = MakeLocal(event.Mouse.Where);
  if (mouse.X <= 0) return -1;
  if (mouse.X >= Size.X - 1) return 1;
  return 0;
}

int TInputLine::MousePos(const TEvent& event) const {
  TPoint mouse = MakeLocal(event.Mouse.Where);
  int pos = std::max<int>(mouse.X, 1) + FirstPos - 1;
  return std::clamp(pos, 0, int(Data.size()));
}

namespace {
bool IsWordChar(char c) {
  return c != ' ' && c != '\t';
}
}  // namespace

void TInputLine::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  if ((State & sfSelected) == 0) return;

  if (event.What == evMouseDown) {
    int delta = MouseDelta(event);
    if (CanScroll(delta)) {
      do {
        if (CanScroll(delta)) {
          FirstPos = int16_t(FirstPos + delta);
          DrawView();
        }
      } while (MouseEvent(event, evMouseAuto));
    } else if (event.Mouse.Double) {
      SelectAll(true);
    } else {
      Anchor = int16_t(MousePos(event));
      do {
        if (event.What == evMouseAuto) {
          delta = MouseDelta(event);
          if (CanScroll(delta)) FirstPos = int16_t(FirstPos + delta);
        }
        CurPos = int16_t(MousePos(event));
        AdjustSelectBlock();
        DrawView();
      } while (MouseEvent(event, evMouseMove | evMouseAuto));
    }
    ClearEvent(event);
    return;
  }

  if (event.What != evKeyDown) return;

  const TSavedState saved = SaveState();
  // The program's text clipboard: Ctrl+Ins copies the selection, Shift+Del
  // cuts it, Shift+Ins pastes over it.
  const uint16_t code = event.KeyDown.KeyCode;
  if (code == kbCtrlIns || code == kbShiftDel) {
    if (SelStart < SelEnd) {
      TextClipboard() = Data.substr(size_t(SelStart), size_t(SelEnd - SelStart));
      if (code == kbShiftDel) {
        DeleteSelect();
        if (!CheckValid(true, saved)) RestoreState(saved);
      }
      DrawView();
    }
    ClearEvent(event);
    return;
  }
  if (code == kbShiftIns) {
    std::string text = TextClipboard();
    text.erase(std::remove_if(text.begin(), text.end(), [](char c) { return uint8_t(c) < ' '; }),
               text.end());
    DeleteSelect();
    text = text.substr(0, size_t(std::max(0, Limit() - int(Data.size()))));
    Data.insert(size_t(CurPos), text);
    CurPos = int16_t(CurPos + text.size());
    if (CheckValid(false, saved)) {
      SelStart = SelEnd = CurPos;
      if (FirstPos < CurPos - Size.X + 2) FirstPos = int16_t(CurPos - Size.X + 2);
    }
    DrawView();
    ClearEvent(event);
    return;
  }
  uint16_t key = controls::CtrlToArrow(code);
  const uint8_t scan = uint8_t(key >> 8);
  const bool shift = (event.KeyDown.ShiftState & (kbLeftShift | kbRightShift)) != 0;
  bool extendBlock = false;
  if (shift && (scan == 0x47 || scan == 0x4B || scan == 0x4D || scan == 0x4F || scan == 0x73 ||
                scan == 0x74)) {
    key = uint16_t(key & 0xFF00);
    Anchor = CurPos == SelEnd ? SelStart : SelEnd;
    extendBlock = true;
  }
  const int len = int(Data.size());
  switch (key) {
    case kbLeft:
      if (CurPos > 0) --CurPos;
      break;
    case kbRight:
      if (CurPos < len) {
        ++CurPos;
        CheckValid(true, saved);
      }
      break;
    case kbCtrlLeft: {
      int p = CurPos;
      while (p > 0 && !IsWordChar(Data[size_t(p - 1)])) --p;
      while (p > 0 && IsWordChar(Data[size_t(p - 1)])) --p;
      CurPos = int16_t(p);
      break;
    }
    case kbCtrlRight: {
      int p = CurPos;
      while (p < len && IsWordChar(Data[size_t(p)])) ++p;
      while (p < len && !IsWordChar(Data[size_t(p)])) ++p;
      CurPos = int16_t(p);
      break;
    }
    case kbHome:
      CurPos = 0;
      break;
    case kbEnd:
      CurPos = int16_t(len);
      CheckValid(true, saved);
      break;
    case kbBack:
      if (SelStart < SelEnd) {
        DeleteSelect();
        CheckValid(true, saved);
      } else if (CurPos > 0) {
        Data.erase(size_t(CurPos - 1), 1);
        --CurPos;
        if (FirstPos > 0) --FirstPos;
        CheckValid(true, saved);
      }
      break;
    case kbDel:
      if (SelStart == SelEnd && CurPos < len) {
        SelStart = CurPos;
        SelEnd = int16_t(CurPos + 1);
      }
      DeleteSelect();
      CheckValid(true, saved);
      break;
    case kbIns:
      SetState(sfCursorIns, (State & sfCursorIns) == 0);
      break;
    default: {
      const uint8_t ch = event.KeyDown.CharCode();
      if (ch >= ' ' && key != kbCtrlBack) {
        // Typing replaces the selection; in overwrite mode (sfCursorIns) it
        // replaces the character under the cursor.
        if (SelStart < SelEnd)
          DeleteSelect();
        else if ((State & sfCursorIns) && CurPos < int(Data.size()))
          Data.erase(size_t(CurPos), 1);
        if (CheckValid(true, saved)) {
          if (int(Data.size()) < Limit()) {
            if (FirstPos > CurPos) FirstPos = CurPos;
            Data.insert(Data.begin() + CurPos, char(ch));
            ++CurPos;
          }
          CheckValid(false, saved);
        }
      } else if (ch == 0x19) {  // Ctrl-Y clears the line
        Data.clear();
        CurPos = 0;
      } else {
        return;
      }
    }
  }
  ClampPositions();
  if (extendBlock) {
    AdjustSelectBlock();
  } else {
    SelStart = SelEnd = CurPos;
  }
  if (FirstPos > CurPos) FirstPos = CurPos;
  int first = CurPos - Size.X + 2;
  if (FirstPos < first) FirstPos = int16_t(first);
  DrawView();
  ClearEvent(event);
}

TStreamRec RInputLine = MakeViewStreamRec<TInputLine>(11);

}  // namespace tv

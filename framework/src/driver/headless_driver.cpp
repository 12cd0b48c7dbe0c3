// The driver of the tests: a virtual screen and injected input.
#include "tv/headless_driver.hpp"

#include <stdexcept>

#include "tv/cp437.hpp"
#include "tv/keys.hpp"

namespace tv {

THeadlessDriver::THeadlessDriver(TPoint size, TManualClock* clock)
    : Size(size), Cells(size_t(size.X) * size.Y), Clock(clock) {}

// Cells must hold size.X * size.Y entries. After a size change the old picture is replaced by
// default cells, so the counters then tell how many cells differ from those.
void THeadlessDriver::Flush(const std::vector<TScreenCell>& cells, TPoint size) {
  if (size != Size || cells.size() != Cells.size()) {
    Size = size;
    Cells.assign(size_t(size.X) * size.Y, TScreenCell{});
  }
  size_t changed = 0;
  for (size_t i = 0; i < cells.size(); ++i) {
    if (!(cells[i] == Cells[i])) {
      Cells[i] = cells[i];
      ++changed;
    }
  }
  LastFlushedCells = changed;
  FlushedCells += changed;
  ++Flushes;
}

void THeadlessDriver::SetCursor(TPoint pos, TCursorShape shape) {
  CursorPos = pos;
  CursorShape = shape;
}

// An empty queue first gives the WhenEmpty hook a chance to push input. If none comes, a positive
// timeout moves the manual clock forward instead of sleeping, and the wait counts as starved.
// Polls with timeout 0 do neither.
bool THeadlessDriver::WaitEvent(TEvent& event, int timeoutMs) {
  if (Input.empty() && timeoutMs != 0) {
    if (WhenEmpty) WhenEmpty(*this);
    if (Input.empty()) {
      if (Clock != nullptr && timeoutMs > 0) Clock->Advance(timeoutMs);
      // A program stuck waiting ends in an exception rather than hanging the test. The count
      // restarts with each delivered event, so only waits in a row add up.
      if (++Starved > StarveLimit) {
        Starved = 0;
        throw std::runtime_error(
            "headless driver: the program waits for input that the test never sends");
      }
    }
  }
  if (Input.empty()) return false;
  Starved = 0;
  event = Input.front();
  Input.pop_front();
  return true;
}

// Reading the flag clears it, so each Resize is reported once, and several before the call count
// as one.
bool THeadlessDriver::TakeResize() {
  bool r = Resized;
  Resized = false;
  return r;
}

void THeadlessDriver::PushKey(uint16_t keyCode, uint8_t shiftState) {
  TEvent e;
  e.What = evKeyDown;
  e.KeyDown.KeyCode = keyCode;
  e.KeyDown.ShiftState = shiftState;
  Input.push_back(e);
}

namespace {

// These control bytes arrive as the key codes of their keys; other bytes are passed on as plain
// character codes.
uint16_t KeyOfChar(uint8_t c) {
  switch (c) {
    case '\r':
      return kbEnter;
    case '\t':
      return kbTab;
    case 0x1B:
      return kbEsc;
    case 0x08:
      return kbBack;
    default:
      return c;
  }
}

}  // namespace

void THeadlessDriver::PushText(std::string_view text) {
  for (char c : text) PushKey(KeyOfChar(uint8_t(c)));
}

// Only the carriage return becomes a key here. Tab, Esc and backspace stay bare characters, unlike
// in PushText, and the Pasted mark lets receivers tell them from typing.
void THeadlessDriver::PushPaste(std::string_view text) {
  for (char c : text) {
    TEvent e;
    e.What = evKeyDown;
    e.KeyDown.KeyCode = uint8_t(c) == '\r' ? uint16_t(kbEnter) : uint16_t(uint8_t(c));
    e.KeyDown.Pasted = true;
    Input.push_back(e);
  }
}

void THeadlessDriver::PushMouse(uint16_t what, TPoint where, uint8_t buttons, uint8_t wheel) {
  TEvent e;
  e.What = what;
  e.Mouse.Where = where;
  e.Mouse.Buttons = buttons;
  e.Mouse.Wheel = wheel;
  Input.push_back(e);
}

void THeadlessDriver::PushMouseDown(TPoint where, uint8_t buttons) {
  PushMouse(evMouseDown, where, buttons, mwNone);
}

// stillHeld names the buttons that remain down after the release, not the one released.
void THeadlessDriver::PushMouseUp(TPoint where, uint8_t stillHeld) {
  PushMouse(evMouseUp, where, stillHeld, mwNone);
}

void THeadlessDriver::PushMouseMove(TPoint where, uint8_t buttons) {
  PushMouse(evMouseMove, where, buttons, mwNone);
}

void THeadlessDriver::PushClick(TPoint where, uint8_t buttons) {
  PushMouseDown(where, buttons);
  PushMouseUp(where);
}

// A wheel step is a mouse-down event without buttons, so handlers must look at Wheel to tell it
// from a click.
void THeadlessDriver::PushWheel(TPoint where, uint8_t direction) {
  PushMouse(evMouseDown, where, 0, direction);
}

// The picture is blanked at once, but the program learns of the new size only through TakeResize.
void THeadlessDriver::Resize(TPoint size) {
  Size = size;
  Cells.assign(size_t(size.X) * size.Y, TScreenCell{});
  Resized = true;
}

// The result is UTF-8, where a character may take several bytes, so byte offsets in it are not
// columns. A row off the screen gives an empty string.
std::string THeadlessDriver::Row(int y) const {
  std::string out;
  if (y < 0 || y >= Size.Y) return out;
  for (int x = 0; x < Size.X; ++x) AppendUtf8(out, Cp437ToUnicode(CharAt(x, y)));
  return out;
}

std::string THeadlessDriver::Text() const {
  std::string out;
  for (int y = 0; y < Size.Y; ++y) {
    out += Row(y);
    out += '\n';
  }
  return out;
}

// The text is compared byte by byte with the code page 437 cells, not with the UTF-8 of Row. The
// topmost, then leftmost match wins, and a match never runs over the end of a row.
TPoint THeadlessDriver::Find(std::string_view text) const {
  if (text.empty()) return {-1, -1};
  for (int y = 0; y < Size.Y; ++y) {
    for (int x = 0; x + int(text.size()) <= Size.X; ++x) {
      bool match = true;
      for (size_t i = 0; i < text.size() && match; ++i)
        match = CharAt(x + int(i), y) == uint8_t(text[i]);
      if (match) return {int16_t(x), int16_t(y)};
    }
  }
  return {-1, -1};
}

}  // namespace tv

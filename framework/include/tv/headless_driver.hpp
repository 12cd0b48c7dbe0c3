// A driver without a terminal, for tests: a virtual screen of any size, events
// that the test injects, and the screen read back as text and attributes.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "tv/driver.hpp"
#include "tv/event_queue.hpp"

namespace tv {

class THeadlessDriver : public TDriver {
 public:
  // With a manual clock, a wait that times out advances the clock by the
  // time waited, so timers run without real time passing.
  explicit THeadlessDriver(TPoint size = {80, 25}, TManualClock* clock = nullptr);

  TPoint ScreenSize() override { return Size; }
  void Flush(const std::vector<TScreenCell>& cells, TPoint size) override;
  void SetCursor(TPoint pos, TCursorShape shape) override;
  bool WaitEvent(TEvent& event, int timeoutMs) override;
  bool TakeResize() override;
  void Suspend() override { ++Suspends; }
  void Resume() override { ++Resumes; }

  // Input. Keys are key codes (scan code * 256 + character).
  void PushEvent(const TEvent& event) { Input.push_back(event); }
  void PushKey(uint16_t keyCode, uint8_t shiftState = 0);
  // Typed text, code page 437: CR, Tab, Esc and Backspace become their keys.
  void PushText(std::string_view text);
  // Text that arrives as a bracketed paste.
  void PushPaste(std::string_view text);
  void PushMouseDown(TPoint where, uint8_t buttons = mbLeftButton);
  void PushMouseUp(TPoint where, uint8_t stillHeld = 0);
  void PushMouseMove(TPoint where, uint8_t buttons = 0);
  void PushClick(TPoint where, uint8_t buttons = mbLeftButton);
  void PushWheel(TPoint where, uint8_t direction);
  // Changes the screen size; the program notices it through TakeResize.
  void Resize(TPoint size);
  size_t PendingInput() const { return Input.size(); }

  // The screen as shown: one row of text (UTF-8), all rows (each ending in
  // "\n"), the raw cells.
  std::string Row(int y) const;
  std::string Text() const;
  uint8_t CharAt(int x, int y) const { return Cells[size_t(y) * Size.X + x].Char; }
  uint8_t AttrAt(int x, int y) const { return Cells[size_t(y) * Size.X + x].Attr; }
  const std::vector<TScreenCell>& Screen() const { return Cells; }
  // The top-left cell of the first place where text (code page 437) is shown,
  // or (-1, -1).
  TPoint Find(std::string_view text) const;

  TPoint CursorPos;
  TCursorShape CursorShape = TCursorShape::Hidden;
  // Cells that differed from the screen shown, in total and in the last flush,
  // and the number of flushes.
  size_t FlushedCells = 0;
  size_t LastFlushedCells = 0;
  size_t Flushes = 0;
  int Suspends = 0;
  int Resumes = 0;

  // Runs when a wait finds no input, so a test can look at the screen and push
  // more input. Without it, StarveLimit waits in a row without input are taken
  // as a test script that ran out and throw std::runtime_error.
  std::function<void(THeadlessDriver&)> WhenEmpty;
  int StarveLimit = 1000;

 private:
  // One raw mouse event at the end of the input.
  void PushMouse(uint16_t what, TPoint where, uint8_t buttons, uint8_t wheel);
  TPoint Size;
  std::vector<TScreenCell> Cells;
  std::deque<TEvent> Input;
  TManualClock* Clock;
  bool Resized = false;
  int Starved = 0;
};

}  // namespace tv

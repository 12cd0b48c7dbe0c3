// The one interface between the framework and the outside world: the screen,
// the cursor, the wait for input and leaving the screen for a while.
#pragma once

#include <cstdint>
#include <vector>

#include "tv/event.hpp"
#include "tv/objects.hpp"

namespace tv {

// One screen cell: a code page 437 character and its attribute (low nibble
// foreground, high nibble background).
struct TScreenCell {
  uint8_t Char = ' ';
  uint8_t Attr = 0x07;
  friend bool operator==(const TScreenCell&, const TScreenCell&) = default;
};

enum class TCursorShape : uint8_t { Hidden, Underline, Block };

class TDriver {
 public:
  virtual ~TDriver() = default;

  virtual TPoint ScreenSize() = 0;
  // Makes the terminal show cells (Size.X * Size.Y, row by row); sends only
  // what differs from what it shows now.
  virtual void Flush(const std::vector<TScreenCell>& cells, TPoint size) = 0;
  virtual void SetCursor(TPoint pos, TCursorShape shape) = 0;
  // Waits at most timeoutMs (-1: no limit) for one raw input event: a key, or a
  // mouse press, release, move or wheel. Double clicks and auto-repeat are the
  // framework's. False when nothing arrived in time.
  virtual bool WaitEvent(TEvent& ev, int timeoutMs) = 0;
  // True once after the screen size changed.
  virtual bool TakeResize() = 0;
  // Leaves the screen for a shell or a suspend, and comes back.
  virtual void Suspend() = 0;
  virtual void Resume() = 0;
};

}  // namespace tv

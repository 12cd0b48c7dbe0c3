// Between the driver and the program: turns the driver's raw input into the
// framework's events (double clicks, mouse auto-repeat, swapped buttons) and
// keeps the clock of 18.2 ticks per second.
#pragma once

#include <cstdint>

#include "tv/driver.hpp"
#include "tv/event.hpp"

namespace tv {

// Time in milliseconds from a monotonic source, and the tick count derived
// from it. Tests use TManualClock to step time.
class TClock {
 public:
  virtual ~TClock() = default;
  virtual int64_t NowMs() = 0;
  // 18.2 ticks per second.
  uint32_t Ticks() { return uint32_t(NowMs() * 182 / 10000); }
};

class TSystemClock : public TClock {
 public:
  int64_t NowMs() override;
};

class TManualClock : public TClock {
 public:
  int64_t NowMs() override { return Ms; }
  void Advance(int64_t ms) { Ms += ms; }
  int64_t Ms = 0;
};

// The milliseconds at which tick t begins.
inline int64_t TickStartMs(int64_t t) {
  return (t * 10000 + 181) / 182;
}

class TEventQueue {
 public:
  TEventQueue(TDriver& driver, TClock& clock) : Driver(driver), Clock(clock) {}

  // Fetches one event, waiting at most timeoutMs (-1: no limit; the wait is
  // cut short while a button is held, for the auto-repeat). False when
  // nothing came in time.
  bool Get(TEvent& event, int timeoutMs);

  uint8_t MouseButtons() const { return Buttons; }
  TPoint MouseWhere() const { return Where; }
  TClock& GetClock() { return Clock; }

  // Process-wide mouse settings: the double-click interval and the delay
  // before the first auto-repeat, in ticks, and the swap of the buttons.
  static inline uint16_t DoubleDelay = 8;
  static inline uint16_t RepeatDelay = 8;
  static inline bool MouseReverse = false;

 private:
  void Cook(TEvent& event);

  TDriver& Driver;
  TClock& Clock;
  uint8_t Buttons = 0;
  TPoint Where;
  // The last press, for double clicks.
  uint8_t DownButtons = 0;
  TPoint DownWhere;
  uint32_t DownTicks = 0;
  bool HaveDown = false;
  // Auto-repeat: the tick of the last press or repeat and the ticks to wait.
  uint32_t AutoTicks = 0;
  uint32_t AutoDelay = 0;
};

}  // namespace tv

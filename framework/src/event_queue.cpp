// Cooking the driver's raw input: double clicks, auto-repeat, swapped buttons.
#include "tv/event_queue.hpp"

#include <algorithm>
#include <chrono>

namespace tv {

int64_t TSystemClock::NowMs() {
  using namespace std::chrono;
  // The steady clock has an arbitrary start but doesn't jump when the wall clock is set, so only
  // differences between two results mean anything.
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

bool TEventQueue::Get(TEvent& event, int timeoutMs) {
  int wait = timeoutMs;
  // While a button is held, the wait ends no later than the next auto-repeat. A negative timeout
  // is replaced by that deadline, and an overdue one waits 0 ms.
  if (Buttons != 0) {
    int64_t due = TickStartMs(int64_t(AutoTicks) + AutoDelay) - Clock.NowMs();
    int autoWait = int(std::max<int64_t>(0, due));
    wait = wait < 0 ? autoWait : std::min(wait, autoWait);
  }
  TEvent raw;
  if (Driver.WaitEvent(raw, wait)) {
    event = raw;
    Cook(event);
    return true;
  }
  if (Buttons != 0) {
    uint32_t now = Clock.Ticks();
    if (now - AutoTicks >= AutoDelay) {
      AutoTicks = now;
      // Only the first repeat waits for RepeatDelay; after it, one tick is enough.
      AutoDelay = 1;
      event = TEvent{};
      event.What = evMouseAuto;
      event.Mouse.Where = Where;
      event.Mouse.Buttons = Buttons;
      return true;
    }
  }
  return false;
}

void TEventQueue::Cook(TEvent& event) {
  if ((event.What & evMouse) == 0) return;
  MouseEvent& m = event.Mouse;
  // Swapping comes first, so the double click test and the held Buttons both see the swapped
  // values.
  if (MouseReverse) {
    uint8_t b = m.Buttons & ~uint8_t(mbLeftButton | mbRightButton);
    if (m.Buttons & mbLeftButton) b |= mbRightButton;
    if (m.Buttons & mbRightButton) b |= mbLeftButton;
    m.Buttons = b;
  }
  Where = m.Where;
  uint32_t now = Clock.Ticks();
  // A wheel turn returns before Buttons and the press record change, so it neither ends a held
  // button nor breaks up a double click.
  if (event.What == evMouseDown && m.Wheel != mwNone) {
    m.Double = false;
    return;
  }
  if (event.What == evMouseDown) {
    m.Double = HaveDown && m.Buttons == DownButtons && m.Where == DownWhere &&
               now - DownTicks <= DoubleDelay;
    // A double click ends the pair: a third press starts a new one.
    HaveDown = !m.Double;
    DownButtons = m.Buttons;
    DownWhere = m.Where;
    DownTicks = now;
    AutoTicks = now;
    AutoDelay = RepeatDelay;
  }
  // A press that reports no button counts as the left one.
  Buttons = event.What == evMouseDown && m.Buttons == 0 ? uint8_t(mbLeftButton) : m.Buttons;
}

}  // namespace tv

// The screen saver: a view over the whole screen where stars appear, twinkle
// through their phases and go out, until any key or mouse event ends it; and
// the trigger that starts it after a time without events, or at once when the
// mouse moves into the top right corner.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "app/options/options.hpp"
#include "tv/program.hpp"
#include "tv/view.hpp"

namespace korm::app {

// The seconds of one day: the time of day starts again at 0 after it.
inline constexpr int32_t SecondsPerDay = 86400;

struct TStar {
  uint16_t Phase = 0;  // 0..5 shown, 6 going out
  int16_t X = 0;
  int16_t Y = 0;
};

class TScreenSaver : public tv::TView {
 public:
  // A number from 0 to n - 1.
  using TRandom = std::function<int(int n)>;

  // The stars that the build-up adds before the twinkling starts.
  static constexpr int BuildUpStars = 31;

  // Without a random source the saver makes its own.
  TScreenSaver(const tv::TRect& bounds, TRandom random = {});

  // The first draw blanks the view; then every star is drawn by its phase.
  void Draw() override;
  // Colour 1 the blank screen, colour 2 the current star: the application
  // palette's entries 136 and 137.
  tv::TPalette GetPalette() const override;
  // Runs on the program's clock ticks until an event arrives; the event is
  // used up. Ends with cmCancel.
  uint16_t Execute() override;

  // The character of each phase; phase 6 is a blank.
  static char PhaseChar(uint16_t phase);

  std::vector<TStar> Stars;
  int Current = -1;  // index of the current star in Stars, -1 when none
  bool ClearScreen = true;

 private:
  // Waits for the next clock tick; false when an event came first.
  bool WaitTick();
  void AddStar();
  // Draws the star going out and takes it away.
  void RemoveStar(int index);
  int RandomStar() { return Random(int(Stars.size())); }

  TRandom Random;
};

// Shows the saver over the whole program until an event ends it.
void RunScreenSaver(tv::TProgram& program, TScreenSaver::TRandom random = {});

// What the program's event fetching adds for the saver. now is the time of
// day in whole seconds; a day that starts again counts on from the last.
class TScreenSaverTrigger {
 public:
  // After every fetch: an event marks activity, a mouse move without buttons
  // into the top right corner makes the saver due at once, and a due saver
  // runs (never while one runs, nor while it is disabled).
  void AfterGetEvent(tv::TProgram& program, const tv::TEvent& event, int32_t now,
                     const TOptions& options = AppOptions());
  // True when the saver is enabled, not running, and more than SaverDelay
  // seconds passed since the last event.
  bool Due(int32_t now, const TOptions& options = AppOptions()) const;
  // The longest wait for input before the saver is due, in milliseconds; -1
  // when it cannot become due.
  int TimeoutMs(int32_t now, const TOptions& options = AppOptions()) const;

  // The time of the last event, seconds since midnight.
  int32_t LastActivity = 0;
  bool Running = false;
  // The random source of the saver; empty: its own.
  TScreenSaver::TRandom Random;
  // How often the saver ran.
  int Runs = 0;

 private:
  int32_t Elapsed(int32_t now) const;
  bool SaverEnded = false;
};

}  // namespace korm::app

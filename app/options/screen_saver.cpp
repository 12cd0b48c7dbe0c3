// The screen saver and what starts it.
#include "app/options/screen_saver.hpp"

#include <chrono>
#include <random>

#include "tv/event_queue.hpp"

namespace korm::app {

namespace {

// Animates stars over the whole screen while the program is idle, and decides when that begins.
// AfterGetEvent restarts the idle count on activity or, once the delay has passed, calls
// RunScreenSaver, which runs a TScreenSaver as a modal view. Execute first adds a star per clock
// tick, then ages the current star and replaces others; WaitTick both paces this loop and ends it.
// Stars are addressed by index, so RemoveStar must keep Current in step with the list.
constexpr uint16_t phaseOut = 6;

TScreenSaver::TRandom OwnRandom() {
  // Shared because copying a std::function copies its target: all copies then draw from one
  // sequence.
  auto engine = std::make_shared<std::minstd_rand>(
      uint32_t(std::chrono::steady_clock::now().time_since_epoch().count()));
  return [engine](int n) {
    if (n <= 1) return 0;
    return int(std::uniform_int_distribution<int>(0, n - 1)(*engine));
  };
}

}  // namespace

TScreenSaver::TScreenSaver(const tv::TRect& bounds, TRandom random)
    : TView(bounds), Random(random ? std::move(random) : OwnRandom()) {
  Stars.reserve(30);
}

char TScreenSaver::PhaseChar(uint16_t phase) {
  static constexpr char chars[] = {'\xFA', '\xF9', '\x07', '\x04', '\xFE', '\x0F'};
  return phase < 6 ? chars[phase] : ' ';
}

tv::TPalette TScreenSaver::GetPalette() const {
  static constexpr char p[] = "\x88\x89";
  return tv::TPalette(p, 2);
}

void TScreenSaver::Draw() {
  if (ClearScreen) {
    tv::TDrawBuffer b;
    b.MoveChar(0, ' ', uint8_t(GetColor(1)), Size.X);
    WriteLine(0, 0, Size.X, Size.Y, b);
    ClearScreen = false;
  }
  for (size_t i = 0; i < Stars.size(); ++i) {
    const TStar& star = Stars[i];
    const bool lit = int(i) == Current && star.Phase != phaseOut;
    WriteChar(star.X, star.Y, PhaseChar(star.Phase), lit ? 2 : 1, 1);
  }
}

void TScreenSaver::AddStar() {
  TStar star;
  star.X = int16_t(Random(std::max<int>(Size.X, 1)));
  star.Y = int16_t(Random(std::max<int>(Size.Y, 1)));
  Stars.push_back(star);
}

void TScreenSaver::RemoveStar(int index) {
  // Draw visits only listed stars, so the star is drawn as a blank before it is erased; otherwise
  // its character would stay on the screen.
  Stars[size_t(index)].Phase = phaseOut;
  DrawView();
  Stars.erase(Stars.begin() + index);
  // Later stars move down by one: with Current 5, removing star 2 makes it 4.
  if (index < Current)
    --Current;
  else if (index == Current)
    Current = -1;
}

bool TScreenSaver::WaitTick() {
  tv::TProgram* program = tv::TProgram::Application;
  if (program == nullptr) return false;
  program->FlushScreen();
  tv::TClock& clock = program->Events().GetClock();
  const uint32_t start = clock.Ticks();
  for (;;) {
    // What the program put aside for itself ends the saver but stays there.
    if (program->Pending.What != tv::evNothing) return false;
    if (program->Driver.TakeResize()) {
      program->SetScreenSize(program->Driver.ScreenSize());
      return false;
    }
    // Waits for the start of the next tick, not for a full tick's length.
    const int64_t wait = tv::TickStartMs(int64_t(start) + 1) - clock.NowMs();
    if (wait <= 0) return true;
    tv::TEvent event;
    // The event lands in a local and is dropped, so the key that ends the saver does nothing else.
    if (program->Events().Get(event, int(wait))) return false;
    if (clock.Ticks() != start) return true;
  }
}

uint16_t TScreenSaver::Execute() {
  bool running = true;
  for (int added = 0; running && added < BuildUpStars; ++added) {
    AddStar();
    DrawView();
    running = WaitTick();
  }
  if (running) Current = RandomStar();
  while (running && WaitTick()) {
    TStar& current = Stars[size_t(Current)];
    ++current.Phase;
    // Random(100) gives 0 to 99, so 66 to 99 end the star early, 34 times in 100.
    if (current.Phase >= phaseOut || Random(100) > 65) {
      RemoveStar(Current);
      // Current must index a star in the next round, so an emptied list gets one first.
      if (Stars.empty()) AddStar();
      Current = RandomStar();
    } else {
      int other = RandomStar();
      if (other != Current) RemoveStar(other);
    }
    AddStar();
    DrawView();
  }
  Stars.clear();
  Current = -1;
  return tv::cmCancel;
}

void RunScreenSaver(tv::TProgram& program, TScreenSaver::TRandom random) {
  auto* saver = new TScreenSaver(program.GetExtent(), std::move(random));
  program.ExecView(saver);
  delete saver;
}

int32_t TScreenSaverTrigger::Elapsed(int32_t now) const {
  int32_t elapsed = now - LastActivity;
  // The clock restarts at midnight: activity 10 seconds before it and a check 5 seconds after give
  // 15.
  if (elapsed < 0) elapsed += SecondsPerDay;
  return elapsed;
}

bool TScreenSaverTrigger::Due(int32_t now, const TOptions& options) const {
  return !Running && options.SaverEnabled && Elapsed(now) > int32_t(options.SaverDelay);
}

int TScreenSaverTrigger::TimeoutMs(int32_t now, const TOptions& options) const {
  if (Running || !options.SaverEnabled) return -1;
  // Due needs more than SaverDelay seconds, hence the extra one: a delay of 120 with 100 elapsed
  // gives 21000 ms.
  const int32_t left = int32_t(options.SaverDelay) + 1 - Elapsed(now);
  return left <= 0 ? 0 : int(left) * 1000;
}

void TScreenSaverTrigger::AfterGetEvent(tv::TProgram& program, const tv::TEvent& event, int32_t now,
                                        const TOptions& options) {
  if (event.What != tv::evNothing || SaverEnded) LastActivity = now;
  SaverEnded = false;
  // Moving the pointer to the top right corner with no button down backdates the activity: at time
  // 1000 with a delay of 120 it becomes 879, so 121 seconds count as elapsed and an enabled saver
  // starts at once.
  if (event.What == tv::evMouseMove && event.Mouse.Buttons == 0 &&
      event.Mouse.Where.X == program.Size.X - 1 && event.Mouse.Where.Y == 0)
    LastActivity = now - int32_t(options.SaverDelay) - 1;
  if (!Due(now, options)) return;
  // Keeps Due false during the run, so a second saver cannot start inside the first.
  Running = true;
  ++Runs;
  RunScreenSaver(program, Random);
  Running = false;
  // The event that ended the saver was used up by it; it counts as activity
  // all the same, at the next fetch (the saver may have run for long).
  SaverEnded = true;
}

}  // namespace korm::app

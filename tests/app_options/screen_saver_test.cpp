// The screen saver: when it starts (time-out, the top right corner, never when
// disabled or running), what it shows, and that any event ends it and is used
// up by it.
#include "app/options/screen_saver.hpp"

#include "options_fixture.hpp"
#include "tv/keys.hpp"

namespace korm::app::test {
namespace {

// A fixed sequence, so that the stars come out the same in every run.
TScreenSaver::TRandom Sequence() {
  auto state = std::make_shared<uint32_t>(12345);
  return [state](int n) {
    *state = *state * 1103515245u + 12345u;
    return n <= 1 ? 0 : int((*state >> 8) % uint32_t(n));
  };
}

tv::TEvent Nothing() {
  return tv::TEvent{};
}

tv::TEvent MouseMove(int x, int y, uint8_t buttons = 0) {
  tv::TEvent e;
  e.What = tv::evMouseMove;
  e.Mouse.Where = {int16_t(x), int16_t(y)};
  e.Mouse.Buttons = buttons;
  return e;
}

class ScreenSaverTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    Options.SaverDelay = 120;
    Trigger.Random = Sequence();
    Trigger.LastActivity = 1000;
  }

  // Ends the saver with a key the first time the program waits while it
  // runs; counts the waits before.
  void EndWithKeyAfter(int waits) {
    Driver->WhenEmpty = [this, waits](tv::THeadlessDriver& d) {
      if (dynamic_cast<TScreenSaver*>(App->TopView()) == nullptr) return;
      if (++Waits == waits) d.PushKey(tv::kbEnter);
    };
  }

  TScreenSaverTrigger Trigger;
  int Waits = 0;
};

TEST_F(ScreenSaverTest, ScreenSaverStartsAfterTheTimeOutAndAKeyEndsIt) {
  EndWithKeyAfter(5);
  Trigger.AfterGetEvent(*App, Nothing(), 1120, Options);  // 120 s: not yet
  EXPECT_EQ(Trigger.Runs, 0);
  Trigger.AfterGetEvent(*App, Nothing(), 1121, Options);
  EXPECT_EQ(Trigger.Runs, 1);
  EXPECT_EQ(Waits, 5);
  EXPECT_FALSE(Trigger.Running);
  // The key was used up, and the screen is the program's again.
  EXPECT_EQ(Driver->PendingInput(), 0u);
  EXPECT_EQ(App->Pending.What, tv::evNothing);
  App->RunUntilIdle();
  EXPECT_EQ(App->TopView(), App.get());
  EXPECT_EQ(Driver->CharAt(40, 12), Driver->CharAt(41, 12));
  EXPECT_NE(Driver->AttrAt(40, 12), uint8_t(App->Palettes[0][135]));
}

TEST_F(ScreenSaverTest, ScreenSaverNeverStartsWhenDisabledOrRunning) {
  Options.SaverEnabled = false;
  EXPECT_FALSE(Trigger.Due(5000, Options));
  EXPECT_EQ(Trigger.TimeoutMs(5000, Options), -1);
  Trigger.AfterGetEvent(*App, MouseMove(79, 0), 5000, Options);
  EXPECT_EQ(Trigger.Runs, 0);

  Options.SaverEnabled = true;
  Trigger.Running = true;
  EXPECT_FALSE(Trigger.Due(5000, Options));
  Trigger.AfterGetEvent(*App, Nothing(), 5000, Options);
  EXPECT_EQ(Trigger.Runs, 0);
}

TEST_F(ScreenSaverTest, MouseInTheTopRightCornerStartsTheSaverAtOnce) {
  EndWithKeyAfter(1);
  const struct {
    tv::TEvent event;
    bool starts;
  } cases[] = {
      {MouseMove(78, 0), false},
      {MouseMove(79, 1), false},
      {MouseMove(79, 0, tv::mbLeftButton), false},
      {MouseMove(79, 0), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.event.Mouse.Where.X << "," << c.event.Mouse.Where.Y);
    const int runs = Trigger.Runs;
    Waits = 0;
    Trigger.AfterGetEvent(*App, c.event, 2000, Options);
    EXPECT_EQ(Trigger.Runs - runs, c.starts ? 1 : 0);
  }
}

TEST_F(ScreenSaverTest, ScreenSaverDoesNotStartAgainRightAfterItEnded) {
  EndWithKeyAfter(1);
  Trigger.AfterGetEvent(*App, Nothing(), 2000, Options);
  ASSERT_EQ(Trigger.Runs, 1);
  // It ran for a long time; the event that ended it counts as activity.
  Trigger.AfterGetEvent(*App, Nothing(), 5000, Options);
  EXPECT_EQ(Trigger.Runs, 1);
  EXPECT_EQ(Trigger.LastActivity, 5000);
}

TEST_F(ScreenSaverTest, ScreenSaverTimeOutCountsOnPastMidnight) {
  const struct {
    int32_t last, now;
    bool due;
    int timeoutMs;
  } cases[] = {
      {1000, 1000, false, 121000}, {1000, 1100, false, 21000}, {1000, 1121, true, 0},
      {86390, 100, false, 11000},  {86390, 111, true, 0},      {-50, 71, true, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.last << " -> " << c.now);
    Trigger.LastActivity = c.last;
    EXPECT_EQ(Trigger.Due(c.now, Options), c.due);
    EXPECT_EQ(Trigger.TimeoutMs(c.now, Options), c.timeoutMs);
  }
}

TEST_F(ScreenSaverTest, ScreenSaverShowsEachStarByItsPhaseOnABlankScreen) {
  const uint8_t blank = uint8_t(App->Palettes[0][135]);
  const uint8_t lit = uint8_t(App->Palettes[0][136]);
  bool checked = false;
  Driver->WhenEmpty = [&](tv::THeadlessDriver& d) {
    auto* saver = dynamic_cast<TScreenSaver*>(App->TopView());
    if (saver == nullptr || ++Waits < 60) return;
    // Past the build-up: the stars twinkle, some going out, new ones coming.
    EXPECT_GE(saver->Stars.size(), 25u);
    EXPECT_LE(saver->Stars.size(), 40u);
    ASSERT_GE(saver->Current, 0);
    std::vector<std::vector<bool>> star(25, std::vector<bool>(80, false));
    for (size_t i = 0; i < saver->Stars.size(); ++i) {
      const TStar& s = saver->Stars[i];
      star[size_t(s.Y)][size_t(s.X)] = true;
      EXPECT_LT(s.Phase, 6);
    }
    const TStar& current = saver->Stars[size_t(saver->Current)];
    EXPECT_EQ(d.CharAt(current.X, current.Y), uint8_t(TScreenSaver::PhaseChar(current.Phase)));
    EXPECT_EQ(d.AttrAt(current.X, current.Y), lit);
    for (int y = 0; y < 25; ++y)
      for (int x = 0; x < 80; ++x)
        if (!star[size_t(y)][size_t(x)]) {
          ASSERT_EQ(d.CharAt(x, y), ' ') << x << "," << y;
          ASSERT_EQ(d.AttrAt(x, y), blank) << x << "," << y;
        }
    checked = true;
    d.PushMouseMove({3, 3});  // any event ends it
  };
  RunScreenSaver(*App, Sequence());
  EXPECT_TRUE(checked);
  EXPECT_EQ(Driver->PendingInput(), 0u);
}

TEST(ScreenSaverPhases, EachPhaseHasItsCharacter) {
  const char want[] = {'\xFA', '\xF9', '\x07', '\x04', '\xFE', '\x0F', ' '};
  for (uint16_t phase = 0; phase < 7; ++phase)
    EXPECT_EQ(TScreenSaver::PhaseChar(phase), want[phase]);
}

}  // namespace
}  // namespace korm::app::test

// The event queue: double clicks, mouse auto-repeat and swapped buttons, with
// a clock the test steps.
#include <gtest/gtest.h>

#include "tv/event_queue.hpp"
#include "tv/headless_driver.hpp"

namespace tv {
namespace {

// The members depend on their order: the driver takes the address of Clock, and the queue is built
// from both, so Clock must be constructed first and destroyed last.
struct QueueFixture : ::testing::Test {
  TManualClock Clock;
  THeadlessDriver Driver{{80, 25}, &Clock};
  TEventQueue Queue{Driver, Clock};

  // MouseReverse is static and outlives the fixture, so a test that sets it would otherwise swap
  // the buttons in the tests after it.
  void TearDown() override { TEventQueue::MouseReverse = false; }
  TEvent Next(int timeoutMs = 0) {
    TEvent e;
    if (!Queue.Get(e, timeoutMs)) e.What = evNothing;
    return e;
  }
  // Moves to the start of a later tick, so that the distance in whole ticks is exact.
  void AdvanceTicks(int ticks) { Clock.Ms = TickStartMs(Clock.Ticks() + ticks); }
};

TEST_F(QueueFixture, ASecondPressAtTheSameCellWithinTheDelayIsADoubleClick) {
  struct Case {
    int ticks;
    TPoint second;
    bool expectDouble;
  };
  // The delay includes its last tick: 8 ticks still pair and 9 do not. One column to the side
  // breaks the pair even after 2 ticks.
  for (const Case& c : {Case{3, {5, 5}, true}, Case{8, {5, 5}, true}, Case{9, {5, 5}, false},
                        Case{2, {6, 5}, false}}) {
    AdvanceTicks(100);  // well apart from the previous case
    Driver.PushClick({5, 5});
    EXPECT_FALSE(Next().Mouse.Double);
    // Takes the release of the click, so that the next event read is the second press.
    Next();
    AdvanceTicks(c.ticks);
    Driver.PushClick(c.second);
    TEvent e = Next();
    EXPECT_EQ(e.What, evMouseDown);
    EXPECT_EQ(e.Mouse.Double, c.expectDouble) << c.ticks << " ticks at " << c.second.X;
    Next();
  }
}

TEST_F(QueueFixture, AThirdPressStartsANewPair) {
  // All three clicks are queued without stepping the clock, so time cannot separate them. The
  // third stays single because the second press has already completed a pair.
  for (int i = 0; i < 3; ++i) Driver.PushClick({1, 1});
  bool doubles[3];
  for (bool& d : doubles) {
    d = Next().Mouse.Double;
    Next();
  }
  EXPECT_FALSE(doubles[0]);
  EXPECT_TRUE(doubles[1]);
  EXPECT_FALSE(doubles[2]);
}

TEST_F(QueueFixture, AHeldButtonRepeatsAfterTheRepeatDelayThenEveryTick) {
  Driver.PushMouseDown({2, 3});
  EXPECT_EQ(Next().What, evMouseDown);
  uint32_t pressed = Clock.Ticks();
  EXPECT_EQ(Next().What, evNothing);  // not yet due

  // The test does not step the clock here; the waiting call itself must bring it to the due tick.
  TEvent first = Next(-1);  // waits until the repeat is due
  EXPECT_EQ(first.What, evMouseAuto);
  EXPECT_EQ(first.Mouse.Where, (TPoint{2, 3}));
  EXPECT_EQ(Clock.Ticks() - pressed, TEventQueue::RepeatDelay);
  uint32_t at = Clock.Ticks();
  EXPECT_EQ(Next(-1).What, evMouseAuto);
  EXPECT_EQ(Clock.Ticks() - at, 1u);

  Driver.PushMouseUp({2, 3});
  EXPECT_EQ(Next().What, evMouseUp);
  AdvanceTicks(50);
  EXPECT_EQ(Next().What, evNothing);
}

TEST_F(QueueFixture, WheelPressesNeitherRepeatNorPair) {
  // Same cell and no step of the clock between them: two button presses like these would pair.
  Driver.PushWheel({4, 4}, mwDown);
  Driver.PushWheel({4, 4}, mwDown);
  EXPECT_FALSE(Next().Mouse.Double);
  EXPECT_FALSE(Next().Mouse.Double);
  AdvanceTicks(50);
  EXPECT_EQ(Next().What, evNothing);
}

TEST_F(QueueFixture, MouseReverseSwapsLeftAndRight) {
  TEventQueue::MouseReverse = true;
  Driver.PushMouseDown({0, 0}, mbLeftButton);
  EXPECT_EQ(Next().Mouse.Buttons, mbRightButton);
  // The release is queued and taken before the other button is tried, so the second press does not
  // arrive with the first still held.
  Driver.PushMouseUp({0, 0});
  Next();
  Driver.PushMouseDown({0, 0}, mbRightButton);
  EXPECT_EQ(Next().Mouse.Buttons, mbLeftButton);
}

}  // namespace
}  // namespace tv

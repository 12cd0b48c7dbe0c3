// Dragging views and windows with the mouse and the keyboard, within limits.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tv/dialog.hpp"
#include "tv/keys.hpp"
#include "tv/window.hpp"
#include "ui_test_support.hpp"

namespace tv {
namespace {

using test::THarness;

// A 40 x 12 dialog at the desktop's top-left with a 6 x 2 view at (5, 3);
// drags keep the view inside the dialog's frame.
struct DragFixture : ::testing::Test {
  THarness H{{60, 20}};
  TDialog* D = nullptr;
  TView* V = nullptr;
  TRect Limits;

  // The dialog's extent is (0, 0, 40, 12); shrinking it by one on each side leaves (1, 1, 39, 11),
  // the area inside the frame. The 6 x 2 view can therefore have its origin at 1..33 across and
  // 1..9 down, which is where the clamped results in the tests come from.
  void SetUp() override {
    D = new TDialog(TRect(0, 0, 40, 12), "Drag");
    V = new TView(TRect(5, 3, 11, 5));
    V->Options |= ofSelectable;
    D->Insert(V);
    H.App->Desktop->Insert(D);
    H.Settle();
    Limits = D->GetExtent();
    Limits.Grow(-1, -1);
  }
  // Adds the limit flags to the mode and fixes the size range at 3 x 2 to 20 x 8. The view starts
  // 2 rows high, so it is already at the minimum height.
  void Drag(TEvent ev, uint8_t mode) {
    V->DragView(ev, mode | dmLimitAll, Limits, TPoint{3, 2}, TPoint{20, 8});
  }
  // Builds the press that starts a drag. Mouse positions are screen coordinates, hence the
  // conversion from the view's own; the event is handed to DragView directly and not queued.
  TEvent PressAt(TPoint local) {
    TEvent ev;
    ev.What = evMouseDown;
    ev.Mouse.Where = V->MakeGlobal(local);
    ev.Mouse.Buttons = mbLeftButton;
    return ev;
  }
};

TEST_F(DragFixture, MouseMovesFollowThePointerInsideTheLimits) {
  struct Case {
    TPoint by;
    TPoint origin;
  };
  // From (5, 3), a move by (3, 2) gives (8, 5). The large moves are clamped so that the whole view
  // stays inside: 39 - 6 = 33 and 11 - 2 = 9 at one end, (1, 1) at the other.
  for (const Case& c : {Case{{3, 2}, {8, 5}}, Case{{50, 30}, {33, 9}}, Case{{-50, -50}, {1, 1}}}) {
    V->Locate(TRect(5, 3, 11, 5));
    TEvent press = PressAt({1, 0});
    // The move and the release are queued before Drag is called, because the whole gesture is over
    // when it returns.
    H.Driver.PushMouseMove(press.Mouse.Where + c.by, mbLeftButton);
    H.Driver.PushMouseUp(press.Mouse.Where + c.by);
    Drag(press, dmDragMove);
    EXPECT_EQ(V->Origin, c.origin) << "by " << c.by.X << "," << c.by.Y;
    EXPECT_EQ(V->Size, (TPoint{6, 2}));
  }
}

TEST_F(DragFixture, MouseResizingKeepsTheSizeLimits) {
  struct Case {
    TPoint by;
    TPoint size;
  };
  // Growing by (3, 1) turns 6 x 2 into 9 x 3; the other two cases run into the minimum and the
  // maximum size. Eight rows from y = 3 also end exactly at the lower limit, 11.
  for (const Case& c : {Case{{3, 1}, {9, 3}}, Case{{-10, -10}, {3, 2}}, Case{{40, 40}, {20, 8}}}) {
    V->Locate(TRect(5, 3, 11, 5));
    // The press is on the view's last cell, (5, 1) of 6 x 2, the corner that follows the pointer
    // while the origin stays.
    TEvent press = PressAt({5, 1});
    H.Driver.PushMouseMove(press.Mouse.Where + c.by, mbLeftButton);
    H.Driver.PushMouseUp(press.Mouse.Where + c.by);
    Drag(press, dmDragGrow);
    EXPECT_EQ(V->Origin, (TPoint{5, 3}));
    EXPECT_EQ(V->Size, c.size) << "by " << c.by.X << "," << c.by.Y;
  }
}

TEST_F(DragFixture, KeyboardMovesResizesAndJumpsToTheLimits) {
  struct Key {
    uint16_t code;
    uint8_t shift;
  };
  struct Case {
    const char* name;
    std::vector<Key> keys;
    TRect bounds;
  };
  const uint8_t sh = kbLeftShift;
  // Every key list ends with Enter, which keeps the result, or Esc, which restores the old bounds;
  // the drag needs one of them to finish. Ctrl moves go 5, 13, 21, 29 and then stop at 33 instead
  // of 37. Shrinking goes from width 6 to 3 in three steps, and the fourth has no effect.
  std::vector<Case> cases = {
      {"arrows",
       {{kbRight, 0}, {kbRight, 0}, {kbDown, 0}, {kbLeft, 0}, {kbEnter, 0}},
       {6, 4, 12, 6}},
      {"shift grows",
       {{kbRight, sh}, {kbRight, sh}, {kbRight, sh}, {kbDown, sh}, {kbEnter, 0}},
       {5, 3, 14, 6}},
      {"shift never below the minimum",
       {{kbLeft, sh}, {kbLeft, sh}, {kbLeft, sh}, {kbLeft, sh}, {kbEnter, 0}},
       {5, 3, 8, 5}},
      {"ctrl moves by eight", {{kbCtrlRight, 0}, {kbEnter, 0}}, {13, 3, 19, 5}},
      {"ctrl stops at the limit",
       {{kbCtrlRight, 0}, {kbCtrlRight, 0}, {kbCtrlRight, 0}, {kbCtrlRight, 0}, {kbEnter, 0}},
       {33, 3, 39, 5}},
      {"end and page down", {{kbEnd, 0}, {kbPgDn, 0}, {kbEnter, 0}}, {33, 9, 39, 11}},
      {"home and page up", {{kbHome, 0}, {kbPgUp, 0}, {kbEnter, 0}}, {1, 1, 7, 3}},
      {"esc puts it back", {{kbRight, 0}, {kbRight, sh}, {kbPgDn, 0}, {kbEsc, 0}}, {5, 3, 11, 5}},
  };
  for (const Case& c : cases) {
    V->Locate(TRect(5, 3, 11, 5));
    for (const Key& k : c.keys) H.Driver.PushKey(k.code, k.shift);
    // Only the event type matters here: evKeyDown selects the keyboard way of dragging, and the
    // keys themselves come from the queue.
    TEvent ev;
    ev.What = evKeyDown;
    Drag(ev, dmDragMove | dmDragGrow);
    EXPECT_EQ(V->GetBounds(), c.bounds) << c.name;
    // The dragging state must be gone after Esc as well as after Enter.
    EXPECT_FALSE(V->State & sfDragging) << c.name;
  }
}

// Without dmDragGrow a shifted arrow does nothing at all: it neither resizes the view nor falls
// back to moving it.
TEST_F(DragFixture, KeyboardMoveWithoutGrowIgnoresShift) {
  H.Driver.PushKey(kbRight, kbLeftShift);
  H.Driver.PushKey(kbEnter);
  TEvent ev;
  ev.What = evKeyDown;
  Drag(ev, dmDragMove);
  EXPECT_EQ(V->GetBounds(), TRect(5, 3, 11, 5));
}

TEST(WindowDrag, TheTitleRowMovesAndTheCornerResizes) {
  THarness h({60, 20});
  auto* w = new TWindow(TRect(10, 5, 30, 12), "W", 1);
  h.App->Desktop->Insert(w);
  h.Settle();
  ASSERT_TRUE(w->State & sfActive);

  // Title row: a drag by (5, -10) stops at the desktop's top row.
  TPoint title = w->MakeGlobal({8, 0});
  // Here the press goes through the queue as well, so the window itself has to recognise its title
  // row and start the drag.
  h.Driver.PushMouseDown(title);
  h.Driver.PushMouseMove(title + TPoint{5, -10}, mbLeftButton);
  h.Driver.PushMouseUp(title + TPoint{5, -10});
  h.Settle();
  // The left edge moves from 10 to 15, the top stops at 0 instead of -5, and the size stays 20 x
  // 7.
  EXPECT_EQ(w->GetBounds(), TRect(15, 0, 35, 7));

  // Bottom-right corner: a drag shrinks it, never below the window minimum.
  TPoint corner = w->MakeGlobal({19, 6});
  // (19, 6) is the last cell of the 20 x 7 window. The drag asks for 5 x 2 and is held at
  // MinWinSize in both directions.
  h.Driver.PushMouseDown(corner);
  h.Driver.PushMouseMove(corner + TPoint{-15, -5}, mbLeftButton);
  h.Driver.PushMouseUp(corner + TPoint{-15, -5});
  h.Settle();
  EXPECT_EQ(w->GetBounds(), TRect(15, 0, 15 + MinWinSize.X, MinWinSize.Y));
}

TEST(WindowDrag, CmResizeMovesAndResizesFromTheKeyboard) {
  THarness h({60, 20});
  auto* w = new TWindow(TRect(10, 5, 30, 12), "W", 1);
  h.App->Desktop->Insert(w);
  h.Settle();
  EXPECT_TRUE(TView::CommandEnabled(cmResize));
  TEvent resize;
  resize.What = evCommand;
  resize.Message.Command = cmResize;
  // The command is queued ahead of the keys, so the window is already in its drag when they are
  // read.
  h.App->PutEvent(resize);
  h.Driver.PushKey(kbRight, kbLeftShift);
  h.Driver.PushKey(kbRight, kbLeftShift);
  h.Driver.PushKey(kbUp);
  h.Driver.PushKey(kbEnter);
  h.Settle();
  // Two shifted arrows widen the window from 20 to 22 columns, and the plain one moves it up a
  // row: the right edge goes from 30 to 32, top and bottom from 5 and 12 to 4 and 11.
  EXPECT_EQ(w->GetBounds(), TRect(10, 4, 32, 11));
  EXPECT_FALSE(w->State & sfDragging);
}

}  // namespace
}  // namespace tv

// The program and its desktop: tiling, cascading, cycling and numbering
// windows, closing, the command set, screen resizes, the shell and quitting.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "tv/button.hpp"
#include "tv/dialog.hpp"
#include "tv/keys.hpp"
#include "tv/list_box.hpp"
#include "tv/scroll_bar.hpp"
#include "tv/window.hpp"
#include "ui_test_support.hpp"

namespace tv {
namespace {

using test::THarness;

// Builds the command event that the tests post with PutEvent. Posting alone proves nothing, so
// each test then calls Settle, or is inside Run, before it looks at the result.
TEvent Command(uint16_t command) {
  TEvent e;
  e.What = evCommand;
  e.Message.Command = command;
  return e;
}

// A window that notes when it is freed and can refuse to close.
class TNoteWindow : public TWindow {
 public:
  TNoteWindow(const TRect& r, int16_t number, bool* freed = nullptr)
      : TWindow(r, "W", number), Freed(freed) {
    // Tiling and cascading arrange only views that carry this flag; without it cmTile and
    // cmCascade would leave the windows at their inserted bounds.
    Options |= ofTileable;
  }
  // The flag belongs to the test, which can therefore read it when the window itself may no longer
  // be touched. It must outlive the window.
  ~TNoteWindow() override {
    if (Freed != nullptr) *Freed = true;
  }
  // Refuses the one command held in Refuse, then disarms itself, so a second request gets
  // TWindow's own answer. With Refuse = cmClose the first cmClose yields false and the next one
  // goes through.
  bool Valid(uint16_t command) override {
    if (command == Refuse) {
      Refuse = 0xFFFF;  // refuses once
      return false;
    }
    return TWindow::Valid(command);
  }
  bool* Freed;
  uint16_t Refuse = 0xFFFF;
};

// Inserts count windows, each one cell right of and below the last, numbered from 1. The result is
// in insertion order: ws[0] has number 1 and the last entry is in front. The desktop owns the
// windows, so the tests don't delete them.
std::vector<TWindow*> Windows(THarness& h, int count) {
  std::vector<TWindow*> ws;
  for (int i = 0; i < count; ++i) {
    auto* w = new TNoteWindow(TRect(i, i, 30 + i, 10 + i), int16_t(i + 1));
    h.App->Desktop->Insert(w);
    ws.push_back(w);
  }
  h.Settle();
  return ws;
}

std::vector<TRect> BoundsOf(const std::vector<TWindow*>& ws) {
  std::vector<TRect> r;
  for (TWindow* w : ws) r.push_back(w->GetBounds());
  return r;
}

TEST(Desktop, TileSplitsTheDesktopEvenly) {
  struct Case {
    int count;
    std::vector<TRect> bounds;  // in insertion order
  };
  // The desktop is 80 by 23 cells. Three windows share one column with edges at 23/3 = 7 and
  // 23*2/3 = 15, so the first gets 7 rows and the others 8. Four make two columns of 40, split at
  // row 23/2 = 11; the first column is filled downwards before the second.
  const std::vector<Case> cases = {
      {1, {{0, 0, 80, 23}}},
      {3, {{0, 0, 80, 7}, {0, 7, 80, 15}, {0, 15, 80, 23}}},
      {4, {{0, 0, 40, 11}, {0, 11, 40, 23}, {40, 0, 80, 11}, {40, 11, 80, 23}}},
  };
  for (const Case& c : cases) {
    // A new harness for each case keeps the windows of the previous case out of the tiling.
    THarness h;
    auto ws = Windows(h, c.count);
    h.App->PutEvent(Command(cmTile));
    h.Settle();
    EXPECT_EQ(BoundsOf(ws), c.bounds) << c.count << " windows";
  }
}

TEST(Desktop, CascadeStepsEachWindowDownAndRight) {
  THarness h;
  auto ws = Windows(h, 3);
  h.App->PutEvent(Command(cmCascade));
  h.Settle();
  // The window inserted first takes the whole desktop. Each later one moves its top left corner by
  // one cell while the bottom right corner stays at (80, 23).
  EXPECT_EQ(BoundsOf(ws), (std::vector<TRect>{{0, 0, 80, 23}, {1, 1, 80, 23}, {2, 2, 80, 23}}));
}

TEST(Desktop, NextAndPrevCycleThroughTheWindows) {
  THarness h;
  auto ws = Windows(h, 3);
  TDesktop* d = h.App->Desktop;
  EXPECT_EQ(d->Current, ws[2]);
  // The order from the front is ws[2], ws[1], ws[0]. cmNext brings the rearmost window, ws[0], to
  // the front.
  h.App->PutEvent(Command(cmNext));
  h.Settle();
  EXPECT_EQ(d->Current, ws[0]);
  EXPECT_EQ(d->First(), ws[0]);
  // cmPrev undoes this by sending the current window behind the others, which leaves ws[2] in
  // front again.
  h.App->PutEvent(Command(cmPrev));
  h.Settle();
  EXPECT_EQ(d->Current, ws[2]);
  // At counts from 1 at the front and the background is the last view, so with three windows Count
  // is 4 and ws[0] is At(3).
  EXPECT_EQ(d->At(d->Count() - 1), ws[0]);  // just above the background
  EXPECT_TRUE(ws[2]->State & sfActive);
  EXPECT_FALSE(ws[0]->State & sfActive);
}

TEST(Desktop, AltAndANumberSelectsThatWindow) {
  THarness h;
  auto ws = Windows(h, 3);
  // The key goes by the window's number, not its index: number 2 is ws[1].
  h.Driver.PushKey(kbAlt2);
  h.Settle();
  EXPECT_EQ(h.App->Desktop->Current, ws[1]);
}

TEST(Program, WindowCommandsFollowTheSelectedWindow) {
  THarness h;
  // With no window on the desktop there is nothing to close or cycle through, so these commands
  // start out disabled.
  EXPECT_FALSE(TView::CommandEnabled(cmClose));
  EXPECT_FALSE(TView::CommandEnabled(cmNext));
  auto ws = Windows(h, 1);
  EXPECT_TRUE(TView::CommandEnabled(cmClose));
  EXPECT_TRUE(TView::CommandEnabled(cmZoom));
  EXPECT_TRUE(TView::CommandEnabled(cmResize));
}

TEST(Program, CmCloseClosesAndFreesTheWindowAfterValidAgrees) {
  THarness h;
  bool freed = false;
  auto* w = new TNoteWindow(TRect(5, 5, 40, 15), 1, &freed);
  // Armed before the first cmClose, so that Valid returns false once and the window stays
  // inserted.
  w->Refuse = cmClose;
  h.App->Desktop->Insert(w);
  h.Settle();
  h.App->PutEvent(Command(cmClose));
  h.Settle();
  EXPECT_EQ(w->Owner, h.App->Desktop);  // refused the first time
  h.App->PutEvent(Command(cmClose));
  h.Settle();
  // From here on w may be dangling; only the flag tells what became of it.
  EXPECT_TRUE(freed);
  EXPECT_FALSE(TView::CommandEnabled(cmClose));
  // Find gives X = -1 when the text is not on the screen, so the close icon went with the window.
  EXPECT_EQ(h.Driver.Find("[\xFE]").X, -1);
}

TEST(Program, TheFrameIconsZoomAndCloseTheWindow) {
  THarness h;
  bool freed = false;
  auto* w = new TNoteWindow(TRect(5, 5, 40, 15), 1, &freed);
  h.App->Desktop->Insert(w);
  h.Settle();
  // The window is 40 - 5 = 35 cells wide, which puts the click at its column 31, on the top frame
  // line.
  h.Driver.PushClick(w->MakeGlobal({int16_t(w->Size.X - 4), 0}));  // zoom icon
  h.Settle();
  EXPECT_EQ(w->GetBounds(), TRect(0, 0, 80, 23));
  EXPECT_NE(h.Driver.Find("[\x12]").X, -1);
  // Taken after the zoom because MakeGlobal depends on where the window is now; a point computed
  // earlier would miss the title.
  TPoint title = w->MakeGlobal({20, 0});
  h.Driver.PushClick(title);
  h.Driver.PushClick(title);  // a double click on the title zooms back
  h.Settle();
  EXPECT_EQ(w->GetBounds(), TRect(5, 5, 40, 15));
  h.Driver.PushClick(w->MakeGlobal({3, 0}));  // close icon
  h.Settle();
  EXPECT_TRUE(freed);
}

TEST(Program, TheCommandSetChangeIsBroadcastOnceAtIdleTime) {
  THarness h;
  struct TCounter : TView {
    using TView::TView;
    int Seen = 0;
    void HandleEvent(TEvent& e) override {
      if (e.What == evBroadcast && e.Message.Command == cmCommandSetChanged) ++Seen;
    }
  };
  auto* counter = new TCounter(TRect(0, 0, 1, 1));
  // A view receives only the event classes in its EventMask, and a plain TView does not ask for
  // broadcasts.
  counter->EventMask |= evBroadcast;
  h.App->Insert(counter);
  h.Settle();
  // Start-up and the insertion may have caused broadcasts of their own, so counting starts here.
  counter->Seen = 0;
  TView::DisableCommand(500);
  TView::DisableCommand(501);
  // Disabling only notes the change. The broadcast waits for idle time inside Settle, where the
  // two changes are reported as one.
  EXPECT_EQ(counter->Seen, 0);
  h.Settle();
  EXPECT_EQ(counter->Seen, 1);
  TView::DisableCommand(500);  // no change
  h.Settle();
  EXPECT_EQ(counter->Seen, 1);
  EXPECT_FALSE(TView::CommandEnabled(500));
  EXPECT_TRUE(TView::CommandEnabled(60000));
}

TEST(Program, AScreenResizeResizesTheProgramAndTheDesktop) {
  THarness h;
  auto ws = Windows(h, 1);
  h.Driver.Resize({100, 30});
  h.Settle();
  EXPECT_EQ(h.App->Size, (TPoint{100, 30}));
  // The desktop leaves one row free at the top and one at the bottom: rows 1 to 28 of 30. The
  // screen buffer holds 100 * 30 = 3000 cells.
  EXPECT_EQ(h.App->Desktop->GetBounds(), TRect(0, 1, 100, 29));
  EXPECT_EQ(h.App->Screen().size(), 3000u);
  EXPECT_EQ(h.Driver.Row(29).size(), 100u);
  EXPECT_NE(h.Driver.Find("\xC9\xCD[\xFE]").X, -1);  // the window is drawn again
}

// A terminal shrunk and grown back: a dialog too big for the small screen
// keeps its size (clipped, its buttons never on its frame); a window that
// shrank with the desktop, down to its minimum, comes back to its size.
TEST(Program, WindowsComeBackWholeAfterAnySequenceOfResizes) {
  THarness h;
  auto* d = new TDialog(TRect(5, 2, 75, 20), "Preferences");
  auto* bar = new TScrollBar(TRect(50, 2, 51, 12));
  d->Insert(bar);
  d->Insert(new TListBox(TRect(3, 2, 50, 12), 1, bar));
  d->Insert(new TButton(TRect(55, 14, 67, 16), "O~K~", cmOk, bfDefault));
  auto* w = new TWindow(TRect(0, 0, 50, 15), "Files", 1);
  h.App->Desktop->Insert(w);
  h.App->Desktop->Insert(d);
  h.Settle();
  auto screen = [&h] {
    std::vector<std::string> rows;
    for (int y = 0; y < 25; ++y) rows.push_back(h.Row(y));
    return rows;
  };
  const std::vector<std::string> before = screen();
  // The sizes shrink twice in a row, grow only partly and drop to 20x5, so a window that
  // remembered just its last size would not get back to the first one.
  for (TPoint size : {TPoint{70, 20}, TPoint{60, 15}, TPoint{80, 25}, TPoint{60, 15}, TPoint{20, 5},
                      TPoint{70, 20}, TPoint{80, 25}}) {
    h.Driver.Resize(size);
    h.Settle();
    // 75 - 5 by 20 - 2 cells. On the screen the dialog's sides cover rows 4 to 19, as the desktop
    // starts at row 1; the loop also stops before the last screen row. At 20x5 it checks no row.
    EXPECT_EQ(d->Size, (TPoint{70, 18})) << size.X << "x" << size.Y;
    // The dialog's left frame column shows frame characters wherever it is on the screen.
    for (int y = 4; y < std::min<int>(size.Y - 1, 20); ++y)
      EXPECT_EQ(h.Driver.CharAt(5, y), 0xBA) << size.X << "x" << size.Y << " row " << y;
  }
  EXPECT_EQ(w->GetBounds(), TRect(0, 0, 50, 15));
  EXPECT_EQ(screen(), before);
}

TEST(Program, TheShellAndSuspensionLeaveAndRestoreTheScreen) {
  THarness h;
  h.App->PutEvent(Command(cmDosShell));
  h.Settle();
  EXPECT_EQ(h.App->ShellRuns, 1);
  h.Driver.PushKey(0x2C1A);  // Ctrl+Z
  h.Settle();
  EXPECT_EQ(h.App->Stops, 1);
  // One suspend and one resume for the shell, and one of each for Ctrl+Z.
  EXPECT_EQ(h.Driver.Suspends, 2);
  EXPECT_EQ(h.Driver.Resumes, 2);
}

TEST(Program, InsertWindowAndExecuteDialogRefuseInvalidViews) {
  THarness h;
  bool freed = false;
  auto* w = new TNoteWindow(TRect(0, 0, 20, 8), 1, &freed);
  // InsertWindow asks Valid(cmValid) first. On refusal it frees the window and returns null, so
  // the caller must not use or delete w afterwards.
  w->Refuse = cmValid;
  EXPECT_EQ(h.App->InsertWindow(w), nullptr);
  EXPECT_TRUE(freed);

  auto* d = new TDialog(TRect(0, 0, 30, 8), "D");
  // Called when the driver has run out of input. The Esc ends the modal dialog, which would
  // otherwise have nothing to end it.
  h.Driver.WhenEmpty = [](THeadlessDriver& drv) { drv.PushKey(kbEsc); };
  EXPECT_EQ(h.App->ExecuteDialog(d, nullptr), cmCancel);
}

TEST(Program, RunEndsOnCmQuitOnceEveryViewAgrees) {
  THarness h;
  auto* w = new TNoteWindow(TRect(0, 0, 20, 8), 1);
  w->Refuse = cmQuit;
  h.App->Desktop->Insert(w);
  int asks = 0;
  // Posts cmQuit each time the input runs dry. The window refuses the first one, so Run goes on
  // and asks again; the second ends it, hence two asks.
  h.Driver.WhenEmpty = [&](THeadlessDriver&) {
    ++asks;
    h.App->PutEvent(Command(cmQuit));
  };
  EXPECT_EQ(h.App->Run(), cmQuit);
  EXPECT_EQ(asks, 2);
}

}  // namespace
}  // namespace tv

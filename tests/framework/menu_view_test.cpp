// The menu bar, its boxes, popups and the status line at work on the headless
// screen: keys, hot letters, key codes, the mouse, disabled items and hints.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tv/desktop.hpp"
#include "tv/event_queue.hpp"
#include "tv/headless_driver.hpp"
#include "tv/keys.hpp"
#include "tv/menu_view.hpp"
#include "tv/program.hpp"
#include "tv/status_line.hpp"
#include "ui_test_support.hpp"

using namespace tv;

namespace {

enum : uint16_t { cmExit = 1000, cmAbout = 1001, cmHidden = 1002, cmSub = 1003 };

std::unique_ptr<TMenu> MainMenu() {
  return NewMenu(NewSubMenu(
      "~F~ile", 100,
      NewMenu(NewItem(
          "~O~pen", "F3", kbF3, cmOpen, 101,
          NewItem("~S~ave", "", kbCtrlF2, cmSave, 102,
                  NewLine(NewSubMenu("~M~ore", 104, NewMenu(NewItem("~D~eep", "", 0, cmSub, 105)),
                                     NewItem("E~x~it", "Alt+X", kbAltX, cmExit, 103)))))),
      NewSubMenu("~E~dit", 200,
                 NewMenu(NewItem("~U~ndo", "", 0, cmUndo, 201,
                                 NewItem("~C~opy", "Ctrl+Ins", kbCtrlIns, cmCopy, 202))),
                 NewItem("~A~bout", "", 0, cmAbout, 300))));
}

class HintLine : public TStatusLine {
 public:
  using TStatusLine::TStatusLine;
  std::string Hint(uint16_t helpCtx) override {
    if (helpCtx == 77) return std::string(100, 'h');
    return helpCtx != 0 ? "hint " + std::to_string(helpCtx) : "";
  }
};

// A view of the desktop that a test gives a help context.
class Focusable : public TView {
 public:
  explicit Focusable(const TRect& r) : TView(r) { Options |= ofSelectable; }
};

class MenuProgram : public TProgram {
 public:
  explicit MenuProgram(THeadlessDriver& d, TManualClock& clock) : TProgram(d, &clock) {
    TView::DisableCommand(cmSave);
    InitViews();
  }
  ~MenuProgram() override { TView::EnableCommand(cmSave); }

  void InitMenuBar() override { MenuBar = Bar = new TMenuBar(TRect(0, 0, 80, 1), MainMenu()); }
  void InitStatusLine() override {
    StatusLine = Status = new HintLine(
        TRect(0, 24, 80, 25),
        NewStatusDef(
            0, 199,
            NewStatusKey("~F10~ Menu", kbF10, cmMenu,
                         NewStatusKey("~F3~ Open", kbF3, cmOpen, NewStatusKey("", kbF5, cmHidden))),
            NewStatusDef(200, 0xFFFF, NewStatusKey("~F2~ Save", kbF2, cmSave))));
  }
  void HandleEvent(TEvent& event) override {
    TProgram::HandleEvent(event);
    if (event.What == evCommand) {
      Commands.push_back(event.Message.Command);
      ClearEvent(event);
    }
  }

  TMenuBar* Bar = nullptr;
  HintLine* Status = nullptr;
  std::vector<uint16_t> Commands;
};

class MenuViewTest : public ::testing::Test {
 protected:
  MenuViewTest() : Driver({80, 25}, &Clock), App(Driver, Clock) { App.RunUntilIdle(); }

  // Cells [x, x + w) of row y as text.
  std::string Cells(int x, int y, int w) {
    std::string s;
    for (int i = 0; i < w; ++i) s += char(Driver.CharAt(x + i, y));
    return s;
  }
  // Runs until the script is used up; the screen is looked at (once) by
  // look when the input runs out while a menu is open, then Esc closes it.
  void Run(std::function<void()> look = nullptr) {
    bool looked = false;
    Driver.WhenEmpty = [&](THeadlessDriver& d) {
      if (!looked && look) look();
      looked = true;
      d.PushKey(kbEsc);
    };
    App.RunUntilIdle();
    Driver.WhenEmpty = nullptr;
  }
  // Runs until every pushed event was handled (a click that the status line
  // takes inside GetEvent ends RunUntilIdle early).
  void Settle() {
    for (int i = 0; i < 100 && (App.RunUntilIdle() > 0 || Driver.PendingInput() > 0 ||
                                App.Pending.What != evNothing);
         ++i) {
    }
  }
  uint8_t Attr(uint8_t appColor) { return uint8_t(App.Palettes[apColor][appColor - 1]); }
  TPoint At(const char* text) { return Driver.Find(text); }

  TManualClock Clock;
  THeadlessDriver Driver;
  MenuProgram App;
};

}  // namespace

TEST_F(MenuViewTest, BarAndBoxDrawItemsParametersSeparatorsAndSubmenuArrows) {
  Driver.PushKey(kbAltF);
  Run([&] {
    test::ExpectRows(Driver, 0,
                     {
                         "  File  Edit  About   ",
                         " ┌─────────────┐ ",
                         " │ Open     F3 │ ",
                         " │ Save        │ ",
                         " ├─────────────┤ ",
                         " │ More      ► │ ",
                         " │ Exit  Alt+X │ ",
                         " └─────────────┘ ",
                     });
    // Menu colours: the open bar entry and the highlighted item are selected,
    // hot letters stand out, the disabled item is greyed.
    EXPECT_EQ(Driver.AttrAt(2, 0), Attr(7));  // "F" of the open entry
    EXPECT_EQ(Driver.AttrAt(3, 0), Attr(5));
    EXPECT_EQ(Driver.AttrAt(3, 2), Attr(7));  // "O" of the highlighted Open
    EXPECT_EQ(Driver.AttrAt(4, 2), Attr(5));
    EXPECT_EQ(Driver.AttrAt(13, 2), Attr(5));  // its parameter text
    EXPECT_EQ(Driver.AttrAt(4, 6), Attr(4));   // "x" of Exit
    EXPECT_EQ(Driver.AttrAt(5, 6), Attr(2));
    EXPECT_EQ(Driver.AttrAt(4, 3), Attr(3));  // the disabled Save
    EXPECT_EQ(Driver.AttrAt(1, 2), Attr(2));  // the frame
  });
  EXPECT_TRUE(App.Commands.empty());
  EXPECT_EQ(Cells(0, 2, 4), "\xB0\xB0\xB0\xB0");  // the box is gone: desktop again
}

TEST_F(MenuViewTest, KeyboardChoosesItemsAndSkipsDisabledOnes) {
  struct Case {
    const char* what;
    std::vector<uint16_t> keys;
    std::vector<uint16_t> commands;
  } cases[] = {
      {"F10 through the status line, Enter opens File, Enter chooses Open",
       {kbF10, kbEnter, kbEnter},
       {cmOpen}},
      {"Down skips the disabled Save and the separator", {kbAltF, kbDown, kbEnter}, {}},
      {"Down twice reaches Exit", {kbAltF, kbDown, kbDown, kbEnter}, {cmExit}},
      {"Up from the first item wraps to the last", {kbAltF, kbUp, kbEnter}, {cmExit}},
      {"End and Home", {kbAltF, kbEnd, kbHome, kbEnter}, {cmOpen}},
      {"hot letter of an item", {kbAltF, 'x'}, {cmExit}},
      {"hot letter of a disabled item does nothing", {kbAltF, 's'}, {}},
      {"submenu of a box", {kbAltF, 'm', 'd'}, {cmSub}},
      {"Esc closes a box's own submenu only", {kbAltF, 'm', kbEsc, kbDown, kbEnter}, {cmExit}},
      {"Right moves to the next bar entry", {kbAltF, kbRight, kbEnter}, {cmUndo}},
      {"Alt + a letter of the bar from inside a box", {kbAltF, kbAltE, kbDown, kbEnter}, {cmCopy}},
      {"a command item of the bar itself", {kbAltA}, {cmAbout}},
      {"Left from the first bar entry wraps", {kbF10, kbLeft, kbEnter}, {cmAbout}},
      {"an item's key code while the menu is open", {kbAltE, kbAltX}, {cmExit}},
  };
  for (const Case& c : cases) {
    App.Bar->SetMenu(MainMenu());
    App.Commands.clear();
    for (uint16_t k : c.keys) Driver.PushKey(k);
    Run();
    EXPECT_EQ(App.Commands, c.commands) << c.what;
  }
}

TEST_F(MenuViewTest, MenuRemembersTheLastChoice) {
  Driver.PushKey(kbAltF);
  Driver.PushKey('x');
  Run();
  Driver.PushKey(kbAltF);
  Driver.PushKey(kbEnter);
  Run();
  EXPECT_EQ(App.Commands, (std::vector<uint16_t>{cmExit, cmExit}));
}

TEST_F(MenuViewTest, ItemKeyCodesWorkFromAnywhereUnlessDisabled) {
  // The focused view has the first say on a key; what it leaves reaches the
  // menu bar after it.
  class EatsCtrlIns : public Focusable {
   public:
    using Focusable::Focusable;
    void HandleEvent(TEvent& event) override {
      if (event.What == evKeyDown && event.KeyDown.KeyCode == kbCtrlIns) {
        ++Eaten;
        ClearEvent(event);
      }
    }
    int Eaten = 0;
  };
  auto* view = new EatsCtrlIns(TRect(1, 1, 10, 5));
  App.Desktop->Insert(view);
  Driver.PushKey(kbAltX);
  Driver.PushKey(kbCtrlIns);
  Driver.PushKey(kbCtrlF2);  // Save is disabled
  App.RunUntilIdle();
  EXPECT_EQ(App.Commands, (std::vector<uint16_t>{cmExit}));
  EXPECT_EQ(view->Eaten, 1);

  App.Desktop->Delete(view);
  delete view;
  Driver.PushKey(kbCtrlIns);
  App.RunUntilIdle();
  EXPECT_EQ(App.Commands, (std::vector<uint16_t>{cmExit, cmCopy}));
}

TEST_F(MenuViewTest, MouseClickAndDragChooseItems) {
  TPoint file = At("File");
  ASSERT_EQ(file, (TPoint{2, 0}));

  // Click on the bar entry, then click on an item.
  Driver.PushClick(file);
  Driver.PushClick({4, 2});
  Run();
  EXPECT_EQ(App.Commands, (std::vector<uint16_t>{cmOpen}));

  // Press on the bar, drag down into the box, release over Exit.
  App.Commands.clear();
  Driver.PushMouseDown(file);
  Driver.PushMouseMove({4, 3}, mbLeftButton);
  Driver.PushMouseMove({4, 6}, mbLeftButton);
  Driver.PushMouseUp({4, 6});
  Run();
  EXPECT_EQ(App.Commands, (std::vector<uint16_t>{cmExit}));

  // Dragging along the bar switches the open box.
  App.Commands.clear();
  Driver.PushMouseDown(file);
  Driver.PushMouseMove(At("Edit"), mbLeftButton);
  Driver.PushMouseMove({9, 3}, mbLeftButton);
  Driver.PushMouseUp({9, 3});
  Run();
  EXPECT_EQ(App.Commands, (std::vector<uint16_t>{cmCopy}));

  // Releasing over the disabled item or outside every menu chooses nothing.
  App.Commands.clear();
  Driver.PushMouseDown(file);
  Driver.PushMouseMove({4, 3}, mbLeftButton);
  Driver.PushMouseUp({4, 3});
  Driver.PushClick({40, 12});
  Run();
  EXPECT_TRUE(App.Commands.empty());
  EXPECT_EQ(Cells(0, 2, 4), "\xB0\xB0\xB0\xB0");
}

TEST_F(MenuViewTest, HighlightedItemGivesTheHelpContextAndTheHint) {
  EXPECT_EQ(Cells(0, 24, 24), " F10 Menu  F3 Open      ");
  Driver.PushKey(kbAltF);
  Driver.PushKey(kbDown);
  Run([&] {
    TView* top = App.Bar->TopView();
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->GetHelpCtx(), 104);  // "More": Save and the separator are skipped
    EXPECT_EQ(Cells(0, 24, 29), " F10 Menu  F3 Open \xB3 hint 104");
  });
}

TEST_F(MenuViewTest, CommandSetChangesUpdateTheDisabledFlags) {
  TMenuItem* open = App.Bar->GetMenu()->Items->SubMenu->Items.get();
  TMenuItem* save = open->Next.get();
  EXPECT_EQ(save->Disabled, 1);

  TView::DisableCommand(cmOpen);
  TView::EnableCommand(cmSave);
  App.RunUntilIdle();
  EXPECT_EQ(open->Disabled, 1);
  EXPECT_EQ(save->Disabled, 0);

  Driver.PushKey(kbAltF);
  Driver.PushKey(kbEnter);  // the highlight moved off the disabled Open
  Run();
  EXPECT_EQ(App.Commands, (std::vector<uint16_t>{cmSave}));

  TView::EnableCommand(cmOpen);
  TView::DisableCommand(cmSave);
  App.RunUntilIdle();
  EXPECT_EQ(open->Disabled, 0);
  EXPECT_EQ(save->Disabled, 1);
}

TEST_F(MenuViewTest, EmptyMenuBarOpensNothing) {
  App.Bar->SetMenu(NewMenu(nullptr));
  App.Bar->DrawView();
  Driver.PushKey(kbF10);
  Driver.PushKey(kbAltF);
  App.RunUntilIdle();
  // cmMenu finds no menu to open and reaches the program.
  EXPECT_EQ(App.Commands, (std::vector<uint16_t>{cmMenu}));
  EXPECT_EQ(Cells(0, 0, 10), std::string(10, ' '));
}

TEST_F(MenuViewTest, AnEmptySubmenuOpensNothing) {
  // A stored item list may hold a submenu without items: a click on it or
  // Enter opens nothing, and the bar goes on taking events.
  App.Bar->SetMenu(
      NewMenu(NewSubMenu("~E~mpty", 0, NewMenu(nullptr), NewItem("~A~bout", "", 0, cmAbout, 300))));
  App.Bar->DrawView();
  App.RunUntilIdle();
  Driver.PushClick(At("Empty"));
  Driver.PushKey(kbAltE);
  Driver.PushKey(kbEnter);
  Run();
  EXPECT_TRUE(App.Commands.empty());
  Driver.PushClick(At("About"));
  Run();
  EXPECT_EQ(App.Commands, (std::vector<uint16_t>{cmAbout}));
}

TEST_F(MenuViewTest, PopupOpensAtAPointAndStaysOnTheScreen) {
  TMenuPopup popup(TRect(0, 0, 0, 0),
                   NewMenu(NewItem("~N~ew", "Ins", kbIns, cmNew, 0,
                                   NewItem("~C~lose", "", 0, cmClose + 1000, 0))));
  const TPoint size = TMenuBox::BoxSize(popup.GetMenu());
  ASSERT_EQ(size, (TPoint{14, 4}));
  struct Case {
    TPoint where;
    TPoint origin;
  } cases[] = {
      {{10, 6}, {10, 6}},    // fits
      {{75, 6}, {61, 6}},    // would cross the right edge: moved left by its width
      {{10, 23}, {10, 19}},  // would cross the bottom: moved up by its height
      {{5, 2}, {5, 2}},
  };
  for (const Case& c : cases) {
    TPoint origin{-1, -1};
    Driver.WhenEmpty = [&](THeadlessDriver& d) {
      origin = popup.Origin;
      d.PushKey('c');
    };
    uint16_t result = popup.ExecAt(App, c.where);
    Driver.WhenEmpty = nullptr;
    EXPECT_EQ(origin, c.origin) << c.where.X << "," << c.where.Y;
    EXPECT_EQ(result, cmClose + 1000);
  }
  Driver.PushKey(kbEsc);
  EXPECT_EQ(popup.ExecAt(App, {1, 1}), 0);
}

TEST_F(MenuViewTest, StatusLineShowsTheDefinitionOfTheFocusedHelpContext) {
  auto* view = new Focusable(TRect(1, 1, 10, 5));
  view->HelpCtx = 250;
  App.Desktop->Insert(view);
  Settle();
  EXPECT_EQ(App.Status->ShownHelpCtx(), 250);
  EXPECT_EQ(Cells(0, 24, 26), " F2 Save \xB3 hint 250       ");

  // The keys of the other definition are not in force now.
  Driver.PushKey(kbF5);
  Settle();
  EXPECT_TRUE(App.Commands.empty());

  view->HelpCtx = 5;
  Settle();
  EXPECT_EQ(Cells(0, 24, 30), " F10 Menu  F3 Open \xB3 hint 5   ");
}

TEST_F(MenuViewTest, StatusLineKeysAndClicksFireTheirCommands) {
  Driver.PushKey(kbF3);
  Driver.PushKey(kbF5);  // an item without text is an invisible hot key
  Driver.PushClick(At("F3 Open"));
  Driver.PushClick({60, 24});  // no item there
  Settle();
  EXPECT_EQ(App.Commands, (std::vector<uint16_t>{cmOpen, cmHidden, cmOpen}));

  // A press that moves off the item before the release chooses nothing.
  App.Commands.clear();
  Driver.PushMouseDown(At("F3 Open"));
  Driver.PushMouseMove({60, 24}, mbLeftButton);
  Driver.PushMouseUp({60, 24});
  Settle();
  EXPECT_TRUE(App.Commands.empty());
}

TEST_F(MenuViewTest, StatusLineGreysAndIgnoresDisabledCommands) {
  TView::DisableCommand(cmOpen);
  Settle();
  TPoint open = At("F3 Open");
  EXPECT_EQ(Driver.AttrAt(open.X + 3, 24), Attr(3));
  Driver.PushKey(kbF3);
  Driver.PushClick(open);
  Settle();
  EXPECT_TRUE(App.Commands.empty());
  TView::EnableCommand(cmOpen);
}

TEST_F(MenuViewTest, WheelStepsThroughABoxAndNeverWaitsForARelease) {
  Driver.PushKey(kbAltF);
  Driver.PushWheel({4, 3}, mwDown);  // Open -> More
  Driver.PushWheel({4, 3}, mwDown);  // More -> Exit
  Driver.PushKey(kbEnter);
  Run();
  // A wheel turn over the bar or the status line opens or fires nothing, and
  // the keys after it still arrive.
  Driver.PushWheel(At("Edit"), mwDown);
  Driver.PushWheel(At("F3 Open"), mwUp);
  Driver.PushKey(kbF5);
  Settle();
  EXPECT_EQ(App.Commands, (std::vector<uint16_t>{cmExit, cmHidden}));
}

TEST_F(MenuViewTest, StatusLineDrawsOnlyWhatFits) {
  App.Status->SetDefs(NewStatusDef(
      0, 99, NewStatusKey(std::string(60, 'a'), kbF9, cmAbout, NewStatusKey("~B~", kbF8, cmExit)),
      NewStatusDef(
          100, 199,
          NewStatusKey(std::string(90, 'x'), kbF9, cmAbout, NewStatusKey("~B~", kbF8, cmExit)))));
  auto* view = new Focusable(TRect(1, 1, 10, 5));
  view->HelpCtx = 77;
  App.Desktop->Insert(view);
  Settle();
  // The hint fills what is left of the line and stops at its end.
  EXPECT_EQ(Cells(60, 24, 20), "a  B \xB3 hhhhhhhhhhhhh");

  // Items too wide for the line are neither drawn nor hit by the mouse; with
  // no room left there is no hint either. Their keys still work.
  view->HelpCtx = 150;
  Settle();
  EXPECT_EQ(Driver.Row(24), std::string(80, ' '));
  Driver.PushClick({5, 24});
  Driver.PushKey(kbF8);
  Settle();
  EXPECT_EQ(App.Commands, (std::vector<uint16_t>{cmExit}));
}

// The Options menu's dialogs as the program's resource file holds them, run on
// the headless screen: Mouse (the speed in force at once, Cancel puts it
// back), Colors (the palette and the whole screen) and Preferences (its
// record and the effects of OK).
#include "app/options/color_options.hpp"
#include "app/options/mouse_dialog.hpp"
#include "app/options/preferences_dialog.hpp"
#include "options_fixture.hpp"
#include "tv/keys.hpp"

#ifdef KORM_HAVE_RESOURCES
#include "resources/program_resources.hpp"
#endif

namespace korm::app::test {
namespace {

// The option dialogs are run modally while a script plays the user. AddProgramResource puts the
// dialog into the host's resources, Script queues the steps, and the Execute call then blocks;
// whenever the driver runs out of input it calls the next step, which looks at the open dialog and
// pushes keys or clicks. So the resource and the script have to be in place before the Execute
// call, and results are checked after it returns. The record tests need no dialog and work on the
// 16 bytes that carry the preferences in and out.
class OptionDialogsTest : public ProgramTest {
 protected:
  // The dialog stored under key in the program's resource file, stored with
  // the classes the generator uses and read back with the program's own.
  void AddProgramResource(const std::string& key) {
#ifdef KORM_HAVE_RESOURCES
    for (const auto& res : resources::ProgramResources()) {
      if (res.Key != key) continue;
      std::unique_ptr<tv::TObject> object = res.Build();
      // Looks unused, but it has to exist while AddResource stores the object, as it swaps in the
      // base classes for the two program classes.
      tv::TSubstitution bases({&streams::RMouseDialogBase, &streams::RDoubleClickTextBase});
      Host.AddResource(key, *object);
      return;
    }
    FAIL() << key << " is not a program resource";
#else
    // This leaves just the helper, not the test that called it, so the callers ask IsSkipped
    // themselves.
    GTEST_SKIP() << "the program's resources are not part of this build";
#endif
  }

  // Runs the steps one after another each time the program waits for input.
  void Script(std::vector<std::function<void(tv::THeadlessDriver&)>> steps) {
    Steps = std::move(steps);
    Step = 0;
    Driver->WhenEmpty = [this](tv::THeadlessDriver& d) {
      // Step moves on before the step's body runs. Once the steps are used up nothing more is
      // pushed.
      if (Step < Steps.size()) Steps[Step++](d);
    };
  }
  // False when the dialog ended before the whole script had its turn, in which case some checks
  // inside the steps did not run.
  bool ScriptDone() const {
    return Step == Steps.size();
  }

  std::vector<std::function<void(tv::THeadlessDriver&)>> Steps;
  size_t Step = 0;
};

TEST_F(OptionDialogsTest, MouseDialogChangesTheSpeedAtOnceAndCancelPutsItBack) {
  AddProgramResource("MouseSettingsDlg");
  if (IsSkipped()) return;
  // Shared by the steps, which hold references to them, so they have to live until the dialog has
  // ended.
  tv::TPoint text, arrow;
  uint8_t textAttr = 0;
  // What a step pushes is handled after it returns, so its effect can first be seen in the next
  // step. That is why the clicks and their checks are in separate steps.
  Script({
      [&](tv::THeadlessDriver& d) {
        auto* dialog = Top<TMouseDialog>();
        ASSERT_NE(dialog, nullptr);
        ASSERT_NE(dialog->ScrollBar, nullptr);
        EXPECT_EQ(dialog->ScrollBar->Value, 8);
        // The last column of the scroll bar is its right arrow. Each click adds one, so two take
        // the value from 8 to 10.
        arrow = dialog->ScrollBar->MakeGlobal({int16_t(dialog->ScrollBar->Size.X - 1), 0});
        d.PushClick(arrow);
        d.PushClick(arrow);
      },
      [&](tv::THeadlessDriver& d) {
        EXPECT_EQ(tv::TEventQueue::DoubleDelay, 10);  // the test text works with it already
        text = d.Find("Fast       Medium      Slow");
        ASSERT_NE(text.X, -1);
        // Remembered so that the next step can see the change without knowing either colour.
        textAttr = d.AttrAt(text.X, text.Y);
        d.PushClick(text);
        d.PushClick(text);
      },
      [&](tv::THeadlessDriver& d) {
        EXPECT_NE(d.AttrAt(text.X, text.Y), textAttr);  // a double click switches its colour
        d.PushKey(tv::kbEsc);
      },
  });
  EXPECT_EQ(ExecuteMouseOptions(Host, Options), tv::cmCancel);
  EXPECT_TRUE(ScriptDone());
  // The speed had really changed to 10 while the dialog was open, so Cancel has to restore it and
  // not merely leave Options alone.
  EXPECT_EQ(tv::TEventQueue::DoubleDelay, 8);
  EXPECT_EQ(Options.DoubleDelay, 8);
  EXPECT_FALSE(tv::TEventQueue::MouseReverse);
}

TEST_F(OptionDialogsTest, MouseDialogOkKeepsTheSpeedAndSwapsTheButtons) {
  AddProgramResource("MouseSettingsDlg");
  if (IsSkipped()) return;
  // Set in the event queue and not in Options, which still has 8. The scroll bar starting at 5
  // shows that the dialog takes the speed in force.
  tv::TEventQueue::DoubleDelay = 5;
  Script({
      [&](tv::THeadlessDriver& d) {
        auto* dialog = Top<TMouseDialog>();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->ScrollBar->Value, 5);
        d.PushClick(dialog->ScrollBar->MakeGlobal({0, 0}));  // the left arrow
        d.PushKey(' ');                                      // the check box has the focus
      },
      [&](tv::THeadlessDriver& d) { d.PushKey(tv::kbEnter); },
  });
  EXPECT_EQ(ExecuteMouseOptions(Host, Options), tv::cmOk);
  // One click on the left arrow: 5 - 1 = 4. OK leaves it in force and copies it to Options, where
  // the configuration file gets it.
  EXPECT_EQ(tv::TEventQueue::DoubleDelay, 4);
  EXPECT_TRUE(tv::TEventQueue::MouseReverse);
  EXPECT_EQ(Options.DoubleDelay, 4);
  EXPECT_TRUE(Options.MouseReverse);
}

TEST_F(OptionDialogsTest, ColorsDialogEditsTheApplicationPaletteAndRedrawsTheScreen) {
  AddProgramResource("ColorSelDlg");
  if (IsSkipped()) return;
  // Makes sure that the colour used below is not on the screen already, or the check after OK
  // would prove nothing.
  ASSERT_NE(Driver->AttrAt(40, 12), 0x5E);
  // Cancel has to come first: it expects the built-in colour, which the OK pass replaces for good.
  for (uint16_t end : {tv::cmCancel, tv::cmOk}) {
    SCOPED_TRACE(end);
    Script({
        [&](tv::THeadlessDriver& d) {
          auto* dialog = Top<tv::TColorDialog>();
          ASSERT_NE(dialog, nullptr);
          ASSERT_EQ(dialog->Pal.size(), 137u);
          // The dialog works on a copy, so the edit below reaches the program only through OK.
          EXPECT_EQ(dialog->Pal, App->Palettes[tv::apColor]);
          dialog->Pal[0] = '\x5E';  // the desktop's colour, as the selectors set it
          d.PushKey(end == tv::cmOk ? tv::kbEnter : tv::kbEsc);
        },
    });
    EXPECT_EQ(ExecuteColorOptions(Host, Options), end);
    App->FlushScreen();
    const uint8_t want = end == tv::cmOk ? 0x5E : uint8_t(tv::ColorAppPalette()[0]);
    EXPECT_EQ(uint8_t(App->Palettes[tv::apColor][0]), want);
    EXPECT_EQ(Driver->AttrAt(40, 12), want);
  }
  EXPECT_EQ(Options.Palettes[tv::apColor], App->Palettes[tv::apColor]);
}

// Indexes count from 1, so the desktop's entry 1 is the first character of the palette string. The
// three dialog groups have the same 30 items at different starts, for instance 64 to 93. Help has
// 5 items between 128 and 133, so one entry in that range has no item.
TEST(ColorGroups, EveryItemNamesTheEntryItEdits) {
  const std::vector<tv::TColorGroup> groups = KormColorGroups();
  const struct {
    const char* group;
    size_t items;
    const char* first;
    uint8_t firstIndex;
    const char* last;
    uint8_t lastIndex;
  } want[] = {
      {"Desktop", 1, "Color", 1, "Color", 1},
      {"Menus", 6, "Normal", 2, "Shortcut selected", 7},
      {"Windows", 6, "Frame passive", 8, "Normal text", 13},
      {"Blue Dialogs", 30, "Frame passive", 64, "Information pane", 93},
      {"Cyan Dialogs", 30, "Frame passive", 96, "Information pane", 125},
      {"Gray Dialogs", 30, "Frame passive", 32, "Information pane", 61},
      {"Help", 5, "Frame passive", 128, "Help text", 133},
  };
  ASSERT_EQ(groups.size(), std::size(want));
  for (size_t i = 0; i < groups.size(); ++i) {
    SCOPED_TRACE(want[i].group);
    const tv::TColorGroup& g = groups[i];
    EXPECT_EQ(g.Name, want[i].group);
    // Has to stop the test on a mismatch, because front and back need a list that is not empty.
    ASSERT_EQ(g.Items.size(), want[i].items);
    EXPECT_EQ(g.Items.front().Name, want[i].first);
    EXPECT_EQ(g.Items.front().Index, want[i].firstIndex);
    EXPECT_EQ(g.Items.back().Name, want[i].last);
    EXPECT_EQ(g.Items.back().Index, want[i].lastIndex);
  }
}

// Five words and one text field: 3 * 2 bytes, then 6 for the text, then 2 * 2, which makes 16.
// Check boxes are bits in a word, so clock and constants give 0x01 + 0x04 = 0x05.
TEST(PreferencesRecord, HoldsTheOptionsInSixteenBytes) {
  TOptions o;
  o.ShowClock = true;
  o.ShowHeap = false;
  o.StoreConstants = true;
  o.SaverEnabled = true;
  o.SaverDelay = 300;
  o.ClipboardFileDir = 0;
  o.DesktopFileDir = 2;
  TDialogRecord rec = PreferencesRecord(o, smCO80 | smFont8x8);
  const std::vector<uint8_t> want = {0x01, 0x00,                        // 43/50 lines
                                     0x05, 0x00,                        // clock, constants
                                     0x01, 0x00,                        // saver enabled
                                     0x03, '3',  '0', '0', 0x00, 0x00,  // "300"
                                     0x00, 0x00,                        // no clipboard file
                                     0x02, 0x00};                       // desktop file here
  ASSERT_EQ(rec.Size(), PreferencesRecSize);
  EXPECT_EQ(std::vector<uint8_t>(rec.Data(), rec.Data() + rec.Size()), want);
  // The first word is 1 for 43/50 lines and 0 without the small font.
  EXPECT_EQ(PreferencesRecord(o, smCO80).Word(0), 0);
}

TEST(PreferencesRecord, TimeOutTextBecomesTheDelay) {
  const struct {
    const char* text;
    uint16_t delay;
  } cases[] = {{"1", 1},  {"45", 45},   {"65535", 65535}, {"65536", 65535},
               {"", 120}, {"abc", 120}, {"0", 120}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    TOptions o;
    TDialogRecord rec = PreferencesRecord(o, smCO80);
    // The text follows three words, so it starts at byte 6: a length byte, then room for five
    // characters, enough for 65535.
    uint8_t* field = rec.Data() + 6;
    field[0] = uint8_t(std::strlen(c.text));
    // Clears the "120" left by the defaults, so that nothing of it remains behind a shorter text.
    std::memset(field + 1, 0, 5);
    std::memcpy(field + 1, c.text, field[0]);
    // A number above 65535 is held at that value, since the delay is a 16-bit word. Empty text,
    // letters and 0 fall back to 120.
    TakePreferences(rec, o);
    EXPECT_EQ(o.SaverDelay, c.delay);
  }
}

class PreferencesTest : public OptionDialogsTest {
 protected:
  void SetUp() override {
    OptionDialogsTest::SetUp();
    // Plain views are enough for both displays, as the dialog just shows or hides them. The
    // program owns them once inserted.
    ClockView = new tv::TView(tv::TRect(70, 0, 80, 1));
    HeapView = new tv::TView(tv::TRect(49, 0, 69, 1));
    // Matches ShowHeap = false below, so the screen and the options agree before the dialog opens.
    HeapView->Hide();
    App->Insert(ClockView);
    App->Insert(HeapView);
    Host.Clock = ClockView;
    Host.Heap = HeapView;
    Options.ShowClock = true;
    Options.ShowHeap = false;
    AddProgramResource("PreferencesDlg");
  }

  // Runs the dialog, checks the record it was given, gives it rec and ends
  // it with key.
  uint16_t Run(const TDialogRecord& rec, uint16_t key) {
    // The record is compared in full before it is replaced, so each run also checks that the
    // dialog was filled from the options and the present screen. SetData then takes the place of a
    // user changing the controls.
    Script({[&](tv::THeadlessDriver& d) {
      auto* dialog = Top<tv::TDialog>();
      ASSERT_NE(dialog, nullptr);
      ASSERT_EQ(dialog->DataSize(), PreferencesRecSize);
      TDialogRecord shown(PreferencesRecSize);
      dialog->GetData(shown.Data());
      TDialogRecord given = PreferencesRecord(Options, ScreenModeOf(*App));
      EXPECT_EQ(std::vector<uint8_t>(shown.Data(), shown.Data() + 16),
                std::vector<uint8_t>(given.Data(), given.Data() + 16));
      dialog->SetData(rec.Data());
      d.PushKey(key);
    }});
    uint16_t result = ExecutePreferences(Host, Options);
    EXPECT_TRUE(ScriptDone());
    return result;
  }

  // Starts from a copy of Options, so building the record changes nothing that the dialog or the
  // Cancel test compares with.
  TDialogRecord Changed() {
    TOptions o = Options;
    o.ShowClock = false;
    o.ShowHeap = true;
    o.StoreConstants = false;
    o.SaverEnabled = false;
    o.SaverDelay = 45;
    o.ClipboardFileDir = 0;
    o.DesktopFileDir = 1;
    return PreferencesRecord(o, smCO80 | smFont8x8);
  }

  tv::TView* ClockView = nullptr;
  tv::TView* HeapView = nullptr;
};

TEST_F(PreferencesTest, PreferencesOkShowsAndHidesTheDisplaysAtOnceAndTakesTheRestOver) {
  if (IsSkipped()) return;
  EXPECT_EQ(Run(Changed(), tv::kbEnter), tv::cmOk);
  EXPECT_FALSE(ClockView->State & tv::sfVisible);
  EXPECT_TRUE(HeapView->State & tv::sfVisible);
  // The screen has 25 lines and the record asks for 43/50, so there is one request for the big
  // screen.
  EXPECT_EQ(Host.ScreenRequests, std::vector<bool>{true});
  EXPECT_FALSE(Options.ShowClock);
  EXPECT_TRUE(Options.ShowHeap);
  EXPECT_FALSE(Options.StoreConstants);
  EXPECT_FALSE(Options.SaverEnabled);
  EXPECT_EQ(Options.SaverDelay, 45);
  EXPECT_EQ(Options.ClipboardFileDir, 0);
  EXPECT_EQ(Options.DesktopFileDir, 1);
}

TEST_F(PreferencesTest, PreferencesCancelChangesNothing) {
  if (IsSkipped()) return;
  // Copied before the run, because Options itself is what Cancel must leave untouched.
  const TOptions before = Options;
  EXPECT_EQ(Run(Changed(), tv::kbEsc), tv::cmCancel);
  EXPECT_TRUE(ClockView->State & tv::sfVisible);
  EXPECT_FALSE(HeapView->State & tv::sfVisible);
  EXPECT_TRUE(Host.ScreenRequests.empty());
  EXPECT_EQ(Options.SaverDelay, before.SaverDelay);
  EXPECT_EQ(Options.DesktopFileDir, before.DesktopFileDir);
}

TEST_F(PreferencesTest, PreferencesAskForAnotherScreenSizeOnlyWhenItCanChangeAndDiffers) {
  if (IsSkipped()) return;
  Host.CanResize = false;
  Run(Changed(), tv::kbEnter);
  EXPECT_TRUE(Host.ScreenRequests.empty());

  Host.CanResize = true;
  // The fake host notes requests, so the test changes the screen size itself.
  Driver->Resize({80, 50});
  App->RunUntilIdle();
  Run(Changed(), tv::kbEnter);  // 43/50 lines asked for, and already there
  EXPECT_TRUE(Host.ScreenRequests.empty());
  // The screen has 50 lines and the record says 25, so one request for the small screen follows.
  // It is the first in the list, as the two runs before asked for nothing.
  Run(PreferencesRecord(Options, smCO80), tv::kbEnter);
  EXPECT_EQ(Host.ScreenRequests, std::vector<bool>{false});
}

}  // namespace
}  // namespace korm::app::test

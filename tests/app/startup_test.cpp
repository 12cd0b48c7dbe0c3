// Start-up, the first screen, menus and hints, help, quitting and the fatal
// start-up errors of the application, on the headless screen.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "app/indicators.hpp"
#include "app/options/options.hpp"
#include "app/services/help.hpp"
#include "app/services/recent_files.hpp"
#include "app_fixture.hpp"
#include "tv/desktop.hpp"
#include "tv/help_window.hpp"

namespace korm::app::test {
namespace {

// Looks at the desktop's direct subviews only and counts classes derived from THelpWindow as well.
int HelpWindowsOn(tv::TGroup* desktop) {
  int n = 0;
  for (tv::TView* v : desktop->Subviews())
    if (dynamic_cast<tv::THelpWindow*>(v) != nullptr) ++n;
  return n;
}

TEST(Startup, TheAboutDialogIsTheFirstThingShown) {
  TAppHarness h;
  bool shown = false;
  h.Driver.WhenEmpty = [&](tv::THeadlessDriver& d) {
    // The checks in this callback count only if it runs. Without the flag, a start with no dialog
    // would skip them and go unnoticed.
    shown = true;
    EXPECT_GE(d.Find(" About ").X, 0);
    EXPECT_GE(d.Find("Version 2.11").X, 0);
    EXPECT_GE(d.Find("Kormel").X, 0);
    // Enter closes the dialog; without a key Settle would find it still waiting.
    d.PushKey(tv::kbEnter);
  };
  h.Settle();
  EXPECT_TRUE(shown);
  h.Driver.WhenEmpty = nullptr;
  EXPECT_FALSE(h.Shows("Version 2.11"));
  // The banner went out before the screen was taken.
  EXPECT_EQ(h.Out.Text(), "Kormel v2.11\r\n");
}

TEST(Startup, SaveAndTheClipboardCommandsStartDisabled) {
  TAppHarness h;
  h.CloseAbout();
  const uint16_t off[] = {tv::cmSave,      tv::cmSaveAs,   tv::cmSaveAll, tv::cmCopy,
                          tv::cmCut,       tv::cmPaste,    tv::cmUndo,    cmSourcer,
                          cmWriteResource, cmEditCommands, cmLoadKeyCodes};
  for (uint16_t c : off) EXPECT_FALSE(tv::TView::CommandEnabled(c)) << c;
  // These two show that the commands above are disabled one by one, not because everything is off
  // at the start.
  EXPECT_TRUE(tv::TView::CommandEnabled(tv::cmOpen));
  EXPECT_TRUE(tv::TView::CommandEnabled(tv::cmHelp));
}

TEST(Startup, TheClockAndTheFreeMemoryShareTheMenuBarLine) {
  TAppHarness h;
  h.CloseAbout();
  std::string top = h.Row(0);
  EXPECT_NE(top.find("Free memory:"), std::string::npos) << top;
  EXPECT_NE(top.find("File"), std::string::npos) << top;
  // The clock's separators sit in the last ten columns.
  EXPECT_EQ(h.Driver.CharAt(80 - 10 + 3, 0), ':');
  // On 80 columns the clock begins at column 70, which puts the separators at 73 and 76 with two
  // columns between them for the digits.
  EXPECT_EQ(h.Driver.CharAt(80 - 10 + 6, 0), ':');
}

TEST(Startup, TheClockStaysInTheTopRightCornerWhenTheScreenGrows) {
  TAppHarness h;
  h.CloseAbout();
  h.Driver.Resize({100, 30});
  h.Settle();
  // Both indicators keep their distance from the right edge: the clock runs from 100 - 10 = 90 to
  // the edge, the memory display from 100 - 31 = 69 up to 89. Column 89 stays free between them,
  // since the right bound is not part of a view.
  EXPECT_EQ(h.App->ClockView->GetBounds(), tv::TRect(90, 0, 100, 1));
  EXPECT_EQ(h.App->HeapView->GetBounds(), tv::TRect(69, 0, 89, 1));
}

TEST(Startup, AnIndicatorThatWouldCoverTheMenuBarsEntriesWaitsForAWiderScreen) {
  TAppHarness h;
  h.CloseAbout();
  // The fixture's bar holds " File " and " Help " from column 1: the
  // free-memory display (at width - 31) needs a screen of about 45 columns,
  // the clock (at width - 10) one of about 24.
  struct Case {
    int16_t width;
    bool heap, clock;
  };
  // The entries take columns 1 to 12. At width 40 the memory display would start at 40 - 31 = 9
  // and is hidden, while the clock at 30 fits; at 20 the clock would start at 10 and goes too. At
  // 46 the display starts at 15. One harness serves all widths, so this also proves that hidden
  // indicators come back.
  for (Case c : {Case{40, false, true}, Case{20, false, false}, Case{46, true, true},
                 Case{80, true, true}}) {
    SCOPED_TRACE(c.width);
    h.Driver.Resize({c.width, 25});
    h.Settle();
    EXPECT_EQ((h.App->HeapView->State & tv::sfVisible) != 0, c.heap);
    EXPECT_EQ((h.App->ClockView->State & tv::sfVisible) != 0, c.clock);
    EXPECT_NE(h.Row(0).find("Help"), std::string::npos) << h.Row(0);
  }
}

TEST(Startup, AMenuItemShowsItsHintInTheStatusLine) {
  TAppHarness h;
  h.CloseAbout();
  std::string hint;
  int step = 0;
  h.Driver.WhenEmpty = [&](tv::THeadlessDriver& d) {
    switch (step++) {
      case 0:  // the File menu is open on "~N~ew"
        // Two presses go from "New" to "View file". The hint is read on the next wait, because the
        // keys are handled only after this callback returns.
        d.PushKey(tv::kbDown);
        d.PushKey(tv::kbDown);
        break;
      case 1:  // on "~V~iew file"
        hint = d.Row(24);
        d.PushKey(tv::kbEsc);
        d.PushKey(tv::kbEsc);
        break;
      default:
        d.PushKey(tv::kbEsc);
        break;
    }
  };
  h.Driver.PushKey(tv::kbAltF);
  h.Settle();
  EXPECT_NE(hint.find("View a file in a viewer window"), std::string::npos) << hint;
}

TEST(Startup, F1OpensOneHelpWindowAndASecondPressSwitchesItsTopic) {
  TAppHarness h({}, true);
  // GTEST_SKIP leaves the test at once, so nothing below runs without a help file.
  if (!std::ifstream(h.Dir.Path + "KORM.HLP")) GTEST_SKIP() << "no KORM.HLP in the build";
  h.CloseAbout();
  h.Driver.PushKey(tv::kbF1);
  h.Settle();
  EXPECT_EQ(HelpWindowsOn(h.App->Desktop), 1);
  EXPECT_NE(Shell().Help.Modeless, nullptr);
  EXPECT_TRUE(h.Shows("Help"));
  h.Driver.PushKey(tv::kbF1);
  h.Settle();
  // Still one window: the second press must use the open one instead of adding another.
  EXPECT_EQ(HelpWindowsOn(h.App->Desktop), 1);
  // Closing it lets the application forget it.
  h.Driver.PushKey(tv::kbEsc);
  h.Settle();
  EXPECT_EQ(HelpWindowsOn(h.App->Desktop), 0);
  // Modeless points to the window on the desktop. Left set after the close, it would refer to a
  // view that no longer exists.
  EXPECT_EQ(Shell().Help.Modeless, nullptr);
}

TEST(Startup, PackWithNoResourceManagerShowsItsHelpTopic) {
  TAppHarness h({}, true);
  if (!std::ifstream(h.Dir.Path + "KORM.HLP")) GTEST_SKIP() << "no KORM.HLP in the build";
  h.CloseAbout();
  h.Command(cmPack);
  // An assertion that stops the test, because the next line goes through this pointer.
  ASSERT_NE(Shell().Help.Modeless, nullptr);
  EXPECT_EQ(Shell().Help.Modeless->Viewer->Context(), hcPack);
}

TEST(Startup, AMissingHelpFileIsReportedOnceAndHelpIsDisabled) {
  TAppHarness h;
  int boxes = 0;
  bool disabled = false;
  // F1 is handled while the event is fetched, so the box runs inside the
  // fetch: the whole loop runs here, as in the program.
  RunScript(h, {
                   [&](tv::THeadlessDriver& d) { d.PushKey(tv::kbEnter); },  // About
                   [&](tv::THeadlessDriver& d) { d.PushKey(tv::kbF1); },
                   [&](tv::THeadlessDriver& d) {
                     if (d.Find("Help file not found.").X >= 0) ++boxes;
                     d.PushKey(tv::kbEnter);
                   },
                   [&](tv::THeadlessDriver& d) {
                     // One missing file turns off all four help commands, not just the one behind
                     // F1.
                     disabled = !tv::TView::CommandEnabled(tv::cmHelp) &&
                                !tv::TView::CommandEnabled(tv::cmHelpPrevTopic) &&
                                !tv::TView::CommandEnabled(cmHelpContents) &&
                                !tv::TView::CommandEnabled(cmHelpOnHelp);
                     d.PushKey(tv::kbF1);  // shows nothing now
                   },
                   [&](tv::THeadlessDriver& d) {
                     // Had the second F1 brought the message up again, it would be on the screen
                     // now and boxes would become 2.
                     if (d.Find("Help file not found.").X >= 0) ++boxes;
                   },
               });
  EXPECT_EQ(boxes, 1);
  EXPECT_TRUE(disabled);
  EXPECT_FALSE(Shell().Help.Available);
}

TEST(Startup, ShowHelpDoesNothingOnceHelpIsUnavailable) {
  TAppHarness h;
  h.CloseAbout();
  // The flag is set by hand, so the test covers ShowHelp alone without going through the
  // missing-file message.
  Shell().Help.Available = false;
  ShowHelp(hcContents, false);
  EXPECT_EQ(Shell().Help.Modeless, nullptr);
  EXPECT_EQ(h.App->Desktop->Count(), 1);  // the background only
}

TEST(Startup, TheMouseInTheTopRightCornerStartsTheSaverOnlyWhenItIsEnabled) {
  for (bool enabled : {true, false}) {
    TAppHarness h;
    // The options are shared by the whole program, so they are copied here and put back before the
    // checks.
    TOptions saved = AppOptions();
    AppOptions().SaverEnabled = enabled;
    bool running = false;
    RunScript(h, {
                     [](tv::THeadlessDriver& d) { d.PushKey(tv::kbEnter); },  // About
                     [](tv::THeadlessDriver& d) {
                       d.PushMouseMove({79, 0});
                     },
                     [&](tv::THeadlessDriver& d) {
                       // Running has to be read while the saver is on, since the Esc that follows
                       // ends it. Runs keeps the count for the check after the loop has ended.
                       running = h.App->Saver.Running;
                       d.PushKey(tv::kbEsc);  // ends the saver when it runs
                     },
                 });
    AppOptions() = saved;
    EXPECT_EQ(running, enabled) << enabled;
    EXPECT_EQ(h.App->Saver.Runs, enabled ? 1 : 0) << enabled;
  }
}

// A headless driver that RunKormel may own, and that notes when it is gone.
class TOwnedDriver : public tv::THeadlessDriver {
 public:
  TOwnedDriver(tv::TManualClock* clock, std::FILE* out)
      : THeadlessDriver({80, 25}, clock), Out(out) {}
  // The marker goes into the same file as the program's own output, so its place in the text shows
  // what was written before and after the driver was destroyed.
  ~TOwnedDriver() override { std::fputs("[screen given back]", Out); }
  // Borrowed from the test's capture; the driver writes to it but does not close it.
  std::FILE* Out;
};

// A whole run of the program through RunKormel: the fixture's executable
// less leaveOut, a driver that input fills before the run starts, and what
// went to standard output in Out.
struct TWholeRun {
  int Run(const TLeaveOut& leaveOut, const std::function<void(tv::THeadlessDriver&)>& input) {
    // The file named "korm" stands in for the executable and holds the resources, which the
    // program looks for in the file ExePath names.
    WriteFixtureResources(Dir.Path + "korm", leaveOut);
    TStartOptions options;
    options.ExePath = Dir.Path + "korm";
    options.Out = Out.File;
    options.Clock = &Clock;
    return RunKormel(options, [&](std::string&) -> std::unique_ptr<tv::TDriver> {
      auto d = std::make_unique<TOwnedDriver>(&Clock, Out.File);
      // The input is queued before the driver is handed over, because RunKormel then owns it and
      // the test has no pointer left to add keys with.
      input(*d);
      return d;
    });
  }

  TTempDir Dir;
  TCapture Out;
  tv::TManualClock Clock;
};

TEST(Startup, AltXEndsTheProgramWithTheExitBanner) {
  TWholeRun run;
  int rc = run.Run({}, [](tv::THeadlessDriver& d) {
    d.PushKey(tv::kbEnter);  // the About dialog
    d.PushKey(tv::kbAltX);
  });
  EXPECT_EQ(rc, 0);
  // The closing banner comes after the marker: it is written only when the driver is gone, so it
  // lands on the ordinary output and not on the program's screen.
  EXPECT_EQ(run.Out.Text(), "Kormel v2.11\r\n[screen given back]\r\nKormel v2.11\r\n");
  EXPECT_EQ(Shell().ProgramResources, nullptr);
}

TEST(Startup, AnExecutableWithoutResourcesEndsWithAMessage) {
  struct Case {
    const char* what;
    std::string bytes;
  };
  // The first text is split after \x7F because the E that follows would otherwise be read as
  // another hex digit. The lengths are given because a string built from a plain literal ends at
  // its first zero byte, which would cut the second case short.
  const Case cases[] = {
      {"no block", std::string("\x7F"
                               "ELF not a resource block at all",
                               32)},
      {"damaged index", std::string("FBPR\x40\x00\x00\x00\x20\x00\x00\x00", 12) +
                            std::string(20, '\xFF') + std::string(40, '\x7F')},
      {"empty file", std::string()},
  };
  for (const Case& c : cases) {
    TTempDir dir;
    std::ofstream(dir.Path + "korm", std::ios::binary) << c.bytes;
    TCapture out;
    TStartOptions options;
    options.ExePath = dir.Path + "korm";
    options.Out = out.File;
    bool opened = false;
    int rc = RunKormel(options, [&](std::string&) -> std::unique_ptr<tv::TDriver> {
      opened = true;
      return nullptr;
    });
    // The exit code is 0 even though the start failed, so the message is the only sign of it.
    EXPECT_EQ(rc, 0) << c.what;
    EXPECT_FALSE(opened) << c.what << ": the screen was never taken";
    EXPECT_EQ(out.Text(), "Kormel v2.11\r\nCouldnot find the program resources\r\n") << c.what;
  }
  // A missing executable is the same.
  TCapture out;
  TStartOptions options;
  options.ExePath = "/nonexistent/korm";
  options.Out = out.File;
  EXPECT_EQ(RunKormel(options, [](std::string&) { return std::unique_ptr<tv::TDriver>(); }), 0);
  EXPECT_EQ(out.Text(), "Kormel v2.11\r\nCouldnot find the program resources\r\n");
}

TEST(Startup, AMissingMainResourceEndsAfterTheScreenIsGivenBack) {
  for (const char* key : {"Strings", "MainMenu", "StatusLine", "SubEditLocMenu"}) {
    TWholeRun run;
    int rc = run.Run({key}, [](tv::THeadlessDriver&) {});
    EXPECT_EQ(rc, 0) << key;
    // The expected text is put together in the order of events: opening banner, marker if a driver
    // was made, then the message.
    std::string expected = "Kormel v2.11\r\n";
    // "Strings" is read before the screen is taken.
    if (std::string(key) != "Strings") expected += "[screen given back]";
    expected += "Couldnot find a main resource.\r\n";
    EXPECT_EQ(run.Out.Text(), expected) << key;
    // A failed start must not leave the global application pointer set, as the next run in this
    // process would find it.
    EXPECT_EQ(tv::TProgram::Application, nullptr);
  }
}

TEST(Startup, AMissingResourceManagerIsFatalWhenAFileIsOpened) {
  TWholeRun run;
  // Start-up does not need this dialog, so the run gets past the About box and fails only when
  // cmNew asks for a resource manager window.
  int rc = run.Run({"ResMngDlg"}, [](tv::THeadlessDriver& d) {
    d.PushKey(tv::kbEnter);
    d.PushEvent(CommandEvent(tv::cmNew));
  });
  EXPECT_EQ(rc, 0);
  // The message takes the place of the closing banner that a normal exit writes after the marker.
  EXPECT_EQ(run.Out.Text(),
            "Kormel v2.11\r\n[screen given back]Couldnot find a main resource.\r\n");
}

TEST(Startup, AMissingDialogIsReportedWithItsKey) {
  TAppHarness h({"GetInfoDlg"});
  h.CloseAbout();
  std::string box;
  h.Driver.WhenEmpty = [&](tv::THeadlessDriver& d) {
    // The text is copied before Enter closes the box, since afterwards the message is no longer on
    // the screen.
    box = d.Text();
    d.PushKey(tv::kbEnter);
  };
  h.Command(cmGetInfo);
  // Message and key are looked for separately, so it does not matter how the box divides them into
  // lines.
  EXPECT_NE(box.find("Couldnot find resource:"), std::string::npos) << box;
  EXPECT_NE(box.find("GetInfoDlg"), std::string::npos) << box;
}

}  // namespace
}  // namespace korm::app::test

// The shell's services: recent files and their menu entries, the clipboard
// and its dialog, the status message, finding program files, the file dialog,
// and the idle-time enabling of the clipboard commands.
#include <gtest/gtest.h>

#include <fstream>

#include "app/services/clipboard.hpp"
#include "app/services/clipboard_dialog.hpp"
#include "app/services/program_files.hpp"
#include "app/services/recent_files.hpp"
#include "app_fixture.hpp"
#include "manager/resource_manager.hpp"
#include "streams/registration.hpp"
#include "tv/desktop.hpp"
#include "tv/label.hpp"
#include "tv/static_text.hpp"
#include "tv/window.hpp"

namespace korm::app::test {
namespace {

// The items of the File menu after "E~x~it", as "name|command|help context".
std::vector<std::string> EntriesAfterExit(tv::TMenu& bar) {
  tv::TMenu* holder = nullptr;
  // The search begins at the item with the quit command, not at a fixed position, so the helper
  // does not depend on what stands in front of Exit.
  tv::TMenuItem* quit = tv::FindCommand(bar, tv::cmQuit, &holder);
  std::vector<std::string> out;
  if (quit == nullptr) return out;
  // An item without a name, command or help context comes out as "|0|0". The expected lists start
  // with such an entry, so two recent files give three strings here.
  for (tv::TMenuItem* i = quit->Next.get(); i != nullptr; i = i->Next.get())
    out.push_back(i->Name + "|" + std::to_string(i->Command) + "|" + std::to_string(i->HelpCtx));
  return out;
}

tv::TMenu& FileMenuBar(TAppHarness& h) {
  // static_cast checks nothing at run time, so this holds only while the harness's menu bar really
  // is a TMenuBar.
  return *static_cast<tv::TMenuBar*>(h.App->MenuBar)->GetMenu();
}

TEST(RecentFiles, TheFileMenuShowsNothingAfterExitUntilAFileWasClosed) {
  TAppHarness h;
  h.CloseAbout();
  EXPECT_TRUE(EntriesAfterExit(FileMenuBar(h)).empty());
  AddRecentFile("/data/A.RES");
  AddRecentFile("/data/B.RES");
  // The file added last comes first: B gets number 1 and command 200, and A moves down to number 2
  // and command 201. The command is cmRecentFile plus the position in the list, while the help
  // context is the same for both entries.
  EXPECT_EQ(EntriesAfterExit(FileMenuBar(h)),
            (std::vector<std::string>{"|0|0", "~1~. /data/B.RES|200|10317",
                                      "~2~. /data/A.RES|201|10317"}));
}

TEST(RecentFiles, ASixthFileDropsTheOldestAndUntitledNeverEnters) {
  TAppHarness h;
  h.CloseAbout();
  // After 5.RES the list reads 5, 4, 3, 2, 1. UNTITLED.RES is passed over, 6.RES goes in front and
  // pushes out 1.RES, and the second 6.RES adds no duplicate, which leaves 6, 5, 4, 3, 2.
  for (const char* name :
       {"1.RES", "2.RES", "3.RES", "4.RES", "5.RES", "UNTITLED.RES", "6.RES", "6.RES"})
    AddRecentFile(name);
  const TRecentFiles& files = *Shell().RecentFiles;
  ASSERT_EQ(files.Count(), 5);
  EXPECT_EQ(files.At(0), "6.RES");
  EXPECT_EQ(files.At(4), "2.RES");
  auto entries = EntriesAfterExit(FileMenuBar(h));
  // Five files and the unnamed entry before them make six. Index 5 is therefore the fifth file,
  // with command 200 + 4 = 204.
  ASSERT_EQ(entries.size(), 6u);
  EXPECT_EQ(entries[5], "~5~. 2.RES|204|10317");
}

// A resource file with one resource at path.
void WriteResourceFile(const std::string& path) {
  // The resource file takes over the stream, and both end with this function, so the path is no
  // longer held open here when a test opens it.
  auto res =
      resfile::TResourceFile::Init(std::make_unique<tv::TBufStream>(path, tv::stCreate, 1024));
  tv::TStaticText text(tv::TRect(0, 0, 10, 1), "x");
  res->Put(&text, "TEXT");
}

TEST(RecentFiles, ReopeningAListedFileTakesItOffUntilItIsClosedAgain) {
  TAppHarness h;
  h.CloseAbout();
  const std::string a = h.Dir.Path + "A.RES", b = h.Dir.Path + "B.RES";
  // Only A needs to exist on disk, because only A is opened. B is just a name in the list.
  WriteResourceFile(a);
  AddRecentFile(a);
  AddRecentFile(b);
  // Choosing entry 2 opens a resource manager window on A and removes it.
  h.Command(cmRecentFile + 1);
  // dynamic_cast gives null when the front view is of another class, so the check below proves the
  // window's kind and also guards the use of manager after it.
  auto* manager = dynamic_cast<manager::TResourceManager*>(h.App->Desktop->First());
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(manager->FileName, a);
  EXPECT_EQ(Shell().RecentFiles->IndexOf(a), -1);
  // With A gone, B moves up from number 2 to number 1 and its command from 201 to 200. The menu is
  // renumbered, not merely shortened.
  EXPECT_EQ(EntriesAfterExit(FileMenuBar(h)),
            (std::vector<std::string>{"|0|0", "~1~. " + b + "|200|10317"}));
  // Taking off the last file must also remove the unnamed entry in front of it, so that nothing at
  // all follows Exit.
  RemoveRecentFile(b);
  EXPECT_TRUE(EntriesAfterExit(FileMenuBar(h)).empty());
}

TEST(RecentFiles, ClosingANamedResourceManagerListsItsFile) {
  TAppHarness h;
  h.CloseAbout();
  const std::string path = h.Dir.Path + "APP.RES";
  WriteResourceFile(path);
  // The window is closed by command, as a user would do it, because the file is expected to enter
  // the list as a result of that closing.
  auto closeFront = [&] { h.Command(tv::cmClose); };
  h.App->OpenResourceManager(path, false);
  h.Settle();
  auto* manager = dynamic_cast<manager::TResourceManager*>(h.App->Desktop->First());
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(manager->FileName, path);
  closeFront();
  // The one view left is the desktop's background, so the window is really gone.
  EXPECT_EQ(h.App->Desktop->Count(), 1);
  EXPECT_EQ(EntriesAfterExit(FileMenuBar(h)),
            (std::vector<std::string>{"|0|0", "~1~. " + path + "|200|10317"}));
  // A new file closes without entering the list.
  h.Command(tv::cmNew);
  // Had cmNew opened nothing, the count below would still be 1 and prove nothing. This check makes
  // sure there is a new window for closeFront to close.
  ASSERT_NE(dynamic_cast<manager::TResourceManager*>(h.App->Desktop->First()), nullptr);
  closeFront();
  EXPECT_EQ(Shell().RecentFiles->Count(), 1);
}

TEST(RecentFiles, CuttingTheEntriesMovesADefaultItemThatPointedIntoThem) {
  // The rebuild takes the menu and the list as arguments, so this test needs neither an
  // application nor the shell's own list.
  auto bar = FixtureMenuBar();
  TRecentFiles files;
  files.Insert("A.RES");
  RebuildRecentFilesMenu(*bar->GetMenu(), &files);
  tv::TMenu* holder = nullptr;
  tv::TMenuItem* entry = tv::FindCommand(*bar->GetMenu(), cmRecentFile, &holder);
  ASSERT_NE(entry, nullptr);
  // Default points at an item that the menu's chain owns. Once the rebuild cuts that entry out,
  // the pointer would refer to an item no longer in the menu, so it has to move; the first item of
  // the same menu is expected.
  holder->Default = entry;
  files.AtFree(0);
  RebuildRecentFilesMenu(*bar->GetMenu(), &files);
  EXPECT_EQ(holder->Default, holder->Items.get());
}

// ---- the clipboard ----

// The Constants menu works on the tables of the selected resource manager:
// loading from source asks for a Pascal file, and nothing happens without a
// window.
TEST(ConstantCommands, GoToTheSelectedResourceManager) {
  TAppHarness h;
  h.CloseAbout();
  bool asked = false;
  h.Driver.WhenEmpty = [&](tv::THeadlessDriver& d) {
    // The callback can run again after the dialog has gone. Joining the old value with "or" keeps
    // asked true once the title has been seen.
    asked = asked || d.Find("Load Constants").X >= 0;
    // Each wait has to be given some input, or an open dialog would go on waiting. Esc closes it
    // without loading a file.
    d.PushKey(tv::kbEsc);
  };
  // No resource manager is open yet, so the command must not bring up the file dialog. The same
  // command is sent again below with a window open.
  h.Command(cmLoadCommands);
  EXPECT_FALSE(asked);
  const std::string path = h.Dir.Path + "APP.RES";
  WriteResourceFile(path);
  h.App->OpenResourceManager(path, false);
  h.Settle();
  h.Command(cmLoadCommands);
  // The callback holds asked by reference, and h is destroyed after asked because it was declared
  // first. Taking the callback off here keeps it from outliving the variable.
  h.Driver.WhenEmpty = nullptr;
  EXPECT_TRUE(asked);
}

TEST(Clipboard, ClassNamesFollowTheExactClass) {
  TTempDir dir;
  RegisterProgramTypes();
  // This class adds nothing but is a type of its own. A lookup by dynamic_cast would call it a
  // TButton; the exact match expected here makes it unknown.
  struct TDerivedButton : tv::TButton {
    using TButton::TButton;
  };
  tv::TRect r(0, 0, 10, 2);
  // The temporary pointer lives until the end of the full expression, so the object behind get()
  // still exists while its name is looked up.
  EXPECT_EQ(ClipboardClassName(std::make_unique<tv::TButton>(r, "x", 1, 0).get()), "TButton");
  EXPECT_EQ(ClipboardClassName(std::make_unique<tv::TDialog>(r, "x").get()), "TDialog");
  EXPECT_EQ(ClipboardClassName(std::make_unique<tv::TLabel>(r, "x", nullptr).get()), "TLabel");
  EXPECT_EQ(ClipboardClassName(FixtureMenuBar().get()), "TMenuBar");
  // The menu items, status definitions and string entries are listed under the name of what they
  // hold, which differs from the name of the C++ class that carries them.
  EXPECT_EQ(ClipboardClassName(std::make_unique<streams::TMenuItemsClipEntry>(nullptr).get()),
            "TMenuItem");
  EXPECT_EQ(ClipboardClassName(std::make_unique<streams::TStatusDefsClipEntry>(nullptr).get()),
            "TStatusDef");
  EXPECT_EQ(ClipboardClassName(std::make_unique<streams::TStringEntryCollection>().get()),
            "TStringList");
  EXPECT_EQ(ClipboardClassName(std::make_unique<TDerivedButton>(r, "x", 1, 0).get()), "UNKNOWN!!!");
  // A plain window is unknown although TDialog, which derives from it, has a name: being known
  // does not extend to the base class either.
  EXPECT_EQ(ClipboardClassName(std::make_unique<tv::TWindow>(r, "x", 0).get()), "UNKNOWN!!!");
}

TEST(Clipboard, FiltersTakeOnlyTheirClasses) {
  RegisterProgramTypes();
  tv::TRect r(0, 0, 10, 2);
  auto button = std::make_unique<tv::TButton>(r, "x", 1, 0);
  auto dialog = std::make_unique<tv::TDialog>(r, "x");
  auto items = std::make_unique<streams::TMenuItemsClipEntry>(nullptr);
  EXPECT_TRUE(TClipboardFilter::All().Accepts(items.get()));
  EXPECT_TRUE(TClipboardFilter::Controls().Accepts(button.get()));
  // Button and dialog are both views, so the controls filter has to tell them apart by class; the
  // dialogs filter is checked with the same pair the other way round.
  EXPECT_FALSE(TClipboardFilter::Controls().Accepts(dialog.get()));
  EXPECT_TRUE(TClipboardFilter::Dialogs().Accepts(dialog.get()));
  EXPECT_FALSE(TClipboardFilter::Dialogs().Accepts(button.get()));
  EXPECT_TRUE(TClipboardFilter::MenuItems().Accepts(items.get()));
  EXPECT_FALSE(TClipboardFilter::StatusDefs().Accepts(items.get()));
}

// The order counts: OkButton is entry 0, FindDlg 1 and Hello 2, and the dialog tests count their
// Down presses from it. Ownership of each view passes to the clipboard. Entries already there are
// kept, so a caller that needs exactly these three must start with an empty clipboard.
void FillClipboard() {
  tv::TRect r(0, 0, 10, 2);
  AddToClipboard(std::make_unique<tv::TButton>(r, "O~K~", tv::cmOk, 0), "OkButton");
  AddToClipboard(std::make_unique<tv::TDialog>(r, "Find"), "FindDlg");
  AddToClipboard(std::make_unique<tv::TStaticText>(r, "Hello"), "Hello");
}

TEST(ClipboardDialog, ListsEveryEntryAndDeletesTheFocusedOne) {
  TAppHarness h;
  h.CloseAbout();
  FillClipboard();
  // Filling the clipboard may already have set the flag. Clearing it here ties the last check of
  // this test to what happens in the dialog.
  TheClipboard().Modified = false;
  std::string lines;
  int step = 0;
  h.Driver.WhenEmpty = [&](tv::THeadlessDriver& d) {
    // The first wait copies the screen while all three entries are still listed, then queues Down
    // and Del. Later waits only press Esc, so a single entry is deleted.
    if (step++ == 0) {
      lines = d.Text();
      d.PushKey(tv::kbDown);  // "FindDlg"
      d.PushKey(tv::kbDel);
    } else {
      d.PushKey(tv::kbEsc);
    }
  };
  // Esc means no entry is chosen, but it does not bring the deleted one back: the clipboard goes
  // from three entries to two.
  EXPECT_EQ(SelectClipboardEntry(TClipboardFilter::All()), nullptr);
  // Class names are padded so that the dash stands in the same column on every row; TButton gets
  // four more spaces than TStaticText.
  EXPECT_NE(lines.find("TButton             - OkButton"), std::string::npos) << lines;
  EXPECT_NE(lines.find("TDialog             - FindDlg"), std::string::npos) << lines;
  EXPECT_NE(lines.find("TStaticText         - Hello"), std::string::npos) << lines;
  TClipboard& clip = TheClipboard();
  ASSERT_EQ(clip.Count(), 2);
  EXPECT_EQ(clip.At(0).Description, "OkButton");
  EXPECT_EQ(clip.At(1).Description, "Hello");
  EXPECT_TRUE(clip.Modified);
}

TEST(ClipboardDialog, OkChoosesTheFocusedEntryAndFocusesItNextTime) {
  TAppHarness h;
  h.CloseAbout();
  FillClipboard();
  h.Driver.WhenEmpty = [&](tv::THeadlessDriver& d) {
    // Focus starts on entry 0, so two Down presses reach entry 2, Hello, and Enter takes it.
    d.PushKey(tv::kbDown);
    d.PushKey(tv::kbDown);
    d.PushKey(tv::kbEnter);
  };
  TClipboardEntry* chosen = SelectClipboardEntry(TClipboardFilter::All());
  ASSERT_NE(chosen, nullptr);
  // The result points to an entry that stays in the clipboard, as the count of 3 at the end shows.
  EXPECT_EQ(chosen->Description, "Hello");
  // Next time the list opens on it: Enter alone takes it again.
  h.Driver.WhenEmpty = [&](tv::THeadlessDriver& d) { d.PushKey(tv::kbEnter); };
  chosen = SelectClipboardEntry(TClipboardFilter::All());
  ASSERT_NE(chosen, nullptr);
  // Had the focus started at the top again, Enter alone would have returned OkButton.
  EXPECT_EQ(chosen->Description, "Hello");
  EXPECT_EQ(TheClipboard().Count(), 3);
}

TEST(ClipboardDialog, AFilterWithoutMatchesShowsAnEmptyListAndOkActsAsCancel) {
  TAppHarness h;
  h.CloseAbout();
  FillClipboard();
  std::string screen;
  h.Driver.WhenEmpty = [&](tv::THeadlessDriver& d) {
    screen = d.Text();
    d.PushKey(tv::kbEnter);
  };
  EXPECT_EQ(SelectClipboardEntry(TClipboardFilter::MenuItems()), nullptr);
  EXPECT_EQ(screen.find("OkButton"), std::string::npos);
  // The filter only hides entries from the list; all three are still in the clipboard.
  EXPECT_EQ(TheClipboard().Count(), 3);
}

// ---- the status message ----

TEST(StatusMessage, ShowsAcrossTheLineUntilTheNextKey) {
  TAppHarness h;
  h.CloseAbout();
  ShowStatusMessage(MessageText(16384), {std::string("/data/BIG.RES")});
  // The text is one blank, "Loading", another blank and the 13 characters of the path: 1 + 7 + 1 +
  // 13 = 22. Row 24 is the last of the 25 rows, where the status line stands.
  EXPECT_EQ(h.Row(24).substr(0, 22), " Loading /data/BIG.RES");
  EXPECT_EQ(h.Row(24).find("F1"), std::string::npos);
  h.Driver.PushKey(tv::kbDown);
  h.Settle();
  EXPECT_NE(h.Row(24).find("F1 Help"), std::string::npos) << h.Row(24);
  // The second round shows that ClearStatusMessage brings the usual line back without a key press.
  ShowStatusMessage("Working");
  ClearStatusMessage();
  h.Settle();
  EXPECT_NE(h.Row(24).find("F1 Help"), std::string::npos) << h.Row(24);
}

TEST(StatusMessage, NothingHappensWithoutAnApplication) {
  ShowStatusMessage("Loading %s.", {std::string("x")});
  ClearStatusMessage();
  // There is nothing to compare: the test passes when both calls return with no application
  // present.
  SUCCEED();
}

// ---- program files and the file dialog ----

TEST(ProgramFiles, TheCurrentDirectoryComesFirstThenTheProgramsThenPath) {
  TTempDir dir;
  std::filesystem::create_directories(dir.Path + "home");
  std::filesystem::create_directories(dir.Path + "path1");
  std::filesystem::create_directories(dir.Path + "cwd");
  std::ofstream(dir.Path + "path1/KORM.HLP") << "p";
  std::ofstream(dir.Path + "home/KORM.HLP") << "h";
  std::ofstream(dir.Path + "path1/ONLY.TXT") << "p";
  // The current directory belongs to the whole process, so it is put back at the end for the tests
  // that follow.
  auto saved = std::filesystem::current_path();
  std::filesystem::current_path(dir.Path + "cwd");
  // home ends in a slash, as DirectoryOf returns it, and the search path entry does not. The
  // results expected below have exactly one slash before the name in both cases.
  const std::string home = dir.Path + "home/", path = dir.Path + "path1";
  // The file exists in home and in path1 while cwd is still empty, so the program's directory wins
  // over the search path.
  EXPECT_EQ(FindProgramFile("KORM.HLP", home, path), dir.Path + "home/KORM.HLP");
  EXPECT_EQ(FindProgramFile("ONLY.TXT", home, path), dir.Path + "path1/ONLY.TXT");
  // The same call now gives another answer, so the directories are looked through anew each time.
  std::ofstream(dir.Path + "cwd/KORM.HLP") << "c";
  EXPECT_EQ(FindProgramFile("KORM.HLP", home, path), dir.Path + "cwd/KORM.HLP");
  EXPECT_EQ(FindProgramFile("NONE.TXT", home, path), "");
  // A directory is not a file.
  std::filesystem::create_directories(dir.Path + "home/SUB");
  EXPECT_EQ(FindProgramFile("SUB", home, path), "");
  std::filesystem::current_path(saved);
}

TEST(ProgramFiles, FileExistsAndDirectoryOf) {
  TTempDir dir;
  std::ofstream(dir.Path + "a.res") << "x";
  EXPECT_TRUE(FileExists(dir.Path + "a.res"));
  EXPECT_FALSE(FileExists(dir.Path + "b.res"));
  EXPECT_FALSE(FileExists(""));
  // The closing slash is kept, so a file name can be appended directly. For a program in the root
  // the result is the slash alone.
  EXPECT_EQ(DirectoryOf("/usr/local/bin/korm"), "/usr/local/bin/");
  EXPECT_EQ(DirectoryOf("/korm"), "/");
}

// Runs SelectFile on the fixture's file dialog: types text and presses Enter,
// then answers a question box with answer (when one comes).
struct TSelectRun {
  // SelectFile's return value: 0 when a name was chosen, otherwise the command that ended it, such
  // as cmCancel or cmNo.
  uint16_t Result = 0;
  std::string Name;
  // Stays empty when no question box came up.
  std::string Question;
  std::string Title;
};

TSelectRun RunSelectFile(TAppHarness& h, const std::string& typed, bool confirm,
                         uint16_t answerKey) {
  TSelectRun run;
  int step = 0;
  h.Driver.WhenEmpty = [&](tv::THeadlessDriver& d) {
    // Each wait for input is one step: the file dialog, then the question if there is one. Further
    // waits get Esc, so an unexpected dialog cannot keep the test hanging.
    switch (step++) {
      case 0:
        run.Title = d.Row(d.Find("Save File As").Y);
        d.PushText(typed);
        d.PushKey(tv::kbEnter);
        break;
      case 1:
        run.Question = d.Text();
        d.PushKey(answerKey);
        break;
      default:
        d.PushKey(tv::kbEsc);
        break;
    }
  };
  // Starting with some text makes an empty name afterwards a sign that SelectFile cleared it.
  run.Name = "left over";
  run.Result = SelectFile(run.Name, "Save File As", "*.RES", 10087, 109, confirm);
  // The callback refers to run and step, which are locals of this function, so it must be gone
  // before the return.
  h.Driver.WhenEmpty = nullptr;
  return run;
}

TEST(SelectFile, GivesTheFullPathOfTheTypedName) {
  TAppHarness h;
  h.CloseAbout();
  auto saved = std::filesystem::current_path();
  std::filesystem::current_path(h.Dir.Path);
  // The directory is read back from the system because current_path may resolve symbolic links,
  // and the full path would then differ from Dir.Path.
  std::string cwd = std::filesystem::current_path().string() + "/";
  // No NEW.RES exists, so no question is expected even with confirm on, and the Esc given as the
  // answer is not needed.
  TSelectRun run = RunSelectFile(h, "NEW.RES", true, tv::kbEsc);
  std::filesystem::current_path(saved);
  EXPECT_NE(run.Title.find("Save File As"), std::string::npos);
  EXPECT_EQ(run.Result, 0);
  EXPECT_EQ(run.Name, cwd + "NEW.RES");
}

TEST(SelectFile, AnExistingFileIsOverwrittenOnlyAfterYes) {
  struct Case {
    uint16_t key;
    uint16_t result;
    bool named;
  };
  // Esc gives cmCancel and n gives cmNo, both with an empty name. Only y gives 0 and keeps the
  // name.
  for (const Case& c :
       {Case{tv::kbEsc, tv::cmCancel, false}, Case{'n', tv::cmNo, false}, Case{'y', 0, true}}) {
    TAppHarness h;
    h.CloseAbout();
    auto saved = std::filesystem::current_path();
    std::filesystem::current_path(h.Dir.Path);
    // The name is relative, so the file must be made after the change of directory for the dialog
    // to find it.
    std::ofstream("OLD.RES") << "x";
    TSelectRun run = RunSelectFile(h, "OLD.RES", true, c.key);
    std::filesystem::current_path(saved);
    EXPECT_NE(run.Question.find("File OLD.RES already exists."), std::string::npos) << run.Question;
    EXPECT_EQ(run.Result, c.result) << c.key;
    EXPECT_EQ(!run.Name.empty(), c.named) << c.key;
  }
}

TEST(SelectFile, CancelLeavesTheNameEmpty) {
  TAppHarness h;
  h.CloseAbout();
  h.Driver.WhenEmpty = [](tv::THeadlessDriver& d) { d.PushKey(tv::kbEsc); };
  std::string name = "x";
  EXPECT_EQ(SelectFile(name, "Open a File", "*.RES", 10000, 119, false), tv::cmCancel);
  EXPECT_EQ(name, "");
}

TEST(SelectFile, AMissingFileDialogGivesNoName) {
  TAppHarness h({"FileDlg"});
  h.CloseAbout();
  h.Driver.WhenEmpty = [](tv::THeadlessDriver& d) { d.PushKey(tv::kbEnter); };  // 16404
  std::string name = "x";
  // A missing dialog ends just as a cancelled one does, with cmCancel and an empty name.
  EXPECT_EQ(SelectFile(name, "Open a File", "*.RES", 10000, 119, false), tv::cmCancel);
  EXPECT_EQ(name, "");
}

// ---- idle-time enabling ----

// A window that takes part in cut, copy and paste as told.
class TQueryWindow : public tv::TWindow {
 public:
  TQueryWindow() : TWindow(tv::TRect(0, 0, 30, 8), "Q", 0) {}
  void HandleEvent(tv::TEvent& e) override {
    TWindow::HandleEvent(e);
    if (e.What != tv::evCommand) return;
    // Clearing the event is how a window says yes to a query; an event left as it was means no.
    // The base class goes first, and an event it has used up no longer counts as a command.
    if ((e.Message.Command == cmQueryClipboard && TakesPart) ||
        (e.Message.Command == cmQueryCutCopy && HasSelection))
      ClearEvent(e);
  }
  // The answer to cmQueryClipboard: whether the window uses the clipboard at all.
  bool TakesPart = false;
  // The answer to cmQueryCutCopy: whether there is something to cut or copy.
  bool HasSelection = false;
};

TEST(Idle, CopyCutAndPasteFollowTheFocusedWindowsAnswers) {
  TAppHarness h;
  h.CloseAbout();
  auto* w = new TQueryWindow;
  h.App->InsertWindow(w);
  struct Case {
    bool takesPart, hasSelection, clipboardFilled;
    bool copy, paste;
  };
  // Copy and cut need takesPart and hasSelection; paste needs takesPart and a filled clipboard. In
  // the third row, for example, a window without a selection and a filled clipboard allow paste
  // alone.
  const Case cases[] = {
      {false, true, true, false, false}, {true, false, false, false, false},
      {true, false, true, false, true},  {true, true, false, true, false},
      {true, true, true, true, true},
  };
  for (const Case& c : cases) {
    w->TakesPart = c.takesPart;
    w->HasSelection = c.hasSelection;
    // FillClipboard only adds, so entries of the previous case must go first; otherwise a case
    // meant to have an empty clipboard would still find them.
    TheClipboard().FreeAll();
    if (c.clipboardFilled) FillClipboard();
    // The commands are brought up to date in Idle. Without this call the checks would see the
    // states left by the previous case.
    h.App->Idle();
    std::string what = std::to_string(c.takesPart) + std::to_string(c.hasSelection) +
                       std::to_string(c.clipboardFilled);
    EXPECT_EQ(tv::TView::CommandEnabled(tv::cmCopy), c.copy) << what;
    EXPECT_EQ(tv::TView::CommandEnabled(tv::cmCut), c.copy) << what;
    EXPECT_EQ(tv::TView::CommandEnabled(tv::cmPaste), c.paste) << what;
  }
}

// The state of a command is the same however its menu is opened: by its hot
// key, or with F10 and the arrows, where the menu bar runs first.
TEST(Idle, AMenuOpenedWithF10ShowsTheCommandsAsItsHotKeyDoes) {
  TAppHarness h;
  h.CloseAbout();
  auto* w = new TQueryWindow;
  w->TakesPart = w->HasSelection = true;
  h.App->InsertWindow(w);
  FillClipboard();
  h.Settle();
  ASSERT_TRUE(tv::TView::CommandEnabled(tv::cmCopy));
  for (const std::vector<uint16_t>& keys :
       {std::vector<uint16_t>{tv::kbAltF}, std::vector<uint16_t>{tv::kbF10, tv::kbDown}}) {
    bool open = false, copy = false, paste = false;
    // The keys are queued before the callback is set. It runs once they have been used up, which
    // is when the menu is open.
    for (uint16_t k : keys) h.Driver.PushKey(k);
    h.Driver.WhenEmpty = [&](tv::THeadlessDriver& d) {
      open = d.Find("E~x~it").X >= 0 || d.Find("Exit").X >= 0;
      copy = tv::TView::CommandEnabled(tv::cmCopy);
      paste = tv::TView::CommandEnabled(tv::cmPaste);
      // One look is enough. A later wait, with the menu closed again, would overwrite open with
      // false.
      d.WhenEmpty = nullptr;
      d.PushKey(tv::kbEsc);
      d.PushKey(tv::kbEsc);
    };
    h.Settle();
    // The number of keys names the failing case: 1 for Alt+F, 2 for F10 and Down.
    EXPECT_TRUE(open) << keys.size();
    EXPECT_TRUE(copy) << keys.size();
    EXPECT_TRUE(paste) << keys.size();
  }
}

}  // namespace
}  // namespace korm::app::test

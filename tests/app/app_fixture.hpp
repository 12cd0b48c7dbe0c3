// A small program resource file that the application tests build themselves,
// and an application on the headless driver started from it.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/korm_app.hpp"
#include "app/services/clipboard_dialog.hpp"
#include "app/services/commands.hpp"
#include "app/services/program_files.hpp"
#include "app/services/shell.hpp"
#include "app/services/status_message.hpp"
#include "manager/resource_manager.hpp"
#include "program_resources.hpp"
#include "resfile/resource_file.hpp"
#include "streams/registration.hpp"
#include "tv/button.hpp"
#include "tv/dialog.hpp"
#include "tv/headless_driver.hpp"
#include "tv/help_window.hpp"
#include "tv/history.hpp"
#include "tv/input_line.hpp"
#include "tv/keys.hpp"
#include "tv/list_box.hpp"
#include "tv/menu_view.hpp"
#include "tv/param_text.hpp"
#include "tv/registry.hpp"
#include "tv/scroll_bar.hpp"
#include "tv/string_list.hpp"

namespace korm::app::test {

// The texts the fixture's message list holds.
inline const std::vector<std::pair<uint16_t, std::string>>& FixtureTexts() {
  static const std::vector<std::pair<uint16_t, std::string>> texts = {
      {10003, "File management commands (New, Open, Save, etc.)"},
      {10004, "View a file in a viewer window"},
      {10005, "Show system status information"},
      {10010, "Open the specified file into a new project window"},
      {10029, "Access online help"},
      {10034, "Show version and copyright information"},
      {10317, "Open indicated file in a new Resource Manager window."},
      {16384, "Loading %s."},
      {16388, "Invalid file name."},
      {16393, "\x03Not enough memory to complete operation."},
      {16404,
       "\x03"
       "Couldnot find resource:\r\x03%s"},
      {16405, "\x03Help file not found."},
      {16408, "Type EXIT to return Kormel...\r\n"},
      {16418, "File %s already exists.\rOverwrite?"},
  };
  return texts;
}

// Keys the fixture leaves out, to test what a missing resource does.
using TLeaveOut = std::set<std::string>;

inline std::unique_ptr<tv::TMenuBar> FixtureMenuBar() {
  using namespace tv;
  auto file = NewMenu(NewItem(
      "~N~ew", "", 0, cmNew, 10010,
      NewItem("~O~pen...", "F3", kbF3, cmOpen, 10010,
              NewItem("~V~iew file", "", 0, cmViewFile, 10004,
                      NewItem("~G~et info", "", 0, cmGetInfo, 10005,
                              NewLine(NewItem("E~x~it", "Alt+X", kbAltX, cmQuit, 10003)))))));
  auto help = NewMenu(NewItem("~C~ontents", "", 0, cmHelpContents, 10029,
                              NewItem("~A~bout", "", 0, cmAbout, 10034)));
  auto bar = NewMenu(
      NewSubMenu("~F~ile", 10003, std::move(file), NewSubMenu("~H~elp", 10029, std::move(help))));
  return std::make_unique<TMenuBar>(TRect(0, 0, 80, 1), std::move(bar));
}

inline std::unique_ptr<TAppStatusLine> FixtureStatusLine() {
  using namespace tv;
  auto keys = NewStatusKey(
      "~F1~ Help", kbF1, cmHelp,
      NewStatusKey("~Alt+X~ Exit", kbAltX, cmQuit,
                   NewStatusKey("", kbF10, cmMenu, NewStatusKey("", kbAltF1, cmHelpPrevTopic))));
  return std::make_unique<TAppStatusLine>(TRect(0, 24, 80, 25),
                                          NewStatusDef(0, 0xFFFF, std::move(keys)));
}

inline std::unique_ptr<tv::TDialog> FixtureAbout() {
  using namespace tv;
  auto d = std::make_unique<TDialog>(TRect(0, 0, 52, 16), "About");
  d->Options |= ofCentered;
  d->Insert(new TParamText(TRect(3, 3, 49, 6), "\x03Kormel\r\x03Version %d.%d", 2));
  d->Insert(new TButton(TRect(21, 12, 31, 14), "O~K~", cmOk, bfDefault));
  return d;
}

inline std::unique_ptr<TProgramFileDialog> FixtureFileDialog() {
  return std::make_unique<TProgramFileDialog>("*.*", "Open a File", "~N~ame",
                                              tv::fdOpenButton | tv::fdNoLoadDir, 0);
}

inline std::unique_ptr<TClipboardDialog> FixtureClipboardDialog() {
  using namespace tv;
  auto d = std::make_unique<TClipboardDialog>(TRect(0, 0, 60, 16), "Clipboard");
  d->Options |= ofCentered;
  auto* bar = new TScrollBar(TRect(56, 2, 57, 11));
  d->Insert(bar);
  auto* list = new TClipboardList(TRect(3, 2, 56, 11), 1, bar);
  d->Insert(list);
  d->List = list;
  d->Insert(new TButton(TRect(3, 12, 13, 14), "O~K~", cmOk, bfDefault));
  d->Insert(new TButton(TRect(15, 12, 25, 14), "~D~elete", ids::cmClipDelete, bfNormal));
  d->Insert(new TButton(TRect(27, 12, 37, 14), "Cancel", cmCancel, bfNormal));
  d->SelectNext(false);
  return d;
}

inline std::unique_ptr<tv::TDialog> FixtureGetInfo() {
  using namespace tv;
  auto d = std::make_unique<TDialog>(TRect(0, 0, 60, 12), "System Information");
  d->Options |= ofCentered;
  d->Insert(new TParamText(TRect(2, 2, 58, 4), "DOS:        %7dkB\rFree:       %7dkB", 2));
  d->Insert(new TParamText(TRect(2, 4, 58, 6),
                           "Swapfile on:   %5s  Swapfile size: %7d Bytes\rResources on:  %5s  "
                           "Resource size: %7d Bytes",
                           4));
  d->Insert(new TButton(TRect(25, 9, 35, 11), "O~K~", cmOk, bfDefault));
  return d;
}

// The program's own form of a resource, as resources/ builds it.
inline std::unique_ptr<tv::TObject> ProgramResource(std::string_view key) {
  for (const resources::TProgramResource& r : resources::ProgramResources())
    if (r.Key == key) return r.Build();
  return nullptr;
}

// Writes the fixture's resource block to path, without the keys in leaveOut.
inline void WriteFixtureResources(const std::string& path, const TLeaveOut& leaveOut = {}) {
  RegisterProgramTypes();
  auto stream = std::make_unique<tv::TBufStream>(path, tv::stCreate, 4096);
  ASSERT_EQ(stream->Status, tv::stOk) << path;
  auto res = resfile::TResourceFile::Init(std::move(stream));
  ASSERT_NE(res, nullptr);
  auto put = [&](const tv::TObject* obj, const std::string& key) {
    if (leaveOut.count(key) == 0) res->Put(obj, key);
  };
  put(FixtureAbout().get(), "AboutDlg");
  put(FixtureClipboardDialog().get(), "ClipBrdDlg");
  put(FixtureFileDialog().get(), "FileDlg");
  put(FixtureGetInfo().get(), "GetInfoDlg");
  for (const char* key : LocalMenuKeys) {
    tv::TMenuPopup popup(tv::TRect(0, 0, 12, 3),
                         tv::NewMenu(tv::NewItem("~C~opy", "", 0, tv::cmCopy, 0)));
    put(&popup, key);
  }
  put(FixtureMenuBar().get(), "MainMenu");
  {
    // The program's window, written with its stored classes.
    tv::TSubstitution stored({&streams::RResourceManagerBase, &streams::RResourceListBoxBase});
    put(ProgramResource("ResMngDlg").get(), "ResMngDlg");
  }
  put(FixtureStatusLine().get(), "StatusLine");
  {
    uint16_t size = 0;
    for (const auto& t : FixtureTexts()) size += uint16_t(t.second.size() + 1);
    tv::TStrListMaker strings(size, uint16_t(FixtureTexts().size()));
    for (const auto& [key, text] : FixtureTexts()) strings.Put(key, text);
    tv::ReplaceRegistration(tv::StrListMakerRec());
    put(&strings, "Strings");
    tv::ReplaceRegistration(tv::StringListRec());
  }
}

// A directory of its own for one test, removed afterwards, and the current
// directory while the test runs (the program writes KORM.DSK there). PATH
// points into it, so that no file of the machine is found along it.
class TTempDir {
 public:
  TTempDir() {
    char templ[] = "/tmp/korm-app-test-XXXXXX";
    Path = std::filesystem::canonical(mkdtemp(templ)).string() + "/";
    const char* path = std::getenv("PATH");
    SavedPath = path != nullptr ? path : "";
    setenv("PATH", (Path + "bin").c_str(), 1);
    SavedDir = std::filesystem::current_path();
    std::filesystem::current_path(Path);
  }
  ~TTempDir() {
    std::error_code ec;
    std::filesystem::current_path(SavedDir, ec);
    setenv("PATH", SavedPath.c_str(), 1);
    std::filesystem::remove_all(Path, ec);
  }
  std::string Path;

 private:
  std::string SavedPath;
  std::filesystem::path SavedDir;
};

// What went to standard output.
class TCapture {
 public:
  TCapture() { File = open_memstream(&Buffer, &Size); }
  ~TCapture() {
    if (File != nullptr) std::fclose(File);
    free(Buffer);
  }
  std::string Text() {
    std::fflush(File);
    return std::string(Buffer, Size);
  }
  std::FILE* File = nullptr;

 private:
  char* Buffer = nullptr;
  size_t Size = 0;
};

inline tv::TEvent CommandEvent(uint16_t command) {
  tv::TEvent e;
  e.What = tv::evCommand;
  e.Message.Command = command;
  return e;
}

// The program started from the fixture on an 80 x 25 headless screen.
struct TAppHarness {
  explicit TAppHarness(const TLeaveOut& leaveOut = {}, bool withHelp = false)
      : Driver({80, 25}, &Clock) {
    ExePath = Dir.Path + "korm";
    WriteFixtureResources(ExePath, leaveOut);
    if (withHelp) CopyHelpFile();
    TStartOptions options;
    options.ExePath = ExePath;
    options.Out = Out.File;
    options.Clock = &Clock;
    uint16_t configMessage = PrepareShell(options);
    App = std::make_unique<TKormApp>(Driver, &Clock, configMessage);
  }
  ~TAppHarness() {
    App.reset();
    ReleaseShell();
  }

  // Puts the compiled help file beside the fixture's executable; false when
  // the build has none.
  bool CopyHelpFile() {
    std::error_code ec;
    std::filesystem::copy_file(std::string(KORM_BINARY_DIR) + "/KORM.HLP", Dir.Path + "KORM.HLP",
                               ec);
    return !ec;
  }

  // Handles everything pending; fn runs whenever a modal view waits for input.
  void Settle() { App->RunUntilIdle(); }
  // Puts command in the program's queue and handles everything pending.
  void Command(uint16_t command) {
    App->PutEvent(CommandEvent(command));
    Settle();
  }
  // Closes the About dialog that start-up shows first.
  void CloseAbout() {
    Driver.PushKey(tv::kbEnter);
    Settle();
  }
  std::string Row(int y) const { return Driver.Row(y); }
  bool Shows(const std::string& text) const { return Driver.Find(text).X >= 0; }

  TTempDir Dir;
  std::string ExePath;
  TCapture Out;
  tv::TManualClock Clock;
  tv::THeadlessDriver Driver;
  std::unique_ptr<TKormApp> App;
};

// Runs the program's loop as the program does: each time it waits for input
// the next step runs; after the last one Alt+X ends the loop.
using TStep = std::function<void(tv::THeadlessDriver&)>;
inline void RunScript(TAppHarness& h, std::vector<TStep> steps) {
  size_t next = 0;
  h.Driver.WhenEmpty = [&](tv::THeadlessDriver& d) {
    if (next < steps.size())
      steps[next++](d);
    else
      d.PushKey(tv::kbAltX);
  };
  h.App->Run();
  h.Driver.WhenEmpty = nullptr;
  EXPECT_EQ(next, steps.size()) << "the program ended before the script did";
}

}  // namespace korm::app::test

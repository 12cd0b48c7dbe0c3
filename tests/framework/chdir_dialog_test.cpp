// The change-directory dialog on the headless driver: the tree it shows,
// moving through it, changing the current directory on OK, refusing a
// directory that does not exist, and its stored record.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "tv/collection.hpp"
#include "tv/controls.hpp"
#include "tv/keys.hpp"
#include "tv/std_dialogs.hpp"
#include "tv/view_registration.hpp"
#include "ui_test_support.hpp"

namespace tv {
namespace {

namespace fs = std::filesystem;
using test::THarness;

// A directory tree of the test's own, removed at the end, made the current
// directory for the test's time.
struct TTreeHere {
  TTreeHere() : Saved(fs::current_path()) {
    std::string pattern = (fs::temp_directory_path() / "korm-cd-XXXXXX").string();
    const char* made = ::mkdtemp(pattern.data());
    if (made == nullptr) throw std::runtime_error("cannot make a temporary directory");
    // Canonical, as the current directory is reported.
    Path = fs::canonical(made).string();
    Path += "/";
    for (const char* d : {"alpha", "beta/gamma", ".hidden"}) fs::create_directories(Path + d);
    fs::current_path(Path);
  }
  ~TTreeHere() {
    fs::current_path(Saved);
    fs::remove_all(Path);
  }
  fs::path Saved;
  std::string Path;  // ends in "/"
};

// The tree lines expected for the components of path (absolute, ending in
// "/"): the root, one "└─┬" line per level, the last as a leaf when it has no
// subdirectories.
std::vector<std::string> PathLines(const std::string& path, bool lastHasChildren) {
  std::vector<std::string> lines = {"/"};
  std::vector<std::string> parts;
  for (const auto& part : fs::path(path).relative_path()) {
    if (!part.empty()) parts.push_back(part.string());
  }
  for (size_t i = 0; i < parts.size(); ++i) {
    const bool leaf = i + 1 == parts.size() && !lastHasChildren;
    lines.push_back(std::string(2 * i, ' ') + (leaf ? "\xC0\xC4\xC4" : "\xC0\xC4\xC2") + parts[i]);
  }
  return lines;
}

std::vector<std::string> Lines(const TDirCollection& dirs) {
  std::vector<std::string> lines;
  for (const TDirEntry& e : dirs) lines.push_back(e.DisplayText);
  return lines;
}

TEST(DirectoryTree, RunsFromTheRootToTheDirectoryAndItsVisibleSubdirectories) {
  TTreeHere t;
  TDirCollection dirs;
  const int current = BuildDirectoryTree(t.Path, dirs);
  std::vector<std::string> want = PathLines(t.Path, true);
  const std::string indent(2 * (want.size() - 1), ' ');
  EXPECT_EQ(current, int(want.size()) - 1);
  want.push_back(indent +
                 "\xC3\xC4\xC4"
                 "alpha");  // ├──alpha
  want.push_back(indent +
                 "\xC0\xC4\xC4"
                 "beta");  // └──beta
  EXPECT_EQ(Lines(dirs), want);
  EXPECT_EQ(dirs.At(current).Directory, t.Path);
  EXPECT_EQ(dirs.At(dirs.Count() - 1).Directory, t.Path + "beta/");
  EXPECT_EQ(dirs.At(0).Directory, "/");

  // A directory without subdirectories ends in a leaf line.
  const int leaf = BuildDirectoryTree(t.Path + "alpha/", dirs);
  EXPECT_EQ(leaf, dirs.Count() - 1);
  EXPECT_EQ(Lines(dirs), PathLines(t.Path + "alpha/", false));
}

TEST(ChDirDialog, ChdirMovesTheTreeAndOkChangesTheCurrentDirectory) {
  TTreeHere t;
  THarness h;
  auto* d = new TChDirDialog(cdHelpButton, 101);
  EXPECT_EQ(d->DirInput->Data, t.Path.substr(0, t.Path.size() - 1));
  size_t step = 0;
  h.Driver.WhenEmpty = [&](THeadlessDriver& drv) {
    switch (step++) {
      case 0:
        EXPECT_GE(drv.Find("Change Directory").X, 0);
        EXPECT_GE(drv.Find("Help").X, 0);
        // To the tree, down past alpha to beta; Enter presses Chdir there.
        drv.PushKey(kbAltT);
        drv.PushKey(kbDown);
        drv.PushKey(kbDown);
        drv.PushKey(kbEnter);
        break;
      case 1:
        EXPECT_EQ(d->DirList->Dir, t.Path + "beta/");
        EXPECT_EQ(d->DirInput->Data, t.Path + "beta");
        EXPECT_GE(drv.Find("gamma").X, 0);
        // The current directory has not changed yet: Revert goes back.
        EXPECT_EQ(CurrentDirectory(), t.Path);
        drv.PushKey(kbAltR);
        break;
      case 2:
        EXPECT_EQ(d->DirList->Dir, t.Path);
        // A directory typed into the input line is taken on OK.
        drv.PushKey(kbAltD);
        drv.PushText("beta/gamma");
        drv.PushKey(kbAltK);
        break;
      default:
        ADD_FAILURE() << "the dialog is still running";
        drv.PushKey(kbEsc);
    }
  };
  EXPECT_EQ(h.App->Desktop->ExecView(d), cmOk);
  EXPECT_EQ(step, 3u);
  EXPECT_EQ(CurrentDirectory(), t.Path + "beta/gamma/");
  delete d;
}

TEST(ChDirDialog, ADoubleClickOnALineMovesTheTreeThere) {
  TTreeHere t;
  THarness h;
  auto* d = new TChDirDialog(cdNormal, 101);
  size_t step = 0;
  h.Driver.WhenEmpty = [&](THeadlessDriver& drv) {
    if (step++ == 0) {
      TPoint at = drv.Find("alpha");
      ASSERT_GE(at.X, 0);
      drv.PushClick(at);
      drv.PushClick(at);
    } else {
      drv.PushKey(kbEsc);
    }
  };
  EXPECT_EQ(h.App->Desktop->ExecView(d), cmCancel);
  EXPECT_EQ(d->DirList->Dir, t.Path + "alpha/");
  EXPECT_EQ(CurrentDirectory(), t.Path);  // Cancel changes nothing
  delete d;
}

TEST(ChDirDialog, ADirectoryThatCannotBeEnteredIsRefusedAndNothingChanges) {
  TTreeHere t;
  THarness h;
  auto* d = new TChDirDialog(cdNormal, 101);
  d->Texts.InvalidDirectory = "No such directory.";
  size_t step = 0;
  bool refused = false;
  h.Driver.WhenEmpty = [&](THeadlessDriver& drv) {
    switch (step++) {
      case 0:
        drv.PushKey(kbAltD);
        drv.PushText("missing\r");
        break;
      case 1:
        refused = drv.Find("No such directory.").X >= 0;
        drv.PushKey(kbEnter);  // the message box
        break;
      default:
        drv.PushKey(kbEsc);
    }
  };
  EXPECT_EQ(h.App->Desktop->ExecView(d), cmCancel);
  EXPECT_TRUE(refused);
  EXPECT_EQ(CurrentDirectory(), t.Path);
  delete d;
}

TEST(ChDirDialog, StoresAndLoadsToTheSameBytesAndSetsUpWhenItRuns) {
  RegisterCollections();
  RegisterViews();
  RegisterControls();
  RegisterStdDialogs();
  TTreeHere t;
  auto d = std::make_unique<TChDirDialog>(cdNoLoadDir | cdHelpButton, 101);
  EXPECT_EQ(d->DirList->Range, 0);
  TMemoryStream s;
  s.Put(d.get());
  ASSERT_EQ(s.Status, stOk);
  const std::vector<uint8_t> bytes = s.Bytes();
  EXPECT_EQ(bytes[0] | bytes[1] << 8, 67);
  s.Seek(0);
  std::unique_ptr<TObject> obj = s.Get();
  ASSERT_EQ(s.Status, stOk);
  auto* back = dynamic_cast<TChDirDialog*>(obj.get());
  ASSERT_NE(back, nullptr);
  ASSERT_NE(back->DirInput, nullptr);
  ASSERT_NE(back->DirList, nullptr);
  ASSERT_NE(back->OkButton, nullptr);
  ASSERT_NE(back->ChDirButton, nullptr);
  TMemoryStream again;
  again.Put(back);
  EXPECT_EQ(again.Bytes(), bytes);

  THarness h;
  h.Driver.WhenEmpty = [](THeadlessDriver& drv) { drv.PushKey(kbEsc); };
  EXPECT_EQ(h.App->Desktop->ExecView(back), cmCancel);
  EXPECT_EQ(back->DirList->Dir, t.Path);
  EXPECT_EQ(back->DirInput->Data, t.Path.substr(0, t.Path.size() - 1));
}

}  // namespace
}  // namespace tv

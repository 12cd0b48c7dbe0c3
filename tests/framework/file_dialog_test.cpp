// The file dialog on the headless driver over a directory tree of the test's
// own: listing, entering directories, masks, the chosen path, refused names,
// and the stored records.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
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

// A fresh directory under the system's temporary directory, removed at the end.
struct TTempDir {
  // mkdtemp writes the chosen name over the six X characters in place, so it needs the string's
  // own writable buffer. If it fails the constructor throws, and as the destructor then does not
  // run, nothing is removed.
  TTempDir() {
    std::string pattern = (fs::temp_directory_path() / "korm-fd-XXXXXX").string();
    const char* made = ::mkdtemp(pattern.data());
    if (made == nullptr) throw std::runtime_error("cannot make a temporary directory");
    // Canonical, as the current directory is reported.
    Path = fs::canonical(made).string();
    // With the slash at the end, names can be joined by plain concatenation, and Path compares
    // equal to the dialog's Directory, which ends in a slash too.
    Path += "/";
  }
  // Removes the whole tree. Tests declare a TCwdGuard after the directory, so the guard goes first
  // and the process has left the tree by the time it is deleted.
  ~TTempDir() { fs::remove_all(Path); }
  // Creates the file with size bytes of filler. The directory in name must exist already, as the
  // stream does not create it.
  void File(const std::string& name, size_t size = 0) const {
    std::ofstream(Path + name, std::ios::binary) << std::string(size, 'x');
  }
  // Missing parents are made as well, which the nested path of the 255 character test relies on.
  void Dir(const std::string& name) const { fs::create_directories(Path + name); }
  std::string Path;  // ends in "/"
};

// Makes dir the current directory for the scope.
struct TCwdGuard {
  // Saved is initialised before the body changes the directory, so it holds the old one.
  explicit TCwdGuard(const std::string& dir) : Saved(fs::current_path()) { fs::current_path(dir); }
  ~TCwdGuard() { fs::current_path(Saved); }
  fs::path Saved;
};

// The tree most tests list: files of several cases and masks, two
// directories, a hidden file.
struct TTree : TTempDir {
  // The two .RES files differ in case, so a mask has to ignore case to list both. The size 1234 is
  // looked for on the screen and in the collection. The directory sub must be made before the file
  // inside it.
  TTree() {
    File("APP.RES", 10);
    File("other.res", 1234);
    File("notes.txt", 3);
    File(".hidden.RES");
    Dir("sub");
    File("sub/inner.RES");
    Dir("Beta");
  }
};

// Reads the texts the list draws, in which directories end in a slash; the names in a
// TFileCollection do not have it.
std::vector<std::string> Listed(TFileList* list) {
  std::vector<std::string> names;
  for (int i = 0; i < list->Range; ++i) names.push_back(list->GetText(i, 255));
  return names;
}

// Runs steps one after the other, each when the input ran dry; the last one
// must end the dialog. ran counts the steps that ran.
std::function<void(THeadlessDriver&)> Script(
    std::vector<std::function<void(THeadlessDriver&)>> steps, size_t& ran) {
  // The closure owns the steps but only refers to ran, so the caller's counter must live as long
  // as the driver may call it. The count goes up before its step is run, so a step in progress is
  // already included.
  return [steps = std::move(steps), &ran](THeadlessDriver& d) {
    if (ran < steps.size()) {
      steps[ran++](d);
    } else {
      // Reached when the input runs dry with no step left. The handler is replaced by one that
      // sends Esc each time, so that message boxes and the dialog close one after the other and
      // the test fails instead of hanging. Only the parameter d is used after the assignment,
      // since that may destroy the running closure.
      ADD_FAILURE() << "the dialog is still running:\n" << d.Text();
      d.WhenEmpty = [](THeadlessDriver& drv) { drv.PushKey(kbEsc); };
      d.PushKey(kbEsc);
    }
  };
}

// Types text into the name field in place of what it holds, and Enter.
void Retype(THeadlessDriver& drv, const std::string& text) {
  drv.PushKey(kbAltF);  // away to the list and back selects the whole field
  drv.PushKey(kbAltN);
  drv.PushText(text + "\r");
}

TEST(FileMask, MatchesWithoutRegardToCase) {
  struct Case {
    const char* name;
    const char* wildCard;
    bool match;
  };
  // "*.*" and "foo.*" also match names without a dot. The final ".*" is not simply dropped,
  // though: "*x" would match "a.x", but "*x.*" does not. "?" stands for exactly one character, so
  // "a?c" refuses "ab". Masks are separated by semicolons, a blank after one is ignored, and one
  // match is enough.
  for (const Case& c :
       {Case{"APP.RES", "*.RES", true}, Case{"app.res", "*.RES", true},
        Case{"app.resx", "*.RES", false}, Case{"README", "*.*", true}, Case{"a.b.c", "*.*", true},
        Case{"FOO", "foo.*", true}, Case{"a.x", "*x.*", false}, Case{"abc.pas", "a?c.PAS", true},
        Case{"ab.pas", "a?c.pas", false}, Case{"x.inc", "*.pas; *.INC", true},
        Case{"x.exe", "*.pas;*.inc", false}, Case{"anything", "*", true}})
    EXPECT_EQ(MatchesWildCard(c.name, c.wildCard), c.match) << c.name << " / " << c.wildCard;
}

TEST(FileMask, PathsExpandAgainstTheDirectory) {
  struct Case {
    const char* path;
    const char* expanded;
  };
  // An absolute path ignores the base and an empty one gives the base itself. A trailing slash is
  // kept while doubled ones collapse. Going up stops at the root: four ".." from the two levels of
  // /base/dir/ give "/".
  for (const Case& c : {Case{"a.res", "/base/dir/a.res"}, Case{"../x", "/base/x"},
                        Case{"./sub//y/", "/base/dir/sub/y/"}, Case{"/etc/../tmp", "/tmp"},
                        Case{"", "/base/dir/"}, Case{"../../../..", "/"}})
    EXPECT_EQ(FExpand(c.path, "/base/dir/"), c.expanded) << c.path;
}

TEST(FileCollection, ListsParentThenDirectoriesThenMatchingFilesByName) {
  TTree t;
  TFileCollection files;
  ASSERT_TRUE(ReadDirectoryEntries(t.Path, "*.res", files));
  std::vector<std::string> names;
  for (const TSearchRec& r : files) names.push_back(r.Name);
  // The mask filters files only, so Beta and sub appear although they do not match "*.res". The
  // hidden file is left out even though its extension matches.
  EXPECT_EQ(names, (std::vector<std::string>{"..", "Beta", "sub", "APP.RES", "other.res"}));
  EXPECT_TRUE(files.At(1).IsDirectory());
  EXPECT_EQ(files.At(4).Size, 1234);

  // A mask that starts with "." shows hidden files; the root has no "..".
  ASSERT_TRUE(ReadDirectoryEntries(t.Path, ".*", files));
  // Files come after directories, so the last entry shows whether the hidden file was listed. The
  // same collection is filled again by each call.
  EXPECT_EQ(files.At(files.Count() - 1).Name, ".hidden.RES");
  ASSERT_TRUE(ReadDirectoryEntries("/", "*.nothing-has-this", files));
  // The count is tested first because At(0) needs an entry, and the root may have nothing to list.
  EXPECT_TRUE(files.Count() == 0 || files.At(0).Name != "..");
  // A directory that cannot be read is reported by the result, which sets it apart from one
  // without matches.
  EXPECT_FALSE(ReadDirectoryEntries(t.Path + "missing/", "*", files));
}

TEST(FileCollection, RecordHoldsAttrTimeSizeAndName) {
  TFileCollection files(2, 4);
  // The file goes in before the directory, yet the bytes below hold the directory first: the order
  // comes from the collection and not from the calls.
  files.Insert(TSearchRec{0, 0x01020304, 5, "b"});
  files.Insert(TSearchRec{faDirectory, 1, 0, "A"});
  TMemoryStream s;
  files.Store(s);
  // Numbers are stored low byte first, so the time 0x01020304 becomes 4, 3, 2, 1. An entry takes
  // one byte of attributes, four of time, four of size, then a length byte and the name: 11 bytes
  // for a one-letter name. With the 6 bytes in front and the last one, that makes 29.
  const std::vector<uint8_t> want = {2,    0, 2, 0, 4, 0,                   // Count, Limit, Delta
                                     0x10, 1, 0, 0, 0, 0, 0, 0, 0, 1, 'A',  // the directory first
                                     0x00, 4, 3, 2, 1, 5, 0, 0, 0, 1, 'b',  // then the file
                                     0};                                    // Duplicates
  EXPECT_EQ(s.Bytes(), want);
  // Storing leaves the position behind the last byte, so loading has to start with a seek.
  s.Seek(0);
  TFileCollection back(s);
  ASSERT_EQ(back.Count(), 2);
  EXPECT_EQ(back.At(1).Name, "b");
  EXPECT_EQ(back.At(1).Time, 0x01020304);
}

TEST(FileDialog, WalksIntoADirectoryAndBackAndReturnsTheChosenFullPath) {
  TTree t;
  // The dialog starts in the current directory, so this must come before it is constructed.
  TCwdGuard cwd(t.Path);
  THarness h;
  auto* d = new TFileDialog("*.RES", "Open a File", "~N~ame", fdOpenButton | fdHelpButton, 100);
  EXPECT_EQ(d->Directory, t.Path);
  EXPECT_EQ(Listed(d->FileList),
            (std::vector<std::string>{"../", "Beta/", "sub/", "APP.RES", "other.res"}));

  size_t ran = 0;
  h.Driver.WhenEmpty =
      Script({
                 [&](THeadlessDriver& drv) {
                   EXPECT_GE(drv.Find("Open a File").X, 0);
                   EXPECT_GE(drv.Find("Open").X, 0);
                   EXPECT_GE(drv.Find("other.res").X, 0);
                   EXPECT_EQ(drv.Find("notes.txt").X, -1);
                   // To the list, "s" finds sub, Enter goes in.
                   drv.PushKey(kbAltF);
                   // The text only moves the focus to the entry that starts with it; the carriage
                   // return is the Enter that opens it.
                   drv.PushText("s\r");
                 },
                 [&](THeadlessDriver& drv) {
                   EXPECT_EQ(d->Directory, t.Path + "sub/");
                   EXPECT_EQ(Listed(d->FileList), (std::vector<std::string>{"../", "inner.RES"}));
                   EXPECT_GE(drv.Find(t.Path + "sub/*.RES").X, 0);  // the information pane
                   drv.PushText("\r");                              // ".." is focused
                 },
                 [&](THeadlessDriver& drv) {
                   EXPECT_EQ(d->Directory, t.Path);
                   // Typing finds a file whatever its case; the pane shows its size.
                   drv.PushText("OT");
                 },
                 [&](THeadlessDriver& drv) {
                   // A failing ASSERT leaves only this step. No key is then pushed, the input runs
                   // dry again, and the script reports the dialog as still running.
                   ASSERT_NE(d->FileList->FocusedEntry(), nullptr);
                   EXPECT_EQ(d->FileList->FocusedEntry()->Name, "other.res");
                   EXPECT_GE(drv.Find("1234").X, 0);
                   drv.PushText("\r");
                 },
             },
             ran);
  // ExecView does not delete the dialog, so its name and data can be read afterwards and the test
  // deletes it.
  EXPECT_EQ(h.App->Desktop->ExecView(d), cmFileOpen);
  EXPECT_EQ(ran, 4u);
  EXPECT_EQ(d->GetFileName(), t.Path + "other.res");
  TFileDialogRec rec;
  d->GetData(&rec);
  // The string is built from Length, since the record counts its characters and a terminator is
  // not relied on.
  EXPECT_EQ(std::string(rec.Name, rec.Length), t.Path + "other.res");
  delete d;
}

TEST(FileDialog, DoubleClicksEnterADirectoryAndChooseAFile) {
  TTree t;
  TCwdGuard cwd(t.Path);
  THarness h;
  auto* d = new TFileDialog("*.RES", "Open a File", "~N~ame", fdOpenButton, 100);
  // Both clicks go to the same cell with no step of the clock between them, which the event queue
  // turns into a double click.
  auto doubleClick = [](THeadlessDriver& drv, const std::string& text) {
    TPoint at = drv.Find(text);
    ASSERT_GE(at.X, 0) << text;
    drv.PushClick(at);
    drv.PushClick(at);
  };
  size_t ran = 0;
  h.Driver.WhenEmpty = Script({[&](THeadlessDriver& drv) { doubleClick(drv, "sub/ "); },
                               [&](THeadlessDriver& drv) {
                                 EXPECT_EQ(d->Directory, t.Path + "sub/");
                                 doubleClick(drv, "inner.RES ");
                               }},
                              ran);
  EXPECT_EQ(h.App->Desktop->ExecView(d), cmFileOpen);
  EXPECT_EQ(ran, 2u);
  EXPECT_EQ(d->GetFileName(), t.Path + "sub/inner.RES");
  delete d;
}

TEST(FileDialog, ADirectoryOrMaskTypedInTheNameFieldIsEnteredOnEnter) {
  TTree t;
  TCwdGuard cwd(t.Path);
  THarness h;
  auto* d = new TFileDialog("*.RES", "Open a File", "~N~ame", fdOpenButton, 100);
  size_t ran = 0;
  h.Driver.WhenEmpty =
      Script({
                 [&](THeadlessDriver& drv) {
                   drv.PushKey(kbAltN);
                   // Enter on a mask lists again and leaves the dialog open, so the script goes on
                   // with its next step.
                   drv.PushText("*.TXT\r");
                 },
                 [&](THeadlessDriver& drv) {
                   EXPECT_EQ(d->WildCard, "*.TXT");
                   EXPECT_EQ(Listed(d->FileList),
                             (std::vector<std::string>{"../", "Beta/", "sub/", "notes.txt"}));
                   drv.PushKey(kbAltN);
                   // A plain name that is a directory is entered, and the mask set before stays in
                   // force.
                   drv.PushText("sub\r");
                 },
                 [&](THeadlessDriver& drv) {
                   EXPECT_EQ(d->Directory, t.Path + "sub/");
                   EXPECT_EQ(d->WildCard, "*.TXT");
                   drv.PushKey(kbAltN);
                   // The directory part applies to the whole list of masks: the dialog goes up one
                   // level and then lists files matching either one.
                   drv.PushText("../*.res;*.txt\r");
                 },
                 [&](THeadlessDriver& drv) {
                   EXPECT_EQ(d->Directory, t.Path);
                   EXPECT_EQ(Listed(d->FileList),
                             (std::vector<std::string>{"../", "Beta/", "sub/", "APP.RES",
                                                       "notes.txt", "other.res"}));
                   // A name without extension takes the single mask's extension.
                   drv.PushKey(kbAltN);
                   drv.PushText("*.RES\r");
                 },
                 [&](THeadlessDriver& drv) {
                   drv.PushKey(kbAltN);
                   // No such file exists in the tree. The dialog accepts it all the same, since
                   // only its directory has to be there.
                   drv.PushText("newfile\r");
                 },
             },
             ran);
  EXPECT_EQ(h.App->Desktop->ExecView(d), cmFileOpen);
  EXPECT_EQ(ran, 5u);
  EXPECT_EQ(d->GetFileName(), t.Path + "newfile.RES");
  delete d;
}

TEST(FileDialog, RefusesAPathLongerThan255AndANameInAMissingDirectory) {
  TTempDir t;
  // Grows by 41 characters at a time until the directory's path has at least 200, each part
  // staying short enough for a file name. A base of 30 characters takes five parts and ends at
  // 235.
  std::string deep;
  while (t.Path.size() + deep.size() < 200) deep += std::string(40, 'd') + "/";
  t.Dir(deep);
  TCwdGuard cwd(t.Path + deep);
  THarness h;
  auto* d = new TFileDialog("*.RES", "Save File As", "~N~ame", fdOKButton, 100);
  // A text of the test's own makes the refusal easy to find on the screen.
  d->Texts.InvalidName = "That name will not do.";
  // The name gets what the directory leaves, less 4 for ".res". With a directory of 235
  // characters, a total of 256 takes 17 letters and 255 takes 16.
  const size_t dirSize = t.Path.size() + deep.size();
  // A name with an extension, so that none is added, making the full path total long.
  auto nameOf = [&](size_t total) { return std::string(total - dirSize - 4, 'n') + ".res"; };
  int refusals = 0;
  size_t ran = 0;
  h.Driver.WhenEmpty = Script({
                                  [&](THeadlessDriver& drv) {
                                    // The name field still holds the mask "*.RES", whose five
                                    // characters follow the directory.
                                    EXPECT_EQ(d->GetFileName().size(), dirSize + 5);
                                    drv.PushKey(kbAltN);
                                    drv.PushText(nameOf(256) + "\r");
                                  },
                                  [&](THeadlessDriver& drv) {
                                    // One character too long: refused with the dialog's text, not
                                    // cut.
                                    EXPECT_EQ(d->GetFileName().size(), 256u);
                                    // The message box runs inside ExecView, so the script is
                                    // called while it is on the screen. The count is checked at
                                    // the end, once the dialog has closed.
                                    if (drv.Find("That name will not do.").X >= 0) ++refusals;
                                    drv.PushText("\r");  // OK in the message box
                                    // The Enter queued before this closes the box, so these keys
                                    // reach the dialog. Here the length is fine and the missing
                                    // directory is the reason for the refusal.
                                    Retype(drv, "missing/x.res");
                                  },
                                  [&](THeadlessDriver& drv) {
                                    if (drv.Find("That name will not do.").X >= 0) ++refusals;
                                    drv.PushText("\r");
                                    // 255 is the longest path accepted, and also the most that the
                                    // one-byte Length of TFileDialogRec can count.
                                    Retype(drv, nameOf(255));
                                  },
                              },
                              ran);
  EXPECT_EQ(h.App->Desktop->ExecView(d), cmFileOpen);
  EXPECT_EQ(ran, 3u);
  EXPECT_EQ(refusals, 2);
  EXPECT_EQ(d->GetFileName(), t.Path + deep + nameOf(255));
  EXPECT_EQ(d->GetFileName().size(), 255u);
  delete d;
}

TEST(FileDialog, OptionsGiveTheButtonsAndTheirEndCommands) {
  TTree t;
  TCwdGuard cwd(t.Path);
  THarness h;
  struct Case {
    const char* press;
    const char* typed;  // into the name field first
    uint16_t result;
  };
  // OK ends with cmFileOpen, the same command as Open; only Replace and Clear have their own. The
  // name typed for Clear is one that the other buttons would have to refuse, because its directory
  // does not exist.
  for (const Case& c :
       {Case{"~R~eplace", "APP.RES", cmFileReplace}, Case{"O~K~", "other.res", cmFileOpen},
        // Clear ends whatever the name field holds.
        Case{"~C~lear", "missing/", cmFileClear}}) {
    auto* d = new TFileDialog("*.RES", "Save", "~N~ame",
                              fdOKButton | fdReplaceButton | fdClearButton | fdHelpButton, 100);
    EXPECT_EQ(test::FindButton(d, "~O~pen"), nullptr);
    ASSERT_NE(test::FindButton(d, "Help"), nullptr);
    ASSERT_NE(test::FindButton(d, "O~K~"), nullptr);
    // Without fdOpenButton there is no Open button, and OK is the one that Enter presses.
    EXPECT_TRUE(test::FindButton(d, "O~K~")->Flags & bfDefault);
    size_t step = 0;
    // Set again in each pass, because the handler refers to that pass's dialog, case and step
    // counter. A second call means that the press did not end the dialog, so Esc closes it and the
    // loop can go on.
    h.Driver.WhenEmpty = [&](THeadlessDriver& drv) {
      if (step++ == 0) {
        drv.PushKey(kbAltN);
        drv.PushText(c.typed);
        test::QueuePress(drv, d, c.press);
      } else {
        ADD_FAILURE() << c.press << " did not end the dialog";
        drv.PushKey(kbEsc);
      }
    };
    EXPECT_EQ(h.App->Desktop->ExecView(d), c.result) << c.press;
    if (c.result != cmFileClear) {
      EXPECT_EQ(d->GetFileName(), t.Path + c.typed) << c.press;
    }
    delete d;
  }
}

TEST(FileDialog, SetDataTakesAMaskWithItsDirectory) {
  TTree t;
  THarness h;
  auto* d = new TFileDialog("*.*", "Open", "~N~ame", fdOpenButton | fdNoLoadDir, 100);
  // fdNoLoadDir leaves the list empty, so the entries checked further down can only come from
  // SetData.
  EXPECT_EQ(d->FileList->Range, 0);
  TFileDialogRec rec;
  const std::string mask = t.Path + "sub/*.res";
  // The record holds a length byte and the characters without a terminator, so the mask may have
  // at most 255.
  rec.Length = uint8_t(mask.size());
  std::memcpy(rec.Name, mask.data(), mask.size());
  d->SetData(&rec);
  EXPECT_EQ(d->Directory, t.Path + "sub/");
  EXPECT_EQ(d->WildCard, "*.res");
  // The directory is split off into Directory, and the name field keeps the mask alone.
  EXPECT_EQ(d->FileName->Data, "*.res");
  EXPECT_EQ(Listed(d->FileList), (std::vector<std::string>{"../", "inner.RES"}));
  // A missing directory is refused with a message and nothing changes.
  h.Driver.WhenEmpty = [](THeadlessDriver& drv) { drv.PushKey(kbEnter); };
  // SetName shows its message box before it returns, so the handler that answers with Enter has to
  // be in place already.
  EXPECT_FALSE(d->SetName(t.Path + "nowhere/*.res"));
  EXPECT_EQ(d->Directory, t.Path + "sub/");
  delete d;
}

class StdDialogRecord : public ::testing::Test {
 protected:
  // The stream finds types by their registered numbers, so this must precede any Put or Get. It
  // runs again for each test, which works because registering twice does no harm.
  void SetUp() override {
    RegisterCollections();
    RegisterViews();
    RegisterControls();
    RegisterStdDialogs();
  }
  // Put writes the type number in front of the record, unlike a direct call to Store, which writes
  // the record alone.
  static std::vector<uint8_t> Stored(const TObject* obj) {
    TMemoryStream s;
    s.Put(obj);
    EXPECT_EQ(s.Status, stOk);
    return s.Bytes();
  }
  template <class T>
  static std::unique_ptr<T> Loaded(const std::vector<uint8_t>& bytes) {
    TMemoryStream s;
    s.Assign(bytes);
    std::unique_ptr<TObject> obj = s.Get();
    EXPECT_EQ(s.Status, stOk);
    // The whole input must be used up; bytes left over would mean that loading and storing
    // disagree about the layout.
    EXPECT_EQ(s.GetPos(), s.GetSize());
    auto* t = dynamic_cast<T*>(obj.get());
    EXPECT_NE(t, nullptr);
    // Ownership moves only when the cast succeeded. Otherwise obj still deletes the object and the
    // caller gets null.
    if (t != nullptr) obj.release();
    return std::unique_ptr<T>(t);
  }
};

TEST_F(StdDialogRecord, RegistrationCoversBothRangesAndIsIdempotent) {
  // SetUp has registered these types already, so this is the second call.
  RegisterStdDialogs();
  for (uint16_t t : {21, 22, 23, 24, 25, 26, 60, 61, 62, 63, 64, 65, 66, 67})
    EXPECT_TRUE(TRegistry::Global().IsRegistered(t)) << t;
}

TEST_F(StdDialogRecord, FileDialogStoresAndLoadsToTheSameBytes) {
  TTree t;
  TCwdGuard cwd(t.Path);
  auto d = std::make_unique<TFileDialog>("*.RES", "Open a File", "~N~ame",
                                         fdOpenButton | fdHelpButton | fdNoLoadDir, 119);
  const std::vector<uint8_t> bytes = Stored(d.get());
  ASSERT_GE(bytes.size(), 2u);
  // The first two bytes are the type number, low byte first.
  EXPECT_EQ(bytes[0] | bytes[1] << 8, 64);
  auto back = Loaded<TFileDialog>(bytes);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->WildCard, "*.RES");
  ASSERT_NE(back->FileName, nullptr);
  ASSERT_NE(back->FileList, nullptr);
  ASSERT_NE(back->History, nullptr);
  EXPECT_EQ(back->History->HistoryId, 119);
  // Storing the loaded copy again compares every stored field at once, including those without a
  // check of their own above.
  EXPECT_EQ(Stored(back.get()), bytes);

  // A loaded dialog lists the directory when it runs; its record stays the same.
  THarness h;
  h.Driver.WhenEmpty = [](THeadlessDriver& drv) { drv.PushKey(kbEsc); };
  EXPECT_EQ(h.App->Desktop->ExecView(back.get()), cmCancel);
  // The five are "../", the two directories and the two .RES files.
  EXPECT_EQ(Listed(back->FileList).size(), 5u);
  // Only the scroll bar follows the listing; the list itself is stored empty.
  auto listed = Stored(back->FileList);
  // This list belongs to the original dialog, which has never run or read a directory, so equal
  // bytes show that the entries stay out of the record.
  auto fresh = Stored(d->FileList);
  EXPECT_EQ(listed, fresh);
}

}  // namespace
}  // namespace tv

// The resource manager window on the headless screen: opening, the list and
// its filters, searching, deleting with undo and redo, the info dialog,
// the closing question and the selection that swaps the undo histories.
#include "manager_test_support.hpp"

#include "tv/keys.hpp"

namespace korm::manager::test {
namespace {

using tv::test::ExpectRows;

TEST_F(ManagerTest, ListsEveryResourceByKeyWithItsTypeName) {
  TResourceManager* w = Open(WriteSample());
  ASSERT_NE(w, nullptr);
  // ZZZ carries type number 999, which has no known type, yet it is listed like the others, as
  // "Unknown object". The type names all begin in the same column, so a short key is padded with
  // blanks.
  const std::vector<std::string> want = {
      "ABOUT                         TDialog",     "BTN                           TButton",
      "MAIN                          TMenuBar",    "STAT                          TStatusLine",
      "STRS                          TStringList", "ZZZ                           Unknown object"};
  ASSERT_EQ(w->ListedCount(), 6);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(w->List()->GetText(i, 60), want[size_t(i)]) << i;
  // The second argument limits the length of the text: at 8 the five letters of ABOUT keep three
  // blanks of padding and the type name is cut off.
  EXPECT_EQ(w->List()->GetText(0, 8), "ABOUT   ");
  // On the screen: the count, the filter and the file name above the list.
  EXPECT_NE(H.Driver.Find("Number of resources:   6."), (tv::TPoint{-1, -1}));
  EXPECT_NE(H.Driver.Find("Filter: None"), (tv::TPoint{-1, -1}));
  EXPECT_NE(H.Driver.Find("SAMPLE.RES"), (tv::TPoint{-1, -1}));
  EXPECT_NE(H.Driver.Find("STAT                          TStatusLine"), (tv::TPoint{-1, -1}));
  EXPECT_TRUE(Messages.empty());
}

// A path longer than the window's name text keeps its end, the file's own
// name, in view.
TEST_F(ManagerTest, ALongPathShowsTheFileNameAtItsEnd) {
  const std::string name = "A_NAME_TOO_LONG_FOR_THE_LINE_WITH_ITS_PATH.RES";
  TResourceManager* w = Open(WriteSample(name));
  ASSERT_NE(w, nullptr);
  // Without this the path would fit, nothing would be shortened and the checks below would prove
  // nothing.
  ASSERT_GT(w->FileName.size(), size_t(w->NameText->Size.X));
  const tv::TPoint at = H.Driver.Find(name);
  ASSERT_NE(at, (tv::TPoint{-1, -1}));
  // The three dots use three columns of the name text, so the end of the path gets the rest: with
  // a width of 50, its last 47 characters.
  EXPECT_NE(H.Driver.Row(at.Y).find(
                "..." + w->FileName.substr(w->FileName.size() - size_t(w->NameText->Size.X - 3))),
            std::string::npos)
      << H.Driver.Row(at.Y);
}

TEST_F(ManagerTest, EachFilterListsOnlyItsKind) {
  TResourceManager* w = Open(WriteSample());
  struct TCase {
    TResourceKind Filter;
    std::vector<std::string> Keys;
    const char* Name;
  };
  // ZZZ belongs to no kind, so it appears in the last row only, where nothing is filtered out.
  const TCase cases[] = {{rkDialog, {"ABOUT"}, "Dialogs"},
                         {rkSubview, {"BTN"}, "Subviews"},
                         {rkMenu, {"MAIN"}, "Menus"},
                         {rkStatusLine, {"STAT"}, "Statuslines"},
                         {rkStringList, {"STRS"}, "Stringtables"},
                         {rkNone, {"ABOUT", "BTN", "MAIN", "STAT", "STRS", "ZZZ"}, "None"}};
  for (const TCase& c : cases) {
    // Setting the field changes neither the list nor the screen. FillList builds the list anew
    // from it, and Settle lets the window draw before the filter's name is looked for.
    w->Filter = c.Filter;
    w->FillList();
    H.Settle();
    EXPECT_EQ(Listed(w), c.Keys) << c.Name;
    EXPECT_NE(H.Driver.Find(std::string("Filter: ") + c.Name), (tv::TPoint{-1, -1})) << c.Name;
  }
}

TEST_F(ManagerTest, TheFilterDialogChoosesTheFilter) {
  TResourceManager* w = Open(WriteSample());
  // The dialog starts on "None"; three up is "Menus".
  for (int i = 0; i < 3; ++i) H.Driver.PushKey(tv::kbUp);
  // The keys are queued before the call because SelectFilter runs the dialog to its end and
  // returns only when it is closed.
  H.Driver.PushKey(tv::kbEnter);
  w->SelectFilter();
  EXPECT_EQ(w->Filter, rkMenu);
  EXPECT_EQ(Listed(w), std::vector<std::string>{"MAIN"});
  // Escape must keep the filter chosen before, Menus, and not fall back to None.
  H.Driver.PushKey(tv::kbEsc);
  w->SelectFilter();
  EXPECT_EQ(w->Filter, rkMenu);
}

TEST_F(ManagerTest, TypingFindsTheFirstKeyThatBeginsWithTheLettersInCapitals) {
  TResourceManager* w = Open(WriteSample());
  // Letters typed one after another add up to one search text. "ST" fits both STAT and STRS and
  // takes the first in key order; the "r" below makes it "STR", which only STRS fits.
  H.Driver.PushText("st");
  H.Settle();
  EXPECT_EQ(w->FocusedEntry()->Key, "STAT");
  H.Driver.PushText("r");
  H.Settle();
  EXPECT_EQ(w->FocusedEntry()->Key, "STRS");
  H.Driver.PushText("q");  // no key begins with "STRQ": the focus stays
  H.Settle();
  EXPECT_EQ(w->FocusedEntry()->Key, "STRS");
}

TEST_F(ManagerTest, DeleteAsksAndCanBeUndoneAndRedone) {
  TResourceManager* w = Open(WriteSample());
  // Copied before the deletion, so that the undo can be checked to bring back the same bytes and
  // not just the key.
  const Bytes main = *Stored(w, "MAIN");
  Focus(w, "MAIN");
  // Each question takes its answer from this queue, so it is filled before the call that asks.
  // After No the question is on record, but the resource stays and the window is not modified.
  Answers = {tv::cmNo};
  w->Delete(true);
  EXPECT_EQ(Messages, std::vector<uint16_t>{16390});
  EXPECT_TRUE(Stored(w, "MAIN").has_value());
  EXPECT_FALSE(w->Modified);

  Answers = {tv::cmYes};
  w->Delete(true);
  H.Settle();
  EXPECT_FALSE(Stored(w, "MAIN").has_value());
  EXPECT_EQ(w->ListedCount(), 5);
  EXPECT_TRUE(w->Modified);
  EXPECT_NE(H.Driver.Find("Number of resources:   5."), (tv::TPoint{-1, -1}));

  UndoLast();
  H.Settle();
  EXPECT_EQ(Stored(w, "MAIN"), main);
  EXPECT_EQ(Listed(w).size(), 6u);
  // The redo deletes again without asking: no answer is queued for it.
  RedoLast();
  EXPECT_FALSE(Stored(w, "MAIN").has_value());
  EXPECT_EQ(Status, (std::vector<std::string>{"The deletion of object MAIN is undone.",
                                              "The deletion of object MAIN is redone."}));
}

TEST_F(ManagerTest, InfoRenamesAndRetypesAResource) {
  TResourceManager* w = Open(WriteSample());
  const Bytes btn = *Stored(w, "BTN");
  Focus(w, "BTN");
  // The key line comes first with its text selected; then the type line.
  H.Driver.PushText("AAA");
  H.Driver.PushKey(tv::kbTab);
  H.Driver.PushText("$11");  // 17, TStaticText
  H.Driver.PushKey(tv::kbEnter);
  w->Info();
  EXPECT_FALSE(Stored(w, "BTN").has_value());
  // A resource begins with its type number, low byte first. The old and the new number both fit in
  // that byte, so changing byte 0 is enough; the rest of the button's data must come through
  // untouched.
  Bytes retyped = btn;
  retyped[0] = 17;
  EXPECT_EQ(Stored(w, "AAA"), retyped);
  // "AAA" sorts before "ABOUT", so the renamed resource moves from second to first place, and the
  // focus has to follow it there.
  EXPECT_EQ(Listed(w).front(), "AAA");
  EXPECT_EQ(w->FocusedEntry()->Key, "AAA");
  EXPECT_TRUE(w->Modified);
}

TEST_F(ManagerTest, InfoRefusesAKeyThatExistsOrIsEmpty) {
  TResourceManager* w = Open(WriteSample());
  Focus(w, "BTN");
  // The whole session is queued at once. Enter on MAIN is refused and the dialog stays open, four
  // backspaces erase the four letters, Enter on the empty line is refused too, and Escape leaves
  // without a change.
  H.Driver.PushText("MAIN");
  H.Driver.PushKey(tv::kbEnter);
  H.Driver.PushKey(tv::kbBack);
  H.Driver.PushKey(tv::kbBack);
  H.Driver.PushKey(tv::kbBack);
  H.Driver.PushKey(tv::kbBack);
  H.Driver.PushKey(tv::kbEnter);
  H.Driver.PushKey(tv::kbEsc);
  w->Info();
  // An existing key is not unique; an empty one says what is wrong with it.
  EXPECT_EQ(Messages, (std::vector<uint16_t>{16402}));
  // The literal is split after \x03 because a hex escape takes in every hex digit that follows:
  // "\x03A" would be read as the single character 0x3A. The control character centers the text in
  // a message box.
  EXPECT_EQ(Errors, (std::vector<std::string>{"\x03"
                                              "A resource key cannot be empty."}));
  EXPECT_TRUE(Stored(w, "BTN").has_value());
  EXPECT_FALSE(w->Modified);
}

TEST_F(ManagerTest, InfoShowsSizeAndPosition) {
  TResourceManager* w = Open(WriteSample());
  Focus(w, "BTN");
  // Info does not return while its dialog is open, so the screen is examined from this callback,
  // which the driver runs once its queued input is used up.
  H.Driver.WhenEmpty = [&](tv::THeadlessDriver& d) {
    const TResourceItem* e = w->ResFile->Find("BTN");
    EXPECT_NE(d.Find("Size     : " + std::to_string(e->Size)), (tv::TPoint{-1, -1}));
    EXPECT_NE(d.Find("Position : " + std::to_string(e->Pos)), (tv::TPoint{-1, -1}));
    EXPECT_NE(d.Find("12"), (tv::TPoint{-1, -1}));
    // The callback removes itself so that the checks are made once; the Escape after it closes the
    // dialog and lets Info return.
    d.WhenEmpty = nullptr;
    d.PushKey(tv::kbEsc);
  };
  w->Info();
  EXPECT_FALSE(w->Modified);
}

TEST_F(ManagerTest, AFileWithoutResourcesOrADamagedOneOpensNoWindow) {
  korm::test::WriteFile(Dir.Path("TEXT.RES"), Bytes{'h', 'e', 'l', 'l', 'o', '\n', 0, 0, 0, 0});
  Bytes damaged = korm::test::MakeBlock({{"A", korm::test::Object(10, "x")}});
  // Byte 8 is the low byte of the index position in the block's header; 0x7F is the 127 named in
  // the expected error.
  damaged[8] = 0x7F;  // the index lies outside the file
  korm::test::WriteFile(Dir.Path("BAD.RES"), damaged);
  // A truncated file: its index lies past its end.
  const Bytes whole = korm::test::MakeBlock({{"A", korm::test::Object(10, "some dialog")}});
  // The header still puts the index at 25, after 12 bytes of header, 2 of type number and 11
  // letters, but only 20 bytes are left.
  korm::test::WriteFile(Dir.Path("CUT.RES"), Bytes(whole.begin(), whole.begin() + 20));
  // A file that is missing or holds no block gives a numbered message; a damaged block gives an
  // error text instead. Each case fills one of the two and expects the other to stay empty.
  struct Case {
    const char* name;
    std::vector<uint16_t> messages;
    std::string error;
  };
  for (const Case& c :
       {Case{"TEXT.RES", {16417}, ""}, Case{"MISSING.RES", {16416}, ""},
        Case{"BAD.RES", {}, "damaged resource block: the index position 127 lies outside the file"},
        Case{"CUT.RES",
             {},
             "damaged resource block: the index position 25 lies outside the file"}}) {
    Messages.clear();
    Errors.clear();
    EXPECT_EQ(Open(Dir.Path(c.name)), nullptr) << c.name;
    EXPECT_EQ(Messages, c.messages) << c.name;
    if (c.error.empty()) {
      EXPECT_TRUE(Errors.empty()) << c.name;
    } else {
      ASSERT_EQ(Errors.size(), 1u) << c.name;
      // Searching backwards from position 0 can match only at the start, so this compares the
      // beginning of the error and allows more text after it.
      EXPECT_EQ(
          Errors[0].rfind("The file " + Dir.Path(c.name) + " cannot be opened: " + c.error, 0), 0u)
          << c.name << ": " << Errors[0];
    }
  }
  // An empty file is an empty resource file.
  korm::test::WriteFile(Dir.Path("EMPTY.RES"), {});
  TResourceManager* w = Open(Dir.Path("EMPTY.RES"));
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->ListedCount(), 0);
}

TEST_F(ManagerTest, ClosingAModifiedWindowAsksAndNamesTheFile) {
  std::string path = WriteSample();
  TResourceManager* w = Open(path);
  Focus(w, "ZZZ");
  Answers = {tv::cmYes};
  w->Delete(true);
  // What is on disk when the questions begin: No must leave these bytes alone, and Yes must
  // replace them.
  const Bytes before = korm::test::ReadFile(path);

  // Cancel makes Valid return false, which keeps the window open; No and Yes both let it close.
  Answers = {tv::cmCancel};
  EXPECT_FALSE(w->Valid(tv::cmClose));
  EXPECT_EQ(std::get<std::string>(MessageParams.back().at(0)), "SAMPLE.RES");
  // The name is in the recent files even though the window stays open.
  EXPECT_EQ(Recent, std::vector<std::string>{path});
  Answers = {tv::cmNo};
  EXPECT_TRUE(w->Valid(tv::cmQuit));
  EXPECT_EQ(korm::test::ReadFile(path), before);
  Answers = {tv::cmYes};
  EXPECT_TRUE(w->Valid(tv::cmCancel));
  EXPECT_FALSE(w->Modified);
  EXPECT_NE(korm::test::ReadFile(path), before);
  // One question from the deletion and three from closing, for Cancel, No and Yes.
  EXPECT_EQ(Messages.size(), 4u);
  EXPECT_TRUE(w->Valid(tv::cmClose));  // not modified: no question
  EXPECT_EQ(Messages.size(), 4u);
}

TEST_F(ManagerTest, AnUntitledWindowNeverEntersTheRecentFiles) {
  TResourceManager* w = Open(std::string(UntitledFileName), true);
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->Valid(tv::cmClose));
  EXPECT_TRUE(Recent.empty());
}

TEST_F(ManagerTest, TwoWindowsKeepTheirOwnUndoHistories) {
  TResourceManager* a = Open(WriteSample("A.RES"));
  TResourceManager* b = Open(WriteSample("B.RES"));
  // B was opened last and is the selected window. A has to be selected first, so that its deletion
  // is recorded in its own history.
  a->Select();
  Focus(a, "BTN");
  Answers = {tv::cmYes};
  a->Delete(true);
  b->Select();
  H.Settle();
  EXPECT_EQ(UndoStacks().UndoTop, nullptr);
  EXPECT_FALSE(tv::TView::CommandEnabled(tv::cmUndo));
  UndoLast();  // B's history is empty: A's file stays as it is
  EXPECT_FALSE(Stored(a, "BTN").has_value());
  Focus(b, "STAT");
  Answers = {tv::cmYes};
  b->Delete(true);
  a->Select();
  H.Settle();
  EXPECT_TRUE(tv::TView::CommandEnabled(tv::cmUndo));
  UndoLast();
  EXPECT_TRUE(Stored(a, "BTN").has_value());
  EXPECT_FALSE(Stored(b, "STAT").has_value());
  // The histories are swapped by Select itself, so the undo right after it already works on B's.
  b->Select();
  UndoLast();
  EXPECT_TRUE(Stored(b, "STAT").has_value());
}

TEST_F(ManagerTest, SelectionEnablesTheFileCommandsAndAnswersTheClipboardQueries) {
  TResourceManager* w = Open(WriteSample());
  EXPECT_TRUE(tv::TView::CommandEnabled(tv::cmSave));
  EXPECT_TRUE(tv::TView::CommandEnabled(cmSourcer));
  EXPECT_TRUE(tv::TView::CommandEnabled(cmLoadKeyCodes));
  EXPECT_EQ(TResourceManager::Current, w);
  // Message returns a non-null pointer when some view has handled the event, so null below means
  // that nobody answered.
  EXPECT_NE(tv::Message(H.App.get(), tv::evCommand, cmQueryClipboard, nullptr), nullptr);
  EXPECT_NE(tv::Message(H.App.get(), tv::evCommand, cmQueryCutCopy, nullptr), nullptr);
  // With this filter STAT is the only entry listed, so deleting it empties the list although the
  // file still holds five resources. Cut and copy need an entry; the clipboard query needs only
  // the window.
  w->Filter = rkStatusLine;
  Focus(w, "STAT");
  w->FillList();
  Answers = {tv::cmYes};
  w->Delete(true);  // the list is empty now
  EXPECT_NE(tv::Message(H.App.get(), tv::evCommand, cmQueryClipboard, nullptr), nullptr);
  EXPECT_EQ(tv::Message(H.App.get(), tv::evCommand, cmQueryCutCopy, nullptr), nullptr);
  tv::Destroy(w);
  H.Settle();
  EXPECT_FALSE(tv::TView::CommandEnabled(tv::cmSave));
  EXPECT_EQ(TResourceManager::Current, nullptr);
  EXPECT_EQ(tv::Message(H.App.get(), tv::evCommand, cmQueryClipboard, nullptr), nullptr);
}

TEST_F(ManagerTest, EnterOnAnItemPressesOnlyThisWindowsEditButton) {
  TResourceManager* a = Open(WriteSample("A.RES"));
  TResourceManager* b = Open(WriteSample("B.RES"));
  (void)a;
  Focus(b, "ZZZ");
  // ZZZ is of no kind: Edit says so. Window A, behind, does nothing.
  H.Driver.PushKey(tv::kbEnter);
  H.Settle();
  EXPECT_EQ(Messages, std::vector<uint16_t>{16403});
  // A double click on the item does the same.
  const tv::TPoint item = b->List()->MakeGlobal(
      {2, int16_t(b->List()->Entries()->IndexOfKey("ZZZ") - b->List()->TopItem)});
  // The row clicked is the entry's index less TopItem: index 5 with TopItem 0 is row 5. Two clicks
  // at one point make the double click.
  H.Driver.PushClick(item);
  H.Driver.PushClick(item);
  H.Settle();
  EXPECT_EQ(Messages, (std::vector<uint16_t>{16403, 16403}));
}

TEST_F(ManagerTest, EnterOnAButtonActsInTheFocusedWindowOnly) {
  TResourceManager* a = Open(WriteSample("A.RES"));
  TResourceManager* b = Open(WriteSample("B.RES"));
  (void)a;
  Focus(b, "ZZZ");
  // With the button focused, Enter must press Delete and not Edit as it does from the list. A
  // single question on record shows that window A did not react as well.
  tv::test::FindButton(b, "~D~elete")->Focus();
  H.Settle();
  Answers = {tv::cmNo};
  H.Driver.PushKey(tv::kbEnter);
  H.Settle();
  EXPECT_EQ(Messages, std::vector<uint16_t>{16390});
}

TEST_F(ManagerTest, AResourceTooLargeToKeepIsDeletedWithoutAnUndoAction) {
  TResourceManager* w = Open(WriteSample());
  // The text alone is as long as the largest image undo keeps, and the type number in front of it
  // takes the resource over that limit.
  Bytes big = korm::test::Object(17, std::string(MaxUndoImage, 'x'));
  // This writes to the file behind the window's back, so FillList must run before Focus can find
  // the new key.
  w->ResFile->PutBuffer(big.data(), "BIG", big.size());
  w->FillList();
  Focus(w, "BIG");
  // False leaves out the question, so the only message is the one about the missing undo.
  w->Delete(false);
  EXPECT_EQ(Messages, std::vector<uint16_t>{16423});
  EXPECT_FALSE(Stored(w, "BIG").has_value());
  EXPECT_EQ(UndoStacks().UndoTop, nullptr);
  EXPECT_TRUE(w->Modified);
}

TEST_F(ManagerTest, TheProgramCanEndWithWindowsOpen) {
  TResourceManager* a = Open(WriteSample("A.RES"));
  Open(WriteSample("B.RES"));
  Focus(a, "BTN");
  Answers = {tv::cmYes};
  a->Delete(true);
  // Destroying the application destroys the windows it owns. The current window and the undo
  // stacks are global and outlive it, so they must not keep pointers to what is gone.
  H.App.reset();
  EXPECT_EQ(TResourceManager::Current, nullptr);
  EXPECT_EQ(UndoStacks().UndoTop, nullptr);
}

}  // namespace
}  // namespace korm::manager::test

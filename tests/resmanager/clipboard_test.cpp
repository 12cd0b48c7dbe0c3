// Copy, cut and paste through the clipboard, between two windows: menus and
// status lines travel as independent item and definition lists, string
// lists as string entry collections, dialogs and controls as themselves.
#include "manager_test_support.hpp"

#include <map>
#include <typeinfo>

namespace korm::manager::test {
namespace {

// A view of a class the stream knows only while this test registers it.
class TPassingView : public tv::TView {
 public:
  using TView::TView;
};

TEST_F(ManagerTest, CopiesPasteIntoAnotherWindowAsTheSameBytes) {
  TResourceManager* a = Open(WriteSample("A.RES"));
  std::map<std::string, Bytes> original;
  // The copies are added in this order, so the clipboard positions checked below follow it: MAIN
  // is 2, STAT is 3 and STRS is 4.
  for (const char* key : {"ABOUT", "BTN", "MAIN", "STAT", "STRS"}) {
    original[key] = *Stored(a, key);
    Focus(a, key);
    // Answers the question for a description that Copy asks.
    Inputs = {std::string("copy of ") + key};
    EXPECT_TRUE(a->Copy()) << key;
  }
  EXPECT_EQ(InputTitles.front(), "Enter description");
  // The resource's key is proposed as the description.
  EXPECT_EQ(InputShown.front(), "ABOUT");
  auto& clip = S.Clipboard;
  ASSERT_EQ(clip.Count(), 5);
  EXPECT_EQ(typeid(*clip.At(2).Object), typeid(streams::TMenuItemsClipEntry));
  EXPECT_EQ(typeid(*clip.At(3).Object), typeid(streams::TStatusDefsClipEntry));
  EXPECT_EQ(typeid(*clip.At(4).Object), typeid(streams::TStringEntryCollection));
  EXPECT_FALSE(a->Modified);

  // Later changes to the file leave the copies alone.
  Focus(a, "MAIN");
  Answers = {tv::cmYes};
  // The originals in the first window change before the paste, so a clipboard entry that still
  // referred to the file would give itself away.
  a->Delete(true);

  TResourceManager* b = Open(Dir.Path("B.RES"), true);
  for (int i = 0; i < 5; ++i) {
    // "copy of " is 8 characters long, so what remains is the original key.
    const std::string key = clip.At(i).Description.substr(8);
    // Takes the place of the user's choice and ignores the offered positions, so that each entry
    // is pasted in turn.
    S.ChooseClipboard = [&, i](std::span<const uint16_t>) {
      return std::optional<app::TPasteChoice>(
          app::TPasteChoice{clip.At(i).Object.get(), clip.At(i).Description});
    };
    Inputs = {key + "2"};
    b->Paste();
    // The menu, status line and string list went through their clipboard forms and were rebuilt,
    // so equal bytes show that nothing was lost either way.
    EXPECT_EQ(Stored(b, key + "2"), original[key]) << key;
  }
  // Paste proposes the entry's description as the key, not the key the resource had in the first
  // window.
  EXPECT_EQ(InputShown.back(), "copy of STRS");
  EXPECT_EQ(Listed(b), (std::vector<std::string>{"ABOUT2", "BTN2", "MAIN2", "STAT2", "STRS2"}));
  EXPECT_EQ(b->FocusedEntry()->Key, "STRS2");
  EXPECT_TRUE(b->Modified);
  // Paste records nothing to undo.
  EXPECT_EQ(UndoStacks().UndoTop, nullptr);
}

TEST_F(ManagerTest, AFilteredPasteOffersTheEntriesOfItsKind) {
  TResourceManager* a = Open(WriteSample("A.RES"));
  // The dialog is copied last and is thus the newest entry; the menu window has to pass over it to
  // reach MAIN.
  for (const char* key : {"MAIN", "ABOUT"}) {
    Focus(a, key);
    Inputs = {std::string(key)};
    a->Copy();
  }
  TResourceManager* b = Open(Dir.Path("B.RES"), true, rkMenu);
  Inputs = {std::string("M")};
  b->Paste();  // the default clipboard service takes the newest entry that fits
  EXPECT_EQ(Listed(b), std::vector<std::string>{"M"});
  EXPECT_EQ(b->ResFile->StoredType(*b->ResFile->Find("M")), uint16_t(40));
}

TEST_F(ManagerTest, CutCopiesAndDeletesWithoutAsking) {
  TResourceManager* w = Open(WriteSample());
  Focus(w, "BTN");
  Inputs = {std::string("button")};
  w->Cut();
  EXPECT_TRUE(Messages.empty());
  EXPECT_FALSE(Stored(w, "BTN").has_value());
  EXPECT_EQ(S.Clipboard.Count(), 1);
  // Undoing a cut brings the resource back but leaves the clipboard entry, as the count at the end
  // still shows.
  UndoLast();
  EXPECT_TRUE(Stored(w, "BTN").has_value());
  // Cancelled description: nothing copied, nothing deleted.
  Focus(w, "STAT");
  // No value stands for a cancelled question, unlike an empty string, which is an answer.
  Inputs = {std::nullopt};
  w->Cut();
  EXPECT_TRUE(Stored(w, "STAT").has_value());
  EXPECT_EQ(S.Clipboard.Count(), 1);
}

TEST_F(ManagerTest, CopyRefusesResourcesOfNoKindAndOfUnregisteredTypes) {
  // The type is registered just long enough to store the dialog. By the time of the copy it is
  // unknown again, so reading the inner view fails on type 64999.
  static tv::TStreamRec rec = tv::MakeViewStreamRec<TPassingView>(64999);
  tv::RegisterType(rec);
  tv::TDialog dialog(tv::TRect(0, 0, 30, 8), "Odd");
  // The dialog owns the inserted view and deletes it with itself.
  dialog.Insert(new TPassingView(tv::TRect(1, 1, 5, 2)));
  TResourceManager* w = Open(WriteSample());
  w->ResFile->Put(&dialog, "ODD");
  tv::TRegistry::Global().Remove(rec);
  // The dialog was put into the file behind the window's back, so the list has to be rebuilt
  // before ODD can be focused.
  w->FillList();

  Focus(w, "ZZZ");
  w->Copy();
  EXPECT_EQ(Messages, std::vector<uint16_t>{16403});
  // A resource of no kind is refused before a description is asked for.
  EXPECT_TRUE(InputTitles.empty());

  Focus(w, "ODD");
  Inputs = {std::string("odd")};
  EXPECT_FALSE(w->Copy());
  EXPECT_EQ(Messages.back(), 16395);
  EXPECT_EQ(std::get<int32_t>(MessageParams.back().at(0)), 64999);
  // The failed read must not leave the file's stream in error, or the window could no longer work
  // with its other resources.
  EXPECT_EQ(w->ResFile->Stream().Status, tv::stOk);
  EXPECT_EQ(S.Clipboard.Count(), 0);
}

TEST_F(ManagerTest, PasteRefusesAnEmptyOrExistingKey) {
  TResourceManager* w = Open(WriteSample());
  Focus(w, "BTN");
  Inputs = {std::string("BTN")};
  w->Copy();
  Inputs = {std::string("")};
  w->Paste();
  Inputs = {std::string("MAIN")};
  w->Paste();
  // The literal is split after \x03 because the A that follows is a hex digit and would otherwise
  // become part of the escape.
  EXPECT_EQ(Errors, (std::vector<std::string>{"\x03"
                                              "A resource key cannot be empty."}));
  // The empty key is reported as an error text and the existing key as a message number, so each
  // list holds exactly one entry.
  EXPECT_EQ(Messages, (std::vector<uint16_t>{16402}));
  EXPECT_EQ(w->ListedCount(), 6);
  EXPECT_FALSE(w->Modified);
}

}  // namespace
}  // namespace korm::manager::test

// Editing and creating resources through the designers plugged in by kind:
// the data records they get, storing their results with an undo action, the
// "Create..." choice and the key question, and the info dialog for a kind
// without a designer.
#include "manager_test_support.hpp"

#include "tv/keys.hpp"

namespace korm::manager::test {
namespace {

// A designer that ends with OK at once, keeps the record it was given and
// hands back whatever the test prepared.
class TFakeDesigner : public tv::TDialog {
 public:
  TFakeDesigner() : TDialog(tv::TRect(0, 0, 20, 6), "Designer") {}
  explicit TFakeDesigner(tv::TStream& s) : TDialog(s) {}

  uint16_t Execute() override { return Answer; }
  uint16_t DataSize() override { return sizeof(TDesignerRec); }
  void SetData(const void* rec) override {
    Given = *static_cast<const TDesignerRec*>(rec);
    if (Given.Key != nullptr) GivenKey = *Given.Key;
    if (Given.Source != nullptr && ReadSource) ReadSource(*Given.Source);
  }
  void GetData(void* rec) override {
    static_cast<TDesignerRec*>(rec)->Result = NextResult ? NextResult().release() : nullptr;
  }

  static inline uint16_t Answer = tv::cmOk;
  static inline std::function<std::unique_ptr<tv::TObject>()> NextResult;
  static inline std::function<void(tv::TStream&)> ReadSource;
  static inline TDesignerRec Given;
  static inline std::string GivenKey;
};

// The dialog designer's design-time class for dialogs: a dialog read from the
// file comes up as a fake designer.
tv::TStreamRec& DesignDialogRec() {
  static tv::TStreamRec rec = tv::MakeViewStreamRec<TFakeDesigner>(10);
  return rec;
}

class DesignerTest : public ManagerTest {
 protected:
  void SetUp() override {
    ManagerTest::SetUp();
    TFakeDesigner::Answer = tv::cmOk;
    TFakeDesigner::NextResult = nullptr;
    TFakeDesigner::ReadSource = nullptr;
    TFakeDesigner::Given = {};
    TFakeDesigner::GivenKey.clear();
    TDesignerPlugin dialogs;
    dialogs.DesignTime = [] {
      return std::make_unique<tv::TSubstitution>(
          std::initializer_list<tv::TStreamRec*>{&DesignDialogRec()});
    };
    dialogs.MakeDesigner = [] { return std::make_unique<TFakeDesigner>(); };
    RegisterDesigner(rkDialog, dialogs);
    TDesignerPlugin other;
    other.MakeDesigner = [] { return std::make_unique<TFakeDesigner>(); };
    RegisterDesigner(rkMenu, other);
    other.StoredType = 52;
    RegisterDesigner(rkStringList, other);
  }
  void TearDown() override {
    for (int k = 0; k < ResourceKindCount; ++k) UnregisterDesigner(TResourceKind(k));
    ManagerTest::TearDown();
  }
};

std::unique_ptr<tv::TObject> EditedDialog() {
  return std::make_unique<tv::TDialog>(tv::TRect(0, 0, 30, 8), "Edited");
}

TEST_F(DesignerTest, EditingADialogRunsTheStoredDialogAsTheDesignerAndStoresItsResult) {
  TResourceManager* w = Open(WriteSample());
  const Bytes about = *Stored(w, "ABOUT");
  TFakeDesigner::NextResult = EditedDialog;
  Focus(w, "ABOUT");
  w->Edit(nullptr, w->FocusedEntry(), rkNone);
  EXPECT_EQ(TFakeDesigner::GivenKey, "ABOUT");
  EXPECT_EQ(TFakeDesigner::Given.Source, nullptr);
  auto stored = w->ResFile->Get("ABOUT");
  ASSERT_NE(dynamic_cast<tv::TDialog*>(stored.get()), nullptr);
  EXPECT_EQ(static_cast<tv::TDialog*>(stored.get())->Title, "Edited");
  EXPECT_EQ(w->CurrentObject, std::optional<std::string>("ABOUT"));
  EXPECT_TRUE(w->Modified);
  UndoLast();
  EXPECT_EQ(Stored(w, "ABOUT"), about);
  EXPECT_EQ(Status.back(), "The edition of object ABOUT is undone.");
}

TEST_F(DesignerTest, ADesignerThatIsCancelledChangesNothing) {
  TResourceManager* w = Open(WriteSample());
  const Bytes about = *Stored(w, "ABOUT");
  TFakeDesigner::Answer = tv::cmCancel;
  TFakeDesigner::NextResult = EditedDialog;
  Focus(w, "ABOUT");
  w->Edit(nullptr, w->FocusedEntry(), rkDialog);
  EXPECT_EQ(Stored(w, "ABOUT"), about);
  EXPECT_FALSE(w->Modified);
  EXPECT_EQ(UndoStacks().UndoTop, nullptr);
}

TEST_F(DesignerTest, ANewDialogProposesTheKeyOfThePreviousOne) {
  TResourceManager* w = Open(WriteSample(), false, rkDialog);
  TFakeDesigner::NextResult = EditedDialog;
  Inputs = {std::string("DLG2"), std::string("DLG3")};
  w->Edit(nullptr, nullptr, w->Filter);
  w->Edit(nullptr, nullptr, w->Filter);
  EXPECT_EQ(InputTitles, (std::vector<std::string>{"Identifier", "Identifier"}));
  EXPECT_EQ(InputShown, (std::vector<std::string>{"Dialog", "DLG2"}));
  EXPECT_EQ(Listed(w), (std::vector<std::string>{"ABOUT", "DLG2", "DLG3"}));
  EXPECT_EQ(w->FocusedEntry()->Key, "DLG3");
  EXPECT_EQ(w->CurrentObject, std::nullopt);
  // Undoing the creation removes the resource, redoing brings it back.
  UndoLast();
  EXPECT_FALSE(Stored(w, "DLG3").has_value());
  RedoLast();
  EXPECT_TRUE(Stored(w, "DLG3").has_value());
  // A key that exists is refused before any designer runs.
  Inputs = {std::string("ABOUT")};
  w->Edit(nullptr, nullptr, rkDialog);
  EXPECT_EQ(Messages, std::vector<uint16_t>{16402});
}

TEST_F(DesignerTest, DesignDialogEditsACopyOfTheGivenDialogUnderTheCurrentObject) {
  TResourceManager* w = Open(WriteSample());
  Focus(w, "ABOUT");
  TFakeDesigner::NextResult = EditedDialog;
  w->Edit(nullptr, w->FocusedEntry(), rkDialog);
  tv::TDialog pasted(tv::TRect(0, 0, 20, 5), "Pasted");
  TFakeDesigner::NextResult = [] {
    return std::make_unique<tv::TDialog>(tv::TRect(0, 0, 22, 6), "Second");
  };
  tv::Message(w, tv::evCommand, cmDesignDialog, &pasted);
  auto stored = w->ResFile->Get("ABOUT");
  EXPECT_EQ(static_cast<tv::TDialog*>(stored.get())->Title, "Second");
}

TEST_F(DesignerTest, OtherKindsGetTheStreamJustAfterTheStoredType) {
  TResourceManager* w = Open(WriteSample());
  const Bytes main = *Stored(w, "MAIN");
  std::string firstItem;
  TFakeDesigner::ReadSource = [&](tv::TStream& s) {
    tv::TMenuBar bar(s);
    firstItem = bar.GetMenu()->Items->Name;
  };
  TFakeDesigner::NextResult = [] {
    return std::make_unique<tv::TMenuBar>(tv::TRect(0, 0, 80, 1),
                                          tv::NewMenu(tv::NewItem("~Q~uit", "", 0, 1, 0)));
  };
  Focus(w, "MAIN");
  w->Edit(nullptr, w->FocusedEntry(), rkNone);
  EXPECT_EQ(firstItem, "~F~ile");
  EXPECT_EQ(TFakeDesigner::GivenKey, "MAIN");
  EXPECT_NE(Stored(w, "MAIN"), main);
  UndoLast();
  EXPECT_EQ(Stored(w, "MAIN"), main);
}

// A record whose entry ends before the record does (bytes damaged in place, or
// an index entry cut short) is read from its entry alone: it fails there
// instead of reading on into the resources stored after it.
TEST_F(DesignerTest, ADesignerReadsTheEntrysBytesAloneSoARecordLongerThanItsEntryFails) {
  TResourceManager* w = Open(WriteSample());
  bool designed = false;
  TFakeDesigner::Answer = tv::cmCancel;
  TFakeDesigner::ReadSource = [&](tv::TStream& s) {
    tv::TMenuBar bar(s);
    designed = s.Status == tv::stOk;
  };
  w->ResFile->Find("MAIN")->Size -= 8;
  Focus(w, "MAIN");
  w->Edit(nullptr, w->FocusedEntry(), rkNone);
  EXPECT_FALSE(designed);
  EXPECT_EQ(w->ResFile->Stream().Status, tv::stOk);

  const Bytes about = *Stored(w, "ABOUT");
  w->ResFile->Find("ABOUT")->Size -= 8;
  Errors.clear();
  TFakeDesigner::GivenKey.clear();
  Focus(w, "ABOUT");
  w->Edit(nullptr, w->FocusedEntry(), rkNone);
  EXPECT_EQ(TFakeDesigner::GivenKey, "");
  ASSERT_EQ(Errors.size(), 1u);
  EXPECT_EQ(Errors[0], "The resource ABOUT is damaged and cannot be read.");
  EXPECT_EQ(w->ResFile->Stream().Status, tv::stOk);
  w->ResFile->Find("ABOUT")->Size += 8;
  EXPECT_EQ(Stored(w, "ABOUT"), about);
}

TEST_F(DesignerTest, NewWithoutAFilterAsksWhatToCreate) {
  TResourceManager* w = Open(WriteSample());
  TFakeDesigner::NextResult = [] {
    auto strings = std::make_unique<streams::TStringEntryCollection>();
    strings->Insert({5, "five"});
    return strings;
  };
  // "Create...": four down is "~S~tringtable".
  for (int i = 0; i < 4; ++i) H.Driver.PushKey(tv::kbDown);
  H.Driver.PushKey(tv::kbEnter);
  Inputs = {std::string("TEXTS")};
  tv::Message(w, tv::evCommand, cmRmNew, nullptr);
  EXPECT_EQ(InputShown, std::vector<std::string>{"AStrings"});
  EXPECT_EQ(TFakeDesigner::Given.Source, nullptr);
  EXPECT_EQ(TFakeDesigner::Given.Key, nullptr);
  // The result is stored under the ObjType the designer names.
  EXPECT_EQ(w->ResFile->StoredType(*w->ResFile->Find("TEXTS")), uint16_t(52));
  EXPECT_EQ(w->FocusedEntry()->Key, "TEXTS");
  EXPECT_EQ(w->ListedCount(), 7);
}

TEST_F(DesignerTest, AKindWithoutADesignerShowsTheResourceInfo) {
  TResourceManager* w = Open(WriteSample());
  Focus(w, "STAT");
  bool shown = false;
  H.Driver.WhenEmpty = [&](tv::THeadlessDriver& d) {
    shown = d.Find("Resource info") != tv::TPoint{-1, -1};
    d.WhenEmpty = nullptr;
    d.PushKey(tv::kbEsc);
  };
  tv::Message(w, tv::evCommand, cmRmEdit, nullptr);
  EXPECT_TRUE(shown);
  // A resource of no kind says so.
  Focus(w, "ZZZ");
  w->Edit(nullptr, w->FocusedEntry(), rkNone);
  EXPECT_EQ(Messages, std::vector<uint16_t>{16403});
}

}  // namespace
}  // namespace korm::manager::test

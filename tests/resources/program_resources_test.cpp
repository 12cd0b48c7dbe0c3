// The program's own resource file: its 64 keys and types, every resource read
// back with the registered classes and stored to the same bytes, exact bytes
// of a few records, and a text for every help context its views use.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "program_file.hpp"
#include "program_resources.hpp"
#include "resfile/file_operations.hpp"
#include "strings_table.hpp"
#include "tv/cluster.hpp"
#include "tv/dialog.hpp"
#include "tv/frame.hpp"
#include "tv/group.hpp"
#include "tv/keys.hpp"
#include "tv/menu_view.hpp"
#include "tv/registry.hpp"
#include "tv/scroll_bar.hpp"
#include "tv/status_line.hpp"
#include "tv/string_list.hpp"
#include "tv/window.hpp"

using namespace korm;

namespace {

using TBytes = std::vector<uint8_t>;

// The program's resource file, built once into memory.
class ProgramResources : public ::testing::Test {
 protected:
  // Runs once before the first test of the suite. ProgramFile keeps the built file in a
  // function-local static, so File is a borrowed pointer: the tests share one file and one stream
  // and must not delete it.
  static void SetUpTestSuite() { File = test_support::ProgramFile(BuildError); }
  // A fatal failure in SetUp makes gtest skip the test body, so when the build failed each test
  // reports BuildError instead of dereferencing a null File.
  void SetUp() override { ASSERT_NE(File, nullptr) << BuildError; }

  // The raw record under key. A missing key records a failure and gives an empty vector, and bytes
  // that cannot be read also come back empty, so the caller's own comparison or search fails next
  // instead of crashing.
  static TBytes Stored(std::string_view key) {
    resfile::TResourceItem* item = File->Find(key);
    EXPECT_NE(item, nullptr) << key;
    if (item == nullptr) return {};
    return File->StoredBytes(*item).value_or(TBytes{});
  }

  // The object under key read with the classes in force.
  static std::unique_ptr<tv::TObject> Load(std::string_view key) {
    // Get reads through the stream that all tests share, and a stream error stays set until Reset.
    // The status is therefore checked and then cleared here, so one unreadable resource does not
    // make the following loads fail too. The result can be null, which callers have to check.
    auto obj = File->Get(key);
    EXPECT_EQ(File->Stream().Status, tv::stOk) << key;
    File->Stream().Reset();
    return obj;
  }

  // Writes obj into a fresh memory stream through its registered class. The result starts with the
  // type number, just as a stored record does, so it can be compared with Stored() directly.
  static TBytes Put(const tv::TObject* obj) {
    tv::TMemoryStream s;
    s.Put(obj);
    EXPECT_EQ(s.Status, tv::stOk);
    return s.Bytes();
  }

  // An empty haystack gives false for any needle, because search then returns its end. A missing
  // key, for which Stored() returns no bytes, therefore fails the check.
  static bool Contains(const TBytes& haystack, const TBytes& needle) {
    return std::search(haystack.begin(), haystack.end(), needle.begin(), needle.end()) !=
           haystack.end();
  }

  // Not owned: the object belongs to the static unique_ptr inside ProgramFile.
  static inline resfile::TResourceFile* File = nullptr;
  static inline std::string BuildError;
};

struct TExpected {
  const char* Key;
  uint16_t ObjType;
};

// The keys and stored types the program relies on, in key order.
const TExpected ExpectedResources[] = {
    {"AboutDlg", 10},
    {"ButtonOptDlg", 65070},
    {"ChangeDirDlg", 67},
    {"ClipBrdDlg", 65062},
    {"ClusterOptDlg", 65078},
    {"ColorSelDlg", 26},
    {"Commands", 65011},
    {"ConfirmChangeStr", 10},
    {"ConstEdDlg", 65015},
    {"DialogOptDlg", 65072},
    {"DialogSourcerDlg", 10},
    {"DlgEditLocMenu", 43},
    {"DlgWrSrcOptDlg", 10},
    {"EditCItemDlg", 10},
    {"EditLabels", 65000},
    {"EditSItem", 65081},
    {"EditStrDlg", 65042},
    {"FileDlg", 65052},
    {"FilterValOptDlg", 10},
    {"GenConstUnitDlg", 10},
    {"GenStrOptDlg", 10},
    {"GetInfoDlg", 10},
    {"HelpCtx", 65011},
    {"HelpCtxDlg", 65035},
    {"InfoDlg", 65092},
    {"InputOptDlg", 65071},
    {"KeyCodes", 65011},
    {"LabelOptDlg", 65074},
    {"ListOptDlg", 65076},
    {"MainMenu", 40},
    {"MemoOptDlg", 65077},
    {"MenuEdDlg", 65020},
    {"MenuEditLocMenu", 43},
    {"MouseSettingsDlg", 65111},
    {"MultiCheckOptDlg", 65079},
    {"NewMItemDlg", 10},
    {"NewStrDlg", 65042},
    {"ParamOptDlg", 65075},
    {"PictureValOptDlg", 10},
    {"PreferencesDlg", 10},
    {"RangeValOptDlg", 10},
    {"ResMngDlg", 65090},
    {"SelRangeDlg", 10},
    {"SelValDlg", 10},
    {"SelectFilterDlg", 10},
    {"SortedListOptDlg", 65076},
    {"SourcerDlg", 10},
    {"StatDefEdDlg", 65034},
    {"StatEdDlg", 65030},
    {"StatEditLocMenu", 43},
    {"StatItemEdDlg", 65033},
    {"StaticOptDlg", 65073},
    {"StatusLine", 65050},
    {"StrEditLocMenu", 43},
    {"StrLookUpValOptDlg", 10},
    {"StringEditDlg", 65040},
    {"Strings", 52},
    {"SubEditDlg", 65100},
    {"SubEditLocMenu", 43},
    {"TabOrderDlg", 10},
    {"ViewOptDlg", 10},
    {"WhatToDoDlg", 10},
    {"WhatToEditDlg", 10},
    {"WhereToInsDlg", 10},
};

}  // namespace

// Key order is by byte value, capitals before small letters: "SelValDlg" stands before
// "SelectFilterDlg" because 'V' is 0x56 and 'e' is 0x65. A new resource needs its row at that
// place in ExpectedResources, not at its dictionary place.
TEST_F(ProgramResources, HoldsExactlyTheSixtyFourKeysInKeyOrderWithTheirTypes) {
  // Fatal, because the loop uses the file's count to index ExpectedResources and would run past
  // its end if the file held more keys.
  ASSERT_EQ(File->Count(), int(std::size(ExpectedResources)));
  for (int i = 0; i < File->Count(); ++i) {
    const TExpected& e = ExpectedResources[i];
    EXPECT_EQ(File->KeyAt(i), e.Key);
    EXPECT_EQ(File->StoredType(*File->At(i)), e.ObjType) << e.Key;
  }
}

// A round trip through Load and Store of each class. A field that one of them skips, reorders or
// changes shows up as a byte difference, even where the object looks right in memory.
TEST_F(ProgramResources, EveryResourceReadsBackAndStoresToTheSameBytes) {
  for (const TExpected& e : ExpectedResources) {
    if (e.ObjType == 52) continue;  // the string list has a reader only; see the next test
    SCOPED_TRACE(e.Key);
    TBytes stored = Stored(e.Key);
    auto obj = Load(e.Key);
    // Ends the whole test at the first resource that cannot be read; the trace names its key.
    ASSERT_NE(obj, nullptr);
    EXPECT_EQ(Put(obj.get()), stored);
  }
}

TEST_F(ProgramResources, MessageListHoldsEveryTextInGroupsOfConsecutiveKeys) {
  // The file was written with another class registered for the string list's type. The reader
  // takes its place just for this Get, and the registration it displaced is kept so that it can be
  // put back.
  tv::TStreamRec* maker = tv::ReplaceRegistration(tv::StringListRec());
  auto obj = File->Get("Strings");
  // The registry is global, so the earlier class must be back before the ASSERT below can leave
  // the test; otherwise later tests would run with the reader in force. Null means there was
  // nothing to restore.
  if (maker != nullptr) tv::ReplaceRegistration(*maker);
  // The cast gives null both for a resource that was not read and for one of another class, so a
  // single check covers both.
  auto* list = dynamic_cast<tv::TStringList*>(obj.get());
  ASSERT_NE(list, nullptr);
  for (const resources::TNumberedText& text : resources::MessageTexts())
    EXPECT_EQ(list->Get(text.Number), text.Text) << text.Number;
  // The literal is split after \x03 because a hex escape takes every hex digit that follows:
  // "\x03Are" would read the A as part of the number. The same holds for the C of "Couldnot"
  // below.
  EXPECT_EQ(list->Get(16390),
            "\x03"
            "Are you sure you want to delete resource %s?");
  EXPECT_EQ(list->Get(16391),
            "\x03"
            "Couldnot find resource\r\x03"
            "%s");
  EXPECT_EQ(list->Get(16408), "Type EXIT to return Kormel...\r\n");
  EXPECT_EQ(list->Get(10004), "View a file in a viewer window");
  EXPECT_EQ(list->Get(65318), "Make the previous window active");
  // 10210 lies in the gap between 10209 and 10212. A number without a text gives an empty string,
  // not an error.
  EXPECT_EQ(list->Get(10210), "");
  // 10000..10015 and 10016..10031 fill two groups; 10209 ends a group, 10212 starts one.
  const auto& index = list->IndexRecords();
  // Fatal, since the next lines read index[0] and index[1].
  ASSERT_GE(index.size(), 2u);
  EXPECT_EQ(index[0], (tv::TStrIndexRec{10000, 16, 0}));
  // 10000 + 16 = 10016, so the second group follows without a gap: the run was split because the
  // first group was full, not because a number was missing.
  EXPECT_EQ(index[1].Key, 10016);
  EXPECT_EQ(index[1].Count, 16);
  EXPECT_TRUE(std::any_of(index.begin(), index.end(),
                          [](const tv::TStrIndexRec& r) { return r.Key == 10212; }));
  // Sixteen keys is the most a group holds; a longer run of consecutive numbers continues in the
  // next one.
  for (const tv::TStrIndexRec& r : index) EXPECT_LE(r.Count, 16);
}

TEST_F(ProgramResources, MessageListTextsAreTheNumberedTextsInAscendingOrder) {
  const auto& texts = resources::MessageTexts();
  // The count has to be changed here whenever a message is added or removed.
  EXPECT_EQ(texts.size(), 373u);
  EXPECT_TRUE(std::is_sorted(texts.begin(), texts.end(),
                             [](const auto& a, const auto& b) { return a.Number < b.Number; }));
  // Used as a set: it holds the numbers whose text begins with \x03, Turbo Vision's mark for a
  // centred line, and the lookups below test for presence.
  std::map<uint16_t, int> centred;
  for (const auto& t : texts)
    if (t.Text[0] == '\x03') centred[t.Number] = 1;
  // 16390..16405 are all centred but 16406; 16418 and 16421 are not.
  EXPECT_TRUE(centred.count(16390));
  EXPECT_TRUE(centred.count(16431));
  EXPECT_FALSE(centred.count(16406));
  EXPECT_FALSE(centred.count(16418));
  EXPECT_FALSE(centred.count(16425));
}

// Words are stored low byte first, so help context 10006 = 0x2716 appears as 0x16, 0x27. The 4
// before the title is its length byte. The record is looked for anywhere in the dialog's bytes, so
// the button's place among the controls is not part of this test.
TEST_F(ProgramResources, AboutDialogOkButtonIsStoredByteForByte) {
  // A default button "O~K~" at (21, 12), 10 x 2, help context 10006, cmOk.
  const TBytes button = {0x0C, 0x00, 21, 0,    12,   0,    10,   0,    2,    0,    0,
                         0,    0,    0,  0x00, 0x20, 0x16, 0x27, 0x01, 0x00, 0x35, 0x00,
                         0x11, 0x03, 4,  'O',  '~',  'K',  '~',  0x0A, 0x00, 0x01, 0x01};
  EXPECT_TRUE(Contains(Stored("AboutDlg"), button));
}

TEST_F(ProgramResources, AboutDialogIsAGrayCentredDialogWithItsVersionText) {
  TBytes about = Stored("AboutDlg");
  const std::string version = "Version %d.%d";
  EXPECT_TRUE(Contains(about, TBytes(version.begin(), version.end())));
  auto obj = Load("AboutDlg");
  auto* dialog = dynamic_cast<tv::TDialog*>(obj.get());
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->Size, (tv::TPoint{52, 16}));
  EXPECT_EQ(dialog->Title, "About");
  // 0x1343 is 0x1043 plus 0x0300, the two centring bits.
  EXPECT_EQ(dialog->Options, 0x1343);
  EXPECT_EQ(dialog->Flags, 5);
  EXPECT_EQ(dialog->Palette, 2);
  // Compares just the lasting state bits: the top four and the ones that have a meaning only while
  // the program runs are masked off first.
  EXPECT_EQ(dialog->State & 0x0FFF & ~tv::sfRunTimeOnly, tv::sfVisible | tv::sfShadow);
  // The parameterised text takes the two version numbers of the data record.
  EXPECT_EQ(dialog->DataSize(), 8);
}

// Names and parameter texts carry a length byte: 11 for "~V~iew file", 5 for "Alt+X", and 0 where
// there is no parameter. Words are low byte first, so command 16402 = 0x4012 is 0x12, 0x40 and
// context 65288 = 0xFF08 is 0x08, 0xFF.
TEST_F(ProgramResources, MainMenuItemCarriesItsHintContext) {
  // "~V~iew file": command 16402, not disabled, no key, help context 10004, no parameter text.
  const TBytes item = {255, 11,  '~',  'V',  '~',  'i',  'e',  'w',  ' ',  'f', 'i',
                       'l', 'e', 0x12, 0x40, 0x00, 0x00, 0x00, 0x14, 0x27, 0x00};
  EXPECT_TRUE(Contains(Stored("MainMenu"), item));
  // "E~x~it": Alt+X, cmQuit, help context 65288, parameter "Alt+X".
  const TBytes exitItem = {255,  6,    'E',  '~',  'x', '~', 'i', 't', 0x01, 0x00, 0x00,
                           0x00, 0x2D, 0x08, 0xFF, 5,   'A', 'l', 't', '+',  'X'};
  EXPECT_TRUE(Contains(Stored("MainMenu"), exitItem));
}

TEST_F(ProgramResources, MainMenuHasTheSixSubmenusWithTheirHelpContexts) {
  auto obj = Load("MainMenu");
  auto* bar = dynamic_cast<tv::TMenuBar*>(obj.get());
  ASSERT_NE(bar, nullptr);
  std::vector<std::pair<std::string, uint16_t>> subMenus;
  // Follows the Next links of the top level only; the pointers are borrowed from the menu that obj
  // owns, so obj has to outlive the walk.
  for (const tv::TMenuItem* p = bar->GetMenu()->Items.get(); p; p = p->Next.get()) {
    EXPECT_TRUE(p->IsSubMenu());
    subMenus.emplace_back(p->Name, p->HelpCtx);
  }
  EXPECT_EQ(subMenus, (std::vector<std::pair<std::string, uint16_t>>{{"~F~ile", 10003},
                                                                     {"~E~dit", 10062},
                                                                     {"~C~onstants", 10011},
                                                                     {"~R~esource", 10018},
                                                                     {"~O~ptions", 10024},
                                                                     {"~H~elp", 10029}}));
  // Recent files are appended after "E~x~it", so it ends the File menu.
  tv::TMenuItem* exitItem = bar->GetMenu()->Items->SubMenu->Last();
  EXPECT_EQ(exitItem->Command, tv::cmQuit);
}

TEST_F(ProgramResources, StatusLineDefinitionForTheDesktopIsStoredByteForByte) {
  struct TItem {
    std::string Text;
    uint16_t Key, Command;
  };
  const TItem items[] = {
      {"~F1~ Help", 0x3B00, 9}, {"~F2~ Save", 0x3C00, 32}, {"~F3~ Open", 0x3D00, 31},
      {"~F6~ Next", 0x4000, 7}, {"~F10~ Menu", 0x4400, 3}, {"", 0x0800, 27},
      {"", 0x0E7F, 28},         {"", 0x6800, 230},         {"", 0x2D00, 1},
      {"", 0x6A00, 4},          {"", 0x3F00, 5},           {"", 0x6200, 6},
      {"", 0x5900, 8},
  };
  // Builds the expected record with the stream's own writers, so string lengths and byte order are
  // those of the format: the range 0 to 1500, the number of items, then text, key and command of
  // each. Items with an empty text show nothing on the line and serve as key bindings.
  tv::TMemoryStream expected;
  expected.WriteWord(0);
  expected.WriteWord(1500);
  expected.WriteInt(int16_t(std::size(items)));
  for (const TItem& item : items) {
    expected.WriteStr(item.Text);
    expected.WriteWord(item.Key);
    expected.WriteWord(item.Command);
  }
  EXPECT_TRUE(Contains(Stored("StatusLine"), expected.Bytes()));

  auto obj = Load("StatusLine");
  auto* line = dynamic_cast<tv::TStatusLine*>(obj.get());
  ASSERT_NE(line, nullptr);
  std::vector<std::pair<uint16_t, uint16_t>> ranges;
  // The order of the definitions matters, because a Turbo Vision status line takes the first one
  // whose range holds the context. 1002 also lies in 0..1500 and 0..65535, so its own range must
  // come before both.
  for (const tv::TStatusDef* d = line->Defs.get(); d; d = d->Next.get())
    ranges.emplace_back(d->Min, d->Max);
  // The menu designer's "~Ins~ New item" makes a new item like the tree's Ins key.
  const tv::TStatusDef* menuDesigner = tv::FindStatusDef(line->Defs.get(), 1002);
  ASSERT_NE(menuDesigner, nullptr);
  // The second item of the definition, the one after the head of the list.
  const tv::TStatusItem* insert = menuDesigner->Items->Next.get();
  ASSERT_NE(insert, nullptr);
  EXPECT_EQ(insert->Text, "~Ins~ New item");
  EXPECT_EQ(insert->Command, 34054);
  EXPECT_EQ(ranges, (std::vector<std::pair<uint16_t, uint16_t>>{{1, 1},
                                                                {1001, 1001},
                                                                {1004, 1004},
                                                                {1002, 1002},
                                                                {1003, 1003},
                                                                {10210, 10216},
                                                                {10217, 10219},
                                                                {10079, 10082},
                                                                {10002, 10002},
                                                                {3, 3},
                                                                {0, 1500},
                                                                {0, 65535}}));
}

// Tab takes the focus to a designer's buttons, whose help contexts are their
// own: the designer's keys (save and exit, leave, the local menu, undo) stay in
// force there.
TEST_F(ProgramResources, ADesignersButtonsKeepTheDesignersKeys) {
  auto obj = Load("StatusLine");
  auto* line = dynamic_cast<tv::TStatusLine*>(obj.get());
  ASSERT_NE(line, nullptr);
  // Looks up what a key does in a help context, the way the status line would: first the
  // definition, then its first item with that key. It gives -1 when either is missing, a value no
  // 16-bit command can equal.
  auto command = [&](uint16_t helpCtx, uint16_t keyCode) -> int {
    const tv::TStatusDef* def = tv::FindStatusDef(line->Defs.get(), helpCtx);
    for (const tv::TStatusItem* p = def ? def->Items.get() : nullptr; p; p = p->Next.get())
      if (p->KeyCode == keyCode) return p->Command;
    return -1;
  };
  // Each context within the designers' ranges is listed, not just the ends, so a range that is cut
  // short or split fails for the exact context it lost.
  const uint16_t contexts[] = {1002,  10217, 10218, 10219, 1003,  10079, 10080, 10081, 10082,
                               10002, 10210, 10211, 10212, 10213, 10214, 10215, 10216};
  for (uint16_t helpCtx : contexts) {
    SCOPED_TRACE(helpCtx);
    // The same key means cmQuit elsewhere. If a designer's button fell through to the general
    // definition, Alt+X there would quit the program instead of closing the designer with its
    // changes.
    EXPECT_EQ(command(helpCtx, tv::kbAltX), tv::cmOk);
    EXPECT_EQ(command(helpCtx, tv::kbAltQ), tv::cmCancel);
    EXPECT_EQ(command(helpCtx, tv::kbAltF10), 16386);
    EXPECT_EQ(command(helpCtx, tv::kbAltBack), tv::cmUndo);
  }
  // Contexts of other dialogs keep the keys of the program.
  EXPECT_EQ(command(10006, tv::kbAltX), tv::cmQuit);
  EXPECT_EQ(command(10226, tv::kbAltX), tv::cmQuit);
}

TEST_F(ProgramResources, EveryHelpContextOfTheMenusAndDialogsHasAHint) {
  std::set<uint16_t> texts;
  for (const auto& t : resources::MessageTexts()) texts.insert(t.Number);
  // Contexts that select a status line definition or a help topic but have no
  // hint of their own, and contexts the program uses without a text.
  const std::set<uint16_t> withoutText = {0,     12,    1002,  1003,  1004, 10210,
                                          10211, 10284, 10306, 10307, 10308};
  // Keyed by context, so a number used in several places is reported once, with the last place
  // found.
  std::map<uint16_t, std::string> missing;
  auto check = [&](uint16_t helpCtx, const std::string& where) {
    if (!texts.count(helpCtx) && !withoutText.count(helpCtx)) missing[helpCtx] = where;
  };
  // A std::function and not a plain lambda, because the body calls itself for submenus.
  std::function<void(const tv::TMenu*, const std::string&)> walkMenu =
      [&](const tv::TMenu* menu, const std::string& where) {
        for (const tv::TMenuItem* p = menu ? menu->Items.get() : nullptr; p; p = p->Next.get()) {
          if (p->IsSeparator()) continue;
          check(p->HelpCtx, where + "/" + p->Name);
          if (p->IsSubMenu()) walkMenu(p->SubMenu.get(), where + "/" + p->Name);
        }
      };
  std::function<void(tv::TView*, const std::string&)> walkView = [&](tv::TView* view,
                                                                     const std::string& where) {
    // Menu bars and menu boxes have their items checked in place of their own context, and the
    // walk stops there.
    if (auto* menuView = dynamic_cast<tv::TMenuView*>(view)) {
      walkMenu(menuView->GetMenu(), where);
      return;
    }
    check(view->HelpCtx, where);
    // A cluster reports its base context plus the index of the selected item, so each item needs a
    // hint. With base 10100 and three items, 10100 was checked above and 10101 and 10102 are
    // checked here. Base 0 means no context, so nothing is added to it.
    if (auto* cluster = dynamic_cast<tv::TCluster*>(view); cluster && view->HelpCtx != 0)
      for (int i = 1; i < cluster->Count(); ++i) check(uint16_t(view->HelpCtx + i), where);
    if (auto* group = dynamic_cast<tv::TGroup*>(view))
      for (tv::TView* sub : group->Subviews()) walkView(sub, where + "/" + typeid(*sub).name());
  };
  for (const TExpected& e : ExpectedResources) {
    // Leaves out the string list, the three constant tables and the status line, which are neither
    // menus nor dialogs.
    if (e.ObjType == 52 || e.ObjType == 65011 || e.ObjType == 65050) continue;
    auto obj = Load(e.Key);
    if (auto* view = dynamic_cast<tv::TView*>(obj.get())) walkView(view, e.Key);
  }
  for (const auto& [helpCtx, where] : missing) ADD_FAILURE() << helpCtx << " in " << where;
}

TEST_F(ProgramResources, ControlsLieInsideTheirDialogWithoutOverlapping) {
  for (const TExpected& e : ExpectedResources) {
    // The string list cannot be read with the classes in force, and Load would record a failure
    // for it.
    if (e.ObjType == 52) continue;
    auto obj = Load(e.Key);
    auto* window = dynamic_cast<tv::TWindow*>(obj.get());
    if (window == nullptr) continue;
    SCOPED_TRACE(e.Key);
    std::vector<tv::TView*> controls;
    // The frame covers the whole window and would overlap everything, so it is left out, as are
    // hidden views.
    for (tv::TView* v : window->Subviews())
      if (v != static_cast<tv::TView*>(window->Frame) && v->GetState(tv::sfVisible))
        controls.push_back(v);
    for (tv::TView* v : controls) {
      // Bounds are relative to the window and the B corner is exclusive. In a window 52 wide a
      // control may span X from 1 to 51, while a scroll bar may span 0 to 52. An empty rectangle
      // fails as well.
      tv::TRect r = v->GetBounds();
      // Scroll bars may lie on the frame, everything else inside it.
      int margin = dynamic_cast<tv::TScrollBar*>(v) != nullptr ? 0 : 1;
      EXPECT_TRUE(r.A.X >= margin && r.A.Y >= margin && r.B.X <= window->Size.X - margin &&
                  r.B.Y <= window->Size.Y - margin && !r.Empty())
          << typeid(*v).name() << " at (" << r.A.X << "," << r.A.Y << ")-(" << r.B.X << "," << r.B.Y
          << ")";
    }
    for (size_t i = 0; i < controls.size(); ++i)
      for (size_t j = i + 1; j < controls.size(); ++j) {
        // A copy, because Intersect changes the rectangle it is called on. Controls that merely
        // touch pass: X ranges 1..10 and 10..20 meet in 10..10, which is empty. On a failure, a.A
        // is the top left corner of the shared area.
        tv::TRect a = controls[i]->GetBounds();
        a.Intersect(controls[j]->GetBounds());
        EXPECT_TRUE(a.Empty()) << typeid(*controls[i]).name() << " overlaps "
                               << typeid(*controls[j]).name() << " at (" << a.A.X << "," << a.A.Y
                               << ")";
      }
  }
}

TEST_F(ProgramResources, BuiltInConstantTablesKeepTheirCapacities) {
  struct TCase {
    const char* Key;
    int Count, Limit;
  };
  for (const TCase& c :
       {TCase{"Commands", 38, 40}, TCase{"HelpCtx", 23, 30}, TCase{"KeyCodes", 120, 120}}) {
    TBytes bytes = Stored(c.Key);
    // Bytes 0 and 1 hold the type number; the three words after it are read below, low byte first,
    // so at least 8 bytes must be there.
    ASSERT_GE(bytes.size(), 8u) << c.Key;
    EXPECT_EQ(bytes[2] | (bytes[3] << 8), c.Count) << c.Key;
    EXPECT_EQ(bytes[4] | (bytes[5] << 8), c.Limit) << c.Key;
    EXPECT_EQ(bytes[6] | (bytes[7] << 8), 10) << c.Key;
  }
}

// The generator as the build runs it: the resource file, and appending it to
// an executable twice leaves one block.
TEST(ResourceGenerator, WritesTheSameFileEachTimeAndAppendsItOnce) {
  namespace fs = std::filesystem;
  // The process id keeps test runs that happen at the same time out of each other's directory.
  fs::path dir = fs::temp_directory_path() / ("korm_resgen_test_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  fs::path res = dir / "KORM.RES";
  fs::path exe = dir / "korm";
  // The generator's own program file serves as the executable to append to. It is copied first, so
  // the built one stays unchanged.
  fs::copy_file(KORM_RESGEN, exe, fs::copy_options::overwrite_existing);
  auto run = [&](const std::string& args) {
    std::string command = std::string(KORM_RESGEN) + " " + args;
    return std::system(command.c_str());
  };
  // Binary mode keeps the bytes as they are. A file that cannot be opened reads as empty.
  auto read = [](const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(in), {});
  };
  ASSERT_EQ(run(res.string()), 0);
  auto first = read(res);
  // With a second argument the generator also appends the resources to that executable.
  ASSERT_EQ(run(res.string() + " " + exe.string()), 0);
  // Taken after the first append: the second one must replace that block, so the size may not
  // change again.
  auto size = fs::file_size(exe);
  ASSERT_EQ(run(res.string() + " " + exe.string()), 0);
  EXPECT_EQ(read(res), first);
  EXPECT_EQ(fs::file_size(exe), size);

  std::unique_ptr<resfile::TResourceFile> rf;
  // Opens the executable itself, which shows that the appended block can be found from there.
  ASSERT_TRUE(resfile::OpenForReading(exe.string(), rf));
  ASSERT_EQ(rf->Count(), int(std::size(ExpectedResources)));
  for (int i = 0; i < rf->Count(); ++i) EXPECT_EQ(rf->KeyAt(i), ExpectedResources[i].Key);
  // Closes the executable before its directory is removed.
  rf.reset();
  fs::remove_all(dir);
}

// The constant editor and the constant entry dialog on the headless screen,
// and loading a table from Pascal source through the program's services.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "constants/ui/const_editor.hpp"
#include "constants/ui/registration.hpp"
#include "streams/registration.hpp"
#include "support/fake_services.hpp"
#include "support/shell_resources.hpp"
#include "tv/input_line.hpp"
#include "tv/msgbox.hpp"
#include "ui_fixture.hpp"

namespace korm::constants {
namespace {

using test::FindView;
using test::TopDialog;
using test::TScript;
using tv::test::QueuePress;

// The names of a table, in its order.
std::vector<std::string> Names(const TConstantTable& table) {
  std::vector<std::string> names;
  for (const TConstant& c : table) names.push_back(c.Name);
  return names;
}

// Gives a test the headless program, fake services and a command table of three constants.
// EditTable returns only when its dialog closes, so a test first queues a script whose steps act
// on the open dialogs, and checks the table afterwards.
class ConstEditor : public ::testing::Test {
 protected:
  void SetUp() override {
    // Without resources the dialogs built in code run.
    S.Resource = [](std::string_view) { return std::unique_ptr<tv::TObject>(); };
    Tables.Commands = std::make_unique<TConstantTable>();
    Tables.Commands->Add(10, "cmOk");
    Tables.Commands->Add(11, "cmCancel");
    Tables.Commands->Add(12, "cmYes");
  }
  // Looks the table up on every call, since a test may put another one in Tables.Commands.
  TConstantTable& Commands() { return *Tables.Commands; }
  TConstListBox* List() { return FindView<TConstListBox>(H.App.get()); }

  // The two input lines of the entry dialog on top: value, identifier.
  std::vector<tv::TInputLine*> EntryLines() {
    std::vector<tv::TInputLine*> lines;
    tv::TDialog* d = TopDialog(H);
    // With no dialog open the list stays empty, and the size checks in the tests fail before a
    // line is touched.
    if (d == nullptr) return lines;
    const auto& views = d->Subviews();
    // Walking the subviews backwards puts the value at index 0 and the identifier at index 1,
    // which the tests rely on.
    for (auto it = views.rbegin(); it != views.rend(); ++it)
      if (auto* line = dynamic_cast<tv::TInputLine*>(*it)) lines.push_back(line);
    return lines;
  }

  tv::test::THarness H;
  korm::test::TFakeServices S;
  TConstantTables Tables;
};

TEST_F(ConstEditor, ListsTheConstantsWithDecimalValuesAndSetsModifiedOnClose) {
  // The built-in commands: cmOk padded to the longest name, then "   10".
  Tables.Commands = MakeDefaultTable(TTableKind::Commands);
  TScript script(H);
  script.Then([&](tv::THeadlessDriver& d) {
    EXPECT_GE(d.Find(" Edit constants ").X, 0);
    EXPECT_GE(d.Find("cmOk          =   10").X, 0);
    EXPECT_GE(d.Find("cmQuit        =    1").X, 0);
    QueuePress(d, TopDialog(H), "O~K~");
  });
  EXPECT_EQ(EditTable(Tables, TTableKind::Commands), tv::cmOk);
  EXPECT_TRUE(script.Done());
  // Nothing was edited, yet closing with OK marks the tables as modified. The count below shows
  // that the constants themselves are untouched.
  EXPECT_TRUE(Tables.Modified);
  EXPECT_EQ(Commands().Count(), 38);
}

TEST_F(ConstEditor, NewInsertsAtTheSortedPlaceAndFocusesTheConstant) {
  TScript script(H);
  script.Then([&](tv::THeadlessDriver& d) { QueuePress(d, TopDialog(H), "~N~ew"); })
      .Then([&](tv::THeadlessDriver& d) {
        auto lines = EntryLines();
        // A failed ASSERT leaves just this step, not the test; the checks after EditTable still
        // run.
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_GE(d.Find(" Edit constant ").X, 0);
        EXPECT_EQ(lines[0]->Data, "0");
        EXPECT_EQ(lines[1]->Data, "");
        // The value replaces the selected "0"; a second name for 11 goes
        // before cmCancel.
        d.PushText("$b\tcmAbort\r");
      })
      .Then([&](tv::THeadlessDriver& d) {
        // $b is 11, so the values now run 10, 11, 11, 12 and the focus has gone to the new
        // constant at index 1.
        EXPECT_EQ(List()->Focused, 1);
        QueuePress(d, TopDialog(H), "O~K~");
      });
  EditTable(Tables, TTableKind::Commands);
  EXPECT_TRUE(script.Done());
  EXPECT_EQ(Names(Commands()), (std::vector<std::string>{"cmOk", "cmAbort", "cmCancel", "cmYes"}));
  EXPECT_EQ(Commands().At(1).Value, 11);
}

TEST_F(ConstEditor, EditReplacesTheFocusedConstantAndCancelKeepsIt) {
  TScript script(H);
  script
      .Then([&](tv::THeadlessDriver& d) {
        // Index 1 is cmCancel, the constant the entry dialog must then show.
        List()->FocusItem(1);
        d.PushKey(tv::kbEnter);  // Edit is the default button
      })
      .Then([&](tv::THeadlessDriver& d) {
        auto lines = EntryLines();
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[0]->Data, "11");
        EXPECT_EQ(lines[1]->Data, "cmCancel");
        d.PushText("300\tcmLater\r");
      })
      .Then([&](tv::THeadlessDriver& d) {
        // 300 sorts after 12, so the edited constant moves from index 1 to 2, and the focus goes
        // with it instead of staying on the row.
        EXPECT_EQ(List()->Focused, 2);
        QueuePress(d, TopDialog(H), "~E~dit");
      })
      .Then([&](tv::THeadlessDriver& d) { d.PushText("1\tcmGone\x1B"); })
      .Then([&](tv::THeadlessDriver& d) { d.PushKey(tv::kbEsc); });
  EditTable(Tables, TTableKind::Commands);
  EXPECT_TRUE(script.Done());
  // The second edit typed cmGone and left with Esc (\x1B), so cmLater keeps its name and its value
  // of 300.
  EXPECT_EQ(Names(Commands()), (std::vector<std::string>{"cmOk", "cmYes", "cmLater"}));
  EXPECT_EQ(Commands().At(2).Value, 300);
  EXPECT_TRUE(Tables.Modified) << "closing with Esc counts too";
}

// A value that is no number is refused with a message, and the dialog comes
// back with what was typed.
TEST_F(ConstEditor, AValueThatIsNoNumberIsRefusedAndKept) {
  std::string message, kept;
  TScript script(H);
  script.Then([&](tv::THeadlessDriver& d) { QueuePress(d, TopDialog(H), "~N~ew"); })
      .Then([](tv::THeadlessDriver& d) { d.PushText("12$\tcmNothing\r"); })
      .Then([&](tv::THeadlessDriver& d) {
        // Reads the whole screen row of the message, so that the refused text quoted in front of
        // it can be checked too.
        message = d.Row(d.Find("is not a number").Y);
        d.PushKey(tv::kbEnter);
      })
      .Then([&](tv::THeadlessDriver& d) {
        kept = d.Row(d.Find("12$").Y);
        // End puts the cursor behind the dollar sign, so Backspace takes that one character and
        // leaves 12, which is accepted.
        d.PushKey(tv::kbEnd);
        d.PushKey(tv::kbBack);
        d.PushText("\r");
      })
      .Then([&](tv::THeadlessDriver& d) { QueuePress(d, TopDialog(H), "O~K~"); });
  EditTable(Tables, TTableKind::Commands);
  EXPECT_NE(message.find("\"12$\" is not a number."), std::string::npos) << message;
  EXPECT_NE(kept.find("12$"), std::string::npos);
  // cmYes already has the value 12. The new name goes in front of it, so the lookup by value finds
  // cmNothing.
  ASSERT_GE(Commands().IndexOfValue(12), 0);
  EXPECT_EQ(Commands().At(Commands().IndexOfValue(12)).Name, "cmNothing");
}

// Generated source writes a constant's name in place of its number, so a name
// that is no Pascal identifier is refused like a value that is no number.
TEST_F(ConstEditor, ANameThatIsNoIdentifierIsRefusedAndKept) {
  // One name for each way to fail: empty, a digit in front, a blank inside, a character other than
  // letters, digits and the underscore.
  for (const char* name : {"", "1cm", "cm Two", "cm-Two"}) {
    SCOPED_TRACE(name);
    std::string message;
    TScript script(H);
    script.Then([&](tv::THeadlessDriver& d) { QueuePress(d, TopDialog(H), "~N~ew"); })
        .Then([&](tv::THeadlessDriver& d) { d.PushText(std::string("20\t") + name + "\r"); })
        .Then([&](tv::THeadlessDriver& d) {
          message = d.Row(d.Find("is not an identifier").Y);
          d.PushKey(tv::kbEnter);
        })
        .Then([&](tv::THeadlessDriver& d) {
          auto lines = EntryLines();
          ASSERT_EQ(lines.size(), 2u);
          EXPECT_EQ(lines[1]->Data, name);
          // The dialog comes back on the identifier, the field at fault, and not on the value,
          // which was fine.
          EXPECT_EQ(TopDialog(H)->Current, lines[1]);
          // An underscore and a digit after the first letter are allowed, so this name goes
          // through.
          lines[1]->SetText("cm_Two2");
          d.PushText("\r");
        })
        .Then([&](tv::THeadlessDriver& d) { QueuePress(d, TopDialog(H), "O~K~"); });
    EditTable(Tables, TTableKind::Commands);
    EXPECT_TRUE(script.Done());
    EXPECT_NE(message.find(std::string("\"") + name + "\" is not an identifier."),
              std::string::npos)
        << message;
    ASSERT_GE(Commands().IndexOfValue(20), 0);
    EXPECT_EQ(Commands().At(Commands().IndexOfValue(20)).Name, "cm_Two2");
    // Takes the constant out again so that the next name starts from the same table. Left in, it
    // would satisfy the lookup of 20 even if the next round added nothing.
    Commands().AtFree(Commands().IndexOfValue(20));
  }
}

TEST_F(ConstEditor, DeleteRemovesTheFocusedConstantAndDelAllAsksFirst) {
  // The answers are used in order: the first Del All gets No and keeps the constants, the second
  // gets Yes.
  S.Answers = {tv::cmNo, tv::cmYes};
  std::vector<std::string> afterDelete, afterNo;
  TScript script(H);
  script
      .Then([&](tv::THeadlessDriver& d) {
        List()->FocusItem(1);
        QueuePress(d, TopDialog(H), "~D~elete");
      })
      .Then([&](tv::THeadlessDriver& d) {
        afterDelete = Names(Commands());
        // cmYes has moved up into the place of the deleted cmCancel, so the same index is still
        // valid. Range has to shrink with the table, or the list would reach past its end.
        EXPECT_EQ(List()->Focused, 1);
        EXPECT_EQ(List()->Range, 2);
        QueuePress(d, TopDialog(H), "Del ~A~ll");
      })
      .Then([&](tv::THeadlessDriver& d) {
        afterNo = Names(Commands());
        QueuePress(d, TopDialog(H), "Del ~A~ll");
      })
      .Then([&](tv::THeadlessDriver& d) {
        EXPECT_EQ(List()->Range, 0);
        EXPECT_GE(d.Find("<empty>").X, 0);
        // Edit and Delete on an empty table do nothing.
        QueuePress(d, TopDialog(H), "~D~elete");
        QueuePress(d, TopDialog(H), "~E~dit");
      })
      .Then([&](tv::THeadlessDriver& d) { QueuePress(d, TopDialog(H), "O~K~"); });
  EditTable(Tables, TTableKind::Commands);
  EXPECT_TRUE(script.Done());
  EXPECT_EQ(afterDelete, (std::vector<std::string>{"cmOk", "cmYes"}));
  EXPECT_EQ(afterNo, afterDelete);
  // Both messages come from Del All. Deleting a single constant does not ask, and neither button
  // shows a message on the empty table.
  EXPECT_EQ(S.Messages, (std::vector<uint16_t>{16401, 16401}));
  EXPECT_EQ(S.MessageFlags.front(), tv::mfConfirmation | tv::mfYesNoCancel);
  EXPECT_EQ(Commands().Count(), 0);
}

TEST_F(ConstEditor, TheDialogsComeFromTheProgramsResourcesWhenItHasThem) {
  // Reading a dialog back from a stream needs its classes registered, so this must come before the
  // first resource is asked for.
  test::TConstantsUiInForce registered;
  // The resources as the program keeps them: stored and read back.
  auto stored = [](const tv::TObject& object) {
    auto s = std::make_unique<tv::TMemoryStream>();
    s->Put(&object);
    // Put leaves the stream at its end; Get has to start from the beginning.
    s->Seek(0);
    return s->Get();
  };
  std::vector<std::string> keys;
  S.Resource = [&](std::string_view key) -> std::unique_ptr<tv::TObject> {
    // Noted before the key is looked at, so a request for an unexpected resource would show up in
    // the comparison below.
    keys.emplace_back(key);
    if (key == "ConstEdDlg") {
      auto d = BuildConstEditDialog();
      // The changed title is what tells the stored dialog from the one built in code, as the two
      // are otherwise the same.
      d->Title = "Stored editor";
      return stored(*d);
    }
    if (key == "EditCItemDlg") {
      auto d = BuildConstItemDialog();
      d->Title = "Stored entry";
      return stored(*d);
    }
    return nullptr;
  };
  TScript script(H);
  script
      .Then([&](tv::THeadlessDriver& d) {
        EXPECT_GE(d.Find(" Stored editor ").X, 0);
        QueuePress(d, TopDialog(H), "~N~ew");
      })
      .Then([&](tv::THeadlessDriver& d) {
        EXPECT_GE(d.Find(" Stored entry ").X, 0);
        d.PushText("5\tcmFive\r");
      })
      .Then([&](tv::THeadlessDriver& d) { QueuePress(d, TopDialog(H), "O~K~"); });
  EditTable(Tables, TTableKind::Commands);
  EXPECT_TRUE(script.Done());
  // Each dialog is asked for once, when it is about to open: the editor first, the entry dialog
  // after New.
  EXPECT_EQ(keys, (std::vector<std::string>{"ConstEdDlg", "EditCItemDlg"}));
  EXPECT_EQ(Commands().At(0).Name, "cmFive");
}

TEST_F(ConstEditor, AResourceOfAnotherClassIsLeftForTheDialogInCode) {
  // A plain dialog is a valid object but not of the class the editor needs. Accepting it would
  // show "Wrong" without the list and buttons that the steps below use.
  S.Resource = [](std::string_view) -> std::unique_ptr<tv::TObject> {
    return std::make_unique<tv::TDialog>(tv::TRect(0, 0, 20, 6), "Wrong");
  };
  TScript script(H);
  script
      .Then([&](tv::THeadlessDriver& d) {
        EXPECT_GE(d.Find(" Edit constants ").X, 0);
        QueuePress(d, TopDialog(H), "~N~ew");
      })
      .Then([&](tv::THeadlessDriver& d) {
        EXPECT_GE(d.Find(" Edit constant ").X, 0);
        d.PushKey(tv::kbEsc);
      })
      .Then([](tv::THeadlessDriver& d) { d.PushKey(tv::kbEsc); });
  EditTable(Tables, TTableKind::Commands);
  EXPECT_TRUE(script.Done());
  EXPECT_EQ(Commands().Count(), 3);
}

TEST_F(ConstEditor, AMissingTableIsEditedFromTheBuiltInOne) {
  // These tables start out empty, unlike those of the fixture, so the editor has to make the key
  // codes itself before it can list them.
  TConstantTables tables;
  TScript script(H);
  script.Then([](tv::THeadlessDriver& d) { d.PushKey(tv::kbEsc); });
  EditTable(tables, TTableKind::KeyCodes);
  ASSERT_NE(tables.KeyCodes, nullptr);
  EXPECT_EQ(tables.KeyCodes->Count(), 120);
}

// Gives a test a directory for source files, the three built-in tables and the fake services,
// which record file requests, status texts and messages. TearDown releases the shell and removes
// the directory with the files in it.
class LoadFromSource : public ::testing::Test {
 protected:
  void SetUp() override {
    // A directory of this process alone: CTest runs the tests in parallel.
    Dir = std::filesystem::path(::testing::TempDir()) /
          ("constants_ui_load_" + std::to_string(::getpid()));
    std::filesystem::create_directories(Dir);
    Tables.Commands = MakeDefaultTable(TTableKind::Commands);
    Tables.HelpCtxs = MakeDefaultTable(TTableKind::HelpCtxs);
    Tables.KeyCodes = MakeDefaultTable(TTableKind::KeyCodes);
    // The status texts come from the program's message list.
    korm::test::LoadProgramResources();
  }
  void TearDown() override {
    app::ReleaseShell();
    std::filesystem::remove_all(Dir);
  }

  std::string Write(const std::string& name, const std::string& text) {
    std::string path = (Dir / name).string();
    // The temporary stream closes with this statement, so the file is complete when its path is
    // returned. Binary mode writes the text unchanged.
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }

  std::filesystem::path Dir;
  TConstantTables Tables;
  korm::test::TFakeServices S;
};

TEST_F(LoadFromSource, AsksForAPascalFileAndScansItIntoTheTable) {
  std::string path =
      Write("app.pas", "const cmAbout = 100; cmPrint = $65; hcAbout = 5; kbMine = $1234; type");
  struct Case {
    TTableKind kind;
    uint16_t history;
    uint16_t value;
    const char* name;
  };
  for (const Case& c : {Case{TTableKind::Commands, 110, 101, "cmPrint"},
                        Case{TTableKind::HelpCtxs, 112, 5, "hcAbout"},
                        Case{TTableKind::KeyCodes, 111, 0x1234, "kbMine"}}) {
    // The three rounds share one fake, so its records are cleared first; otherwise the second
    // round would find two file requests instead of one.
    S.FileRequests.clear();
    S.Files = {path};
    S.Status.clear();
    S.StatusCleared = 0;
    Tables.Modified = false;
    EXPECT_TRUE(LoadTableFromSource(Tables, c.kind));
    ASSERT_EQ(S.FileRequests.size(), 1u);
    EXPECT_EQ(S.FileRequests[0].Title, "Load Constants");
    EXPECT_EQ(S.FileRequests[0].WildCard, "*.PAS");
    EXPECT_EQ(S.FileRequests[0].HelpCtx, 10287);
    // The file dialog differs between the kinds in its history number alone, which keeps the lists
    // of recent names apart.
    EXPECT_EQ(S.FileRequests[0].HistoryId, c.history);
    EXPECT_EQ(S.Status, (std::vector<std::string>{"Loading " + path + "."}));
    EXPECT_EQ(S.StatusCleared, 1);
    EXPECT_TRUE(Tables.Modified);
    // One file serves the three kinds because the prefix decides what is taken: cmPrint is $65,
    // thus 101, for the commands, and hcAbout and kbMine go to the other two.
    const TConstant* added = Tables.Table(c.kind)->FindValue(c.value);
    ASSERT_NE(added, nullptr) << c.name;
    EXPECT_EQ(added->Name, c.name);
  }
  EXPECT_TRUE(S.Messages.empty());
}

TEST_F(LoadFromSource, ACancelledFileDialogChangesNothing) {
  // No file was put in S.Files, and the fake dialog then counts as cancelled. The function returns
  // before any status text appears.
  EXPECT_FALSE(LoadTableFromSource(Tables, TTableKind::Commands));
  EXPECT_FALSE(Tables.Modified);
  EXPECT_TRUE(S.Status.empty());
  EXPECT_EQ(Tables.Commands->Count(), 38);
}

TEST_F(LoadFromSource, AFileThatCannotBeOpenedIsReportedAndChangesNothing) {
  // -1 stands for a file that did not open, so that 0 can mean a file that was read but added
  // nothing.
  EXPECT_EQ(LoadTableFromFile(Tables, TTableKind::Commands, (Dir / "missing.pas").string()), -1);
  EXPECT_FALSE(Tables.Modified);
  EXPECT_EQ(Tables.Commands->Count(), 38);
  EXPECT_EQ(S.Messages, std::vector<uint16_t>{16416});
  EXPECT_EQ(S.MessageFlags, std::vector<uint16_t>{tv::mfError | tv::mfOKButton});
}

TEST_F(LoadFromSource, AMissingTableStartsFromTheBuiltInOne) {
  TConstantTables tables;
  std::string path = Write("help.pas", "const hcMine = 7; begin");
  // The result is the number of constants added. The built-in help contexts are 23, and hcMine
  // makes 24, so 7 was not yet in use there.
  EXPECT_EQ(LoadTableFromFile(tables, TTableKind::HelpCtxs, path), 1);
  ASSERT_NE(tables.HelpCtxs, nullptr);
  EXPECT_EQ(tables.HelpCtxs->Count(), 24);
  EXPECT_TRUE(tables.Modified);
}

}  // namespace
}  // namespace korm::constants

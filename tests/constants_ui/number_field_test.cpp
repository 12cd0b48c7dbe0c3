// The number fields on the headless screen: the name of the value typed, the
// characters the field takes, and the pick list that "*" and the button open.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "constants/ui/active_tables.hpp"
#include "constants/ui/number_field.hpp"
#include "constants/ui/pick_list.hpp"
#include "tv/validator.hpp"
#include "ui_fixture.hpp"

namespace korm::constants {
namespace {

using streams::ctCommands;
using streams::ctHelpCtxs;
using streams::ctKeyCodes;
using test::FindView;
using test::ScreenAt;
using test::TScript;
using tv::TRect;

struct TField {
  TNumberInputLine* Line = nullptr;
  TConstNameView* Name = nullptr;
  TConstListButton* Button = nullptr;
};

class NumberField : public ::testing::Test {
 protected:
  void TearDown() override { SetActiveTables(nullptr); }

  // A 50 x 15 dialog on the desktop with a number field whose input line has
  // the given bounds (its name below it, its button right of it), built as
  // the program's resources build them.
  TField Open(int16_t table, TRect line = TRect(3, 3, 20, 4), int maxLen = 5) {
    Dialog = new tv::TDialog(TRect(10, 3, 60, 18), "Options");
    TField f;
    f.Line = new TNumberInputLine(
        line, maxLen, std::make_unique<tv::TFilterValidator>("$0123456789ABCDEFabcdef"));
    f.Line->HelpCtx = 10153;
    Dialog->Insert(f.Line);
    f.Name = new TConstNameView(TRect(line.A.X, line.B.Y, line.B.X, line.B.Y + 1), f.Line, table);
    Dialog->Insert(f.Name);
    f.Button = new TConstListButton(TRect(line.B.X, line.A.Y, line.B.X + 3, line.B.Y), f.Line,
                                    table, table == ctKeyCodes);
    Dialog->Insert(f.Button);
    H.App->Desktop->Insert(Dialog);
    f.Line->Focus();
    H.Settle();
    return f;
  }

  void Type(std::string_view text) {
    H.Driver.PushText(text);
    H.Settle();
  }

  // What the screen shows where the field's name display writes its text.
  std::string ShownName(const TField& f, size_t length) {
    return ScreenAt(H.Driver, f.Name->MakeGlobal({1, 0}), length);
  }

  tv::test::THarness H;
  tv::TDialog* Dialog = nullptr;
};

TEST_F(NumberField, TheNameDisplayShowsTheConstantTypedOrUnknown) {
  struct Case {
    int16_t table;
    const char* typed;
    const char* name;
  };
  for (const Case& c : {Case{ctCommands, "10", "cmOk"}, Case{ctCommands, "$a", "cmOk"},
                        Case{ctCommands, "99", "Unknown"}, Case{ctCommands, "", "Unknown"},
                        Case{ctCommands, "$", "Unknown"}, Case{ctHelpCtxs, "0", "hcNoContext"},
                        Case{ctHelpCtxs, "65281", "hcNew"}, Case{ctKeyCodes, "$1C0D", "kbEnter"},
                        Case{ctKeyCodes, "7181", "kbEnter"}, Case{int16_t(7), "10", "Unknown"}}) {
    TField f = Open(c.table);
    Type(c.typed);
    EXPECT_EQ(f.Line->Data, c.typed);
    EXPECT_EQ(f.Name->NameText(), c.name) << c.typed;
    // The name shows on the screen and the rest of the display is blank.
    std::string shown = ShownName(f, 16);
    EXPECT_EQ(shown, std::string(c.name) + std::string(16 - std::string(c.name).size(), ' '))
        << c.typed;
    Dialog->Close();
  }
}

TEST_F(NumberField, TheNameFollowsEditingAndSetData) {
  TField f = Open(ctCommands);
  Type("10");
  EXPECT_EQ(ShownName(f, 8), "cmOk    ");
  Type("\b");
  EXPECT_EQ(ShownName(f, 8), "cmQuit  ");
  // A data record from the program, as an option dialog's SetData gives it.
  char rec[6] = {2, '1', '1'};
  f.Line->SetData(rec);
  H.Settle();
  EXPECT_EQ(ShownName(f, 8), "cmCancel");
}

TEST_F(NumberField, TheInputLineTakesOnlyHexDigitsAndTheDollarUpToItsLength) {
  TField f = Open(ctCommands);
  Type("1x G-+2");
  EXPECT_EQ(f.Line->Data, "12");
  f.Line->SelectAll(true);
  Type("$1c0dE9");
  EXPECT_EQ(f.Line->Data, "$1c0d");
  // A pasted "*" is text, not the pick list; the field drops it.
  f.Line->SelectAll(true);
  H.Driver.PushPaste("4*2");
  H.Settle();
  EXPECT_EQ(f.Line->Data, "42");
  EXPECT_EQ(FindView<TConstPickWindow>(H.App.get()), nullptr);
}

TEST_F(NumberField, ThePickListOpensOverTheInputLineClippedToTheDialog) {
  // The dialog is 50 x 15; the window starts one column left of and one line
  // above the input line, is 25 x 9, is clipped to the dialog and then loses
  // its bottom line.
  struct Case {
    TRect line;
    TRect window;
    bool byButton;
  };
  for (const Case& c : {
           Case{TRect(3, 3, 20, 4), TRect(2, 2, 27, 10), false},
           Case{TRect(1, 1, 10, 2), TRect(0, 0, 25, 8), true},
           Case{TRect(0, 0, 6, 1), TRect(0, 0, 24, 7), false},       // clipped left and top
           Case{TRect(40, 3, 46, 4), TRect(39, 2, 50, 10), true},    // clipped right
           Case{TRect(3, 12, 20, 13), TRect(2, 11, 27, 14), false},  // clipped bottom
           Case{TRect(30, 10, 40, 11), TRect(29, 9, 50, 14), true},  // clipped right and bottom
       }) {
    TField f = Open(ctHelpCtxs, c.line);
    TRect shown;
    uint16_t help = 0;
    {
      TScript script(H);
      script.Then([&](tv::THeadlessDriver& d) {
        auto* w = FindView<TConstPickWindow>(H.App.get());
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->Owner, Dialog);
        shown = w->GetBounds();
        help = w->HelpCtx;
        d.PushKey(tv::kbEsc);
      });
      if (c.byButton)
        H.Driver.PushClick(f.Button->MakeGlobal({1, 0}));
      else
        H.Driver.PushText("*");
      H.Settle();
      EXPECT_TRUE(script.Done());
    }
    EXPECT_EQ(shown.A.X, c.window.A.X);
    EXPECT_EQ(shown.A.Y, c.window.A.Y);
    EXPECT_EQ(shown.B.X, c.window.B.X);
    EXPECT_EQ(shown.B.Y, c.window.B.Y);
    EXPECT_EQ(help, 10153) << "the window has the input line's help context";
    EXPECT_EQ(FindView<TConstPickWindow>(H.App.get()), nullptr);
    Dialog->Close();
  }
}

TEST_F(NumberField, NoPickListOpensWhereThereIsNoRoomForOne) {
  // At the bottom right corner only a line of frame would be left.
  TField f = Open(ctCommands, TRect(46, 14, 49, 15), 3);
  Type("*");
  EXPECT_EQ(FindView<TConstPickWindow>(H.App.get()), nullptr);
  EXPECT_EQ(f.Line->Data, "");
}

TEST_F(NumberField, EnterTakesTheFocusedKeyCodeInHexAndSelectsIt) {
  TField f = Open(ctKeyCodes);
  Type("$1C0D");
  TScript script(H);
  script.Then([&](tv::THeadlessDriver& d) {
    auto* w = FindView<TConstPickWindow>(H.App.get());
    ASSERT_NE(w, nullptr);
    // The constant typed is focused and listed with its hexadecimal value.
    EXPECT_EQ(w->Viewer->Table.At(w->Viewer->Focused).Name, "kbEnter");
    tv::TPoint row = w->Viewer->MakeGlobal({1, int16_t(w->Viewer->Focused - w->Viewer->TopItem)});
    // Padded to the longest name, kbScrollState.
    EXPECT_EQ(ScreenAt(d, row, 20), "kbEnter       =$1C0D");
    d.PushKey(tv::kbDown);
    d.PushKey(tv::kbEnter);
  });
  H.Driver.PushText("*");
  H.Settle();
  EXPECT_TRUE(script.Done());
  EXPECT_EQ(f.Line->Data, "$1E00");
  EXPECT_EQ(f.Line->SelStart, 0);
  EXPECT_EQ(f.Line->SelEnd, 5);
  EXPECT_EQ(ShownName(f, 8), "kbAltA  ");
}

TEST_F(NumberField, TheButtonPutsDecimalValuesAndEscKeepsTheText) {
  TField f = Open(ctCommands);
  Type("10");
  {
    TScript script(H);
    script.Then([](tv::THeadlessDriver& d) {
      d.PushKey(tv::kbDown);
      d.PushKey(tv::kbEnter);
    });
    H.Driver.PushClick(f.Button->MakeGlobal({1, 0}));
    H.Settle();
  }
  EXPECT_EQ(f.Line->Data, "11");
  EXPECT_EQ(ShownName(f, 8), "cmCancel");
  {
    TScript script(H);
    script.Then([](tv::THeadlessDriver& d) {
      d.PushKey(tv::kbDown);
      d.PushKey(tv::kbEsc);
    });
    H.Driver.PushText("*");
    H.Settle();
  }
  EXPECT_EQ(f.Line->Data, "11");
  EXPECT_EQ(ShownName(f, 8), "cmCancel");
}

TEST_F(NumberField, ADoubleClickTakesTheConstantUnderTheMouse) {
  TField f = Open(ctCommands);
  Type("1");  // cmQuit, the first constant
  TScript script(H);
  script.Then([&](tv::THeadlessDriver& d) {
    auto* w = FindView<TConstPickWindow>(H.App.get());
    ASSERT_NE(w, nullptr);
    tv::TPoint third = w->Viewer->MakeGlobal({2, 2});
    d.PushClick(third);
    d.PushClick(third);
  });
  H.Driver.PushText("*");
  H.Settle();
  EXPECT_EQ(f.Line->Data, "3");
  EXPECT_EQ(ShownName(f, 8), "cmMenu  ");
}

TEST_F(NumberField, TheTakenValueIsCutToTheInputLinesLength) {
  TField f = Open(ctKeyCodes, TRect(3, 3, 20, 4), 3);
  TScript script(H);
  script.Then([](tv::THeadlessDriver& d) {
    d.PushKey(tv::kbDown);  // kbRightShift $0001
    d.PushKey(tv::kbEnter);
  });
  H.Driver.PushText("*");
  H.Settle();
  EXPECT_EQ(f.Line->Data, "$00");
}

TEST_F(NumberField, TheActiveWindowsTablesAreTheOnesInForce) {
  TConstantTables tables;
  tables.Commands = std::make_unique<TConstantTable>();
  tables.Commands->Add(10, "cmMyOk");
  SetActiveTables(&tables);
  TField f = Open(ctCommands);
  Type("10");
  EXPECT_EQ(ShownName(f, 8), "cmMyOk  ");
  // A table the window lacks comes from the built-in ones.
  EXPECT_EQ(TableInForce(TTableKind::KeyCodes)->FindValue(0x1C0D)->Name, "kbEnter");

  TConstantTables other;
  ClearActiveTables(&other);
  EXPECT_EQ(ActiveTables(), &tables);
  ClearActiveTables(&tables);
  EXPECT_EQ(ActiveTables(), nullptr);
  EXPECT_EQ(TableInForce(TTableKind::Commands)->FindValue(10)->Name, "cmOk");
}

TEST_F(NumberField, TheMenuDesignersFieldsBehaveTheSame) {
  Dialog = new tv::TDialog(TRect(10, 3, 60, 18), "Menu");
  auto* name = new TMenuItemField(TRect(3, 2, 20, 3), 30, TMenuItemField::fName);
  Dialog->Insert(name);
  auto* key = new TMenuItemField(TRect(3, 5, 20, 6), 5, TMenuItemField::fKeyCode);
  Dialog->Insert(key);
  auto* keyName = new TMenuConstNameView(TRect(3, 6, 20, 7), key, ctKeyCodes);
  Dialog->Insert(keyName);
  Dialog->Insert(new TMenuConstListButton(TRect(20, 5, 23, 6), key, ctKeyCodes, true));
  H.App->Desktop->Insert(Dialog);

  // The name field takes any text, "*" included.
  name->Focus();
  Type("~*~ Go");
  EXPECT_EQ(name->Data, "~*~ Go");
  EXPECT_EQ(FindView<TConstPickWindow>(H.App.get()), nullptr);

  key->Focus();
  Type("$2dx00");
  EXPECT_EQ(key->Data, "$2d00");
  EXPECT_EQ(ScreenAt(H.Driver, keyName->MakeGlobal({1, 0}), 6), "kbAltX");
  TScript script(H);
  script.Then([](tv::THeadlessDriver& d) {
    d.PushKey(tv::kbUp);  // kbAltZ $2C00
    d.PushKey(tv::kbEnter);
  });
  Type("*");
  EXPECT_TRUE(script.Done());
  EXPECT_EQ(key->Data, "$2C00");
  EXPECT_EQ(ScreenAt(H.Driver, keyName->MakeGlobal({1, 0}), 6), "kbAltZ");
}

TEST_F(NumberField, TheListButtonIsDrawnAsAStarBetweenHalfBlocks) {
  TField f = Open(ctCommands);
  tv::TPoint p = f.Button->MakeGlobal({0, 0});
  EXPECT_EQ(ScreenAt(H.Driver, p, 3), "\xDE*\xDD");
}

}  // namespace
}  // namespace korm::constants

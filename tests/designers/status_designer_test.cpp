// The status line designer on the headless driver, with the program's own
// resources (built in memory) and its message list.
#include <gtest/gtest.h>

#include <cstdio>
#include <deque>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "app/services/clipboard.hpp"
#include "app/services/clipboard_dialog.hpp"
#include "app/services/commands.hpp"
#include "app/services/program_files.hpp"
#include "app/services/shell.hpp"
#include "constants/ui/registration.hpp"
#include "designer_fixture.hpp"
#include "designers/common/designer_registry.hpp"
#include "designers/status_line/status_chain.hpp"
#include "designers/status_line/status_commands.hpp"
#include "designers/status_line/status_designer.hpp"
#include "designers/status_line/status_dialogs.hpp"
#include "manager/resource_manager.hpp"
#include "resfile/file_operations.hpp"
#include "streams/program_collections.hpp"
#include "tv/file_dialog.hpp"
#include "tv/input_line.hpp"
#include "tv/keys.hpp"
#include "tv/menu_view.hpp"
#include "tv/radio_buttons.hpp"
#include "ui_test_support.hpp"
#include "undo/undo_stack.hpp"

namespace korm::designers::status_line {
namespace {

using tv::test::QueuePress;

// A status line written as text: one entry per definition, "min-max:" and
// its items as "command/key/text", separated by ",".
using Shape = std::vector<std::string>;

// Walks both Next chains and writes numbers in decimal, so a key given as 0x1C0D reads back as
// 7181. A definition of 0 to 100 with that item gives "0-100:10/7181/~Enter~ Ok", one without
// items ends at the colon, and a null chain gives an empty Shape.
Shape ShapeOf(const tv::TStatusDef* defs) {
  Shape out;
  for (const tv::TStatusDef* d = defs; d != nullptr; d = d->Next.get()) {
    std::string s = std::to_string(d->Min) + "-" + std::to_string(d->Max) + ":";
    for (const tv::TStatusItem* p = d->Items.get(); p != nullptr; p = p->Next.get()) {
      if (p != d->Items.get()) s += ",";
      s += std::to_string(p->Command) + "/" + std::to_string(p->KeyCode) + "/" + p->Text;
    }
    out.push_back(s);
  }
  return out;
}

// The definitions of a shape: min, max and items as {command, key, text}.
struct TItemSpec {
  // The order here is command, key, text, the same as in a Shape. NewStatusKey and the stored
  // record take text, key, command, so mind the order when copying values between them.
  uint16_t Command;
  uint16_t KeyCode;
  std::string Text;
};
struct TDefSpec {
  uint16_t Min, Max;
  std::vector<TItemSpec> Items;
};

// Builds the chain from its last element to its first, because NewStatusKey and NewStatusDef each
// take the rest of the chain as their last argument. The reversed loops therefore give a chain in
// the order of the specs. Empty specs give null, which is how a line without definitions is held.
std::unique_ptr<tv::TStatusDef> MakeDefs(const std::vector<TDefSpec>& specs) {
  std::unique_ptr<tv::TStatusDef> head;
  for (auto d = specs.rbegin(); d != specs.rend(); ++d) {
    std::unique_ptr<tv::TStatusItem> items;
    for (auto i = d->Items.rbegin(); i != d->Items.rend(); ++i)
      items = tv::NewStatusKey(i->Text, i->KeyCode, i->Command, std::move(items));
    head = tv::NewStatusDef(d->Min, d->Max, std::move(items), std::move(head));
  }
  return head;
}

using tv::test::FindView;

// The input lines of a dialog in stored order.
std::vector<tv::TInputLine*> Lines(tv::TView* dialog) {
  // A null view or one that is not a group gives an empty vector, so callers check the size before
  // they index it. The subviews are walked from back to front, which is what makes index 0 the
  // first field of the dialogs.
  std::vector<tv::TInputLine*> lines;
  auto* g = dynamic_cast<tv::TGroup*>(dialog);
  if (g == nullptr) return lines;
  for (auto it = g->Subviews().rbegin(); it != g->Subviews().rend(); ++it)
    if (auto* line = dynamic_cast<tv::TInputLine*>(*it)) lines.push_back(line);
  return lines;
}

// The designers' fixture with the status line designer's classes in force.
struct TStatusEnv : test::TDesignerFixture {
  // The base fixture gets the registrations as a callback. The constants are needed for showing
  // commands and keys by name, the designer's classes for loading its dialog from the resources.
  TStatusEnv()
      : TDesignerFixture([] {
          constants::RegisterConstantsUI();
          RegisterStatusLineDesigner();
        }) {
    // The application's own status line, which a test replaces for a while.
    auto* line = new tv::TStatusLine(
        LastLineBounds(),
        tv::NewStatusDef(0, 0xFFFF, tv::NewStatusKey("~Alt-X~ Exit", tv::kbAltX, tv::cmQuit)));
    // The application owns the line once it is inserted. Its StatusLine pointer must be set as
    // well, since that pointer is what the designer's test run exchanges and puts back.
    H.App->Insert(line);
    H.App->StatusLine = line;
  }
  // The clipboard is reached through a global function and outlives the fixture. Entries left in
  // it would upset later tests that count entries or read them by index.
  ~TStatusEnv() { app::TheClipboard().FreeAll(); }

  // Loads the dialog from the program's resources and hands it the source stream and key through
  // SetData, as a caller of the designer would. Without a source it starts on a new, empty line.
  // The caller owns the result, which is null when loading failed.
  std::unique_ptr<TStatusEditDialog> Open(tv::TStream* source = nullptr,
                                          const std::string* key = nullptr) {
    auto d = app::LoadResourceAs<TStatusEditDialog>("StatEdDlg", false);
    // EXPECT is used with an explicit return because the ASSERT macros work only in functions that
    // return void.
    EXPECT_NE(d, nullptr);
    if (d == nullptr) return nullptr;
    TDesignerRec rec{source, key, nullptr};
    d->SetData(&rec);
    return d;
  }
  // The designer inserted into the desktop (owned by it), its commands
  // called directly.
  TStatusEditDialog* OpenOnDesktop(const std::vector<TDefSpec>& defs = {}) {
    // The desktop takes ownership on Insert, so the unique_ptr has to let go of the dialog first.
    // The returned pointer is valid as long as the desktop keeps the view.
    TStatusEditDialog* d = Open().release();
    H.App->Desktop->Insert(d);
    if (!defs.empty()) {
      // The chain is exchanged directly, past the undo stack and the Modified flag, so tests can
      // count undo actions from zero. The list has to be recounted because it has no part in this
      // exchange.
      d->Line->Defs = MakeDefs(defs);
      d->Defs()->Recount(0);
    }
    H.Settle();
    return d;
  }

  // Fills the input lines of the dialog on top in stored order and presses
  // O~K~; choice (when not negative) is pressed in its radio buttons first.
  void Fill(std::vector<std::string> texts, int choice = -1) {
    // This queues a step and returns at once, so it must be called before the call that opens the
    // modal dialog. The arguments are captured by value because the step runs after Fill has
    // returned.
    Then([this, texts, choice] {
      std::vector<tv::TInputLine*> lines = Lines(Top());
      // Fewer texts than fields are allowed, and the remaining fields keep what they show. More
      // texts than fields would index past the vector, so the step stops here and the dialog stays
      // open.
      ASSERT_GE(lines.size(), texts.size());
      for (size_t i = 0; i < texts.size(); ++i) lines[i]->SetText(texts[i]);
      if (choice >= 0) {
        auto* buttons = FindView<tv::TRadioButtons>(Top());
        ASSERT_NE(buttons, nullptr);
        buttons->Press(choice);
      }
      Press("O~K~");
    });
  }
};

// Reads the designed chain itself and not the rows of the list, so a test sees what would be
// stored even if the display were behind.
Shape ShapeOf(const TStatusEditDialog& d) {
  return ShapeOf(d.Line->Defs.get());
}

// Row 0 is the header "StatusLine", so the definition with index n is on row n + 1. The list is
// selected first because several commands act on the list that has the focus.
void FocusRow(TStatusEditDialog& d, int row) {
  d.Defs()->Select();
  d.Defs()->FocusItemNum(row);
}

// The items list has no header row, so row 0 is the first item. It can be selected only while a
// definition row with items is focused in the other list.
void FocusItemRow(TStatusEditDialog& d, int row) {
  d.Items()->Select();
  d.Items()->FocusItemNum(row);
}

TEST(StatusDesigner, ANewResourceShowsTheHeaderRowAndAnItemsListThatCannotBeFocused) {
  TStatusEnv env;
  // The program starts with the write commands off; the designer turns them on.
  tv::TView::DisableCommands({app::cmWriteResource, app::cmWriteSource});
  TStatusEditDialog* d = env.OpenOnDesktop();
  EXPECT_TRUE(tv::TView::CommandEnabled(app::cmWriteResource));
  EXPECT_TRUE(tv::TView::CommandEnabled(app::cmWriteSource));
  EXPECT_TRUE(env.Shows("Edit statusline"));
  EXPECT_TRUE(env.Shows("  StatusLine"));
  // The header counts as a row, so Range is the number of definitions plus one, here 1 for none.
  EXPECT_EQ(d->Defs()->Range, 1);
  EXPECT_EQ(d->Items()->Range, 0);
  EXPECT_EQ(d->Items()->Options & tv::ofSelectable, 0);
  // Edit, Move and Delete have nothing to act on.
  d->EditDef();
  d->StartMove();
  d->DeleteDef();
  // A command without a target must leave no entry on the undo stack, or a later undo would appear
  // to do nothing.
  EXPECT_EQ(undo::UndoStacks().UndoTop, nullptr);
  EXPECT_FALSE(d->Modified);
  // Tab stays in the definitions list's side of the dialog.
  d->Defs()->Select();
  d->Items()->Focus();
  EXPECT_NE(d->Current, d->Items());
  // The screen's last line, no definitions.
  auto result = d->MakeResult();
  ASSERT_NE(result, nullptr);
  // typeid compares the exact class, while a dynamic_cast would also accept a class derived from
  // TStatusLine. The exact class matters because the object type is part of the stored record.
  EXPECT_EQ(typeid(*result), typeid(tv::TStatusLine));
  // The headless screen has 80 columns and 25 rows, counted from 0, so its last line is row 24.
  EXPECT_EQ(result->Origin.Y, 24);
  EXPECT_EQ(result->Size.X, 80);
  EXPECT_EQ(result->Defs, nullptr);
}

TEST(StatusDesigner, NewDefinitionsGoAfterOrBeforeTheFocusedRowAndTakeTheirBoundsAsTyped) {
  TStatusEnv env;
  TStatusEditDialog* d = env.OpenOnDesktop();
  // The cases run in turn on one dialog and build on each other. Each Want holds the definitions
  // of the cases before it, so changing or moving one case changes the ones after it.
  struct {
    int Row;
    std::vector<std::string> Texts;
    int Choice;
    Shape Want;
    int FocusWant;
  } cases[] = {
      // The header row: After puts it first and focuses it.
      {0, {"100", "200"}, icAfter, {"100-200:"}, 1},
      // Min above max is stored as typed; "$" numbers are hexadecimal.
      {1, {"$10", "5"}, icAfter, {"100-200:", "16-5:"}, 2},
      // Before the focused definition, the focus staying on its row.
      {2, {"7", "0"}, icBefore, {"100-200:", "7-0:", "16-5:"}, 2},
      // Before on the header row: first, the header keeps the focus.
      {0, {"1", "1"}, icBefore, {"1-1:", "100-200:", "7-0:", "16-5:"}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Texts[0]);
    FocusRow(*d, c.Row);
    // This step checks the dialog and leaves it open, so that the step queued by Fill finds the
    // same dialog. The two must stay in this order, and both before NewDef.
    env.Then([&env] {
      EXPECT_TRUE(env.Shows("Edit status definition"));
      std::vector<tv::TInputLine*> lines = Lines(env.Top());
      ASSERT_EQ(lines.size(), 2u);
      EXPECT_EQ(lines[0]->Data, "");
    });
    env.Fill(c.Texts, c.Choice);
    d->NewDef();
    EXPECT_EQ(ShapeOf(*d), c.Want);
    EXPECT_EQ(d->Defs()->Focused, c.FocusWant);
  }
  // Row 3 is the third definition, 7-0, as the header is row 0. The numbers are padded to five
  // columns around the separator. The literal is split after \xB3 because a hex escape takes in
  // every hex digit that follows, so "\xB30" would be one character too large.
  EXPECT_EQ(d->Defs()->GetText(3, 80),
            "7    \xB3"
            "0    ");
  // Each insertion is one action, so four undos must empty the line and four redos must bring back
  // the same order, whichever side of the focus was chosen.
  EXPECT_EQ(undo::CountActions(undo::UndoStacks().UndoTop.get()), 4);
  for (int i = 0; i < 4; ++i) undo::UndoLast();
  EXPECT_EQ(ShapeOf(*d), Shape{});
  for (int i = 0; i < 4; ++i) undo::RedoLast();
  EXPECT_EQ(ShapeOf(*d), (Shape{"1-1:", "100-200:", "7-0:", "16-5:"}));
}

// Every number field of the definition and item dialogs reads its text by
// the number fields' one rule: a number is stored as the name display reads
// it; any other text, an empty one too, is refused with a message and kept.
TEST(StatusDesigner, EveryNumberFieldStoresANumberAndRefusesAndKeepsAnyOtherText) {
  // Accepted numbers are cut to 16 bits: 99999 - 65536 = 34463. A "$" has to come first and be
  // followed by digits, and hexadecimal letters without it are refused.
  struct {
    const char* Text;
    bool Ok;
    uint16_t Value;
  } texts[] = {{"12", true, 12},  {"$1f", true, 31}, {"99999", true, 34463}, {"", false, 0},
               {"12$", false, 0}, {"1A", false, 0},  {"AB", false, 0},       {"$", false, 0}};
  // Fields 0 and 1 are the bounds of a definition, 2 and 3 the command and key of an item. In both
  // dialogs field % 2 is then the index of the input line under test, while the other one gets a
  // plain "1".
  for (size_t field = 0; field < 4; ++field) {
    const bool item = field >= 2;
    for (const auto& c : texts) {
      SCOPED_TRACE(std::to_string(field) + " \"" + c.Text + "\"");
      // A fresh environment for each text keeps the undo stack, the Modified flag and the
      // definitions of one case out of the next.
      TStatusEnv env;
      TStatusEditDialog* d = env.OpenOnDesktop({{0, 100, {}}});
      std::vector<std::string> typed = {"1", "1"};
      if (item) typed.push_back("text");
      typed[field % 2] = c.Text;
      // An item needs a focused definition to go into, hence row 1. A new definition is added from
      // the header row, which puts it before the existing 0-100.
      FocusRow(*d, item ? 1 : 0);
      env.Fill(typed);
      // After a refusal two dialogs are open: the message is closed first, then the dialog below
      // it is checked and cancelled. Both steps are queued before the command because NewDef and
      // NewItem return only when their dialog has closed.
      if (!c.Ok) {
        env.Then([&] {
          EXPECT_TRUE(env.Shows("\"" + std::string(c.Text) + "\" is not a number."));
          env.Press("O~K~");
        });
        env.Then([&] {
          std::vector<tv::TInputLine*> lines = Lines(env.Top());
          ASSERT_GE(lines.size(), 2u);
          EXPECT_EQ(lines[field % 2]->Data, c.Text);
          // The focus must be on the refused field, so that the user can correct the text at once.
          EXPECT_EQ(static_cast<tv::TGroup*>(env.Top())->Current, lines[field % 2]);
          env.Press("Cancel");
        });
      }
      if (item)
        d->NewItem();
      else
        d->NewDef();
      const std::string value = c.Ok ? std::to_string(c.Value) : "";
      Shape want = {"0-100:"};
      // With "$1f" in field 1 this expects "1-31:" before "0-100:". In field 3 the same text gives
      // "0-100:1/31/text". For a refused text the line stays as it was.
      if (c.Ok && !item) want = {field == 0 ? value + "-1:" : "1-" + value + ":", "0-100:"};
      if (c.Ok && item)
        want = {field == 2 ? "0-100:" + value + "/1/text" : "0-100:1/" + value + "/text"};
      EXPECT_EQ(ShapeOf(*d), want);
      EXPECT_EQ(d->Modified, c.Ok);
    }
  }
}

TEST(StatusDesigner, EditingADefinitionShowsItsBoundsWithoutAnInsertChoiceAndIsUndone) {
  TStatusEnv env;
  TStatusEditDialog* d = env.OpenOnDesktop({{10, 20, {}}, {30, 40, {}}});
  FocusRow(*d, 2);
  env.Then([&] {
    std::vector<tv::TInputLine*> lines = Lines(env.Top());
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]->Data, "30");
    EXPECT_EQ(lines[1]->Data, "40");
    // The radio buttons exist when editing too, but the position is already fixed: they cannot be
    // selected and neither choice is marked.
    auto* insert = FindView<tv::TRadioButtons>(env.Top());
    ASSERT_NE(insert, nullptr);
    EXPECT_EQ(insert->Options & tv::ofSelectable, 0);
    EXPECT_FALSE(insert->Mark(0));
    EXPECT_FALSE(insert->Mark(1));
  });
  env.Fill({"$FFFF", "0"});
  d->EditDef();
  EXPECT_EQ(ShapeOf(*d), (Shape{"10-20:", "65535-0:"}));
  // Cancel records nothing.
  env.Then([&] { env.Press("Cancel"); });
  d->EditDef();
  // The first edit is the single action on the stack. If the cancelled edit had been recorded as
  // well, the undo below would take that one back and leave 65535-0 in place.
  EXPECT_EQ(undo::CountActions(undo::UndoStacks().UndoTop.get()), 1);
  undo::UndoLast();
  EXPECT_EQ(ShapeOf(*d), (Shape{"10-20:", "30-40:"}));
  undo::RedoLast();
  EXPECT_EQ(ShapeOf(*d), (Shape{"10-20:", "65535-0:"}));
}

TEST(StatusDesigner, DeleteOnTheHeaderRowRemovesTheFirstDefinition) {
  TStatusEnv env;
  TStatusEditDialog* d = env.OpenOnDesktop({{1, 1, {}}, {2, 2, {}}, {3, 3, {}}});
  FocusRow(*d, 0);
  d->DeleteDef();
  EXPECT_EQ(ShapeOf(*d), (Shape{"2-2:", "3-3:"}));
  EXPECT_EQ(d->Defs()->Focused, 0);
  // With 1-1 gone, row 2 holds 3-3, so this deletes the last definition and leaves 2-2.
  FocusRow(*d, 2);
  d->DeleteDef();
  EXPECT_EQ(ShapeOf(*d), (Shape{"2-2:"}));
  undo::UndoLast();
  undo::UndoLast();
  EXPECT_EQ(ShapeOf(*d), (Shape{"1-1:", "2-2:", "3-3:"}));
  // The last undo puts 1-1 back as the first definition and focuses its row, which is 1 below the
  // header, although it was deleted from the header row.
  EXPECT_EQ(d->Defs()->Focused, 1);
}

TEST(StatusDesigner, ItemsShowTheirConstantsByNameAndAnEmptyTextIsStoredAsNone) {
  TStatusEnv env;
  TStatusEditDialog* d = env.OpenOnDesktop({{0, 100, {{10, 0x1C0D, "~Enter~ Ok"}}}});
  FocusRow(*d, 1);
  EXPECT_EQ(d->Items()->Range, 1);
  EXPECT_NE(d->Items()->Options & tv::ofSelectable, 0);
  FocusItemRow(*d, 0);
  // After the focused item, with an unknown command and key and no text.
  env.Fill({"300", "$1234", ""});
  d->NewItem();
  EXPECT_EQ(ShapeOf(*d), (Shape{"0-100:10/7181/~Enter~ Ok,300/4660/"}));
  EXPECT_EQ(d->Items()->Focused, 1);
  // Known values are shown by their constant's name. The next row shows what happens to unknown
  // ones: a command stays decimal and a key becomes "$" and four hex digits.
  EXPECT_EQ(d->Items()->GetText(0, 80), "cmOk      \xB3kbEnter   \xB3~Enter~ Ok");
  EXPECT_EQ(d->Items()->GetText(1, 80), "300       \xB3$1234     \xB3");
  // Before the focused item.
  env.Fill({"1", "0", "Quit"}, icBefore);
  d->NewItem();
  EXPECT_EQ(ShapeOf(*d), (Shape{"0-100:10/7181/~Enter~ Ok,1/0/Quit,300/4660/"}));
  // The new item took row 1 and pushed 300 to row 2, so the focus number is unchanged but now
  // stands on the inserted item.
  EXPECT_EQ(d->Items()->Focused, 1);
  // The header row takes the items away again.
  FocusRow(*d, 0);
  EXPECT_EQ(d->Items()->Range, 0);
  EXPECT_EQ(d->Items()->Options & tv::ofSelectable, 0);

  auto result = d->MakeResult();
  tv::TMemoryStream s;
  tv::WriteStatusDefList(s, result->Defs.get());
  // All numbers are 16-bit words with the low byte first: the count of definitions, then min, max
  // and the count of items. Each item is a length byte, its text, the key and the command. The
  // last item is 0 for no text, 0x34 0x12 for $1234, and 44, 1 for 44 + 256 = 300.
  EXPECT_EQ(s.Bytes(), (std::vector<uint8_t>{1,   0,    0,    0,    100,  0,   3,   0,       //
                                             10,  '~',  'E',  'n',  't',  'e', 'r', '~',     //
                                             ' ', 'O',  'k',  0x0D, 0x1C, 10,  0,            //
                                             4,   'Q',  'u',  'i',  't',  0,   0,   1,   0,  //
                                             0,   0x34, 0x12, 44,   1}));
}

TEST(StatusDesigner, EditingAnItemShowsDecimalAndHexWithoutTheInsertChoiceAndIsUndone) {
  TStatusEnv env;
  TStatusEditDialog* d = env.OpenOnDesktop({{0, 0, {{10, 0x1C0D, "Ok"}, {11, 0x011B, "Esc"}}}});
  FocusRow(*d, 1);
  FocusItemRow(*d, 1);
  env.Then([&] {
    EXPECT_TRUE(env.Shows("Edit status item"));
    std::vector<tv::TInputLine*> lines = Lines(env.Top());
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]->Data, "11");
    EXPECT_EQ(lines[1]->Data, "$011B");
    EXPECT_EQ(lines[2]->Data, "Esc");
    EXPECT_EQ(lines[2]->Size.X, 40);
    auto* insert = FindView<tv::TRadioButtons>(env.Top());
    ASSERT_NE(insert, nullptr);
    // Here the choice is hidden altogether, while the definition dialog shows it disabled.
    // FindView still finds it because it searches the views and not the screen.
    EXPECT_EQ(insert->State & tv::sfVisible, 0);
    EXPECT_FALSE(env.Shows("Insert"));
  });
  // The steps must match the dialogs one by one: this Fill ends in the refusal, the next step
  // closes that message, and the Fill after it works on the item dialog that stayed open.
  env.Fill({"4", "kbF", "Close"});  // "kbF" is no number: refused
  env.Then([&] { env.Press("O~K~"); });
  env.Fill({"4", "$4400", "Close"});
  d->EditItem();
  EXPECT_EQ(ShapeOf(*d), (Shape{"0-0:10/7181/Ok,4/17408/Close"}));
  undo::UndoLast();
  EXPECT_EQ(ShapeOf(*d), (Shape{"0-0:10/7181/Ok,11/283/Esc"}));
  undo::RedoLast();
  EXPECT_EQ(ShapeOf(*d), (Shape{"0-0:10/7181/Ok,4/17408/Close"}));
}

TEST(StatusDesigner, EditingAnItemStartsInTheCommandFieldThoughTheInsertChoiceIsHidden) {
  TStatusEnv env;
  TStatusEditDialog* d = env.OpenOnDesktop({{0, 0, {{10, 0x1C0D, "Ok"}}}});
  FocusRow(*d, 1);
  FocusItemRow(*d, 0);
  env.Then([&] {
    auto* top = dynamic_cast<tv::TGroup*>(env.Top());
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->Current, Lines(top)[0]);
    // The text comes in as key presses and so goes to whichever view has the focus, which SetText
    // would not prove. The shown "10" is replaced as a whole, giving command 12.
    env.H.Driver.PushText("12");
    env.Press("O~K~");
  });
  d->EditItem();
  EXPECT_EQ(ShapeOf(*d), (Shape{"0-0:12/7181/Ok"}));
}

TEST(StatusDesigner, MovingAnItemAndUndoingPutsItBackAndRedoMovesItAgain) {
  TStatusEnv env;
  TStatusEditDialog* d =
      env.OpenOnDesktop({{0, 9, {}}, {10, 20, {{1, 0, "a"}, {2, 0, "b"}, {3, 0, "c"}}}});
  undo::PushUndo(nullptr);
  FocusRow(*d, 2);
  FocusItemRow(*d, 0);
  d->StartMove();
  // The moved item is out of the chain until the move ends, so the list shows just b and c, and
  // row numbers during the move count without it.
  EXPECT_EQ(ShapeOf(*d), (Shape{"0-9:", "10-20:2/0/b,3/0/c"}));
  // Commands 248..252 are off, the list cannot be left, the local menu is
  // not offered.
  EXPECT_FALSE(tv::TView::CommandEnabled(cmStatEdit));
  EXPECT_FALSE(tv::TView::CommandEnabled(cmStatTest));
  // The attempt to focus the definitions must fail, since the item has to return to the definition
  // it was taken from.
  d->Defs()->Focus();
  EXPECT_EQ(d->Current, d->Items());
  tv::Message(d, tv::evCommand, ids::cmLocalMenu, nullptr);
  EXPECT_EQ(FindView<tv::TMenuPopup>(env.H.App.get()), nullptr);
  // After "c"; Enter finishes the move.
  d->Items()->FocusItemNum(1);
  env.H.Driver.PushKey(tv::kbEnter);
  env.H.Settle();
  EXPECT_EQ(ShapeOf(*d), (Shape{"0-9:", "10-20:2/0/b,3/0/c,1/0/a"}));
  EXPECT_EQ(d->Items()->Focused, 2);
  EXPECT_TRUE(tv::TView::CommandEnabled(cmStatEdit));

  // The focus is put on another definition first, so that the checks below show that undo itself
  // goes back to definition 2 and to the item.
  FocusRow(*d, 1);
  undo::UndoLast();
  EXPECT_EQ(ShapeOf(*d), (Shape{"0-9:", "10-20:1/0/a,2/0/b,3/0/c"}));
  EXPECT_EQ(d->Defs()->Focused, 2);
  EXPECT_EQ(d->Items()->Focused, 0);
  undo::RedoLast();
  EXPECT_EQ(ShapeOf(*d), (Shape{"0-9:", "10-20:2/0/b,3/0/c,1/0/a"}));
}

TEST(StatusDesigner, MovingADefinitionAfterTheHeaderPutsItFirstAndCancelPutsItBack) {
  TStatusEnv env;
  TStatusEditDialog* d = env.OpenOnDesktop({{1, 1, {}}, {2, 2, {}}, {3, 3, {}}});
  FocusRow(*d, 3);
  d->StartMove();
  // The header and the two remaining definitions make three rows.
  EXPECT_EQ(d->Defs()->Range, 3);
  // Undo has nothing to take while a definition is out of its chain.
  undo::UndoLast();
  d->Defs()->FocusItemNum(0);
  // During a move cmOk drops the definition after the focused row and does not close the designer.
  // After the header row means index 0, which is row 1.
  tv::Message(d, tv::evCommand, tv::cmOk, nullptr);
  EXPECT_EQ(ShapeOf(*d), (Shape{"3-3:", "1-1:", "2-2:"}));
  EXPECT_EQ(d->Defs()->Focused, 1);

  FocusRow(*d, 2);
  d->StartMove();
  d->Defs()->FocusItemNum(2);
  // Esc ends just the move and puts 1-1 back between its neighbours, though the focus had gone to
  // another row. The dialog has to stay open, as the check of the top view shows.
  env.H.Driver.PushKey(tv::kbEsc);
  env.H.Settle();
  EXPECT_EQ(ShapeOf(*d), (Shape{"3-3:", "1-1:", "2-2:"}));
  EXPECT_EQ(env.Top(), d);

  // One undo takes back the first move, so the cancelled one recorded nothing.
  undo::UndoLast();
  EXPECT_EQ(ShapeOf(*d), (Shape{"1-1:", "2-2:", "3-3:"}));
  EXPECT_EQ(d->Defs()->Focused, 3);
}

TEST(StatusDesigner, AClickOnAListButtonActsOnTheListFocusedBeforeIt) {
  TStatusEnv env;
  TStatusEditDialog* d = env.OpenOnDesktop({{1, 1, {{5, 0, "a"}, {6, 0, "b"}}}, {2, 2, {}}});
  FocusRow(*d, 1);
  FocusItemRow(*d, 1);
  // Pressing a button must not make the designer forget which list was in use. The items list had
  // the focus on row 1, so item b goes and the definition stays.
  QueuePress(env.H.Driver, d, "~D~el");
  env.H.Settle();
  EXPECT_EQ(ShapeOf(*d), (Shape{"1-1:5/0/a", "2-2:"}));
  // The same button after the definitions list had the focus.
  FocusRow(*d, 2);
  QueuePress(env.H.Driver, d, "~D~el");
  env.H.Settle();
  EXPECT_EQ(ShapeOf(*d), (Shape{"1-1:5/0/a"}));
  // A double click on a definition edits it.
  env.Fill({"3", "4"});
  // List row 1 is the first definition, below the header. Two clicks on the same point make the
  // double click.
  tv::TPoint row = d->Defs()->MakeGlobal({2, 1});
  env.H.Driver.PushClick(row);
  env.H.Driver.PushClick(row);
  env.H.Settle();
  EXPECT_EQ(ShapeOf(*d), (Shape{"3-4:5/0/a"}));
}

// Puts a clipboard entry of definitions on the clipboard.
void AddClip(const std::vector<TDefSpec>& defs, std::string description) {
  // MakeDefs builds a chain of its own for the entry, which owns it from here on.
  app::AddToClipboard(std::make_unique<streams::TStatusDefsClipEntry>(MakeDefs(defs)),
                      std::move(description));
}

TEST(StatusDesigner, PastingTwoDefinitionsAtRowThreeAndUndoingLeavesTheFormerOnes) {
  TStatusEnv env;
  TStatusEditDialog* d = env.OpenOnDesktop({{1, 1, {}}, {2, 2, {}}, {3, 3, {}}, {4, 4, {}}});
  AddClip({{50, 51, {{1, 2, "x"}}}, {60, 61, {}}}, "two");
  FocusRow(*d, 3);
  env.Then([&] {
    EXPECT_TRUE(env.Shows("TStatusDef"));
    env.Press("O~K~");
  });
  // The entry goes after row 3, which is 3-3, so its definitions get the indexes 3 and 4. The
  // focus moves to the first of them, on row 4.
  d->PasteDefs();
  EXPECT_EQ(ShapeOf(*d), (Shape{"1-1:", "2-2:", "3-3:", "50-51:1/2/x", "60-61:", "4-4:"}));
  EXPECT_EQ(d->Defs()->Focused, 4);
  // The clipboard keeps its own definitions.
  auto* entry =
      dynamic_cast<streams::TStatusDefsClipEntry*>(app::TheClipboard().At(0).Object.get());
  ASSERT_NE(entry, nullptr);
  // Different addresses show that the paste made a copy. With a shared chain, editing the pasted
  // definition would change the clipboard too.
  EXPECT_NE(entry->Defs.get(), d->DefAt(3));
  // Both pasted definitions form one action, so a single undo removes them together.
  undo::UndoLast();
  EXPECT_EQ(ShapeOf(*d), (Shape{"1-1:", "2-2:", "3-3:", "4-4:"}));
  undo::RedoLast();
  EXPECT_EQ(ShapeOf(*d), (Shape{"1-1:", "2-2:", "3-3:", "50-51:1/2/x", "60-61:", "4-4:"}));
}

TEST(StatusDesigner, CopyAndCutTakeTheFocusedDefinitionOrAllOnTheHeaderRow) {
  TStatusEnv env;
  TStatusEditDialog* d = env.OpenOnDesktop({{1, 1, {{5, 6, "k"}}}, {2, 2, {}}});
  // The description dialog is answered by a queued step, so the step has to be set up before
  // CopyDefs. The description is captured by value and replaces the preset "StatusDefs".
  auto copy = [&](bool cut, std::string description) {
    env.Then([&env, description] {
      EXPECT_TRUE(env.Shows("Description"));
      auto* line = FindView<tv::TInputLine>(env.Top());
      ASSERT_NE(line, nullptr);
      EXPECT_EQ(line->Data, "StatusDefs");
      line->SetText(description);
      env.Press("O~K~");
    });
    d->CopyDefs(cut);
  };
  FocusRow(*d, 1);
  copy(false, "one");
  FocusRow(*d, 0);
  copy(true, "all");
  EXPECT_EQ(ShapeOf(*d), Shape{});
  app::TClipboard& clip = app::TheClipboard();
  ASSERT_EQ(clip.Count(), 2);
  auto defsOf = [&](int i) {
    auto* e = dynamic_cast<streams::TStatusDefsClipEntry*>(clip.At(i).Object.get());
    // An entry of another class gives the shape "?", which matches no expected value, so the test
    // fails with a readable message and no null pointer is used.
    return e != nullptr ? ShapeOf(e->Defs.get()) : Shape{"?"};
  };
  EXPECT_EQ(defsOf(0), (Shape{"1-1:5/6/k"}));
  EXPECT_EQ(defsOf(1), (Shape{"1-1:5/6/k", "2-2:"}));
  EXPECT_EQ(clip.At(1).Description, "all");
  undo::UndoLast();
  EXPECT_EQ(ShapeOf(*d), (Shape{"1-1:5/6/k", "2-2:"}));

  // The clipboard queries are answered by the definitions list only.
  FocusRow(*d, 1);
  tv::TEvent query;
  query.What = tv::evCommand;
  query.Message.Command = app::cmQueryCutCopy;
  d->HandleEvent(query);
  // An answered query is cleared to evNothing, which tells the sender that copying is possible
  // here.
  EXPECT_EQ(query.What, tv::evNothing);
  FocusItemRow(*d, 0);
  // What is set again because the answered query cleared it. With the items list focused nobody
  // answers, so the event must come back as evCommand.
  query.What = tv::evCommand;
  d->HandleEvent(query);
  EXPECT_EQ(query.What, tv::evCommand);
}

TEST(StatusDesigner, TestShowsTheDefinitionOfTheTypedHelpContextAndItsKeysDoNothing) {
  TStatusEnv env;
  TStatusEditDialog* d = env.OpenOnDesktop({{0, 9999, {{1, tv::kbAltX, "~Alt-X~ Quit"}}},
                                            {10000, 10005, {{tv::cmOk, tv::kbF2, "~F2~ Done"}}}});
  // The pointer is kept because the test run takes this line out of the application without
  // destroying it, and the same object has to be back afterwards.
  tv::TView* own = env.H.App->StatusLine;
  env.Then([&] {
    EXPECT_TRUE(env.Shows("Test statusline"));
    EXPECT_EQ(env.H.App->StatusLine, d->Line.get());
    EXPECT_EQ(own->Owner, nullptr);
    EXPECT_TRUE(env.Shows("Alt-X Quit"));
    // 10002 lies in 10000..10005, so the shown definition must change from the first to the second
    // while the dialog stays open.
    Lines(env.Top())[0]->SetText("10002");
  });
  env.Then([&] {
    EXPECT_TRUE(env.Shows("F2 Done"));
    EXPECT_FALSE(env.Shows("Alt-X Quit"));
    // The designed key and a click on its item would end the test dialog
    // with cmOk; they fire nothing.
    env.H.Driver.PushKey(tv::kbF2);
    // Column 2 of the last screen row lies on the item "F2 Done".
    env.H.Driver.PushClick({2, 24});
  });
  env.Then([&] {
    EXPECT_TRUE(env.Shows("Test statusline"));
    // The typed number becomes the help context of the test dialog, and that is what the status
    // line chooses its definition by.
    EXPECT_EQ(env.Top()->GetHelpCtx(), 10002);
    env.Press("~D~one");
  });
  // This returns when the dialog is closed, so the three steps above run inside the call and the
  // checks below see the state after the swap was undone.
  d->Test();
  EXPECT_EQ(env.H.App->StatusLine, own);
  EXPECT_EQ(own->Owner, env.H.App.get());
  EXPECT_EQ(d->Line->Owner, nullptr);
  EXPECT_TRUE(env.Shows("Alt-X Exit"));
  EXPECT_FALSE(d->Modified);
}

TEST(StatusDesigner, TheApplicationsStatusLineIsBackAfterAnErrorOrAResizeDuringTheTest) {
  tv::test::THarness h;
  auto* own = new tv::TStatusLine(LastLineBounds(), nullptr);
  h.App->Insert(own);
  h.App->StatusLine = own;
  TDesignStatusLine designed(LastLineBounds(), nullptr);
  // The state is cleared so that both effects show: the swap has to make the line visible, and
  // afterwards the former 0 has to be back.
  designed.State = 0;
  try {
    // The swap lasts as long as this object. The throw leaves the block, and unwinding runs its
    // destructor, which puts the application's own line back. That matters also because the
    // designed line is a local variable that the application must not go on pointing to.
    TStatusLineSwap swap(*h.App, designed);
    EXPECT_EQ(h.App->StatusLine, &designed);
    EXPECT_NE(designed.State & tv::sfVisible, 0);
    throw std::runtime_error("test failed");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(h.App->StatusLine, own);
  EXPECT_EQ(own->Owner, h.App.get());
  EXPECT_EQ(designed.Owner, nullptr);
  EXPECT_EQ(designed.State, 0);

  // A resize during the test: the application's line follows it when it is
  // back.
  {
    TStatusLineSwap swap(*h.App, designed);
    h.App->SetScreenSize({100, 30});
  }
  // The line was outside the application while the screen changed, so it could not follow the
  // resize by itself. 100 by 30 puts it on row 29 with a width of 100.
  EXPECT_EQ(own->Origin.Y, 29);
  EXPECT_EQ(own->Size.X, 100);
}

TEST(StatusDesigner, TheResultIsAStandardStatusLineRecordOnTheScreensLastLine) {
  TStatusEnv env;
  // A stored line of another type (65050) and other bounds.
  tv::TStatusLine stored(tv::TRect(0, 49, 132, 50), MakeDefs({{1, 2, {{3, 4, "t"}}}}));
  tv::TMemoryStream source;
  stored.Store(source);
  // Storing leaves the stream at its end, and the designer reads from the current position.
  source.Seek(0);
  const std::string key = "MyStatus";
  auto d = env.Open(&source, &key);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(ShapeOf(*d), (Shape{"1-2:3/4/t"}));
  EXPECT_EQ(d->ResourceKey, key);
  TDesignerRec rec;
  // GetData passes the result out as a raw pointer in the record. The caller owns it, so it goes
  // into a unique_ptr at once.
  d->GetData(&rec);
  std::unique_ptr<tv::TObject> result(rec.Result);
  auto* line = dynamic_cast<tv::TStatusLine*>(result.get());
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(typeid(*line), typeid(tv::TStatusLine));
  // The result has its own copy of the definitions. Both objects free their chain, so they must
  // not share one.
  EXPECT_NE(line->Defs.get(), d->Line->Defs.get());
  tv::TMemoryStream out;
  out.Put(line);
  // The view record with the screen's last line as bounds, then the
  // definitions; everything else as stored.
  const std::vector<uint8_t> want{
      42, 0, 0,    0, 24,   0,    80,   0,    1, 0,  // ObjType, origin, size
      0,  0, 0,    0, 0x0E, 0x20,                    // cursor, grow, drag mode
      0,  0, 0x01, 0, 0x10, 0,    0x11, 0x03,        // help, state, options, mask
      1,  0, 1,    0, 2,    0,    1,    0,    1, 't', 4, 0, 3, 0};
  // The last row holds one definition, min 1, max 2, one item, the text "t" behind its length, key
  // 4 and command 3. The source's bounds on row 49 and width 132 are gone.
  EXPECT_EQ(out.Bytes(), want);
}

TEST(StatusDesigner, ADamagedRecordIsReportedAndTheDesignerClosesWithoutAChange) {
  TStatusEnv env;
  // A view record, then a count of five definitions that are not there.
  std::vector<uint8_t> bytes(24, 0);
  // The view record takes 22 bytes, so index 22 is the low byte of the count of definitions. The
  // stream ends right after that word.
  bytes[22] = 5;
  tv::TMemoryStream source;
  source.Assign(bytes);
  env.Then([&] {
    EXPECT_TRUE(env.Shows("This status line is damaged"));
    env.Press("O~K~");
  });
  auto d = env.Open(&source);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(env.H.App->Desktop->ExecView(d.get()), tv::cmCancel);
  // The failed read must not stay behind as an error in the stream, which belongs to the caller.
  EXPECT_EQ(source.Status, tv::stOk);
}

TEST(StatusDesigner, CancelAsksOnlyWhenTheLineWasChanged) {
  TStatusEnv env;
  auto d = env.Open();
  env.Then([&] { env.H.Driver.PushKey(tv::kbEsc); });
  // ExecView does not destroy the dialog, so the same one can be run again below with its Modified
  // flag set.
  EXPECT_EQ(env.H.App->Desktop->ExecView(d.get()), tv::cmCancel);

  d->Modified = true;
  env.Then([&] { env.H.Driver.PushKey(tv::kbEsc); });
  env.Then([&] {
    EXPECT_TRUE(env.Shows("Do you really want to lose changes?"));
    env.Press("~N~o");
  });
  // "No" leads back to the designer, which is still running in the same ExecView call. It takes a
  // second Esc and a "Yes" to end it.
  env.Then([&] {
    EXPECT_EQ(env.Top(), d.get());
    env.H.Driver.PushKey(tv::kbEsc);
  });
  env.Then([&] { env.Press("~Y~es"); });
  EXPECT_EQ(env.H.App->Desktop->ExecView(d.get()), tv::cmCancel);
}

TEST(StatusDesigner, TheLocalMenuOffersSaveAndExitAndWritingOut) {
  TStatusEnv env;
  auto d = env.Open();
  tv::TPoint click;
  env.Then([&] {
    click = d->MakeGlobal({30, 5});
    env.H.Driver.PushMouseDown(click, tv::mbRightButton);
    env.H.Driver.PushMouseUp(click);
  });
  env.Then([&] {
    auto* menu = FindView<tv::TMenuPopup>(env.H.App.get());
    ASSERT_NE(menu, nullptr);
    // The menu opens next to the click, one column to its right.
    EXPECT_EQ(menu->Origin.X, click.X + 1);
    EXPECT_TRUE(env.Shows("Write to resource file"));
    EXPECT_TRUE(env.Shows("Write to source file"));
    // The letter picks the menu's save and exit entry, which ends the designer with cmOk as its
    // O~K~ button would.
    env.H.Driver.PushText("a");
  });
  EXPECT_EQ(env.H.App->Desktop->ExecView(d.get()), tv::cmOk);
}

TEST(StatusDesigner, WritesTheLineIntoAnotherResourceFileAsObjectType42) {
  TStatusEnv env;
  TStatusEditDialog* d = env.OpenOnDesktop({{7, 8, {}}});
  std::string path = ::testing::TempDir() + "statdesigner_write.res";
  // A file left by an earlier run is removed first, so that the dialogs asked are the ones for a
  // new file and the entry found is the one written here.
  std::remove(path.c_str());
  env.Then([&] {
    EXPECT_TRUE(env.Shows("Resource Key"));
    auto* line = FindView<tv::TInputLine>(env.Top());
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->Data, "StatusLine");
    line->SetText("Bottom");
    env.Press("O~K~");
  });
  env.Then([&] {
    auto* files = dynamic_cast<tv::TFileDialog*>(env.Top());
    ASSERT_NE(files, nullptr);
    EXPECT_TRUE(env.Shows("Write Object To Res File"));
    files->FileName->SetText(path);
    env.Press("~O~pen");
  });
  d->WriteToResourceFile();
  std::unique_ptr<resfile::TResourceFile> rf;
  ASSERT_TRUE(resfile::ReadIntoMemory(path, rf));
  ASSERT_NE(rf->Find("Bottom"), nullptr);
  std::vector<uint8_t> bytes =
      rf->StoredBytes(*rf->Find("Bottom")).value_or(std::vector<uint8_t>{});
  ASSERT_EQ(bytes.size(), 2u + 22u + 8u);  // ObjType, view record, definitions
  EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 6),
            (std::vector<uint8_t>{42, 0, 0, 0, 24, 0}));
  // A definition without items takes four words: the count 1, min 7, max 8 and the item count 0.
  EXPECT_EQ(std::vector<uint8_t>(bytes.end() - 8, bytes.end()),
            (std::vector<uint8_t>{1, 0, 7, 0, 8, 0, 0, 0}));
  std::remove(path.c_str());
}

TEST(StatusDesigner, WritesTheMakeFunctionNamedAfterTheKeyAsSource) {
  TStatusEnv env;
  const std::string key = "Bottom";
  auto d = env.Open(nullptr, &key);
  d->Line->Defs = MakeDefs({{0, 9, {{tv::cmQuit, tv::kbAltX, "~Alt-X~ Exit"}}}});
  // The desktop gets a view that the unique_ptr still owns. It therefore has to be taken out with
  // Delete further down, or both would destroy it.
  env.H.App->Desktop->Insert(d.get());
  env.H.Settle();
  EXPECT_TRUE(tv::TView::CommandEnabled(app::cmWriteSource));
  std::string path = ::testing::TempDir() + "statdesigner_write.sta";
  env.Then([&] {
    EXPECT_TRUE(env.Shows("Write Object To Source File"));
    dynamic_cast<tv::TFileDialog*>(env.Top())->FileName->SetText(path);
    env.Press("~O~pen");
  });
  d->WriteToSourceFile();
  env.H.App->Desktop->Delete(d.get());
  std::ifstream in(path, std::ios::binary);
  const std::string text(std::istreambuf_iterator<char>(in), {});
  EXPECT_NE(text.find("MakeBottom"), std::string::npos) << text;
  // The source names the constants of the key and the command where it could have their numbers,
  // and puts the text in single quotes.
  EXPECT_NE(text.find("NewStatusKey('~Alt-X~ Exit', kbAltX, cmQuit"), std::string::npos) << text;
  std::remove(path.c_str());
}

// The whole road on a file of a real program: the resource manager opens the
// designer on its status line; OK without a change and Save leave its stored
// bytes as they were.
TEST(StatusDesigner, AStatusLineOfARealProgramStoresBackUnchanged) {
  TStatusEnv env;
  // The manager's own classes and resources are not part of the fixture, and "ResMngDlg" cannot be
  // loaded before they are registered.
  manager::RegisterResourceManager();
  const std::string original = std::string(KORM_REALWORLD_DIR) + "/sklad.rez";
  std::ifstream in(original, std::ios::binary);
  ASSERT_TRUE(in.good()) << original;
  const std::vector<uint8_t> bytes(std::istreambuf_iterator<char>(in), {});
  const std::string path = ::testing::TempDir() + "statdesigner_sklad.rez";
  // The test saves, so it works on a copy. The stream is a temporary that closes at the end of the
  // statement, which completes the file before the manager opens it.
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  auto w = app::LoadResourceAs<manager::TResourceManager>("ResMngDlg", false);
  ASSERT_NE(w, nullptr);
  manager::TResourceManagerRec rec;
  rec.SetName(path);
  w->SetData(&rec);
  auto* window = env.H.App->InsertWindow(std::move(w));
  ASSERT_NE(window, nullptr);
  env.H.Settle();
  // The bytes are taken before the designer runs, so that they can be compared with the entry
  // after OK.
  const auto stored = window->File().StoredBytes(*window->File().Find("StatusLine"));

  env.Then([&] {
    auto* d = dynamic_cast<TStatusEditDialog*>(env.Top());
    ASSERT_NE(d, nullptr);
    // The header and 64 definitions.
    EXPECT_EQ(d->Defs()->Range, 65);
    EXPECT_EQ(d->Defs()->GetText(1, 80),
              "57344\xB3"
              "57345");
    env.Press("O~K~");
  });
  // The command opens the designer as a modal dialog, which the step queued above checks and
  // closes with OK.
  tv::Message(window, tv::evCommand, manager::cmRmEdit, nullptr);
  env.H.Settle();
  EXPECT_EQ(window->File().StoredBytes(*window->File().Find("StatusLine")), stored);
  EXPECT_TRUE(window->Save());
  std::unique_ptr<resfile::TResourceFile> saved, before;
  ASSERT_TRUE(resfile::ReadIntoMemory(path, saved));
  ASSERT_TRUE(resfile::ReadIntoMemory(original, before));
  ASSERT_EQ(saved->Count(), 1);
  // Both files are read from disk again, so this compares what Save wrote and not the window's
  // state in memory.
  EXPECT_EQ(saved->StoredBytes(*saved->Find("StatusLine")),
            before->StoredBytes(*before->Find("StatusLine")));
  // The window goes before its file is removed.
  tv::Destroy(window);
  env.H.Settle();
  std::remove(path.c_str());
}

TEST(StatusDesigner, PlugsIntoTheResourceManagerForStatusLines) {
  TStatusEnv env;
  const TDesignerPlugin* plugin = FindDesigner(rkStatusLine);
  ASSERT_NE(plugin, nullptr);
  std::unique_ptr<tv::TView> designer = plugin->MakeDesigner();
  // The plugin makes the dialog without any data; a source and key are passed to it separately
  // through SetData.
  EXPECT_NE(dynamic_cast<TStatusEditDialog*>(designer.get()), nullptr);
}

TEST(StatusChain, TakesAndInsertsRunsOfElementsByIndex) {
  auto defs = MakeDefs({{1, 1, {}}, {2, 2, {}}, {3, 3, {}}, {4, 4, {}}});
  // The arguments are the first index and the number of elements, which is 1 when left out. The
  // chain is closed over the gap, and an index beyond its end takes nothing and returns null.
  std::unique_ptr<tv::TStatusDef> taken = ChainTake(defs, 1, 2);
  EXPECT_EQ(ShapeOf(defs.get()), (Shape{"1-1:", "4-4:"}));
  EXPECT_EQ(ShapeOf(taken.get()), (Shape{"2-2:", "3-3:"}));
  EXPECT_EQ(ChainTake(defs, 5), nullptr);
  // The return value is the number of elements inserted, not their position: 2 for this run, and 1
  // for the single element put at index 0 below.
  EXPECT_EQ(ChainInsert(defs, 9, std::move(taken)), 2);  // beyond the end: appended
  EXPECT_EQ(ShapeOf(defs.get()), (Shape{"1-1:", "4-4:", "2-2:", "3-3:"}));
  EXPECT_EQ(ChainInsert(defs, 0, ChainTake(defs, 3)), 1);
  EXPECT_EQ(ShapeOf(defs.get()), (Shape{"3-3:", "1-1:", "4-4:", "2-2:"}));
  TChainCache<tv::TStatusDef> cache;
  // The lookups go forward, one step on, and then back to the start. Elements link forward through
  // Next, so a remembered place cannot serve a smaller index, and the cache has to start again
  // from the head.
  EXPECT_EQ(cache.At(defs.get(), 2)->Min, 4);
  EXPECT_EQ(cache.At(defs.get(), 3)->Min, 2);
  EXPECT_EQ(cache.At(defs.get(), 0)->Min, 3);
  EXPECT_EQ(cache.At(defs.get(), 4), nullptr);
}

}  // namespace
}  // namespace korm::designers::status_line

// The string list designer on the headless driver, with the program's own
// resources (built in memory) and its message list.
#include <gtest/gtest.h>

#include <cstdio>
#include <deque>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/services/clipboard.hpp"
#include "app/services/clipboard_dialog.hpp"
#include "app/services/commands.hpp"
#include "app/services/program_files.hpp"
#include "app/services/shell.hpp"
#include "designer_fixture.hpp"
#include "designers/common/designer_registry.hpp"
#include "designers/common/designer_services.hpp"
#include "designers/string_list/string_designer.hpp"
#include "manager/resource_manager.hpp"
#include "resfile/file_operations.hpp"
#include "tv/file_dialog.hpp"
#include "tv/input_line.hpp"
#include "tv/keys.hpp"
#include "tv/menu_view.hpp"
#include "tv/radio_buttons.hpp"
#include "ui_test_support.hpp"
#include "undo/undo_stack.hpp"

namespace korm::designers {
namespace {

using tv::test::FindView;
using tv::test::QueuePress;
using Items = std::vector<std::pair<uint16_t, std::string>>;

// The designers' fixture with the string list designer's classes in force.
struct TDesignerEnv : test::TDesignerFixture {
  // The base fixture is handed the registration function of the string list designer, so that
  // "StringEditDlg" and the dialogs it opens can be loaded by the tests below.
  TDesignerEnv() : TDesignerFixture(RegisterStringListDesigner) {}

  // The designer as the resource manager starts it: loaded from the
  // program's resources, with the stored list (or none) and the key.
  std::unique_ptr<TStringEditDialog> Open(tv::TStream* source = nullptr,
                                          const std::string* key = nullptr) {
    // A failed load is recorded here and null is returned, so a test that uses the pointer itself
    // asserts on it before going on.
    auto d = app::LoadResourceAs<TStringEditDialog>("StringEditDlg", false);
    EXPECT_NE(d, nullptr);
    if (d == nullptr) return nullptr;
    // The record lives only until Open returns, while the stream and the key it points to belong
    // to the caller. Either may be null: then the designer starts with no stored list or without a
    // key.
    designers::TDesignerRec rec{source, key, nullptr};
    d->SetData(&rec);
    return d;
  }
  // The designer inserted into the desktop, its commands called directly.
  TStringEditDialog* OpenOnDesktop() {
    // Insert takes over the dialog and gives back a plain pointer to it. The tests using this
    // pointer must not delete it.
    TStringEditDialog* d = H.App->Desktop->Insert(Open());
    H.Settle();
    return d;
  }
};

// Copies the entries in the order the collection iterates over them. A comparison with an Items
// literal therefore checks the sorting by key as well as the contents.
Items ItemsOf(const TStringEntryCollection& t) {
  Items out;
  for (const TStringEntry& e : t) out.emplace_back(e.Key, e.Text);
  return out;
}

// Meant for steps that run while the string dialog is open. If something else is on top, the
// failure is recorded and null returned, so callers assert on the result or pass it to Fill, which
// accepts null.
TStringEntryDialog* EntryDialog(TDesignerEnv& env) {
  auto* e = dynamic_cast<TStringEntryDialog*>(env.Top());
  EXPECT_NE(e, nullptr) << "no string dialog on top";
  return e;
}

// Sets the fields directly instead of typing into them, so no key events are involved. The null
// check lets a wrong dialog show up as a failed expectation and not as a crash.
void Fill(TStringEntryDialog* e, std::string_view key, std::string_view text) {
  if (e == nullptr) return;
  e->KeyField()->SetText(key);
  e->TextField()->SetText(text);
}

// A new string through "NewStrDlg".
void AddString(TDesignerEnv& env, TStringEditDialog* d, std::string key, std::string text) {
  // The step has to be queued before NewString is called, since NewString does not return until
  // the dialog has closed. The key and text are captured by value, the environment by reference.
  env.Then([&env, key, text] {
    TStringEntryDialog* e = EntryDialog(env);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->KeyField()->Data, "0");
    EXPECT_TRUE(env.Shows("New string"));
    Fill(e, key, text);
    env.Press("O~K~");
  });
  // Runs the dialog; the queued step fills it in and presses OK while this call is still active.
  d->NewString();
}

TEST(StringDesigner, ANewResourceStartsEmptyAndEditAndDeleteDoNothing) {
  TDesignerEnv env;
  TStringEditDialog* d = env.OpenOnDesktop();
  EXPECT_TRUE(env.Shows("Edit stringtable"));
  EXPECT_EQ(d->Entries->Count(), 0);
  d->EditString();
  d->DeleteString();
  // Edit and Delete on an empty table must not leave an action behind, or a later undo would spend
  // a step on nothing.
  EXPECT_EQ(undo::UndoStacks().UndoTop, nullptr);
  auto result = d->MakeResult();
  ASSERT_NE(result, nullptr);
  tv::TMemoryStream s;
  result->Store(s);
  // An empty list is stored as two 16-bit zeros: the length of the text block and the number of
  // key groups.
  EXPECT_EQ(s.Bytes(), (std::vector<uint8_t>{0, 0, 0, 0}));
}

TEST(StringDesigner, CreatesEditsWithNextAndPrevDeletesAndUndoesAndRedoes) {
  TDesignerEnv env;
  TStringEditDialog* d = env.OpenOnDesktop();
  AddString(env, d, "30", "thirty");
  AddString(env, d, "10", "ten");
  AddString(env, d, "20", "twenty");
  // The strings were added as 30, 10, 20 and come back ordered by key, so the row of an entry
  // follows from its key and not from when it was added.
  EXPECT_EQ(ItemsOf(*d->Entries), (Items{{10, "ten"}, {20, "twenty"}, {30, "thirty"}}));
  // A row shows the key right-aligned in six columns, then the vertical bar character, a blank and
  // the text.
  EXPECT_EQ(d->StringList()->GetText(0, 80), "    10\xB3 ten");
  env.H.Settle();
  EXPECT_TRUE(env.Shows("    20\xB3 twenty"));
  EXPECT_TRUE(d->Modified);

  // Edit row 1, change it, Next to 30, Prev back to 20, Done.
  d->StringList()->FocusItem(1);
  // The three steps from here run one after the other within the single EditString call below.
  // Each button press commits or ends the dialog and so leads to the state the next step examines.
  env.Then([&] {
    TStringEntryDialog* e = EntryDialog(env);
    ASSERT_NE(e, nullptr);
    EXPECT_TRUE(env.Shows("Edit string"));
    EXPECT_EQ(e->KeyField()->Data, "20");
    EXPECT_EQ(e->TextField()->Data, "twenty");
    e->TextField()->SetText("TWENTY");
    env.Press("~N~ext");
  });
  env.Then([&] {
    TStringEntryDialog* e = EntryDialog(env);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->KeyField()->Data, "30");
    // Next moves the focus of the list behind the dialog along with the entry being edited, here
    // from row 1 to row 2.
    EXPECT_EQ(d->StringList()->Focused, 2);
    env.Press("~P~rev");
  });
  env.Then([&] {
    TStringEntryDialog* e = EntryDialog(env);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->TextField()->Data, "TWENTY");
    env.Press("~D~one");
  });
  d->EditString();
  EXPECT_EQ(ItemsOf(*d->Entries), (Items{{10, "ten"}, {20, "TWENTY"}, {30, "thirty"}}));
  // Prev took the focus from row 2 back to row 1, and Done leaves it there.
  EXPECT_EQ(d->StringList()->Focused, 1);

  d->StringList()->FocusItem(0);
  d->DeleteString();
  EXPECT_EQ(ItemsOf(*d->Entries), (Items{{20, "TWENTY"}, {30, "thirty"}}));

  // 3 inserts, 3 commits of the string dialog, 1 delete.
  EXPECT_EQ(undo::CountActions(undo::UndoStacks().UndoTop.get()), 7);
  // Takes back the delete: key 10 returns at row 0 and the focus goes to it.
  undo::UndoLast();
  EXPECT_EQ(ItemsOf(*d->Entries), (Items{{10, "ten"}, {20, "TWENTY"}, {30, "thirty"}}));
  EXPECT_EQ(d->StringList()->Focused, 0);
  // Next, Prev and Done each committed an action, though only Next changed a text. Undoing runs
  // backwards, so the first two of these undos change nothing visible and the third turns "TWENTY"
  // back into "twenty".
  for (int i = 0; i < 3; ++i) undo::UndoLast();
  EXPECT_EQ(ItemsOf(*d->Entries), (Items{{10, "ten"}, {20, "twenty"}, {30, "thirty"}}));
  // The fifth undo reaches the insert of key 20, the last of the three strings added.
  undo::UndoLast();
  EXPECT_EQ(ItemsOf(*d->Entries), (Items{{10, "ten"}, {30, "thirty"}}));
  // Five redos match the five undos: the insert of 20, the three commits and the delete of 10. The
  // redo stack must then be empty.
  for (int i = 0; i < 5; ++i) undo::RedoLast();
  EXPECT_EQ(ItemsOf(*d->Entries), (Items{{20, "TWENTY"}, {30, "thirty"}}));
  EXPECT_EQ(undo::UndoStacks().RedoTop, nullptr);
}

TEST(StringDesigner, ShiftDownAndShiftUpCommitAndMoveLikeNextAndPrev) {
  TDesignerEnv env;
  TStringEditDialog* d = env.OpenOnDesktop();
  // Entries put straight into the collection bypass the undo stack and the list view, so
  // ShowEntries has to follow to bring the rows up to date.
  for (auto [k, s] : Items{{1, "one"}, {2, "two"}}) d->Entries->Insert(TStringEntry{k, s});
  d->ShowEntries(0);
  env.Then([&] {
    EntryDialog(env)->TextField()->SetText("ONE");
    // One step uses the left Shift key and the next the right one, so both are covered with the
    // arrow keys.
    env.H.Driver.PushKey(tv::kbDown, tv::kbLeftShift);
  });
  env.Then([&] {
    EXPECT_EQ(EntryDialog(env)->KeyField()->Data, "2");
    env.H.Driver.PushKey(tv::kbUp, tv::kbRightShift);
  });
  env.Then([&] {
    // Finding "ONE" again after moving away and back shows that Shift+Down stored the change
    // before it went to the next string.
    EXPECT_EQ(EntryDialog(env)->TextField()->Data, "ONE");
    env.Press("~D~one");
  });
  d->EditString();
  EXPECT_EQ(ItemsOf(*d->Entries), (Items{{1, "ONE"}, {2, "two"}}));
}

TEST(StringDesigner, ChangingAKeyIsUndoneAsOneEdit) {
  TDesignerEnv env;
  TStringEditDialog* d = env.OpenOnDesktop();
  AddString(env, d, "100", "hundred");
  // The key changes while the text stays the same, so the entry has to move to another place in
  // the sorted table.
  env.Then([&] {
    Fill(EntryDialog(env), "200", "hundred");
    env.Press("~D~one");
  });
  d->EditString();
  EXPECT_EQ(ItemsOf(*d->Entries), (Items{{200, "hundred"}}));
  // A single undo must both remove key 200 and bring back key 100. If the change were recorded as
  // a separate delete and insert, this would leave the table half restored.
  undo::UndoLast();
  EXPECT_EQ(ItemsOf(*d->Entries), (Items{{100, "hundred"}}));
  undo::RedoLast();
  EXPECT_EQ(ItemsOf(*d->Entries), (Items{{200, "hundred"}}));
}

TEST(StringDesigner, KeysAreTakenAsSixteenBitsAndDuplicatesAreRefused) {
  TDesignerEnv env;
  TStringEditDialog* d = env.OpenOnDesktop();
  // Only the low 16 bits are kept: 99999 - 65536 = 34463. "$10" is read as hexadecimal, giving 16.
  // The expected order also shows that keys compare as unsigned, since 34463 would be negative as
  // a signed 16-bit number.
  AddString(env, d, "99999", "wrapped");
  AddString(env, d, "$10", "sixteen");
  EXPECT_EQ(ItemsOf(*d->Entries), (Items{{16, "sixteen"}, {34463, "wrapped"}}));

  // Key 16 again: "Duplicated key (16)", the dialog stays; Cancel then.
  env.Then([&] {
    Fill(EntryDialog(env), "16", "again");
    env.Press("O~K~");
  });
  // This OK belongs to the message box, which lies on top of the string dialog. The next step then
  // checks that the string dialog is still there.
  env.Then([&] {
    EXPECT_TRUE(env.Shows("Duplicated key (16)"));
    env.Press("O~K~");
  });
  env.Then([&] {
    EXPECT_NE(dynamic_cast<TStringEntryDialog*>(env.Top()), nullptr);
    env.Press("Cancel");
  });
  d->NewString();
  EXPECT_EQ(ItemsOf(*d->Entries), (Items{{16, "sixteen"}, {34463, "wrapped"}}));
}

// A key that is no number ("1A", "12$", nothing) is refused with a message
// and the field keeps it; nothing is stored.
TEST(StringDesigner, AKeyThatIsNoNumberIsRefusedAndKept) {
  TDesignerEnv env;
  TStringEditDialog* d = env.OpenOnDesktop();
  // Each pass queues three steps for one NewString call: the refused OK, the message and the
  // Cancel. The key is streamed into the failure texts to tell the passes apart.
  for (const char* key : {"1A", "12$", ""}) {
    env.Then([&env, key] {
      Fill(EntryDialog(env), key, "text");
      env.Press("O~K~");
    });
    env.Then([&env, key] {
      EXPECT_TRUE(env.Shows("\"" + std::string(key) + "\" is not a number.")) << key;
      env.Press("O~K~");
    });
    env.Then([&env, key] {
      auto* dialog = dynamic_cast<TStringEntryDialog*>(env.Top());
      ASSERT_NE(dialog, nullptr) << key;
      // The field must still hold what was typed, so that the user can correct it instead of
      // starting over.
      EXPECT_EQ(dialog->KeyField()->Data, key);
      env.Press("Cancel");
    });
    d->NewString();
    EXPECT_EQ(d->Entries->Count(), 0) << key;
  }
}

TEST(StringDesigner, TheUndoCommandEndsTheStringDialogAsCancel) {
  TDesignerEnv env;
  TStringEditDialog* d = env.OpenOnDesktop();
  AddString(env, d, "1", "one");
  env.Then([&] {
    // The command goes through the driver's event queue, so the string dialog receives it in its
    // own event loop, as it would from a menu or a key.
    tv::TEvent undo;
    undo.What = tv::evCommand;
    undo.Message.Command = tv::cmUndo;
    env.H.Driver.PushEvent(undo);
  });
  d->EditString();
  // The designer being on top again shows that the string dialog has ended, although no button was
  // pressed.
  EXPECT_EQ(env.Top(), d);
}

TEST(StringDesigner, OptimizeBridgesSmallGapsAndDropsStrayEmptyStrings) {
  TDesignerEnv env;
  TStringEditDialog* d = env.OpenOnDesktop();
  // Keys 10 and 14 are close enough to be joined, 100 is not. The empty strings at 40 and 200 do
  // not connect anything.
  for (auto [k, s] : Items{{10, "a"}, {14, "b"}, {40, ""}, {100, "c"}, {200, ""}})
    d->Entries->Insert(TStringEntry{k, s});
  d->ShowEntries(0);
  QueuePress(env.H.Driver, d, "~O~ptimize");
  env.H.Settle();
  // In the stored form a key group takes six bytes and an empty string one. Filling 11, 12 and 13
  // thus costs three bytes and saves a second group of six, whereas the empty strings at 40 and
  // 200 would each need a group for nothing.
  EXPECT_EQ(ItemsOf(*d->Entries),
            (Items{{10, "a"}, {11, ""}, {12, ""}, {13, ""}, {14, "b"}, {100, "c"}}));
  // The list view must follow the collection: six entries, six rows.
  EXPECT_EQ(d->StringList()->Range, 6);
  EXPECT_TRUE(d->Modified);
}

TEST(StringDesigner, CopyAndCutPutAKeyRangeOnTheClipboard) {
  TDesignerEnv env;
  TStringEditDialog* d = env.OpenOnDesktop();
  // 10000 and 10005 are the ends of the range copied below, 9999 and 10006 lie just outside it.
  // This checks that both limits are inclusive.
  for (auto [k, s] : Items{{9999, "a"}, {10000, "b"}, {10005, "c"}, {10006, "d"}})
    d->Entries->Insert(TStringEntry{k, s});
  d->ShowEntries(0);
  // Goes through the dialog to leave one action on the undo stack. Without it, the checks on
  // UndoTop after the copy and after the cut could not tell the two apart.
  AddString(env, d, "1", "undoable");

  // Queues the answers to the two dialogs CopyRange opens, first the description and then the key
  // range, and then runs it. The steps must be queued first because CopyRange returns only when
  // both dialogs are done.
  auto copyRange = [&](bool cut, std::string description) {
    env.Then([&env, description] {
      EXPECT_TRUE(env.Shows("Description"));
      auto* line = FindView<tv::TInputLine>(env.Top());
      ASSERT_NE(line, nullptr);
      EXPECT_EQ(line->Data, "StrTable");
      line->SetText(description);
      env.Press("O~K~");
    });
    env.Then([&env] {
      EXPECT_TRUE(env.Shows("Select range"));
      std::vector<tv::TInputLine*> lines;
      tv::test::VisitViews(env.Top(), [&](tv::TView* v) {
        // The views are visited in the reverse of the order wanted here, so each line is put at
        // the front. That makes lines[0] the lower limit and lines[1] the upper one, which the
        // preset values 0 and 65535 confirm.
        if (auto* l = dynamic_cast<tv::TInputLine*>(v)) lines.insert(lines.begin(), l);
      });
      ASSERT_EQ(lines.size(), 2u);
      EXPECT_EQ(lines[0]->Data, "0");
      EXPECT_EQ(lines[1]->Data, "65535");
      lines[0]->SetText("10000");
      lines[1]->SetText("$2715");  // 10005
      env.Press("O~K~");
    });
    d->CopyRange(cut);
  };

  copyRange(false, "Copied");
  app::TClipboard& clip = app::TheClipboard();
  ASSERT_EQ(clip.Count(), 1);
  EXPECT_EQ(clip.At(0).Description, "Copied");
  EXPECT_EQ(app::ClipboardClassName(clip.At(0).Object.get()), "TStringList");
  auto* copied = dynamic_cast<TStringEntryCollection*>(clip.At(0).Object.get());
  ASSERT_NE(copied, nullptr);
  // The clipboard object is itself a string table, holding just the entries within the range.
  EXPECT_EQ(ItemsOf(*copied), (Items{{10000, "b"}, {10005, "c"}}));
  // A copy leaves the table alone: the four entries inserted directly and the one added through
  // the dialog.
  EXPECT_EQ(d->Entries->Count(), 5);
  EXPECT_NE(undo::UndoStacks().UndoTop, nullptr);

  copyRange(true, "Cut");
  ASSERT_EQ(clip.Count(), 2);
  // Cut removes the same two entries that the copy picked, and leaves the neighbours on both
  // sides.
  EXPECT_EQ(ItemsOf(*d->Entries), (Items{{1, "undoable"}, {9999, "a"}, {10006, "d"}}));
  EXPECT_EQ(d->StringList()->Range, 3);
  // After the cut the undo stack is empty, even though an action was there before. Cutting a range
  // cannot be undone, and neither can what came before it.
  EXPECT_EQ(undo::UndoStacks().UndoTop, nullptr);
}

TEST(StringDesigner, PasteAsksAboutADuplicateAndYesToAllReplacesTheRest) {
  TDesignerEnv env;
  TStringEditDialog* d = env.OpenOnDesktop();
  for (auto [k, s] : Items{{1, "old one"}, {2, "old two"}, {3, "old three"}})
    d->Entries->Insert(TStringEntry{k, s});
  d->ShowEntries(0);
  auto pasted = NewStringTable();
  // Keys 1 and 2 collide with the table, 4 is new, and 3 exists only in the table. This covers a
  // replaced, an added and an untouched entry.
  for (auto [k, s] : Items{{1, "new one"}, {2, "new two"}, {4, "four"}})
    pasted->Insert(TStringEntry{k, s});
  app::AddToClipboard(std::move(pasted), "Strings to paste");
  // An object of another class lies on the clipboard too; the first step checks that the choice
  // offered by Paste leaves it out.
  app::AddToClipboard(std::make_unique<tv::TStringCollection>(), "not a string list");

  env.Then([&] {
    EXPECT_TRUE(env.Shows("Strings to paste"));
    EXPECT_FALSE(env.Shows("not a string list"));
    env.Press("O~K~");
  });
  env.Then([&] {
    EXPECT_TRUE(env.Shows("When duplicate key is"));
    auto* what = FindView<tv::TRadioButtons>(env.Top());
    ASSERT_NE(what, nullptr);
    EXPECT_EQ(what->Value, 0u);
    // The radio buttons start at 0, so "Ask" has to be chosen for the question about each
    // duplicate to appear.
    what->Press(2);  // Ask
    env.Press("O~K~");
  });
  env.Then([&] {
    EXPECT_TRUE(env.Shows("Do you want to replace this string:"));
    EXPECT_TRUE(env.Shows("old one"));
    EXPECT_TRUE(env.Shows("new one?"));
    // Only one answer is queued for two duplicates. "Yes to all" given at key 1 must cover key 2
    // as well.
    env.Press("Yes to ~a~ll");
  });
  d->Paste();
  EXPECT_EQ(ItemsOf(*d->Entries),
            (Items{{1, "new one"}, {2, "new two"}, {3, "old three"}, {4, "four"}}));
  EXPECT_EQ(d->StringList()->Range, 4);
  EXPECT_TRUE(d->Modified);
}

TEST(StringDesigner, AStoredListIsReadAndADuplicateKeyIsAskedAbout) {
  TDesignerEnv env;
  // Key 5 in two groups: "old" first, "new" second.
  tv::TMemoryStream stored;
  // The layout is a 16-bit text length (8), the length-prefixed strings "old" and "new", the
  // number of groups (2), and for each group its first key, its count and its offset in the text.
  // The offsets are 0 and 4, because "old" takes four bytes with its length.
  stored.Assign(
      {8, 0, 3, 'o', 'l', 'd', 3, 'n', 'e', 'w', 2, 0, 5, 0, 1, 0, 0, 0, 5, 0, 1, 0, 4, 0});
  // The question comes up while Open passes the stream to the designer, so the answer has to be
  // queued before that call.
  env.Then([&] {
    EXPECT_TRUE(env.Shows("Duplicated key is found in this stringtable."));
    EXPECT_TRUE(env.Shows("new?"));
    // The 60 x 10 box centred on the desktop of rows 1..23: its top frame row
    // is 1 + (23 - 10) div 2.
    EXPECT_EQ(env.H.Driver.Find("Warning").Y, 7);
    env.Press("~Y~es");
  });
  std::string key = "MyStrings";
  auto d = env.Open(&stored, &key);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(ItemsOf(*d->Entries), (Items{{5, "new"}}));
  EXPECT_EQ(d->ResourceKey, "MyStrings");
  // Settling the duplicate while loading does not count as a change by the user.
  EXPECT_FALSE(d->Modified);
}

TEST(StringDesigner, ADamagedStoredListClosesTheDesignerWithAMessage) {
  TDesignerEnv env;
  tv::TMemoryStream stored;
  // The length word promises 9 bytes of text, but only two follow.
  stored.Assign({9, 0, 1, 'a'});
  env.Then([&] {
    EXPECT_TRUE(env.Shows("damaged"));
    env.Press("O~K~");
  });
  // The dialog object is still returned; the damage shows in the message and in the close that is
  // already waiting when the dialog is run.
  auto d = env.Open(&stored);
  ASSERT_NE(d, nullptr);
  // The caller's stream is left without an error status, so it can go on being used after the
  // failed load.
  EXPECT_EQ(stored.Status, tv::stOk);
  // The close it posted ends its run at once, without a question.
  EXPECT_EQ(env.H.App->Desktop->ExecView(d.get()), tv::cmCancel);
}

TEST(StringDesigner, SaveAndExitHandsBackTheStringList) {
  TDesignerEnv env;
  auto d = env.Open();
  ASSERT_NE(d, nullptr);
  // Inserted out of order, with an empty string at key 2. That entry keeps 1 to 3 consecutive, so
  // the whole list fits into one group.
  for (auto [k, s] : Items{{3, "c"}, {1, "a"}, {2, ""}}) d->Entries->Insert(TStringEntry{k, s});
  d->ShowEntries(0);
  env.Then([&] { env.Press("O~K~"); });
  ASSERT_EQ(env.H.App->Desktop->ExecView(d.get()), tv::cmOk);
  // GetData hands the result over as a plain pointer in the record. The caller owns it, hence the
  // unique_ptr around it right away.
  designers::TDesignerRec rec;
  d->GetData(&rec);
  std::unique_ptr<tv::TObject> result(rec.Result);
  auto* maker = dynamic_cast<tv::TStrListMaker*>(result.get());
  ASSERT_NE(maker, nullptr);
  tv::TMemoryStream s;
  s.Put(maker);  // 52 writes string lists
  // After the type word 52 come the text length 5 ("a" and "c" with two bytes each, the empty
  // string with one), the strings, one group, and that group's first key 1, count 3 and offset 0.
  EXPECT_EQ(s.Bytes(),
            (std::vector<uint8_t>{52, 0, 5, 0, 1, 'a', 0, 1, 'c', 1, 0, 1, 0, 3, 0, 0, 0}));
}

TEST(StringDesigner, ATableTooLargeForOneRecordIsRefusedAndTheDesignerStaysOpen) {
  TDesignerEnv env;
  auto d = env.Open();
  ASSERT_NE(d, nullptr);
  // Each string takes 256 bytes with its length byte, so 300 of them need 76800 bytes, more than
  // the 65535 that the 16-bit text length can express.
  for (int k = 0; k < 300; ++k)
    d->Entries->Insert(TStringEntry{uint16_t(k), std::string(255, 'x')});
  d->ShowEntries(0);
  // Set by hand, as direct inserts do not pass through the designer's commands. The question about
  // losing changes at the end depends on it.
  d->Modified = true;
  env.Then([&] { env.Press("O~K~"); });
  env.Then([&] {
    EXPECT_TRUE(env.Shows("cannot be stored"));
    env.Press("O~K~");
  });
  // The refused OK must not have ended the run: the designer is on top again with all its entries,
  // and Cancel is answered by the usual question.
  env.Then([&] {
    EXPECT_EQ(env.Top(), d.get());
    EXPECT_EQ(d->Entries->Count(), 300);
    env.Press("Cancel");
  });
  env.Then([&] {
    EXPECT_TRUE(env.Shows("Do you really want to lose changes?"));
    env.Press("~Y~es");
  });
  EXPECT_EQ(env.H.App->Desktop->ExecView(d.get()), tv::cmCancel);
}

TEST(StringDesigner, CancelAsksOnlyWhenModifiedAndNoKeepsTheDesignerOpen) {
  TDesignerEnv env;
  auto d = env.Open();
  ASSERT_NE(d, nullptr);
  // No step is queued for a question. The unmodified designer has to end on Cancel alone.
  env.Then([&] { env.Press("Cancel"); });
  EXPECT_EQ(env.H.App->Desktop->ExecView(d.get()), tv::cmCancel);

  d->Modified = true;
  env.Then([&] { env.Press("Cancel"); });
  // Answering No returns to the same run, which the next step ends with OK.
  env.Then([&] { env.Press("~N~o"); });
  env.Then([&] {
    EXPECT_EQ(env.Top(), d.get());
    env.Press("O~K~");
  });
  EXPECT_EQ(env.H.App->Desktop->ExecView(d.get()), tv::cmOk);
}

// An action of whoever ran the designer.
class TOuterAction : public undo::TUndoAction {
 public:
  // Both do nothing, since the test looks only at the identity of the action and at the number of
  // actions on the stack.
  void Undo() override {}
  void Redo() override {}
};

TEST(StringDesigner, ARunHasAnUndoHistoryOfItsOwnAndGivesTheOuterOneBack) {
  TDesignerEnv env;
  auto outer = std::make_unique<TOuterAction>();
  // The address is kept before ownership moves to the undo stack, for the comparison after the
  // run.
  TOuterAction* outerAction = outer.get();
  undo::PushUndo(std::move(outer));
  auto d = env.Open();
  ASSERT_NE(d, nullptr);
  d->Entries->Insert(TStringEntry{1, "one"});
  d->ShowEntries(0);
  env.Then([&] { env.Press("~D~elete"); });
  // Runs inside the designer's modal loop, where the stack must hold the delete alone. A count of
  // 2 would mean that the outer action is within reach of an undo in the designer.
  env.Then([&] {
    undo::TUndoAction* top = undo::UndoStacks().UndoTop.get();
    EXPECT_NE(dynamic_cast<TStringUndoAction*>(top), nullptr);
    EXPECT_EQ(undo::CountActions(top), 1);
    EXPECT_EQ(d->Entries->Count(), 0);
    undo::UndoLast();
    EXPECT_EQ(ItemsOf(*d->Entries), (Items{{1, "one"}}));
    env.Press("O~K~");
  });
  EXPECT_EQ(env.H.App->Desktop->ExecView(d.get()), tv::cmOk);
  // The outer action is back on top once the run has ended, and it is the same object.
  EXPECT_EQ(undo::UndoStacks().UndoTop.get(), outerAction);
  EXPECT_EQ(undo::CountActions(outerAction), 1);
  // The undo within the run left something to redo there. That must not leak into the outer
  // history, whose redo stack was empty.
  EXPECT_EQ(undo::UndoStacks().RedoTop, nullptr);
}

TEST(StringDesigner, TheWindowEnablesTheClipboardCommandsWhileSelected) {
  TDesignerEnv env;
  // Disabled first, so that finding the commands enabled afterwards can only be due to the window
  // being selected.
  tv::TView::DisableCommands({tv::cmCopy, tv::cmCut, tv::cmPaste});
  TStringEditDialog* d = env.OpenOnDesktop();
  EXPECT_TRUE(tv::TView::CommandEnabled(tv::cmCopy));
  EXPECT_TRUE(tv::TView::CommandEnabled(tv::cmPaste));
  EXPECT_TRUE(tv::TView::CommandEnabled(app::cmWriteSource));
  // The queries: the clipboard always, cut and copy with a string to copy.
  EXPECT_NE(tv::Message(d, tv::evCommand, app::cmQueryClipboard, nullptr), nullptr);
  // Message returns null when nobody handled the event, which is how the designer says no. With an
  // empty table there is nothing to cut or copy; after one insert the same query is answered.
  EXPECT_EQ(tv::Message(d, tv::evCommand, app::cmQueryCutCopy, nullptr), nullptr);
  d->Entries->Insert(TStringEntry{1, "a"});
  EXPECT_NE(tv::Message(d, tv::evCommand, app::cmQueryCutCopy, nullptr), nullptr);
  // Losing the selection must switch the commands off again, because they are shared by the whole
  // program.
  d->SetState(tv::sfSelected, false);
  EXPECT_FALSE(tv::TView::CommandEnabled(tv::cmCut));
}

// A popup stands with its top-left corner at where, or as far above it as it
// is high when it would cross the bottom of the screen.
void ExpectMenuAt(tv::TView& menu, tv::TPoint where) {
  // The menu's own origin in screen coordinates, to be comparable with where.
  tv::TPoint at = menu.MakeGlobal({0, 0});
  EXPECT_EQ(at.X, where.X);
  EXPECT_TRUE(at.Y == where.Y || at.Y == where.Y - menu.Size.Y) << at.Y << " for " << where.Y;
}

TEST(StringDesigner, TheLocalMenuOpensByCommandOrRightClickAndItsChoiceIsCarriedOut) {
  TDesignerEnv env;
  TStringEditDialog* d = env.OpenOnDesktop();
  d->Entries->Insert(TStringEntry{7, "seven"});
  d->ShowEntries(0);
  // Alt+F10's command: the menu at (10, 6) of the window; Esc closes it.
  env.Then([&] {
    EXPECT_TRUE(env.Shows("Write to resource file"));
    EXPECT_TRUE(env.Shows("Save and exit"));
    auto* menu = FindView<tv::TMenuPopup>(env.H.App.get());
    ASSERT_NE(menu, nullptr);
    ExpectMenuAt(*menu, d->MakeGlobal({10, 6}));
    env.H.Driver.PushKey(tv::kbEsc);
  });
  tv::Message(d, tv::evCommand, cmLocalMenu, nullptr);
  env.H.Settle();
  EXPECT_EQ(d->Entries->Count(), 1);

  // A right click in a running designer: the menu one column right of it;
  // "S~a~ve and exit" ends the run as OK does.
  auto running = env.Open();
  ASSERT_NE(running, nullptr);
  tv::TPoint click;
  // The position is worked out within the step, when the desktop is already running the dialog.
  // The variable lives outside because the next step compares the menu's place with it.
  env.Then([&] {
    click = running->MakeGlobal({20, 5});
    env.H.Driver.PushMouseDown(click, tv::mbRightButton);
    env.H.Driver.PushMouseUp(click);
  });
  env.Then([&] {
    auto* menu = FindView<tv::TMenuPopup>(env.H.App.get());
    ASSERT_NE(menu, nullptr);
    ExpectMenuAt(*menu, tv::TPoint{int16_t(click.X + 1), click.Y});
    // Types the marked letter of the menu entry rather than clicking on it.
    env.H.Driver.PushText("a");
  });
  EXPECT_EQ(env.H.App->Desktop->ExecView(running.get()), tv::cmOk);
}

// The program starts with 247 disabled; the designer's local menu entry
// "Write to ~r~esource file" runs it by its hot key and by a click.
TEST(StringDesigner, TheLocalMenusWriteToResourceFileAsksForTheKey) {
  TDesignerEnv env;
  // Starts from the disabled state, so the menu entry works only if the designer enables the
  // command itself.
  tv::TView::DisableCommands({app::cmWriteResource});
  TStringEditDialog* d = env.OpenOnDesktop();
  // Both ways of choosing the entry go through the same steps; only the first step differs.
  for (bool click : {false, true}) {
    // Set by the second step and checked after the menu has closed. It stays false if that step
    // never runs, so a choice without effect is noticed.
    bool asked = false;
    env.Then([&] {
      if (!click) {
        env.H.Driver.PushText("r");
        return;
      }
      const tv::TPoint at = env.H.Driver.Find("Write to resource file");
      // Find gives a negative column when the text is not on the screen; clicking there would be
      // meaningless.
      ASSERT_GE(at.X, 0);
      env.H.Driver.PushClick(at, tv::mbLeftButton);
    });
    env.Then([&] {
      asked = env.Shows("Resource Key");
      // Leaves the key dialog without writing a file.
      env.H.Driver.PushKey(tv::kbEsc);
    });
    tv::Message(d, tv::evCommand, cmLocalMenu, nullptr);
    env.H.Settle();
    EXPECT_TRUE(asked) << (click ? "click" : "hot key");
    EXPECT_EQ(FindView<tv::TMenuPopup>(env.H.App.get()), nullptr);
  }
}

TEST(StringDesigner, WritesTheTableIntoAnotherResourceFileAsAStringList) {
  TDesignerEnv env;
  TStringEditDialog* d = env.OpenOnDesktop();
  d->Entries->Insert(TStringEntry{1, "a"});
  std::string path = ::testing::TempDir() + "strdesigner_write.res";
  // Removes what an earlier run may have left, so that the first write starts with no file and the
  // count of 2 below holds.
  std::remove(path.c_str());

  // Queues the answers for the key dialog and then the file dialog, and starts the write. Key and
  // path are captured by value in the steps.
  auto write = [&](std::string key) {
    env.Then([&env, key] {
      EXPECT_TRUE(env.Shows("Resource Key"));
      auto* line = FindView<tv::TInputLine>(env.Top());
      ASSERT_NE(line, nullptr);
      // Offered when the designer was opened without a resource key.
      EXPECT_EQ(line->Data, "Strings");
      line->SetText(key);
      env.Press("O~K~");
    });
    env.Then([&env, path] {
      auto* files = dynamic_cast<tv::TFileDialog*>(env.Top());
      ASSERT_NE(files, nullptr);
      EXPECT_TRUE(env.Shows("Write Object To Res File"));
      files->FileName->SetText(path);
      env.Press("~O~pen");
    });
    d->WriteToResourceFile();
  };
  write("First");
  // The second write stores the table as it is now, with two strings. "First" must keep the single
  // string it was written with.
  d->Entries->Insert(TStringEntry{2, "b"});
  write("Second");

  std::unique_ptr<resfile::TResourceFile> rf;
  ASSERT_TRUE(resfile::ReadIntoMemory(path, rf));
  ASSERT_EQ(rf->Count(), 2);
  // Type word 52, two bytes of text, and one group with first key 1, count 1 and offset 0.
  // "Second" differs in its text length of 4 and its count of 2.
  EXPECT_EQ(rf->StoredBytes(*rf->Find("First")),
            (std::vector<uint8_t>{52, 0, 2, 0, 1, 'a', 1, 0, 1, 0, 1, 0, 0, 0}));
  EXPECT_EQ(rf->StoredBytes(*rf->Find("Second")),
            (std::vector<uint8_t>{52, 0, 4, 0, 1, 'a', 1, 'b', 1, 0, 1, 0, 2, 0, 0, 0}));
  std::remove(path.c_str());
}

// Write to resource file adds to a resource file or an executable; a file that
// is neither (a text file, say) would lose everything to the block, so it is
// refused with a message and left as it was. An empty file takes the block.
TEST(StringDesigner, WriteToResourceFileLeavesAFileThatIsNoResourceFileAlone) {
  TDesignerEnv env;
  const std::string text = ::testing::TempDir() + "strdesigner_notes.txt";
  const std::string contents = "important notes\n";
  {
    // The inner block closes the stream, so the contents are on disk before the file is examined.
    std::ofstream out(text, std::ios::binary);
    out << contents;
  }
  // A stored empty string list: the type word 52, a text length of 0 and no groups.
  const std::vector<uint8_t> image = {52, 0, 0, 0, 0, 0};
  env.Then([&env] {
    EXPECT_TRUE(env.Shows("resource file: writing into it"));
    env.Press("O~K~");
  });
  EXPECT_FALSE(designers::PutInResourceFile(text, "Strings", image));
  // Confirms that the message really appeared, as a step that never ran would report nothing by
  // itself.
  EXPECT_TRUE(env.Steps.Done());
  std::ifstream in(text, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), contents);
  std::remove(text.c_str());

  const std::string empty = ::testing::TempDir() + "strdesigner_empty.res";
  // Opening and closing the stream creates a file of zero bytes.
  std::ofstream(empty, std::ios::binary).close();
  EXPECT_TRUE(designers::PutInResourceFile(empty, "Strings", image));
  std::unique_ptr<resfile::TResourceFile> rf;
  ASSERT_TRUE(resfile::ReadIntoMemory(empty, rf));
  EXPECT_EQ(rf->StoredBytes(*rf->Find("Strings")), image);
  std::remove(empty.c_str());
}

TEST(StringDesigner, WritesTheTableAsPascalSourceWithTheKeyChoice) {
  TDesignerEnv env;
  TStringEditDialog* d = env.OpenOnDesktop();
  EXPECT_TRUE(tv::TView::CommandEnabled(app::cmWriteSource));
  d->Entries->Insert(TStringEntry{1, "a"});
  // The apostrophe checks the quoting, since Pascal writes it doubled within a string.
  d->Entries->Insert(TStringEntry{2, "It's"});
  std::string path = ::testing::TempDir() + "strdesigner_write.str";
  env.Then([&] {
    auto* files = dynamic_cast<tv::TFileDialog*>(env.Top());
    ASSERT_NE(files, nullptr);
    EXPECT_TRUE(env.Shows("Write Object To Source File"));
    files->FileName->SetText(path);
    env.Press("~O~pen");
  });
  env.Then([&] {
    EXPECT_TRUE(env.Shows("What to do with Key"));
    auto* what = FindView<tv::TRadioButtons>(env.Top());
    ASSERT_NE(what, nullptr);
    // The first button is the preset, so the second has to be pressed to get plain numbers in the
    // Put calls.
    what->Press(1);  // decimal numbers
    env.Press("O~K~");
  });
  d->WriteToSourceFile();
  tv::TBufStream in(path, tv::stOpenRead);
  std::string text(size_t(in.GetSize()), '\0');
  in.Read(text.data(), text.size());
  // Init receives the size of the text and the number of groups. "a" takes 2 bytes and "It's" 5,
  // each with its length byte, which makes 7; keys 1 and 2 are consecutive and form 1 group.
  EXPECT_EQ(text,
            "function MakeStrings: PStrListMaker;\r\nvar\r\n  Str: PStrListMaker;\r\nbegin\r\n"
            "  Str := New(PStrListMaker, Init(7, 1));\r\n  with Str^ do begin\r\n"
            "    Put(1, 'a');\r\n    Put(2, 'It''s');\r\n  end;\r\n  MakeStrings := Str;\r\n"
            "end;\r\n\r\n");
  std::remove(path.c_str());
}

// A source file is written anew as a whole, so an existing one is replaced
// only after the overwrite question (the designers share the file dialog).
TEST(StringDesigner, WritingSourceOverAnExistingFileAsksFirst) {
  TDesignerEnv env;
  TStringEditDialog* d = env.OpenOnDesktop();
  d->Entries->Insert(TStringEntry{1, "a"});
  const std::string path = ::testing::TempDir() + "strdesigner_existing.str";
  {
    std::ofstream out(path, std::ios::binary);
    out << "unit Mine;";
  }
  // Queues the file name and then the answer to the overwrite question. The answer is captured by
  // value because the step runs after choose has returned.
  auto choose = [&](std::string_view answer) {
    env.Then([&] {
      auto* files = dynamic_cast<tv::TFileDialog*>(env.Top());
      ASSERT_NE(files, nullptr);
      files->FileName->SetText(path);
      env.Press("~O~pen");
    });
    env.Then([&env, answer] {
      EXPECT_TRUE(env.Shows("already exists"));
      env.Press(answer);
    });
  };
  auto contents = [&] {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  choose("~N~o");
  d->WriteToSourceFile();
  // With No the export ends without asking about the keys, so no further step is queued and none
  // may be left over.
  EXPECT_TRUE(env.Steps.Done());
  EXPECT_EQ(contents(), "unit Mine;");
  choose("~Y~es");
  env.Then([&env] { env.Press("O~K~"); });  // the key choice
  d->WriteToSourceFile();
  // rfind with position 0 matches only at the very start, so the old contents must have been
  // replaced and not appended to.
  EXPECT_EQ(contents().rfind("function MakeStrings", 0), 0u) << contents();
  std::remove(path.c_str());
}

TEST(StringDesigner, PlugsIntoTheResourceManagerForStringLists) {
  TDesignerEnv env;
  const TDesignerPlugin* plugin = FindDesigner(rkStringList);
  ASSERT_NE(plugin, nullptr);
  // The registered plugin is followed through to the object it makes, so a wrong factory is caught
  // as well as a missing entry.
  std::unique_ptr<tv::TView> designer = plugin->MakeDesigner();
  EXPECT_NE(dynamic_cast<TStringEditDialog*>(designer.get()), nullptr);
}

// The whole road: the resource manager opens the designer on a stored list,
// stores what it hands back as ObjType 52, and its own undo gives the old
// list back.
TEST(StringDesigner, TheResourceManagerStoresTheEditedListAndUndoesTheEdit) {
  TDesignerEnv env;
  manager::RegisterResourceManager();
  // One group of two strings: 8 bytes of text, then first key 1, count 2 and offset 0.
  std::vector<uint8_t> original{52, 0, 8, 0, 3, 'o', 'n', 'e', 3, 't', 'w', 'o',  //
                                1,  0, 1, 0, 2, 0,   0,   0};
  std::string path = ::testing::TempDir() + "strdesigner_manager.res";
  {
    // The resource file is built in memory and then saved, so the manager opens a real file from
    // disk.
    auto rf = resfile::TResourceFile::Init(std::make_unique<tv::TMemoryStream>());
    rf->PutBuffer(original.data(), "STRS", original.size());
    ASSERT_TRUE(resfile::Save(*rf, path));
  }
  auto w = app::LoadResourceAs<manager::TResourceManager>("ResMngDlg", false);
  ASSERT_NE(w, nullptr);
  manager::TResourceManagerRec rec;
  rec.SetName(path);
  w->SetData(&rec);
  auto* window = env.H.App->InsertWindow(std::move(w));
  ASSERT_NE(window, nullptr);
  env.H.Settle();

  // The Edit command below runs the designer modally, so both steps act within that one message.
  // Delete takes the focused entry, the first one, with key 1.
  env.Then([&] {
    auto* d = dynamic_cast<TStringEditDialog*>(env.Top());
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(ItemsOf(*d->Entries), (Items{{1, "one"}, {2, "two"}}));
    env.Press("~D~elete");
  });
  env.Then([&] { env.Press("O~K~"); });
  tv::Message(window, tv::evCommand, manager::cmRmEdit, nullptr);
  env.H.Settle();
  // The remaining string is stored as a group that starts at key 2, with the text length down to
  // 4.
  EXPECT_EQ(window->File().StoredBytes(*window->File().Find("STRS")),
            (std::vector<uint8_t>{52, 0, 4, 0, 3, 't', 'w', 'o', 1, 0, 2, 0, 1, 0, 0, 0}));
  EXPECT_TRUE(window->Modified);

  // The designer's own history ended with its run, so this undo applies to the manager's action of
  // storing the list, and the original bytes return exactly.
  undo::UndoLast();
  EXPECT_EQ(window->File().StoredBytes(*window->File().Find("STRS")), original);
  // The window is destroyed before its file is removed from disk.
  tv::Destroy(window);
  env.H.Settle();
  std::remove(path.c_str());
}

}  // namespace
}  // namespace korm::designers

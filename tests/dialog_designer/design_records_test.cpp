// The designed dialog as bytes and numbers: a new dialog, reading with the
// design-time classes (numbering, user and design values, the wider texts),
// writing in tab-number order, the standard copy, and the tab numbers through
// deletion, undo and redo.
#include <gtest/gtest.h>

#include <typeinfo>

#include "designers/dialog/design_undo.hpp"
#include "dialog_test_support.hpp"
#include "resource_reader.hpp"
#include "tv/controls.hpp"

namespace korm::designers::dialog::test {
namespace {

using tv::TRect;

// Turns standard dialogs into record bytes, reads them with the design-time classes and checks the
// controls, tab numbers and bytes that result. Written gives the bytes of a standard object and
// WrittenByDesigner those of a designed dialog, so equal bytes show that design values stay out of
// the file. Deleting and inserting controls records actions on shared undo stacks, which the
// fixture empties after each test so that none reaches the next.
class DesignRecords : public ::testing::Test {
 protected:
  void SetUp() override {
    streams::RegisterKormTypes();
    tv::TView::SetCommands(tv::TCommandSet::All());
  }
  void TearDown() override {
    undo::UndoStacks().UndoTop.reset();
    undo::UndoStacks().RedoTop.reset();
  }
};

// Built as frame, input line, label, button (so stored button first).
std::unique_ptr<tv::TDialog> LoginDialog() {
  auto d = std::make_unique<tv::TDialog>(TRect(5, 3, 45, 15), "Login");
  auto* input = new tv::TInputLine(TRect(3, 3, 25, 4), 30);
  d->Insert(input);
  // The label links to the input line, so that one has to exist first. The link is part of the
  // record and comes back when the dialog is read.
  d->Insert(new tv::TLabel(TRect(2, 2, 9, 3), "~N~ame", input));
  d->Insert(new tv::TButton(TRect(3, 8, 13, 10), "O~K~", tv::cmOk, tv::bfDefault));
  return d;
}

// Four buttons A, B, C, D built in this order: tab numbers 1 .. 4.
std::unique_ptr<tv::TDialog> FourButtons() {
  auto d = std::make_unique<tv::TDialog>(TRect(0, 0, 60, 12), "Four");
  int x = 2;
  for (const char* title : {"A", "B", "C", "D"}) {
    d->Insert(new tv::TButton(TRect(x, 2, x + 10, 4), title, 100, tv::bfNormal));
    x += 12;
  }
  return d;
}

int TabOf(const TDesignDialog& d, std::string_view title) {
  auto* b = FindControl<TDesignButton>(d, title);
  // -1 is no tab number, so a missing button fails the comparison instead of crashing the test.
  return b != nullptr ? b->TabNumber : -1;
}

TEST_F(DesignRecords, ANewDialogIsTheStandardEmptyDialogTitledDialog) {
  TDesignDialog d;
  EXPECT_EQ(d.GetBounds(), TRect(10, 5, 70, 15));
  EXPECT_EQ(d.Title, "DIALOG");
  EXPECT_EQ(d.ControlCount, 0);
  EXPECT_FALSE(d.Modified);
  // Flags are what the window runs with while it is designed, StoredFlags what goes into the file.
  // Here they differ in wfGrow and wfClose, so writing the live ones would change the record.
  EXPECT_EQ(d.Flags, tv::wfMove | tv::wfGrow);
  EXPECT_EQ(d.StoredFlags, tv::wfMove | tv::wfClose);
  EXPECT_EQ(d.GetHelpCtx(), hcDialogDesigner);
  d.SelectNextTab(true);
  EXPECT_EQ(d.Selected(), nullptr);
  // Written, it is exactly the platform's new dialog.
  tv::TDialog standard(TRect(10, 5, 70, 15), "DIALOG");
  EXPECT_EQ(WrittenByDesigner(d), Written(&standard));
}

TEST_F(DesignRecords, ReadingNumbersTheControlsInDataRecordOrderAndKeepsTheUsersValues) {
  const Bytes stored = Written(LoginDialog().get());
  std::unique_ptr<TDesignDialog> d = ReadDesign(stored);
  ASSERT_NE(d, nullptr);
  auto* input = FindControl<TDesignInputLine>(*d);
  auto* label = FindControl<TDesignLabel>(*d);
  auto* button = FindControl<TDesignButton>(*d);
  ASSERT_TRUE(input && label && button);
  // The record holds the button first and the input line last, so the numbers run from its end to
  // its start, in the order the controls were built.
  EXPECT_EQ(input->TabNumber, 1);
  EXPECT_EQ(label->TabNumber, 2);
  EXPECT_EQ(button->TabNumber, 3);
  EXPECT_EQ(d->ControlCount, 3);
  EXPECT_EQ(label->Link, input);

  // The live fields run with the design values, Stored keeps the user's.
  EXPECT_EQ(button->Stored.Options, 0x0035);
  // Differs from the stored 0x0035 in bit 0x0002 alone. Writing takes the stored word, or the
  // bytes compared at the end would not match.
  EXPECT_EQ(button->Options, 0x0037);
  EXPECT_EQ(button->EventMask, DesignEventMask);
  EXPECT_EQ(button->DragMode, DesignDragMode);
  EXPECT_EQ(button->HelpCtx, 0);
  EXPECT_EQ(d->StoredFlags, tv::wfMove | tv::wfClose);
  EXPECT_EQ(d->Flags, DesignWindowFlags);

  // The label is one column wider on screen; the file gets the user's values.
  EXPECT_EQ(label->GetBounds(), TRect(2, 2, 10, 3));
  EXPECT_EQ(WrittenByDesigner(*d), stored);
}

TEST_F(DesignRecords, AStaticTextIsOneColumnWiderOnScreenThanInTheFile) {
  tv::TDialog standard(TRect(0, 0, 30, 8), "T");
  standard.Insert(new tv::TStaticText(TRect(3, 3, 7, 4), "Text"));
  const Bytes stored = Written(&standard);
  std::unique_ptr<TDesignDialog> d = ReadDesign(stored);
  auto* text = FindControl<TDesignStaticText>(*d);
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->GetBounds(), TRect(3, 3, 8, 4));
  // The dialog had no current subview: the designer selects tab number 1.
  EXPECT_EQ(d->Current, text);
  // Selecting a control changes the current view named in the record, so the expected dialog needs
  // the same selection before the bytes can match.
  standard.SetCurrent(standard.First(), tv::TSelectMode::Normal);
  EXPECT_EQ(WrittenByDesigner(*d), Written(&standard));

  // Built in the designer, the same.
  auto* made = new TDesignStaticText(TRect(3, 3, 7, 4), "Text");
  // BeginDesign adds the extra column to a control built in code, from 4 columns to 5. Store
  // leaves it out, so both streams hold the same 4-column bounds.
  made->BeginDesign();
  EXPECT_EQ(made->GetBounds(), TRect(3, 3, 8, 4));
  tv::TStaticText plain(TRect(3, 3, 7, 4), "Text");
  tv::TMemoryStream a, b;
  made->Store(a);
  plain.Store(b);
  EXPECT_EQ(a.Bytes(), b.Bytes());
  delete made;
}

TEST_F(DesignRecords, WrittenControlsFollowTheTabNumbersAfterClicksInAnotherOrder) {
  const Bytes stored = Written(FourButtons().get());
  std::unique_ptr<TDesignDialog> d = ReadDesign(stored);
  ASSERT_NE(d, nullptr);
  // Selecting brings a control to the front of the subview order.
  for (std::string_view title : {"B", "A", "D", "C"})
    FindControl<TDesignButton>(*d, title)->Select();
  // The order is now C, D, A, B from the front. Writing in that order would change the record, so
  // the tab numbers, which the clicks leave alone, decide it.
  EXPECT_EQ(d->First(), FindControl<TDesignButton>(*d, "C"));
  const Bytes written = WrittenByDesigner(*d);
  // C is current now: the stored record names it, and that is all that differs.
  std::unique_ptr<tv::TDialog> expected = FourButtons();
  expected->SetCurrent(tv::test::FindButton(expected.get(), "C"), tv::TSelectMode::Normal);
  EXPECT_EQ(written, Written(expected.get()));
  EXPECT_EQ(d->Current, FindControl<TDesignButton>(*d, "C"));
}

TEST_F(DesignRecords, TheStandardCopyIsAnIndependentPlainDialogWithTheSameRecord) {
  const Bytes stored = Written(LoginDialog().get());
  std::unique_ptr<TDesignDialog> d = ReadDesign(stored);
  std::string key = "LOGIN";
  TDesignerRec rec{nullptr, &key, nullptr};
  // This record names no source stream, so the dialog keeps the controls it has already read and
  // takes just the key, as the caller's pointer and not as a copy.
  d->SetData(&rec);
  EXPECT_EQ(d->ResourceKey, &key);
  d->GetData(&rec);
  std::unique_ptr<tv::TObject> copy(rec.Result);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(typeid(*copy), typeid(tv::TDialog));
  for (tv::TView* v : static_cast<tv::TDialog&>(*copy).Subviews())
    EXPECT_EQ(AsDesignControl(v), nullptr) << typeid(*v).name();
  EXPECT_EQ(Written(copy.get()), stored);
}

TEST_F(DesignRecords, DeletingRenumbersTheControlsAndUndoAndRedoFollow) {
  std::unique_ptr<TDesignDialog> d = ReadDesign(Written(FourButtons().get()));
  ASSERT_EQ(d->ControlCount, 4);
  d->SelectTab(2);
  ASSERT_EQ(d->Selected(), FindControl<TDesignButton>(*d, "B"));
  // Removing number 2 moves C and D down by one, and the selection goes to A, the control before
  // the gap.
  d->DeleteSelected();
  EXPECT_EQ(FindControl<TDesignButton>(*d, "B"), nullptr);
  EXPECT_EQ(TabOf(*d, "A"), 1);
  EXPECT_EQ(TabOf(*d, "C"), 2);
  EXPECT_EQ(TabOf(*d, "D"), 3);
  EXPECT_EQ(d->ControlCount, 3);
  EXPECT_EQ(d->Selected(), FindControl<TDesignButton>(*d, "A"));
  EXPECT_TRUE(d->Modified);
  EXPECT_EQ(undo::CountActions(undo::UndoStacks().UndoTop.get()), 1);

  // Cleared by hand, so the checks below show that redo sets it again and undo does not. Undo
  // gives B its old number 2, which pushes C and D back up to 3 and 4.
  d->Modified = false;
  undo::UndoLast();
  EXPECT_EQ(TabOf(*d, "A"), 1);
  EXPECT_EQ(TabOf(*d, "B"), 2);
  EXPECT_EQ(TabOf(*d, "C"), 3);
  EXPECT_EQ(TabOf(*d, "D"), 4);
  EXPECT_EQ(d->ControlCount, 4);
  EXPECT_FALSE(d->Modified) << "putting a control back does not modify";

  undo::RedoLast();
  EXPECT_EQ(FindControl<TDesignButton>(*d, "B"), nullptr);
  EXPECT_EQ(TabOf(*d, "D"), 3);
  EXPECT_TRUE(d->Modified);
  // The undo stack now owns B; disposing it frees B before the dialog goes.
  undo::UndoStacks().UndoTop.reset();
}

TEST_F(DesignRecords, SizeLimitsFollowTheTableAndOpenUpWhileTheDialogIsDragged) {
  TDesignDialog d;  // 60 x 10
  struct Case {
    const char* name;
    tv::TView* view;
    tv::TPoint min, max, maxDragged;
  };
  // The inside of the frame is 58 x 8, two less each way than the dialog. A static text may be one
  // column wider, 59. Labels and input lines stay one row high even while the dialog is dragged,
  // when the other limits rise to 255.
  const Case cases[] = {
      {"button", new TDesignButton(TRect(1, 1, 11, 3), "B", 0, 0), {3, 2}, {58, 8}, {255, 255}},
      {"static text", new TDesignStaticText(TRect(1, 1, 5, 2), "T"), {3, 1}, {59, 8}, {255, 255}},
      {"label", new TDesignLabel(TRect(1, 1, 5, 2), "L", nullptr), {3, 1}, {58, 1}, {255, 1}},
      {"input line", new TDesignInputLine(TRect(1, 1, 9, 2), 10), {3, 1}, {58, 1}, {255, 1}},
      {"check boxes", new TDesignCheckBoxes(TRect(1, 1, 9, 2), {"C"}), {3, 1}, {58, 8}, {255, 255}},
      {"scroll bar", new TDesignScrollBar(TRect(1, 1, 2, 5)), {1, 1}, {58, 8}, {255, 255}},
      {"history", new TDesignHistory(TRect(1, 1, 4, 2), nullptr, 1), {3, 1}, {3, 1}, {255, 255}},
  };
  for (const Case& c : cases) {
    d.Insert(c.view);
    tv::TPoint min, max;
    c.view->SizeLimits(min, max);
    EXPECT_EQ(min, c.min) << c.name;
    EXPECT_EQ(max, c.max) << c.name;
    d.SetState(tv::sfDragging, true);
    c.view->SizeLimits(min, max);
    EXPECT_EQ(max, c.maxDragged) << c.name << " while the dialog is dragged";
    d.SetState(tv::sfDragging, false);
  }
}

TEST_F(DesignRecords, AnInsertedControlTakesTheNextTabNumberAndUndoTakesItOutAgain) {
  std::unique_ptr<TDesignDialog> d = ReadDesign(Written(FourButtons().get()));
  TDesignControl* text =
      d->InsertControl(std::make_unique<TDesignStaticText>(TRect(3, 3, 7, 4), "Text"));
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->TabNumber, 5);
  EXPECT_EQ(d->ControlCount, 5);
  EXPECT_EQ(d->Selected(), text);
  EXPECT_EQ(text->View().GetBounds(), TRect(3, 3, 8, 4));
  EXPECT_TRUE(d->Modified);
  // The action keeps the removed control alive: text stays valid without an owner, and redo puts
  // the same object back as number 5.
  undo::UndoLast();
  EXPECT_EQ(d->ControlCount, 4);
  EXPECT_EQ(text->View().Owner, nullptr);
  undo::RedoLast();
  EXPECT_EQ(d->ControlAt(5), text);

  // Setting the count to the limit by hand makes the insertion fail without building that many
  // controls; afterwards the true number 5 is restored.
  d->ControlCount = MaxControls;
  EXPECT_EQ(d->InsertControl(std::make_unique<TDesignStaticText>(TRect(3, 3, 7, 4), "T")), nullptr);
  d->ControlCount = 5;
}

TEST_F(DesignRecords, ADeletedListBoxTakesItsScrollBarAlongAndAnInputLineItsLabelAndHistory) {
  tv::TDialog standard(TRect(0, 0, 50, 14), "L");
  auto* bar = new tv::TScrollBar(TRect(21, 2, 22, 8));
  standard.Insert(bar);
  standard.Insert(new tv::TListBox(TRect(3, 2, 21, 8), 1, bar));
  auto* input = new tv::TInputLine(TRect(3, 10, 20, 11), 20);
  standard.Insert(input);
  standard.Insert(new tv::THistory(TRect(20, 10, 23, 11), input, 7));
  standard.Insert(new tv::TLabel(TRect(3, 9, 9, 10), "~F~ile", input));
  standard.SetCurrent(input, tv::TSelectMode::Normal);
  const Bytes stored = Written(&standard);
  std::unique_ptr<TDesignDialog> d = ReadDesign(stored);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(WrittenByDesigner(*d), stored);
  const int views = d->Count();

  auto* list = FindControl<TDesignListBox>(*d);
  auto* line = FindControl<TDesignInputLine>(*d);
  auto* label = FindControl<TDesignLabel>(*d);
  ASSERT_TRUE(list && line && label);
  list->Select();
  d->DeleteSelected();
  EXPECT_EQ(d->Count(), views - 2) << "the scroll bar left with the list box";
  line->Select();
  // This action is made directly for a line that is already there and is not put on the stacks, so
  // the UndoLast further down takes back the deletion of the list box. Its Undo removes the line
  // and its history; the label stays but loses its link, which would otherwise point to a view
  // outside the dialog.
  auto insert = std::make_unique<TInsertUndo>(*d, *line);
  insert->Undo();
  EXPECT_EQ(d->Count(), views - 4) << "the history icon left with the input line";
  EXPECT_EQ(label->Link, nullptr);
  insert->Redo();
  EXPECT_EQ(label->Link, line) << "the input line's label is linked again";
  undo::UndoLast();
  EXPECT_EQ(d->Count(), views);
  // Deleting the input line unlinks its label; undoing the deletion gives the
  // dialog back as it was stored.
  line->Select();
  d->DeleteSelected();
  EXPECT_EQ(label->Link, nullptr);
  undo::UndoLast();
  EXPECT_EQ(label->Link, line);
  EXPECT_EQ(d->Current, line);
  EXPECT_EQ(WrittenByDesigner(*d), stored);
  // Moving a list box moves its scroll bar along.
  list->Locate(TRect(5, 3, 23, 9));
  // The list moved by 2 columns and 1 row, and the bar with it from 21, 2 to 23, 3, so it still
  // touches the right edge of the list at 23.
  EXPECT_EQ(list->VScrollBar->GetBounds(), TRect(23, 3, 24, 9));
}

TEST_F(DesignRecords, EveryRealWorldDialogSurvivesOpeningAndSavingUnchanged) {
  int dialogs = 0;
  for (const tv::test::TResource& r : tv::test::ReadResources(KORM_REALWORLD_DIR "/TVFM.TVR")) {
    // A record starts with its type, low byte first, and those of type 10 are read as dialogs. The
    // size check comes first because a shorter record has no type to look at.
    if (r.Bytes.size() < 2 || (r.Bytes[0] | r.Bytes[1] << 8) != 10) continue;
    ++dialogs;
    std::unique_ptr<TDesignDialog> d = ReadDesign(r.Bytes);
    ASSERT_NE(d, nullptr) << r.Key;
    EXPECT_EQ(WrittenByDesigner(*d), r.Bytes) << r.Key;
  }
  if (dialogs == 0) GTEST_SKIP() << "no real-world files at " KORM_REALWORLD_DIR;
  // An exact number, so a reader that finds fewer dialogs does not pass by checking less.
  EXPECT_EQ(dialogs, 7);
}

}  // namespace
}  // namespace korm::designers::dialog::test

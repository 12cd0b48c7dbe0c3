// The "~N~ew control" commands: bounds and contents of each kind as the file
// gets them, the tab number and selection, the memo's scroll bars undone and
// redone with it, and the 255-control limit.
#include <gtest/gtest.h>

#include "designers/dialog/new_controls.hpp"
#include "option_test_support.hpp"
#include "tv/keys.hpp"

namespace korm::designers::dialog::test {
namespace {

using tv::TRect;

// Commands are enabled through a static call on tv::TView, so the setting is not tied to one view.
// SetUp makes it before a test opens its dialog.
class NewControls : public ::testing::Test {
 protected:
  void SetUp() override { tv::TView::SetCommands(tv::TCommandSet::All()); }
  // A new dialog, (10,5)-(70,15): 10 lines high.
  TDesignDialog* Open() { return Env.Show(std::make_unique<TDesignDialog>()); }
  // The command as the status line or local menu sends it.
  void Send(TDesignDialog* d, uint16_t command) {
    tv::TEvent e;
    e.What = tv::evCommand;
    e.Message.Command = command;
    d->HandleEvent(e);
    // HandleEvent takes the event by reference and clears it once it is used, so evNothing here
    // shows that the dialog knew the command.
    EXPECT_EQ(e.What, tv::evNothing);
  }
  TOptionsEnv Env;
};

// The record of the dialog's only control as the designer writes it.
std::unique_ptr<tv::TObject> WrittenControl(const TDesignControl& c) {
  // The design-time guard lives only in the inner block around Put. The stream is then rewound and
  // read with the guard gone, so the test looks at the object a program would load from the file.
  tv::TMemoryStream s;
  {
    auto designTime = DesignTimeClasses();
    s.Put(&c.View());
  }
  s.Seek(0);
  return s.Get();
}

TEST_F(NewControls, EachKindHasItsBoundsAndContentsInTheFile) {
  struct TCase {
    uint16_t Command;
    TRect Bounds;  // as written
    const char* Text;
  };
  const TCase cases[] = {
      {cmNewStaticText, {3, 3, 7, 4}, "Text"},
      {cmNewParamText, {3, 3, 12, 4}, "Paramtext"},
      {cmNewButton, {3, 7, 13, 9}, "Button"},
      {cmNewCheckBoxes, {3, 3, 19, 4}, "Check boxes"},
      {cmNewLabel, {3, 2, 9, 3}, "Label"},
      {cmNewRadioButtons, {3, 3, 21, 4}, "Radio buttons"},
      {cmNewInputLine, {3, 3, 15, 4}, ""},
      {cmNewListBox, {3, 3, 15, 4}, ""},
      {cmNewSortedListBox, {3, 3, 15, 4}, ""},
      {cmNewMultiCheckBoxes, {3, 3, 24, 4}, "~M~ulti check box"},
      {cmNewMemo, {3, 3, 23, 7}, ""},
  };
  TDesignDialog* d = Open();
  int tab = 0;
  // All kinds go into the same dialog, so the tab numbers run on from 1 to 11 and ControlCount
  // keeps step with them.
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Command);
    Send(d, c.Command);
    TDesignControl* selected = d->Selected();
    ASSERT_NE(selected, nullptr);
    EXPECT_EQ(selected->TabNumber, ++tab);
    EXPECT_EQ(d->ControlCount, tab);
    // The new control has to be the dialog's first view. For the memo this also means that its two
    // scroll bars do not stand before it.
    EXPECT_EQ(d->First(), &selected->View());
    std::unique_ptr<tv::TObject> written = WrittenControl(*selected);
    auto* v = dynamic_cast<tv::TView*>(written.get());
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->GetBounds(), c.Bounds);
    // Kinds that match none of the three casts leave the text empty, which is what the table
    // expects for input lines, list boxes and the memo.
    std::string text;
    if (auto* b = dynamic_cast<tv::TButton*>(v)) text = b->Title;
    if (auto* t = dynamic_cast<tv::TStaticText*>(v)) text = t->Text;
    if (auto* cl = dynamic_cast<tv::TCluster*>(v)) text = cl->Strings->At(0);
    EXPECT_EQ(text, c.Text);
  }
  EXPECT_TRUE(d->Modified);
  auto* button = FindControl<TDesignButton>(*d);
  EXPECT_EQ(button->Command, 0);
  EXPECT_EQ(button->Flags, 0);
  auto* line = FindControl<TDesignInputLine>(*d);
  EXPECT_EQ(line->MaxLen, 79);
  EXPECT_EQ(line->Validator, nullptr);
  EXPECT_TRUE(line->AttachedViews().empty());
  auto* sorted = FindControl<TDesignSortedListBox>(*d);
  EXPECT_EQ(sorted->Stored.State & tv::sfCursorVis, tv::sfCursorVis);
  EXPECT_EQ(sorted->Cursor, (tv::TPoint{1, 0}));
  auto* multi = FindControl<TDesignMultiCheckBoxes>(*d);
  EXPECT_EQ(multi->SelRange, 3);
  // Two bits a box in the high byte and the mask 3 in the low byte, enough for the three states.
  EXPECT_EQ(multi->Flags, 0x0203);
  EXPECT_EQ(multi->States, "\xB0\xFB\x20");
  auto* memo = FindControl<TDesignMemo>(*d);
  EXPECT_EQ(memo->BufSize, 512);
  EXPECT_EQ(memo->Indicator, nullptr);
  ASSERT_TRUE(memo->HScrollBar && memo->VScrollBar);
  // The memo covers (3,3)-(23,7). The horizontal bar takes the row below it, 7 to 8, and the
  // vertical bar the column to its right, 23 to 24.
  EXPECT_EQ(memo->HScrollBar->GetBounds(), TRect(3, 7, 23, 8));
  EXPECT_EQ(memo->VScrollBar->GetBounds(), TRect(23, 3, 24, 7));
  EXPECT_EQ(memo->HScrollBar->Owner, d);
  EXPECT_EQ(memo->GrowMode, 0);
}

TEST_F(NewControls, AMemoAndItsScrollBarsAreUndoneAndRedoneTogether) {
  TDesignDialog* d = Open();
  const int views = d->Count();
  Send(d, cmNewMemo);
  // The memo and its two bars make three views, and the single undo below has to take out all of
  // them.
  EXPECT_EQ(d->Count(), views + 3);
  undo::UndoLast();
  EXPECT_EQ(d->Count(), views);
  EXPECT_EQ(d->ControlCount, 0);
  undo::RedoLast();
  EXPECT_EQ(d->Count(), views + 3);
  auto* memo = FindControl<TDesignMemo>(*d);
  ASSERT_NE(memo, nullptr);
  EXPECT_EQ(memo->TabNumber, 1);
  EXPECT_EQ(memo->VScrollBar->Owner, d);
}

TEST_F(NewControls, TheTwoHundredFiftySixthControlIsRefused) {
  TDesignDialog* d = Open();
  // Setting the count directly puts the dialog at its limit without 255 insertions.
  d->ControlCount = MaxControls;
  const int views = d->Count();
  // The answer is queued before the command is sent, because Send does not return until the
  // message box is closed.
  Env.Then([&] {
    EXPECT_TRUE(Env.Shows("You cannot edit more than 255"));
    Env.Press("O~K~");
  });
  Send(d, cmNewButton);
  EXPECT_EQ(d->Count(), views);
  EXPECT_EQ(d->ControlCount, MaxControls);
  EXPECT_FALSE(d->Modified);
  // A refused insertion leaves no undo record either.
  EXPECT_EQ(undo::UndoStacks().UndoTop, nullptr);
}

}  // namespace
}  // namespace korm::designers::dialog::test

// The option dialogs of the controls: what each shows and writes, Undo and
// Redo of every accepted dialog, the history icon, the scroll bars of memos
// and list boxes, the multi check box states, and a refused number that
// leaves the control as it was.
#include <gtest/gtest.h>

#include <functional>

#include "designers/dialog/new_controls.hpp"
#include "designers/dialog/option_dialogs.hpp"
#include "designers/dialog/view_options.hpp"
#include "option_test_support.hpp"
#include "tv/keys.hpp"

namespace korm::designers::dialog::test {
namespace {

using tv::TRect;
using TEdit = std::function<void(TDialogFields&, tv::TView* top)>;

// NewControl opens a fresh dialog with one control, and RunOptions drives that control's option
// dialog to OK. Tests that need Cancel, or more than one window, queue their own steps with
// Env.Then and call RunControlOptions themselves.
class OptionDialogs : public ::testing::Test {
 protected:
  void SetUp() override { tv::TView::SetCommands(tv::TCommandSet::All()); }

  // A new dialog with one new control of command, selected.
  TDesignControl* NewControl(uint16_t command) {
    Dialog = Env.Show(std::make_unique<TDesignDialog>());
    tv::TEvent e;
    e.What = tv::evCommand;
    e.Message.Command = command;
    Dialog->HandleEvent(e);
    return Dialog->Selected();
  }
  // Runs the control's option dialog: edit fills its fields, then OK.
  void RunOptions(TDesignControl& control, std::string_view title, TEdit edit) {
    // The step is queued first because RunControlOptions returns only when the option dialog has
    // ended. The title is checked before edit runs, so the field numbers used there belong to the
    // expected dialog.
    Env.Then([this, title = std::string(title), edit] {
      ASSERT_EQ(Env.TopTitle(), title);
      TDialogFields fields(*static_cast<tv::TGroup*>(Env.Top()));
      edit(fields, Env.Top());
      Env.Press("O~K~");
    });
    RunControlOptions(*Dialog, control);
  }

  TOptionsEnv Env;
  // Points to the dialog of the latest NewControl call. The desktop holds the dialog, so a test
  // that deletes it early must first take it off the desktop.
  TDesignDialog* Dialog = nullptr;
};

template <class Dialog>
Dialog* TopAs(tv::TView* top) {
  auto* d = dynamic_cast<Dialog*>(top);
  EXPECT_NE(d, nullptr);
  return d;
}

// Adds strings to the list the open option dialog works on, not to the control, which gets them
// only with OK. Inserting at Count() appends, so the strings keep the order given whatever order
// the collection would choose by itself.
void AddWorking(tv::TView* top, std::initializer_list<const char*> strings) {
  tv::TStringCollection* working = nullptr;
  if (auto* d = dynamic_cast<TClusterOptDialog*>(top)) working = d->Working();
  if (auto* d = dynamic_cast<TMultiCheckOptDialog*>(top)) working = d->Working();
  if (auto* d = dynamic_cast<TListOptDialog*>(top)) working = d->Working();
  ASSERT_NE(working, nullptr);
  for (const char* s : strings) working->AtInsert(working->Count(), s);
}

// One row of the round trip: What names the row in a failure, Command creates the control, Title
// is the option dialog expected to open, and Edit must change at least one written byte.
struct TRoundTrip {
  const char* What;
  uint16_t Command;
  const char* Title;
  TEdit Edit;
};

// The control and the views attached to it, each written alone as the
// designer writes it (where in the dialog a restored scroll bar stands is
// left out: the dialog writes views it did not write before first).
Bytes WrittenWithAttached(TDesignControl& control) {
  // The guard has to outlive the Put calls for the attached views too. Because those views are
  // part of the result, a scroll bar or history icon that is added, lost or not restored changes
  // the bytes.
  auto designTime = DesignTimeClasses();
  tv::TMemoryStream s;
  s.Put(&control.View());
  for (tv::TView* v : control.AttachedViews()) s.Put(v);
  return s.Bytes();
}

// Every dialog class: the written control changes on OK, Undo gives back the
// bytes from before, Redo the bytes from after.
TEST_F(OptionDialogs, UndoAndRedoOfEveryOptionDialogRestoreEveryField) {
  // The edits address fields by their index in the dialog, and the same index means different
  // things in different dialogs: the help context is field 3 of a button, 1 of an input line and 2
  // of a memo.
  const TRoundTrip cases[] = {
      {"button", cmNewButton, "Edit button",
       [](TDialogFields& f, tv::TView*) {
         f.SetText(0, "O~K~");
         f.SetValue(1, tv::bfDefault | tv::bfGrabFocus);
         f.SetText(2, "10");
         // A leading "$" makes the number hexadecimal, so this is 16.
         f.SetText(3, "$10");
       }},
      {"static text", cmNewStaticText, "Edit static text",
       [](TDialogFields& f, tv::TView*) { f.SetText(0, "Hello"); }},
      {"label", cmNewLabel, "Edit label",
       [](TDialogFields& f, tv::TView*) { f.SetText(0, "~N~ame"); }},
      {"parameter text", cmNewParamText, "Edit parameter text",
       [](TDialogFields& f, tv::TView*) { f.SetText(0, "%d of %s"); }},
      {"input line", cmNewInputLine, "Edit inputline",
       [](TDialogFields& f, tv::TView*) {
         f.SetText(0, "20");
         f.SetText(1, "5");
         f.SetText(2, "7");
       }},
      {"memo", cmNewMemo, "Edit memo",
       [](TDialogFields& f, tv::TView*) {
         f.SetText(0, "100");
         f.SetValue(1, 2);  // vertical only
         f.SetText(2, "3");
       }},
      {"check boxes", cmNewCheckBoxes, "Edit cluster",
       [](TDialogFields& f, tv::TView* top) {
         AddWorking(top, {"Second"});
         f.SetText(1, "12");
       }},
      {"radio buttons", cmNewRadioButtons, "Edit cluster",
       [](TDialogFields&, tv::TView* top) {
         AddWorking(top, {"Second", "Third"});
       }},
      {"multi check boxes", cmNewMultiCheckBoxes, "Edit MultiCheckBoxes",
       [](TDialogFields& f, tv::TView* top) {
         AddWorking(top, {"Two"});
         // Five characters stand for five states, so the range and the flags of the control change
         // along with the text.
         f.SetText(2, "abcde");
       }},
      {"list box", cmNewListBox, "Edit listbox",
       [](TDialogFields& f, tv::TView* top) {
         AddWorking(top, {"one", "two"});
         f.SetValue(1, 1);
         f.SetText(2, "9");
         f.SetText(3, "2");
       }},
      {"sorted list box", cmNewSortedListBox, "Edit sorted listbox",
       [](TDialogFields& f, tv::TView* top) {
         AddWorking(top, {"b", "a"});
         f.SetValue(1, 2);
       }},
  };
  for (const TRoundTrip& c : cases) {
    SCOPED_TRACE(c.What);
    TDesignControl* control = NewControl(c.Command);
    ASSERT_NE(control, nullptr);
    // Inserting the control has already set Modified. It is cleared so that the check below can
    // only be met by the option dialog.
    Dialog->Modified = false;
    const Bytes before = WrittenWithAttached(*control);
    RunOptions(*control, c.Title, c.Edit);
    EXPECT_TRUE(Dialog->Modified);
    const Bytes after = WrittenWithAttached(*control);
    EXPECT_NE(after, before);
    // Every dialog that has one took its help context field.
    if (c.Command != cmNewStaticText && c.Command != cmNewLabel && c.Command != cmNewParamText &&
        c.Command != cmNewRadioButtons && c.Command != cmNewSortedListBox &&
        c.Command != cmNewMultiCheckBoxes) {
      // The kinds left out above are those whose edits set no help context. The others enter a
      // number other than 0, the value of a new control.
      EXPECT_NE(control->Stored.HelpCtx, 0);
    }
    // One undo takes back the option dialog alone. The insertion has its own record below it, so
    // the control is still there and the pointer stays usable for both comparisons.
    undo::UndoLast();
    EXPECT_EQ(WrittenWithAttached(*control), before);
    undo::RedoLast();
    EXPECT_EQ(WrittenWithAttached(*control), after);
    // The order matters: the dialog leaves the desktop, then the undo and redo records made for it
    // go, and only then is it deleted. The next row so starts with empty stacks and no record of a
    // dialog that is gone.
    Env.H.App->Desktop->Delete(Dialog);
    undo::UndoStacks().UndoTop.reset();
    undo::UndoStacks().RedoTop.reset();
    delete Dialog;
  }
}

TEST_F(OptionDialogs, AButtonTakesItsFieldsAndShowsThemAgain) {
  auto* button = static_cast<TDesignButton*>(&NewControl(cmNewButton)->View());
  RunOptions(*button, "Edit button", [](TDialogFields& f, tv::TView*) {
    // The fields first show the values of a new button, its title and command 0, before they are
    // overwritten.
    EXPECT_EQ(f.Text(0), "Button");
    EXPECT_EQ(f.Text(2), "0");
    f.SetText(0, "~S~ave");
    f.SetValue(1, tv::bfDefault);
    f.SetText(2, "$20");
    f.SetText(3, "0");
  });
  EXPECT_EQ(button->Title, "~S~ave");
  // "$20" was read as hexadecimal, giving 32 and not 20.
  EXPECT_EQ(button->Command, 0x20);
  EXPECT_TRUE(button->AmDefault);
  // The help context for the file is kept in Stored, apart from the HelpCtx of the live view that
  // the designer itself uses.
  EXPECT_EQ(button->Stored.HelpCtx, 0);
  EXPECT_EQ(button->HelpCtx, 0);  // the design value
  // A single undo brings back the title and the default flag, since one accepted dialog is one
  // record.
  undo::UndoLast();
  EXPECT_FALSE(button->AmDefault);
  EXPECT_EQ(button->Title, "Button");
}

TEST_F(OptionDialogs, ARefusedNumberKeepsTheDialogOpenAndTheControlAsItWas) {
  auto* button = static_cast<TDesignButton*>(&NewControl(cmNewButton)->View());
  // The bytes of the whole dialog are compared, so a change to another view would be noticed as
  // well.
  const Bytes before = WrittenByDesigner(*Dialog);
  // Three steps are queued for three windows in turn: the option dialog, the error box on top of
  // it, and the option dialog again after the box is closed. The title is changed along with the
  // bad number to show that a refusal stores none of the fields.
  Env.Then([&] {
    TDialogFields f(*static_cast<tv::TGroup*>(Env.Top()));
    f.SetText(0, "Changed");
    f.SetText(2, "12A");  // neither decimal nor "$" hexadecimal
    Env.Press("O~K~");
  });
  Env.Then([&] {
    EXPECT_EQ(Env.TopTitle(), "Error");
    EXPECT_TRUE(Env.Shows("\"12A\" is not a number."));
    Env.Press("O~K~");
  });
  Env.Then([&] {
    ASSERT_EQ(Env.TopTitle(), "Edit button");
    Env.Press("Cancel");
  });
  RunControlOptions(*Dialog, *button);
  EXPECT_EQ(WrittenByDesigner(*Dialog), before);
  // No second record lies on the stack, so neither the refused OK nor the Cancel has left anything
  // to undo.
  EXPECT_EQ(undo::UndoStacks().UndoTop->Next, nullptr);  // the insertion alone
}

// The number fields of the option dialogs read their text by the number
// fields' one rule: a number is stored as the name display reads it; any
// other text, an empty one too, is refused with a message and kept, and the
// control stays as it was.
TEST_F(OptionDialogs, EveryNumberFieldStoresANumberAndRefusesAndKeepsAnyOtherText) {
  // Index is the number field to fill in the option dialog called Title, and Stored reads the
  // value back from the place where OK puts it: the button's own Command, or the help context in
  // Stored.
  struct TField {
    const char* What;
    uint16_t Command;
    const char* Title;
    int Index;
    std::function<uint16_t(TDesignControl&)> Stored;
  };
  const TField fields[] = {
      {"button command", cmNewButton, "Edit button", 2,
       [](TDesignControl& c) { return static_cast<TDesignButton&>(c.View()).Command; }},
      {"button help context", cmNewButton, "Edit button", 3,
       [](TDesignControl& c) { return c.Stored.HelpCtx; }},
      {"input line help context", cmNewInputLine, "Edit inputline", 1,
       [](TDesignControl& c) { return c.Stored.HelpCtx; }},
      {"memo help context", cmNewMemo, "Edit memo", 2,
       [](TDesignControl& c) { return c.Stored.HelpCtx; }},
      {"list box help context", cmNewListBox, "Edit listbox", 2,
       [](TDesignControl& c) { return c.Stored.HelpCtx; }},
  };
  // "$1f" is 1 * 16 + 15 = 31. 99999 does not fit in 16 bits and is not refused but wraps: 99999 -
  // 65536 = 34463. A "$" counts only in front of digits, so "12$" and a lone "$" are refused, and
  // letters without it are no number.
  struct {
    const char* Text;
    bool Ok;
    uint16_t Value;
  } texts[] = {{"12", true, 12},  {"$1f", true, 31}, {"99999", true, 34463}, {"", false, 0},
               {"12$", false, 0}, {"1A", false, 0},  {"AB", false, 0},       {"$", false, 0}};
  for (const TField& field : fields) {
    for (const auto& c : texts) {
      SCOPED_TRACE(std::string(field.What) + " \"" + c.Text + "\"");
      // Every pair of field and text gets its own dialog, 5 * 8 = 40 in all, so no value is
      // carried over from the pair before.
      TDesignControl* control = NewControl(field.Command);
      ASSERT_NE(control, nullptr);
      const Bytes before = WrittenByDesigner(*Dialog);
      Env.Then([&] {
        ASSERT_EQ(Env.TopTitle(), field.Title);
        TDialogFields(*static_cast<tv::TGroup*>(Env.Top())).SetText(field.Index, c.Text);
        Env.Press("O~K~");
      });
      // An accepted number closes the dialog with the first OK. Only a refused one needs the two
      // further steps, for the error box and for the dialog that is still open.
      if (!c.Ok) {
        Env.Then([&] {
          EXPECT_EQ(Env.TopTitle(), "Error");
          EXPECT_TRUE(Env.Shows("\"" + std::string(c.Text) + "\" is not a number."));
          Env.Press("O~K~");
        });
        Env.Then([&] {
          ASSERT_EQ(Env.TopTitle(), field.Title);
          TDialogFields f(*static_cast<tv::TGroup*>(Env.Top()));
          EXPECT_EQ(f.Text(field.Index), c.Text);
          // The refused field is also the current one, so the user can correct the text right
          // away.
          EXPECT_EQ(static_cast<tv::TGroup*>(Env.Top())->Current, f.Line(field.Index));
          Env.Press("Cancel");
        });
      }
      RunControlOptions(*Dialog, *control);
      if (c.Ok)
        EXPECT_EQ(field.Stored(*control), c.Value);
      else
        EXPECT_EQ(WrittenByDesigner(*Dialog), before);
      // Same order as in the round trip. Nothing is undone in this test, so there are no redo
      // records to drop.
      Env.H.App->Desktop->Delete(Dialog);
      undo::UndoStacks().UndoTop.reset();
      delete Dialog;
    }
  }
}

TEST_F(OptionDialogs, AHistoryIdMakesAnIconThatFollowsItsInputLineAndZeroRemovesIt) {
  auto* line = static_cast<TDesignInputLine*>(&NewControl(cmNewInputLine)->View());
  // Text typed into the line while designing. OK has to clear it even though the length field is
  // left at 79.
  line->Data = "typed";
  RunOptions(*line, "Edit inputline", [](TDialogFields& f, tv::TView*) {
    EXPECT_EQ(f.Text(0), "79");
    EXPECT_EQ(f.Text(2), "0");
    f.SetText(2, "7");
  });
  EXPECT_TRUE(line->Data.empty());  // also with the length unchanged
  std::vector<tv::TView*> icons = line->AttachedViews();
  ASSERT_EQ(icons.size(), 1u);
  auto* icon = dynamic_cast<TDesignHistory*>(icons[0]);
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->HistoryId, 7);
  // The new line covers (3,3)-(15,4). The icon begins at its right edge, column 15, and is three
  // columns wide.
  EXPECT_EQ(icon->GetBounds(), TRect(15, 3, 18, 4));
  // Moving the line takes the icon along: the right edge is now 20 and the row 6, so the icon goes
  // to (20,6)-(23,7).
  line->Locate(TRect(5, 6, 20, 7));
  EXPECT_EQ(icon->GetBounds(), TRect(20, 6, 23, 7));

  RunOptions(*line, "Edit inputline", [](TDialogFields& f, tv::TView*) {
    EXPECT_EQ(f.Text(2), "7");
    f.SetText(2, "0");
  });
  EXPECT_TRUE(line->AttachedViews().empty());
  // Undo has to restore the icon and its link to the line. The icon is fetched again through
  // AttachedViews because the earlier pointer is from before the removal.
  undo::UndoLast();
  ASSERT_EQ(line->AttachedViews().size(), 1u);
  EXPECT_EQ(static_cast<tv::THistory*>(line->AttachedViews()[0])->Link, line);
}

// Field 1 is a choice here, not a set of bits: 0 is no bar, 1 a bar at the right and 2 a bar
// below. The list holds the bar in VScrollBar in both positions.
TEST_F(OptionDialogs, AListBoxSwitchesItsScrollBarAndKeepsOneThatFits) {
  auto* list = static_cast<TDesignListBox*>(&NewControl(cmNewListBox)->View());
  RunOptions(*list, "Edit listbox", [](TDialogFields& f, tv::TView*) {
    EXPECT_EQ(f.Value(1), 0u);
    f.SetValue(1, 1);
  });
  ASSERT_NE(list->VScrollBar, nullptr);
  EXPECT_EQ(list->VScrollBar->GetBounds(), TRect(15, 3, 16, 4));
  // Kept to show that an OK with the choice unchanged leaves the very same bar in place and does
  // not build a new one.
  tv::TScrollBar* vertical = list->VScrollBar;
  RunOptions(*list, "Edit listbox",
             [](TDialogFields& f, tv::TView*) { EXPECT_EQ(f.Value(1), 1u); });
  EXPECT_EQ(list->VScrollBar, vertical);
  RunOptions(*list, "Edit listbox", [](TDialogFields& f, tv::TView*) { f.SetValue(1, 2); });
  ASSERT_NE(list->VScrollBar, nullptr);
  EXPECT_EQ(list->VScrollBar->GetBounds(), TRect(3, 4, 15, 5));  // below it
  // One attached view means that the bar at the right was removed when the one below replaced it.
  EXPECT_EQ(list->AttachedViews().size(), 1u);
  RunOptions(*list, "Edit listbox", [](TDialogFields& f, tv::TView*) { f.SetValue(1, 0); });
  EXPECT_EQ(list->VScrollBar, nullptr);
  EXPECT_TRUE(list->AttachedViews().empty());
}

// Two lists share one bar, a state the new-control commands do not produce. The dialog is
// therefore built from standard views, written, and read back as a design.
TEST_F(OptionDialogs, AScrollBarThatAnotherListStillUsesStaysWhenOneListLetsGoOfIt) {
  tv::TDialog d(TRect(5, 2, 60, 18), "Shared");
  auto* bar = new tv::TScrollBar(TRect(30, 2, 31, 10));
  d.Insert(bar);
  d.Insert(new tv::TListBox(TRect(2, 2, 14, 10), 1, bar));
  d.Insert(new tv::TListBox(TRect(16, 2, 30, 10), 1, bar));
  Dialog = Env.Show(ReadDesign(Written(&d)));
  // Either list would do, since both refer to the same bar.
  auto* first = FindControl<TDesignListBox>(*Dialog);
  ASSERT_NE(first, nullptr);
  tv::TScrollBar* shared = first->VScrollBar;
  ASSERT_NE(shared, nullptr);
  RunOptions(*first, "Edit listbox", [](TDialogFields& f, tv::TView*) { f.SetValue(1, 0); });
  EXPECT_EQ(first->VScrollBar, nullptr);
  // The list has dropped its link, but the bar still belongs to the dialog because the other list
  // needs it.
  EXPECT_EQ(shared->Owner, Dialog);
}

TEST_F(OptionDialogs, AMemoCreatesAndFreesItsScrollBars) {
  auto* memo = static_cast<TDesignMemo*>(&NewControl(cmNewMemo)->View());
  // Counted with the memo and both of its bars already in the dialog, which is why the count falls
  // by two below.
  const int views = Dialog->Count();
  RunOptions(*memo, "Edit memo", [](TDialogFields& f, tv::TView*) {
    // For a memo the field is a set of bits: 1 is the horizontal bar, 2 the vertical one, so 3
    // shows both. In a list box 1 means the bar at the right.
    EXPECT_EQ(f.Value(1), 3u);
    f.SetValue(1, 0);
  });
  EXPECT_EQ(memo->HScrollBar, nullptr);
  EXPECT_EQ(memo->VScrollBar, nullptr);
  EXPECT_EQ(Dialog->Count(), views - 2);
  RunOptions(*memo, "Edit memo", [](TDialogFields& f, tv::TView*) { f.SetValue(1, 1); });
  ASSERT_NE(memo->HScrollBar, nullptr);
  EXPECT_EQ(memo->HScrollBar->GetBounds(), TRect(3, 7, 23, 8));
  // The memo is 23 - 3 = 20 columns wide, so the bar's range ends where the last 20 columns of the
  // longest line are in view.
  EXPECT_EQ(memo->HScrollBar->Max, tv::TMemo::MaxLineLength - 20);
  EXPECT_EQ(memo->VScrollBar, nullptr);
}

TEST_F(OptionDialogs, MultiCheckBoxStatesGiveSelRangeAndFlags) {
  struct TCase {
    int SelRange;
    uint16_t Flags;
  };
  // The high byte is the number of bits a box needs and the low byte the mask for them. Four
  // states fit in 2 bits, giving 0x0203, five need 3, giving 0x0307, and 17 need 5, giving 0x051F.
  // With no state or only one there is nothing to tell apart, and the flags are 0.
  for (TCase c : {TCase{0, 0x0000}, TCase{1, 0x0000}, TCase{2, 0x0101}, TCase{3, 0x0203},
                  TCase{4, 0x0203}, TCase{5, 0x0307}, TCase{16, 0x040F}, TCase{17, 0x051F}})
    EXPECT_EQ(MultiCheckFlags(c.SelRange), c.Flags) << c.SelRange;
  auto* boxes = static_cast<TDesignMultiCheckBoxes*>(&NewControl(cmNewMultiCheckBoxes)->View());
  RunOptions(*boxes, "Edit MultiCheckBoxes",
             [](TDialogFields& f, tv::TView*) { f.SetText(2, "-+*?"); });
  EXPECT_EQ(boxes->States, "-+*?");
  // The range follows from the length of the states text, four characters here.
  EXPECT_EQ(boxes->SelRange, 4);
  EXPECT_EQ(boxes->Flags, 0x0203);
  // Three and four states share the flags 0x0203, so only the range and the states can show that
  // the undo worked.
  undo::UndoLast();
  EXPECT_EQ(boxes->SelRange, 3);
  EXPECT_EQ(boxes->States, "\xB0\xFB\x20");
}

TEST_F(OptionDialogs, AParameterTextIsWrittenWithTheCountOfItsSpecifiers) {
  auto* text = static_cast<TDesignParamText*>(&NewControl(cmNewParamText)->View());
  // The format is set on the control directly, without the option dialog, since the count is
  // worked out when the control is written. A "%%" counts as one specifier.
  for (auto [format, count] : {std::pair{"%d of %s", 2}, std::pair{"100%%", 1}}) {
    text->Text = format;
    auto designTime = DesignTimeClasses();
    tv::TMemoryStream s;
    s.Put(text);
    s.Seek(0);
    std::unique_ptr<tv::TObject> obj = s.Get();
    auto* written = dynamic_cast<tv::TParamText*>(obj.get());
    ASSERT_NE(written, nullptr);
    // Checked on the object read back, so this is the count that stands in the file.
    EXPECT_EQ(written->ParamCount, count) << format;
  }
}

// In Turbo Vision a group asks its views before it ends, and an input line asks its validator. A
// control being designed must not take part in that, or the designer could not be closed with OK.
TEST_F(OptionDialogs, AnInputLinesValidatorNeverKeepsTheDesignerFromEnding) {
  auto* line = static_cast<TDesignInputLine*>(&NewControl(cmNewInputLine)->View());
  line->SetValidator(std::make_unique<tv::TRangeValidator>(1, 9));
  EXPECT_TRUE(Dialog->Valid(tv::cmOk));
}

// The option record packs the bits that have a check box next to each other, so its numbers differ
// from the stored words. The test goes both ways and includes bits without a check box, which must
// be neither shown nor mixed up with the others.
TEST(ViewOptions, TheClustersShowAndTakeTheStoredBits) {
  TUserValues stored;
  stored.State = tv::sfVisible | tv::sfShadow | tv::sfDisabled;
  stored.DragMode = tv::dmLimitLoX | tv::dmLimitHiY | tv::dmDragMove;
  stored.GrowMode = tv::gfGrowHiX | tv::gfGrowRel;
  stored.EventMask = tv::evMouseDown | tv::evKeyDown | tv::evBroadcast | 0x8000;
  stored.Options = tv::ofSelectable | tv::ofVersion20;
  const TViewOptRec shown = ShowViewOptions(stored);
  // sfDisabled, 0x100, becomes the fifth box, so the state is 0x01 + 0x08 + 0x10 = 0x19. The drag
  // limits move down four bits, 0x90 to 0x09, and dmDragMove is not shown. Broadcast is the
  // seventh event box, 0x40, and 0x8000 has none. Grow mode and options pass through unchanged.
  EXPECT_EQ(shown, (TViewOptRec{0x19, 0x09, 0x14, 0x51, 0x1001}));
  TViewOptRec chosen{0x06, 0x06, 0x01, 0x22, 0x0308};
  // The third argument supplies state bits that have no box: sfDefault and 0x2000 are taken over
  // from it, sfFocused is not. The boxes replace the old visible, shadow and disabled bits.
  TakeViewOptions(chosen, stored, tv::sfFocused | tv::sfDefault | 0x2000);
  EXPECT_EQ(stored.State, tv::sfCursorVis | tv::sfCursorIns | tv::sfDefault | 0x2000);
  EXPECT_EQ(stored.DragMode, tv::dmLimitLoY | tv::dmLimitHiX);
  EXPECT_EQ(stored.GrowMode, tv::gfGrowLoX);
  // 0x22 is the second and the sixth box, mouse up and command. The bit 0x8000 survives from the
  // old mask, as it could not be chosen.
  EXPECT_EQ(stored.EventMask, tv::evMouseUp | tv::evCommand | 0x8000);
  // The options are replaced as a whole, so the old ofSelectable and ofVersion20 are gone.
  EXPECT_EQ(stored.Options, 0x0308);
}

TEST_F(OptionDialogs, ViewOptionsChangeTheControlAtOnceWhateverTheOptionDialogEndsWith) {
  auto* text = &NewControl(cmNewStaticText)->View();
  auto* control = AsDesignControl(text);
  // The view options open from inside the option dialog, so the steps go in and out again: press
  // the button, fill and accept the inner dialog, then cancel the outer one. The cancel must not
  // take back what the inner OK stored.
  Env.Then([&] { Env.Press("~O~ptions"); });
  Env.Then([&] {
    ASSERT_EQ(Env.TopTitle(), "Edit view options");
    TDialogFields f(*static_cast<tv::TGroup*>(Env.Top()));
    f.SetValue(0, 0x01 | 0x08);    // sfVisible, sfShadow
    f.SetValue(4, tv::ofCenterX);  // centred
    Env.Press("O~K~");
  });
  Env.Then([&] { Env.Press("Cancel"); });
  RunControlOptions(*Dialog, *control);
  EXPECT_EQ(control->Stored.State & tv::sfShadow, tv::sfShadow);
  // The shadow has to reach the live view as well as the stored values, so that the designer shows
  // it at once.
  EXPECT_TRUE(text->GetState(tv::sfShadow));
  EXPECT_EQ(control->Stored.Options, tv::ofCenterX);
  // Only the one bit is compared here, while the stored options above must match exactly.
  EXPECT_EQ(text->Options & tv::ofCenterX, tv::ofCenterX);
}

}  // namespace
}  // namespace korm::designers::dialog::test

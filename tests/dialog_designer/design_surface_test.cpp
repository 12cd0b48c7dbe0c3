// The edit surface on the headless driver: indicators and their colours,
// selecting with Tab, moving and resizing with the mouse and the keyboard
// within the frame and the size limits, the local menu, and leaving with and
// without the modified question.
#include <gtest/gtest.h>

#include <algorithm>

#include "designers/dialog/design_commands.hpp"
#include "designers/dialog/design_undo.hpp"
#include "dialog_test_support.hpp"
#include "resource_reader.hpp"
#include "tv/controls.hpp"
#include "tv/history.hpp"
#include "tv/keys.hpp"

namespace korm::designers::dialog::test {
namespace {

using tv::TPoint;
using tv::TRect;

// A dialog at (10, 3) on the desktop with a button "O~K~" (tab 1), a static
// text (tab 2) and a button "Cancel" of width 9 (tab 3).
std::unique_ptr<TDesignDialog> SampleDesign() {
  // The dialog is built from the standard classes, written to bytes and read back through the
  // design-time classes, so the tests start from what a stored resource yields. Insertion order
  // gives the tab numbers 1 to 3. The standard dialog dies with this function; the caller owns the
  // design dialog that comes back.
  tv::TDialog d(TRect(10, 3, 60, 17), "Sample");
  d.Insert(new tv::TButton(TRect(3, 10, 13, 12), "O~K~", tv::cmOk, tv::bfDefault));
  d.Insert(new tv::TStaticText(TRect(3, 3, 7, 4), "Text"));
  d.Insert(new tv::TButton(TRect(20, 10, 29, 12), "Cancel", tv::cmCancel, tv::bfNormal));
  return ReadDesign(Written(&d));
}

// The screen cell of a control's bottom-right corner.
TPoint Corner(const tv::TView& v) {
  // Size counts cells while coordinates start at 0, hence the minus one: a 10 x 2 button has its
  // corner at local (9, 1).
  return v.MakeGlobal(TPoint{int16_t(v.Size.X - 1), int16_t(v.Size.Y - 1)});
}

// Env is a member, so each test gets its own program, and its destructor fails the test when a
// queued step never ran.
class DesignSurface : public ::testing::Test {
 protected:
  // The command set is static and outlives a test, so it is filled here lest one test inherit what
  // another switched off.
  void SetUp() override { tv::TView::SetCommands(tv::TCommandSet::All()); }
  TDesignerEnv Env;
  // The desktop owns the dialog shown this way. Tests that run it with ExecView call
  // SampleDesign() instead and keep the ownership themselves.
  TDesignDialog* Open() { return Env.Show(SampleDesign()); }
  uint8_t CharAt(TPoint p) {
    // Drawing reaches the driver only with a flush; reading without it could return cells from
    // before the last change.
    Env.H.App->FlushScreen();
    return Env.H.Driver.CharAt(p.X, p.Y);
  }
  uint8_t AttrAt(TPoint p) {
    Env.H.App->FlushScreen();
    return Env.H.Driver.AttrAt(p.X, p.Y);
  }
};

// The mark tells which way the corner has to go to reach the natural width: 0xD9 when it fits,
// 0x1A (a right arrow in code page 437) when the control is too narrow, 0x1B (a left arrow) when
// it is too wide.
TEST_F(DesignSurface, CornerMarksCompareAButtonsWidthWithItsNaturalWidth) {
  // "Settings" needs 8 + 4 = 12 columns. "OK" by the same sum would need 6, yet it fits at 10, so
  // short titles have a minimum width. The tildes mark the shortcut letter and take no column.
  struct {
    const char* title;
    int width;
    const char* mark;
  } cases[] = {
      {"O~K~", 10, "\xD9"},
      {"O~K~", 9, "\x1A"},
      {"O~K~", 11, "\x1B"},
      {"~S~ettings", 12, "\xD9"} /* 8 characters: natural width 12 */,
  };
  for (const auto& c : cases) {
    TDesignButton b(TRect(0, 0, c.width, 2), c.title, 0, 0);
    EXPECT_EQ(b.CornerMark(), c.mark) << c.title << " width " << c.width;
  }
  // A label follows a different sum from a button, text plus 2 and no minimum of 10, so at width 8
  // its mark points left.
  TDesignLabel label(TRect(0, 0, 8, 1), "~N~ame", nullptr);
  label.BeginDesign();  // file width 8: "Name" + 2 is 6
  EXPECT_EQ(label.CornerMark(), "\x1B");
}

TEST_F(DesignSurface, IndicatorsShowOnScreenInTheirFixedColours) {
  TDesignDialog* d = Open();
  auto* ok = FindControl<TDesignButton>(*d, "O~K~");
  auto* cancel = FindControl<TDesignButton>(*d, "Cancel");
  auto* text = FindControl<TDesignStaticText>(*d);
  // Selecting tab 1 fixes which indicator has the focused colour; the assertions on "Cancel" then
  // show that the colour belongs to the selected control alone.
  d->SelectTab(1);
  Env.H.Settle();
  EXPECT_EQ(CharAt(Corner(*ok)), 0xD9);
  EXPECT_EQ(AttrAt(Corner(*ok)), IndicatorFocused);
  EXPECT_EQ(CharAt(Corner(*cancel)), 0x1A);
  EXPECT_EQ(AttrAt(Corner(*cancel)), IndicatorNormal);
  // The text's indicator stands in its extra column, after "Text".
  EXPECT_EQ(CharAt(Corner(*text)), 0xD9);
  // In the file the text is 7 - 3 = 4 columns wide, and the design view has one more. Local column
  // 3 therefore still shows the final "t", and the corner in column 4 holds the indicator without
  // covering a letter.
  EXPECT_EQ(CharAt(text->MakeGlobal({3, 0})), 't');

  // With the tab order shown, the same corner cells hold the tab numbers in place of the marks.
  // The colours stay as they were, and since this is only a way of viewing, the dialog must not
  // count as modified.
  tv::Message(d, tv::evCommand, cmShowTabOrder, nullptr);
  Env.H.Settle();
  EXPECT_TRUE(d->ShowTabOrder);
  EXPECT_EQ(CharAt(Corner(*ok)), '1');
  EXPECT_EQ(AttrAt(Corner(*ok)), IndicatorFocused);
  EXPECT_EQ(CharAt(Corner(*text)), '2');
  EXPECT_EQ(CharAt(Corner(*cancel)), '3');
  EXPECT_EQ(AttrAt(Corner(*cancel)), IndicatorNormal);
  EXPECT_FALSE(d->Modified);
}

TEST_F(DesignSurface, TabAndShiftTabSelectByTabNumberAndWrapAround) {
  TDesignDialog* d = Open();
  // Starting on the last number makes the first Tab wrap from 3 to 1. The two Shift+Tabs then go 1
  // to 3, the wrap backwards, and 3 to 2.
  d->SelectTab(3);
  Env.H.Driver.PushKey(tv::kbTab);
  Env.H.Settle();
  EXPECT_EQ(d->Selected()->TabNumber, 1);
  Env.H.Driver.PushKey(tv::kbShiftTab);
  Env.H.Driver.PushKey(tv::kbShiftTab);
  Env.H.Settle();
  EXPECT_EQ(d->Selected()->TabNumber, 2);
}

TEST_F(DesignSurface, DraggingTheCornerResizesWithinTheLimitsAndElsewhereMoves) {
  TDesignDialog* d = Open();
  auto* ok = FindControl<TDesignButton>(*d, "O~K~");
  tv::test::THarness& h = Env.H;
  // From the bottom-right cell far up and left: never below 3 x 2.
  const TPoint corner = Corner(*ok);
  // The whole gesture is queued before Settle, so the drag finds its movement and its release
  // waiting. Taken literally, the width would be 10 - 20 = -10, which the limits turn into 3.
  h.Driver.PushMouseDown(corner);
  h.Driver.PushMouseMove({int16_t(corner.X - 20), int16_t(corner.Y - 5)}, tv::mbLeftButton);
  h.Driver.PushMouseUp({int16_t(corner.X - 20), int16_t(corner.Y - 5)});
  h.Settle();
  EXPECT_EQ(ok->Origin, (TPoint{3, 10}));
  EXPECT_EQ(ok->Size, (TPoint{3, 2}));
  // A drag is one undo action however far it went, and the next one adds a second.
  EXPECT_EQ(undo::CountActions(undo::UndoStacks().UndoTop.get()), 1);

  // From its middle far right and down: moved, but kept inside the frame.
  const TPoint middle = ok->MakeGlobal({1, 0});
  h.Driver.PushMouseDown(middle);
  h.Driver.PushMouseMove({79, 24}, tv::mbLeftButton);
  h.Driver.PushMouseUp({79, 24});
  h.Settle();
  EXPECT_EQ(ok->Size, (TPoint{3, 2}));
  // B is exclusive, so the last column and row of the dialog stay free for the frame. In this 50 x
  // 14 dialog B is (49, 13), which puts the 3 x 2 button at (46, 11).
  EXPECT_EQ(ok->GetBounds().B, (TPoint{int16_t(d->Size.X - 1), int16_t(d->Size.Y - 1)}));
  EXPECT_EQ(undo::CountActions(undo::UndoStacks().UndoTop.get()), 2);

  // Undo puts it back step by step; none of it modifies the dialog.
  undo::UndoLast();
  // The first call took back the move and this one takes back the resize, so the button has its
  // size of 10 x 2 again.
  undo::UndoLast();
  EXPECT_EQ(ok->GetBounds(), TRect(3, 10, 13, 12));
  EXPECT_FALSE(d->Modified);
}

TEST_F(DesignSurface, CtrlEnterThenShiftRightThreeTimesWidensByThreeWithOneUndoAction) {
  TDesignDialog* d = Open();
  auto* ok = FindControl<TDesignButton>(*d, "O~K~");
  d->SelectTab(1);
  tv::test::THarness& h = Env.H;
  // Ctrl+Enter starts the keyboard drag, Shift with an arrow resizes, a plain arrow moves, and
  // Enter accepts. The three steps take the right edge from 13 to 16.
  h.Driver.PushKey(tv::kbCtrlEnter);
  for (int i = 0; i < 3; ++i) h.Driver.PushKey(tv::kbRight, tv::kbLeftShift);
  h.Driver.PushKey(tv::kbEnter);
  h.Settle();
  EXPECT_EQ(ok->GetBounds(), TRect(3, 10, 16, 12));
  ASSERT_EQ(undo::CountActions(undo::UndoStacks().UndoTop.get()), 1);
  // The size change is recorded as a TMoveUndo too, and the single action covers the three key
  // presses together.
  EXPECT_NE(dynamic_cast<TMoveUndo*>(undo::UndoStacks().UndoTop.get()), nullptr);
  EXPECT_FALSE(d->Modified);
  // Written, only the width changed.
  tv::TDialog expected(TRect(10, 3, 60, 17), "Sample");
  expected.Insert(new tv::TButton(TRect(3, 10, 16, 12), "O~K~", tv::cmOk, tv::bfDefault));
  expected.Insert(new tv::TStaticText(TRect(3, 3, 7, 4), "Text"));
  expected.Insert(new tv::TButton(TRect(20, 10, 29, 12), "Cancel", tv::cmCancel, tv::bfNormal));
  // A group stores which subview is current. The designer has tab 1 selected, so the expected
  // dialog must have the same button current or the bytes would differ for a reason unrelated to
  // the width.
  expected.SetCurrent(tv::test::FindButton(&expected, "O~K~"), tv::TSelectMode::Normal);
  EXPECT_EQ(WrittenByDesigner(*d), Written(&expected));

  // Esc during a keyboard move puts the control back and records nothing.
  h.Driver.PushKey(tv::kbCtrlEnter);
  h.Driver.PushKey(tv::kbLeft);
  h.Driver.PushKey(tv::kbEsc);
  h.Settle();
  EXPECT_EQ(ok->GetBounds(), TRect(3, 10, 16, 12));
  // The count is still the one from the widening; an abandoned move must not leave an empty step
  // for Undo to stop at.
  EXPECT_EQ(undo::CountActions(undo::UndoStacks().UndoTop.get()), 1);
}

TEST_F(DesignSurface, EnterAndDoubleClicksReachTheOptionCommandsThatArePluggedIn) {
  // The handlers of other files, replaced for the test and put back after it.
  const TOptionsCommand* options = FindOptionsCommand();
  const TDesignCommand* dialogOptions = FindDesignCommand(cmDialogOptions);
  // The handlers are kept as copies, not as the pointers just found, because the Set calls below
  // replace what is registered. Where none was registered, a default-constructed one is kept and
  // put back.
  const TOptionsCommand savedOptions = options ? *options : TOptionsCommand{};
  const TDesignCommand savedDialogOptions = dialogOptions ? *dialogOptions : TDesignCommand{};
  std::vector<std::string> calls;
  // The replacement handlers refer to the local list of calls, so they have to be gone again
  // before this function returns.
  SetOptionsCommand([&](TDesignSurface&, TDesignControl& c) {
    calls.push_back("options " + std::to_string(c.TabNumber));
  });
  SetDesignCommand(cmDialogOptions,
                   [&](TDesignDialog&, tv::TEvent&) { calls.push_back("dialog"); });

  TDesignDialog* d = Open();
  auto* cancel = FindControl<TDesignButton>(*d, "Cancel");
  d->SelectTab(1);
  Env.H.Driver.PushKey(tv::kbEnter);
  // Two clicks on the same cell make a double click. The first selects "Cancel", which is why the
  // options then open for tab 3 and not for tab 1. The pair in row 0 hits the dialog's own frame
  // and runs the dialog's options.
  Env.H.Driver.PushClick(cancel->MakeGlobal({2, 0}));
  Env.H.Driver.PushClick(cancel->MakeGlobal({2, 0}));
  Env.H.Driver.PushClick(d->MakeGlobal({20, 0}));
  Env.H.Driver.PushClick(d->MakeGlobal({20, 0}));
  Env.H.Settle();
  EXPECT_EQ(calls, (std::vector<std::string>{"options 1", "options 3", "dialog"}));
  // The double click on the frame must not take the selection away from the control. EXPECT is
  // used here because a failing ASSERT would return before the handlers are put back.
  EXPECT_EQ(d->Selected(), cancel);

  SetOptionsCommand(savedOptions);
  SetDesignCommand(cmDialogOptions, savedDialogOptions);
}

TEST_F(DesignSurface, ALabelLightsUpWhileItsControlHasTheFocus) {
  tv::TDialog standard(TRect(0, 0, 40, 10), "L");
  auto* input = new tv::TInputLine(TRect(10, 2, 30, 3), 20);
  standard.Insert(input);
  // The label is inserted after the input line it points to, so the tab numbers are 1 for the
  // line, 2 for the label and 3 for the button.
  standard.Insert(new tv::TLabel(TRect(2, 2, 9, 3), "~N~ame", input));
  standard.Insert(new tv::TButton(TRect(2, 5, 12, 7), "O~K~", tv::cmOk, tv::bfDefault));
  TDesignDialog* d = Env.Show(ReadDesign(Written(&standard)));
  auto* label = FindControl<TDesignLabel>(*d);
  d->SelectTab(1);
  Env.H.Settle();
  EXPECT_TRUE(label->Light);
  // Going to the button, not to the label, shows the light go out because the linked control lost
  // the focus.
  d->SelectTab(3);
  Env.H.Settle();
  EXPECT_FALSE(label->Light);
}

TEST_F(DesignSurface, ARightClickOnAControlOpensTheLocalMenuWithoutSelectingIt) {
  TDesignDialog* d = Open();
  auto* cancel = FindControl<TDesignButton>(*d, "Cancel");
  d->SelectTab(1);
  // "Cancel" is clicked while "OK" is current, so a right click that selected its target would
  // change this pointer.
  tv::TView* before = d->Current;
  Env.H.Driver.PushMouseDown(cancel->MakeGlobal({2, 0}), tv::mbRightButton);
  Env.H.Driver.PushMouseUp(cancel->MakeGlobal({2, 0}));
  bool shown = false;
  // The step runs when the open menu waits for input. It must look at the screen first and only
  // then push Esc, which takes the menu down again.
  Env.Then([&] {
    shown = Env.Shows("Save and exit") && Env.Shows("Dialog Options");
    Env.H.Driver.PushKey(tv::kbEsc);
  });
  Env.H.Settle();
  EXPECT_TRUE(shown);
  EXPECT_EQ(d->Current, before);
}

TEST_F(DesignSurface, ExitWithoutSavingClosesAtOnceUnlessTheDialogWasModified) {
  // Moving alone leaves the dialog unmodified.
  std::unique_ptr<TDesignDialog> d = SampleDesign();
  d->SelectTab(1);
  tv::TGroup* desktop = Env.H.App->Desktop;
  // ExecView returns only when the dialog ends, so the script has to be queued before it. The keys
  // and the exit command are read in order, which finishes the move before the designer is told to
  // leave.
  Env.Then([&] {
    Env.H.Driver.PushKey(tv::kbCtrlEnter);
    Env.H.Driver.PushKey(tv::kbDown);
    Env.H.Driver.PushKey(tv::kbEnter);
    tv::TEvent e;
    e.What = tv::evCommand;
    e.Message.Command = cmExitNoSave;
    Env.H.Driver.PushEvent(e);
  });
  EXPECT_EQ(desktop->ExecView(d.get()), tv::cmCancel);
  // The move had put an action on the undo stack. Those actions belong to this dialog's controls,
  // so they must not outlive the run.
  EXPECT_EQ(undo::UndoStacks().UndoTop, nullptr) << "the designer's history went with it";

  // A deletion modifies: Esc asks, No stays, Yes leaves.
  d = SampleDesign();
  int asked = 0;
  // Each step answers one wait: delete and Esc, then No, then Esc again, then Yes. A step too few
  // would leave the designer waiting, and a step too many is reported by Env's destructor.
  Env.Then([&] {
    // Message delivers the deletion at once, so the dialog is already modified when the queued Esc
    // is read.
    tv::Message(Env.Top(), tv::evCommand, cmDeleteItem, nullptr);
    Env.H.Driver.PushKey(tv::kbEsc);
  });
  Env.Then([&] {
    asked += Env.Shows("lose changes");
    tv::test::QueuePress(Env.H.Driver, Env.Top(), "~N~o");
  });
  Env.Then([&] { Env.H.Driver.PushKey(tv::kbEsc); });
  Env.Then([&] {
    asked += Env.Shows("lose changes");
    tv::test::QueuePress(Env.H.Driver, Env.Top(), "~Y~es");
  });
  EXPECT_EQ(desktop->ExecView(d.get()), tv::cmCancel);
  // Two means that the question came back after No: refusing to leave must not clear the modified
  // state.
  EXPECT_EQ(asked, 2);
}

TEST_F(DesignSurface, AnInputLineWhoseValidatorRefusesItsTextNeverHoldsTheDesignerUp) {
  tv::TDialog standard(TRect(0, 0, 40, 10), "V");
  standard.Insert(
      new tv::TInputLine(TRect(2, 2, 12, 3), 5, std::make_unique<tv::TRangeValidator>(1, 10)));
  standard.Insert(new tv::TButton(TRect(2, 5, 12, 7), "O~K~", tv::cmOk, tv::bfDefault));
  std::unique_ptr<TDesignDialog> d = ReadDesign(Written(&standard));
  d->SelectTab(1);
  Env.Then([&] {
    Env.H.Driver.PushKey(tv::kbTab);  // the empty text is out of range
    tv::TEvent e;
    e.What = tv::evCommand;
    e.Message.Command = cmSaveExit;
    Env.H.Driver.PushEvent(e);
  });
  EXPECT_EQ(Env.H.App->Desktop->ExecView(d.get()), tv::cmOk);
  // Tab number 2 shows that Tab really left the input line; cmOk above shows that its validator
  // did not block saving.
  EXPECT_EQ(d->Selected()->TabNumber, 2);
}

TEST_F(DesignSurface, SaveAndExitEndsWithOkAndTheCopyOfTheDesignedDialog) {
  std::unique_ptr<TDesignDialog> d = SampleDesign();
  // Taken before the run, so the comparison at the end also covers anything that running the
  // designer might change.
  const Bytes before = WrittenByDesigner(*d);
  Env.Then([&] { tv::Message(Env.Top(), tv::evCommand, cmSaveExit, nullptr); });
  EXPECT_EQ(Env.H.App->Desktop->ExecView(d.get()), tv::cmOk);
  TDesignerRec rec;
  d->GetData(&rec);
  // GetData hands over a copy that the caller has to delete. It is written with the standard
  // classes in force, while the bytes to compare came from the design-time classes, so both must
  // produce the same stream.
  std::unique_ptr<tv::TObject> copy(rec.Result);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(Written(copy.get()), before);
}

TEST_F(DesignSurface, ShowingAndTabbingThroughARealDialogChangesNothingInTheFile) {
  // The real dialogs, and one whose input line holds a text (focus selects
  // the whole text of a standard input line).
  std::vector<tv::test::TResource> resources =
      tv::test::ReadResources(KORM_REALWORLD_DIR "/TVFM.TVR");
  // Remembered before the built dialog is added, so that a missing file can be told apart; the
  // built dialog is still checked before the test is skipped.
  const size_t real = resources.size();
  tv::TDialog filled(TRect(0, 0, 40, 10), "Filled");
  auto* line = new tv::TInputLine(TRect(2, 2, 12, 3), 20);
  line->Data = "abcdef";
  filled.Insert(line);
  filled.Insert(new tv::TButton(TRect(2, 5, 12, 7), "O~K~", tv::cmOk, tv::bfDefault));
  auto* bar = new tv::TScrollBar(TRect(30, 1, 31, 5));
  filled.Insert(bar);
  filled.Insert(new tv::TListBox(TRect(16, 1, 30, 5), 1, bar));
  auto* memoBar = new tv::TScrollBar(TRect(30, 6, 31, 9));
  filled.Insert(memoBar);
  filled.Insert(new tv::TMemo(TRect(16, 6, 30, 9), nullptr, memoBar, nullptr, 100));
  filled.SetCurrent(line, tv::TSelectMode::Normal);
  // Cursor 2 with no selection differs from what focusing the line produces, so a designer that
  // let the focus alter these stored fields would be caught.
  line->CurPos = 2;  // selecting it selected the whole text
  line->SelStart = line->SelEnd = 0;
  resources.push_back({"Filled", Written(&filled)});
  int dialogs = 0;
  for (const tv::test::TResource& r : resources) {
    // An object in a stream starts with its type number, low byte first: 0A 00 gives 10. Resources
    // of other types, or too short to hold the number, are passed over.
    if (r.Bytes.size() < 2 || (r.Bytes[0] | r.Bytes[1] << 8) != 10) continue;
    ++dialogs;
    // Centred on the desktop, every control focused once, back to the first.
    TDesignDialog* d = Env.Show(ReadDesign(r.Bytes));
    // As many Tabs as there are controls go once round and end where they began. That matters
    // because the current control is part of the written bytes.
    for (int i = 0; i < d->ControlCount; ++i) Env.H.Driver.PushKey(tv::kbTab);
    Env.H.Settle();
    const Bytes written = WrittenByDesigner(*d);
    // Both ends are given because the two lengths may differ; the offset in the message shows
    // where to start looking.
    const auto at = std::mismatch(written.begin(), written.end(), r.Bytes.begin(), r.Bytes.end());
    EXPECT_EQ(written, r.Bytes) << r.Key << " differs at " << (at.second - r.Bytes.begin());
    // The desktop holds the dialog, so it is removed before the next one is shown and does not lie
    // beneath it.
    tv::Destroy(d);
    Env.H.Settle();
  }
  if (real == 0) GTEST_SKIP() << "no real-world files at " KORM_REALWORLD_DIR;
  // The count includes the dialog built above, and it guards against a filter that lets nothing
  // through and a loop that checks nothing.
  EXPECT_EQ(dialogs, 8);
}

// A text widened by its indicator column, a history icon and a scroll bar
// that reach the right frame column stop at it: the frame stays whole there,
// while the views are drawn, moved and put back, and the file keeps them.
TEST_F(DesignSurface, WidenedTextsAndAttachedViewsStopAtTheFrame) {
  // The dialog is 30 columns wide, so its right frame is column 29. The text ends at 28 in the
  // file and gets its indicator column exactly there; the scroll bar lies in that column, and the
  // history icon starts in it and reaches beyond the dialog.
  tv::TDialog built(TRect(10, 3, 40, 12), "Edge");
  built.Insert(new tv::TStaticText(TRect(1, 1, 29, 2), "Text to the frame"));
  auto* line = new tv::TInputLine(TRect(1, 3, 29, 4), 20);
  built.Insert(line);
  built.Insert(new tv::THistory(TRect(29, 3, 32, 4), line, 3));
  auto* bar = new tv::TScrollBar(TRect(29, 5, 30, 8));
  built.Insert(bar);
  built.Insert(new tv::TListBox(TRect(1, 5, 29, 8), 1, bar));
  TDesignDialog* d = Env.Show(ReadDesign(Written(&built)));
  const Bytes opened = WrittenByDesigner(*d);
  tv::TView* first = d->Current;
  auto* text = FindControl<TDesignStaticText>(*d);
  ASSERT_EQ(text->GetBounds(), TRect(1, 1, 30, 2));  // on the frame's column
  // Reads the right frame from top to bottom without its two corners: rows 1 to 7 in this dialog 9
  // rows high, each expected to be 0xBA, the double vertical line.
  auto frameColumn = [&] {
    std::string column;
    for (int y = 1; y < d->Size.Y - 1; ++y)
      column += char(CharAt(d->MakeGlobal({int16_t(d->Size.X - 1), int16_t(y)})));
    return column;
  };
  const std::string whole(size_t(d->Size.Y - 2), '\xBA');
  EXPECT_EQ(frameColumn(), whole);
  EXPECT_EQ(CharAt(text->MakeGlobal({0, 0})), 'T');
  EXPECT_EQ(CharAt(d->MakeGlobal({28, 3})), 0xD9);  // the input line's own corner

  // Moved down, back up with undo and again with redo; focused on the way.
  text->Select();
  Env.H.Driver.PushKey(tv::kbCtrlEnter);
  Env.H.Driver.PushKey(tv::kbDown);
  Env.H.Driver.PushKey(tv::kbEnter);
  Env.H.Settle();
  EXPECT_EQ(text->GetBounds(), TRect(1, 2, 30, 3));
  EXPECT_EQ(frameColumn(), whole);
  undo::UndoLast();
  Env.H.Settle();
  EXPECT_EQ(frameColumn(), whole);
  undo::RedoLast();
  // The redo is undone again so that the text ends at its stored position, after the frame has
  // been through every direction of the move.
  undo::UndoLast();
  // The current view is stored with the dialog, so the one that was current at the start is
  // selected again before the bytes are compared.
  first->Select();
  Env.H.Settle();
  EXPECT_EQ(frameColumn(), whole);
  EXPECT_EQ(WrittenByDesigner(*d), opened);
}

TEST_F(DesignSurface, ADialogLargerThanTheScreenIsBroughtIntoViewWithCtrlF5) {
  tv::TDialog big(TRect(0, 0, 100, 30), "Big");
  big.Insert(new tv::TButton(TRect(80, 25, 90, 27), "Far", 100, tv::bfNormal));
  TDesignDialog* d = Env.Show(ReadDesign(Written(&big)));
  // The key is queued first because the resize command reads the keyboard while it is being
  // handled: the Message call below takes this Enter as the end of the move.
  Env.H.Driver.PushKey(tv::kbEnter);
  tv::Message(d, tv::evCommand, tv::cmResize, nullptr);
  Env.H.Settle();
  const TRect desktop = Env.H.App->Desktop->GetExtent();
  EXPECT_TRUE(desktop.Contains(d->Origin)) << d->Origin.X << "," << d->Origin.Y;
  // The origin and the far corner must both lie on the desktop. A dialog of 100 x 30 cannot manage
  // that by moving alone, so its size has to shrink too.
  EXPECT_LE(d->GetBounds().B.X, desktop.B.X);
  EXPECT_LE(d->GetBounds().B.Y, desktop.B.Y);
}

TEST_F(DesignSurface, ADialogOfMoreThan255SubviewsOpensNoDesigner) {
  tv::TDialog big(TRect(0, 0, 70, 20), "Big");
  // The frame is a subview as well, so 255 texts make 256 subviews, the first count above the
  // limit.
  for (int i = 0; i < 255; ++i) big.Insert(new tv::TStaticText(TRect(1, 1, 5, 2), "x"));
  std::unique_ptr<TDesignDialog> d = ReadDesign(Written(&big));
  ASSERT_EQ(d->Count(), 256);
  bool shown = false;
  Env.Then([&] {
    shown = Env.Shows("more than 255");
    tv::test::QueuePress(Env.H.Driver, Env.Top(), "O~K~");
  });
  // The refusal comes from the run itself: after the message is confirmed, ExecView returns
  // cmCancel without the designer having opened.
  EXPECT_EQ(Env.H.App->Desktop->ExecView(d.get()), tv::cmCancel);
  EXPECT_TRUE(shown);
}

}  // namespace
}  // namespace korm::designers::dialog::test

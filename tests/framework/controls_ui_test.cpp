// The standard controls at work on the headless screen: typing and selecting
// in input lines, choosing cluster items, list navigation and incremental
// search, memo editing, buttons and labels.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "tv/controls.hpp"
#include "tv/desktop.hpp"
#include "tv/dialog.hpp"
#include "tv/headless_driver.hpp"
#include "tv/keys.hpp"
#include "tv/outline.hpp"
#include "tv/program.hpp"

using namespace tv;

namespace {

constexpr uint16_t cmTryMe = 3001;

// A dialog that notes every command that reaches it.
class TRecordingDialog : public TDialog {
 public:
  using TDialog::TDialog;
  // The command is noted before the base class sees the event, since the base may handle and clear
  // it.
  void HandleEvent(TEvent& event) override {
    if (event.What == evCommand) Commands.push_back(event.Message.Command);
    TDialog::HandleEvent(event);
  }
  std::vector<uint16_t> Commands;
};

class ControlsUi : public ::testing::Test {
 protected:
  void SetUp() override {
    App = std::make_unique<TProgram>(Driver, &Clock);
    App->InitViews();
    TView::EnableCommand(cmTryMe);
    Dialog = new TRecordingDialog(TRect(0, 0, 60, 20), "Test");
    App->Desktop->Insert(Dialog);
  }
  // The program goes first, while the driver and clock it was given still exist.
  void TearDown() override { App.reset(); }

  template <class T>
  T* Add(T* view) {
    // The dialog holds the view from here on. A test that wants to destroy one itself must call
    // Dialog->Delete before delete, as the lent-list test does.
    Dialog->Insert(view);
    return view;
  }
  void Run() { App->RunUntilIdle(); }
  // Each key is followed by a run until idle, so its effect can be checked on the next line. Where
  // several events must be waiting together, tests push them to Driver directly and call Run once.
  void Key(uint16_t code, uint8_t shift = 0) {
    Driver.PushKey(code, shift);
    Run();
  }
  void Type(std::string_view text) {
    Driver.PushText(text);
    Run();
  }
  // x and y are relative to the view. For a double click both clicks are queued before the program
  // runs, and no test here moves Clock forward between them.
  void Click(TView* view, int x, int y, bool twice = false) {
    TPoint where = view->MakeGlobal({int16_t(x), int16_t(y)});
    Driver.PushClick(where);
    if (twice) Driver.PushClick(where);
    Run();
  }

  TManualClock Clock;
  // Clock must be declared before Driver, because members are built in order and Driver is given
  // its address.
  THeadlessDriver Driver{{80, 25}, &Clock};
  std::unique_ptr<TProgram> App;
  TRecordingDialog* Dialog = nullptr;
};

// --- Input line -----------------------------------------------------------------

TEST_F(ControlsUi, InputLineTypesEditsAndSelects) {
  auto* line = Add(new TInputLine(TRect(2, 2, 14, 3), 20));
  line->Select();
  Type("hello");
  EXPECT_EQ(line->Data, "hello");
  EXPECT_EQ(line->CurPos, 5);

  Key(kbHome);
  Key(kbRight);
  Key(kbEnd, kbLeftShift);  // select "ello"
  // The selection runs from SelStart up to but not including SelEnd, so 1 to 5 covers "ello".
  EXPECT_EQ(line->SelStart, 1);
  EXPECT_EQ(line->SelEnd, 5);
  Type("i");  // typing replaces the selection
  EXPECT_EQ(line->Data, "hi");

  Key(kbBack);
  EXPECT_EQ(line->Data, "h");
  Key(kbHome);
  Key(kbIns);  // overwrite mode
  // In overwrite mode x replaces the h, and y, typed at the end of the text, is appended.
  Type("xy");
  EXPECT_EQ(line->Data, "xy");
  Key(kbIns);
  Key(kbHome);
  Key(kbDel);
  EXPECT_EQ(line->Data, "y");
}

TEST_F(ControlsUi, InputLineKeepsToMaxLenAndScrolls) {
  auto* line = Add(new TInputLine(TRect(2, 2, 8, 3), 10));
  line->Select();
  Type("abcdefghijklmn");
  EXPECT_EQ(line->Data, "abcdefghij");
  EXPECT_GT(line->FirstPos, 0);  // the end of the text is in view
  // The view is 6 wide and keeps one column free at each end, so the cursor must lie within 4
  // characters of FirstPos.
  EXPECT_LE(line->CurPos - line->FirstPos, line->Size.X - 2);
  Key(kbHome);
  EXPECT_EQ(line->FirstPos, 0);
}

TEST_F(ControlsUi, InputLineValidatorRefusesAndFillsWhileTyping) {
  auto* line = Add(new TInputLine(TRect(2, 2, 20, 3), 10,
                                  std::make_unique<TPXPictureValidator>("###-###", true)));
  line->Select();
  Type("12a3");
  EXPECT_EQ(line->Data, "123-");  // the letter is refused, the dash filled in
  // The refusal is reported; record it here instead of answering an error box.
  static int reports = 0;
  // The hook is global; the previous one is kept here and put back on the last line of the test.
  TValidatorErrorHook shown = ValidatorErrorHook;
  ValidatorErrorHook = [](const std::string&) { ++reports; };
  EXPECT_FALSE(line->Valid(cmOk));
  EXPECT_EQ(reports, 1);
  Type("456");
  EXPECT_EQ(line->Data, "123-456");
  EXPECT_TRUE(line->Valid(cmOk));
  EXPECT_TRUE(line->Valid(cmCancel));
  EXPECT_EQ(reports, 1);
  ValidatorErrorHook = shown;
}

TEST_F(ControlsUi, InputLineDataRecordIsALengthByteAndMaxLenCharacters) {
  TInputLine line(TRect(0, 0, 10, 1), 5);
  ASSERT_EQ(line.DataSize(), 6);
  // The record is one length byte plus MaxLen characters, 6 in all. The 9 is cut to 5, so the
  // loader does not read past the array.
  const uint8_t in[6] = {9, 'a', 'b', 'c', 'd', 'e'};  // a length beyond MaxLen
  line.SetData(in);
  EXPECT_EQ(line.Data, "abcde");
  uint8_t out[6];
  line.GetData(out);
  EXPECT_EQ(out[0], 5);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(out + 1), 5), "abcde");
}

// A record is at most 65535 bytes: a group whose subviews' data would pass that
// (a damaged or crafted dialog) transfers only the fields that fit, and never
// writes beyond the DataSize it reports.
TEST_F(ControlsUi, GroupDataStopsBeforeTheWordLimit) {
  TDialog dialog(TRect(0, 0, 40, 10), "Big");
  for (int i = 0; i < 3; ++i) {
    auto* line = new TInputLine(TRect(2, 2 + i, 30, 3 + i), 255);
    line->MaxLen = 30000;  // as a stored record may give it
    dialog.Insert(line);
  }
  // Each line needs 30001 bytes. Two make 60002, while a third would bring the sum to 90003, above
  // 65535.
  ASSERT_EQ(dialog.DataSize(), 2 * 30001);
  // The buffer has room for a third line and is filled with 0xAA, so a write past the reported
  // size shows up as a changed byte and stays inside the vector.
  std::vector<uint8_t> rec(size_t(dialog.DataSize()) + 30001, 0xAA);
  dialog.GetData(rec.data());
  EXPECT_EQ(rec[30001], 0);         // the second line's length byte
  EXPECT_EQ(rec[2 * 30001], 0xAA);  // nothing of the third line
}

// --- Clusters -------------------------------------------------------------------

TEST_F(ControlsUi, RadioButtonsFollowArrowsHotKeysAndClicks) {
  auto* radio = Add(new TRadioButtons(TRect(2, 2, 20, 5), {"~R~ed", "~G~reen", "~B~lue"}));
  radio->Select();
  Key(kbDown);
  EXPECT_EQ(radio->Value, 1u);
  Key(kbDown);
  // The two Downs go from item 1 to 2 and then past the end to 0.
  Key(kbDown);  // wraps
  EXPECT_EQ(radio->Value, 0u);
  Key(kbAltB);
  EXPECT_EQ(radio->Value, 2u);
  Click(radio, 3, 1);
  EXPECT_EQ(radio->Value, 1u);
  EXPECT_EQ(radio->Sel, 1);
}

TEST_F(ControlsUi, CheckBoxesToggleBySpaceAndClickAndSkipDisabledItems) {
  auto* boxes = Add(new TCheckBoxes(TRect(2, 2, 20, 5), {"~A~", "~B~", "~C~"}));
  // The first argument is a mask of items: bit 1 is the second item.
  boxes->SetButtonState(0x2, false);
  boxes->Select();
  Type(" ");
  EXPECT_EQ(boxes->Value, 1u);
  Key(kbDown);  // item 1 is disabled
  EXPECT_EQ(boxes->Sel, 2);
  Type(" ");
  // Value has one bit for each item: items 0 and 2 give 1 + 4 = 5. Clicking item 0 below takes its
  // bit away and leaves 4.
  EXPECT_EQ(boxes->Value, 5u);
  Click(boxes, 2, 1);  // disabled: nothing happens
  EXPECT_EQ(boxes->Value, 5u);
  Click(boxes, 2, 0);
  EXPECT_EQ(boxes->Value, 4u);
  uint16_t data = 0;
  boxes->GetData(&data);
  EXPECT_EQ(data, 4);
}

TEST_F(ControlsUi, MultiCheckBoxesStepThroughTheirStates) {
  auto* multi =
      Add(new TMultiCheckBoxes(TRect(2, 2, 24, 4), {"~O~ne", "~T~wo"}, 3, cfTwoBits, "\xB0\xFB "));
  multi->Select();
  Type(" ");  // state 0 steps back to the last one
  EXPECT_EQ(multi->MultiMark(0), 2);
  Type(" ");
  EXPECT_EQ(multi->MultiMark(0), 1);
  Key(kbAltT);
  EXPECT_EQ(multi->MultiMark(1), 2);
  // Each item takes two bits, with item 0 lowest: state 1 for item 0 and state 2 for item 1 give 1
  // + (2 << 2) = 9.
  EXPECT_EQ(multi->Value, 0x9u);
  EXPECT_EQ(multi->DataSize(), 4);
}

TEST_F(ControlsUi, ClustersDrawTheirMarks) {
  auto* boxes = Add(new TCheckBoxes(TRect(2, 2, 20, 4), {"~F~irst", "Second"}));
  boxes->Value = 2;
  // Value was set directly, so the redraw has to be asked for. Bit 1 marks the second item only.
  boxes->DrawView();
  Run();
  TPoint first = Driver.Find("[ ] First");
  TPoint second = Driver.Find("[X] Second");
  EXPECT_GE(first.X, 0) << Driver.Text();
  EXPECT_GE(second.X, 0) << Driver.Text();
}

// --- Lists ------------------------------------------------------------------

std::unique_ptr<TStringCollection> Fruit() {
  auto list = std::make_unique<TStringCollection>(10, 5);
  for (const char* s : {"apple", "apricot", "banana", "cherry", "peach", "pear", "plum"})
    list->Insert(s);
  return list;
}

TEST_F(ControlsUi, ListBoxMovesItsFocusWithKeysAndMouse) {
  auto* bar = Add(new TScrollBar(TRect(14, 2, 15, 6)));
  auto* list = Add(new TListBox(TRect(2, 2, 14, 6), 1, bar));
  list->NewList(Fruit());
  list->Select();
  EXPECT_EQ(list->Range, 7);
  Key(kbDown);
  Key(kbDown);
  EXPECT_EQ(list->Focused, 2);
  EXPECT_EQ(bar->Value, 2);
  Key(kbCtrlPgDn);
  EXPECT_EQ(list->Focused, 6);
  // Four rows are visible, so with item 6 on the last of them the top item is 6 - 3 = 3.
  EXPECT_EQ(list->TopItem, 3);
  Key(kbCtrlPgUp);
  EXPECT_EQ(list->Focused, 0);
  Click(list, 1, 3);
  EXPECT_EQ(list->Focused, 3);
  EXPECT_EQ(list->GetText(list->Focused, 20), "cherry");
  TListBoxRec rec;
  list->GetData(&rec);
  // The record carries a pointer to the list box's own list, not a copy of the items.
  EXPECT_EQ(rec.List, list->List());
  EXPECT_EQ(rec.Selection, 3);
}

TEST_F(ControlsUi, ListViewerDrawsOnlyTheColumnsAndRowsInSight) {
  // A stored record may ask for thousands of columns in a narrow view, or
  // for a view thousands of rows high.
  struct TCountingViewer : TListViewer {
    using TListViewer::TListViewer;
    // Counts how often drawing asks for a text, which shows whether the loop is bounded by the
    // visible area or by the stored numbers.
    std::string GetText(int, int) override {
      ++Texts;
      return "x";
    }
    int Texts = 0;
  };
  auto* list = Add(new TCountingViewer(TRect(2, 2, 12, 6), 30000, nullptr, nullptr));
  list->SetRange(32767);
  list->Texts = 0;
  list->DrawView();
  EXPECT_GT(list->Texts, 0);
  // The view is 10 cells wide and 4 rows high, so even columns one cell wide need no more than 40
  // texts.
  EXPECT_LE(list->Texts, 10 * 4);
  // The focused item stays where the viewer's layout puts it, seen or not.
  list->Select();
  list->FocusItem(1000);
  // With 4 rows to a column, item 1000 is in column 250, row 0. The columns are one cell wide here
  // and the cursor stands one cell in, which puts it far outside the view.
  EXPECT_EQ(list->Cursor, (TPoint{int16_t(250 + 1), 0}));

  auto* tall = Add(new TCountingViewer(TRect(20, 2, 30, 30002), 1, nullptr, nullptr));
  tall->SetRange(32767);
  tall->Texts = 0;
  tall->DrawView();
  EXPECT_GT(tall->Texts, 0);
  // The viewer starts at row 2 of the dialog, so at most Size.Y - 2 of its 30000 rows can be seen.
  EXPECT_LE(tall->Texts, Dialog->Size.Y - 2);
}

TEST_F(ControlsUi, ListBoxDoubleClickSelectsTheItem) {
  auto* list = Add(new TListBox(TRect(2, 2, 14, 6), 1, nullptr));
  list->NewList(Fruit());
  list->Select();
  int selections = 0;
  struct TCounter : TView {
    int& N;
    // Without evBroadcast in the mask the dialog would not pass the selection message on to this
    // view.
    TCounter(int& n) : TView(TRect(0, 0, 0, 0)), N(n) { EventMask |= evBroadcast; }
    void HandleEvent(TEvent& e) override {
      if (e.What == evBroadcast && e.Message.Command == cmListItemSelected) ++N;
    }
  };
  Add(new TCounter(selections));
  Click(list, 1, 2);
  EXPECT_EQ(selections, 0);
  // This goes to another row than the click before, so that one and the first of these two cannot
  // be taken for a pair.
  Click(list, 1, 1, true);
  EXPECT_EQ(list->Focused, 1);
  EXPECT_EQ(selections, 1);
}

TEST_F(ControlsUi, ListBoxShowsALentListWithoutFreeingIt) {
  auto lent = Fruit();
  auto* list = Add(new TListBox(TRect(2, 2, 14, 6), 1, nullptr));
  // The list box owns this first list. SetData then replaces it with the lent one, which it only
  // points to.
  list->NewList(std::make_unique<TStringCollection>(5, 5));
  TListBoxRec rec{lent.get(), 4};
  list->SetData(&rec);
  EXPECT_EQ(list->List(), lent.get());
  EXPECT_EQ(list->Focused, 4);
  Dialog->Delete(list);
  delete list;  // must not free the lent list
  // Reading the list after the list box is gone shows that it still belongs to the test.
  EXPECT_EQ(lent->Count(), 7);
}

TEST_F(ControlsUi, SortedListBoxFindsItemsByTheirFirstLetters) {
  auto* list = Add(new TSortedListBox(TRect(2, 2, 14, 6), 1, nullptr));
  list->NewList(Fruit());
  list->Select();
  Type("p");
  EXPECT_EQ(list->GetText(list->Focused, 20), "peach");
  Type("l");
  EXPECT_EQ(list->GetText(list->Focused, 20), "plum");
  // SearchPos is the number of letters matched so far. A letter that matches nothing is not added,
  // so two Backs are enough to return to 0.
  EXPECT_EQ(list->SearchPos, 2);
  Type("x");  // nothing starts with "plx": the focus stays
  EXPECT_EQ(list->GetText(list->Focused, 20), "plum");
  EXPECT_EQ(list->SearchPos, 2);
  Key(kbBack);
  Key(kbBack);
  EXPECT_EQ(list->SearchPos, 0);
  Type("ch");
  EXPECT_EQ(list->GetText(list->Focused, 20), "cherry");
  Key(kbUp);  // moving the focus starts a new search
  EXPECT_EQ(list->SearchPos, 0);
}

// --- Memo ---------------------------------------------------------------------

TEST_F(ControlsUi, MemoEditsLinesAndMovesBetweenThem) {
  auto* memo = Add(new TMemo(TRect(2, 2, 22, 6), nullptr, nullptr, nullptr, 100));
  memo->Select();
  Type("first");
  Key(kbEnter);
  Type("second line");
  EXPECT_EQ(memo->Text(), "first\r\nsecond line");
  EXPECT_EQ(memo->CursorPos(), (TPoint{11, 1}));
  Key(kbUp);  // to the end of the shorter line
  EXPECT_EQ(memo->CursorPos(), (TPoint{5, 0}));
  Key(kbHome);
  Key(kbRight, kbLeftShift);
  Key(kbRight, kbLeftShift);
  EXPECT_EQ(memo->Selection(), "fi");
  Key(kbCtrlIns);
  Key(kbCtrlEnd);
  Key(kbShiftIns);
  EXPECT_EQ(memo->Text(), "first\r\nsecond linefi");
  Key(kbCtrlHome);
  Key(kbDel);
  EXPECT_EQ(memo->Text(), "irst\r\nsecond linefi");
  Key(kbEnd);
  Key(kbDel);  // joins the lines, removing CR LF together
  EXPECT_EQ(memo->Text(), "irstsecond linefi");
  Key(kbIns);
  Key(kbHome);
  // Overwrite mode is on, so A and B replace the "ir" at the start of the joined line instead of
  // pushing it along.
  Type("AB");
  EXPECT_EQ(memo->Text(), "ABstsecond linefi");
}

TEST_F(ControlsUi, MemoRefusesTextBeyondItsBufferSize) {
  auto* memo = Add(new TMemo(TRect(2, 2, 22, 6), nullptr, nullptr, nullptr, 5));
  memo->Select();
  Type("abcdefgh");
  EXPECT_EQ(memo->Text(), "abcde");
  // The record is a length word followed by room for the whole buffer: 2 + 5 bytes, however much
  // text there is.
  ASSERT_EQ(memo->DataSize(), 7);
  uint8_t rec[7];
  memo->GetData(rec);
  EXPECT_EQ(rec[0] | rec[1] << 8, 5);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(rec + 2), 5), "abcde");
  // Only the two characters that the length announces are taken; the padding after them is not
  // text.
  const uint8_t in[7] = {2, 0, 'x', 'y', 0, 0, 0};
  memo->SetData(in);
  EXPECT_EQ(memo->Text(), "xy");
}

TEST_F(ControlsUi, MemoScrollsToKeepTheCursorInView) {
  auto* bar = Add(new TScrollBar(TRect(22, 2, 23, 5)));
  auto* memo = Add(new TMemo(TRect(2, 2, 22, 5), nullptr, bar, nullptr, 200));
  memo->Select();
  Type("1\r2\r3\r4\r5");
  EXPECT_EQ(memo->Limit.Y, 5);
  // Five lines in three rows: the cursor on the last line needs the top line to be 5 - 3 = 2. The
  // scroll bar follows the same value.
  EXPECT_EQ(memo->Delta.Y, 2);
  EXPECT_EQ(bar->Value, 2);
  Key(kbCtrlHome);
  EXPECT_EQ(memo->Delta.Y, 0);
}

// --- Buttons and labels ---------------------------------------------------------

TEST_F(ControlsUi, ButtonPressesByHotKeySpaceAndMouse) {
  auto* button = Add(new TButton(TRect(2, 10, 12, 12), "~T~ry", cmTryMe, bfNormal));
  auto* other = Add(new TInputLine(TRect(2, 2, 20, 3), 10));
  other->Select();
  // The input line has the focus, so the key reaches the button through the dialog and not through
  // selection.
  Key(kbAltT);
  ASSERT_EQ(Dialog->Commands.size(), 1u);
  EXPECT_EQ(Dialog->Commands[0], cmTryMe);
  button->Select();
  Type(" ");
  Click(button, 3, 0);
  EXPECT_EQ(Dialog->Commands.size(), 3u);
  TView::DisableCommand(cmTryMe);
  Run();  // the command-set change reaches the button at idle time
  EXPECT_TRUE(button->State & sfDisabled);
  Click(button, 3, 0);
  // Still 3, as a disabled button sends nothing when clicked.
  EXPECT_EQ(Dialog->Commands.size(), 3u);
  TView::EnableCommand(cmTryMe);
}

TEST_F(ControlsUi, FocusedButtonTakesTheDefaultRole) {
  auto* ok = Add(new TButton(TRect(2, 10, 12, 12), "O~K~", cmOk, bfDefault));
  auto* other = Add(new TButton(TRect(14, 10, 24, 12), "~T~ry", cmTryMe, bfNormal));
  auto* line = Add(new TInputLine(TRect(2, 2, 20, 3), 10));
  line->Select();
  EXPECT_TRUE(ok->AmDefault);
  other->Select();
  // Only one button at a time acts as the default. The focused button takes the role from OK, and
  // OK gets it back once an input line has the focus.
  EXPECT_TRUE(other->AmDefault);
  EXPECT_FALSE(ok->AmDefault);
  line->Select();
  EXPECT_TRUE(ok->AmDefault);
  EXPECT_FALSE(other->AmDefault);
}

TEST_F(ControlsUi, LabelHotKeyFocusesItsControlAndLightsUp) {
  auto* line = Add(new TInputLine(TRect(10, 2, 20, 3), 10));
  auto* label = Add(new TLabel(TRect(2, 2, 9, 3), "~N~ame", line));
  auto* other = Add(new TInputLine(TRect(10, 4, 20, 5), 10));
  other->Select();
  // A label is lit exactly while its linked control has the focus, so it starts dark here although
  // the link is set.
  EXPECT_FALSE(label->Light);
  Key(kbAltN);
  EXPECT_TRUE(line->State & sfFocused);
  EXPECT_TRUE(label->Light);
  other->Select();
  EXPECT_FALSE(label->Light);
  Click(label, 2, 0);
  EXPECT_TRUE(line->State & sfFocused);
}

TEST_F(ControlsUi, StaticTextBreaksAndCentresLines) {
  // Width 9 and four lines. The leading \x03 centres its own line only and is removed from the
  // text. "one two" has 7 characters and "three" would not fit beside it, so it moves down; the
  // unused fourth line comes back empty.
  std::vector<TTextLine> lines = BreakText("\x03Hi\rone two three", 9, 4);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0].Text, "Hi");
  EXPECT_TRUE(lines[0].Centred);
  EXPECT_EQ(lines[1].Text, "one two");
  EXPECT_FALSE(lines[1].Centred);
  EXPECT_EQ(lines[2].Text, "three");
  EXPECT_EQ(lines[3].Text, "");
  EXPECT_EQ(BreakText("abcdefghijk", 4, 2)[0].Text, "abcd");  // a long word is cut
}

TEST_F(ControlsUi, ParamTextFillsItsFormatFromTheDataRecord) {
  TParamText text(TRect(0, 0, 30, 1), "%d of %d, %s!", 3);
  // Each parameter takes four bytes in the record, whatever its specifier. The zero given for %s
  // prints as an empty string.
  ASSERT_EQ(text.DataSize(), 12);
  const int32_t params[3] = {2, 7, 0};
  text.SetData(params);
  EXPECT_EQ(text.GetText(), "2 of 7, !");
  // What FormatStr does not take for a specifier takes no parameter either.
  TParamText odd(TRect(0, 0, 30, 1), "%S %d, %0-5d %x", 2);
  odd.SetData(params);
  // Only %d and %x count, so they take the first two values, 2 and 7, and the other two sequences
  // are copied through as text.
  EXPECT_EQ(odd.GetText(), "%S 2, %0-5d 7");
}

// --- History ------------------------------------------------------------------

TEST_F(ControlsUi, HistoryListsKeepTheNewestFirstWithoutDuplicates) {
  // The history is shared by the whole program, so each test that uses it clears it before and
  // after.
  ClearHistory();
  HistoryAdd(1, "one");
  HistoryAdd(2, "other list");
  HistoryAdd(1, "two");
  // Adding a text already in the list moves it to the front: the order changes from two, one to
  // one, two and the count stays 2. The empty string after it is not recorded.
  HistoryAdd(1, "one");
  HistoryAdd(1, "");
  EXPECT_EQ(HistoryCount(1), 2);
  EXPECT_EQ(HistoryStr(1, 0), "one");
  EXPECT_EQ(HistoryStr(1, 1), "two");
  EXPECT_EQ(HistoryStr(1, 2), "");
  TMemoryStream s;
  StoreHistory(s);
  ClearHistory();
  s.Seek(0);
  LoadHistory(s);
  EXPECT_EQ(HistoryStr(1, 1), "two");
  EXPECT_EQ(HistoryStr(2, 0), "other list");
  ClearHistory();
}

TEST_F(ControlsUi, HistoryIconPicksAnEarlierEntryIntoItsInputLine) {
  ClearHistory();
  auto* line = Add(new TInputLine(TRect(2, 2, 20, 3), 30));
  Add(new THistory(TRect(20, 2, 23, 3), line, 5));
  HistoryAdd(5, "older");
  line->Select();
  Type("newer");
  // Both keys are queued before Run because the list takes over the input once it is open; Enter
  // must already be waiting to close it again.
  Driver.PushKey(kbDown);   // opens the list; "newer" is recorded first
  Driver.PushKey(kbEnter);  // takes the focused entry, the one before it
  Run();
  EXPECT_EQ(line->Data, "older");
  EXPECT_EQ(HistoryCount(5), 2);
  ClearHistory();
}

}  // namespace

namespace {

// --- Scroll bar ---------------------------------------------------------------

TEST_F(ControlsUi, ScrollBarStepsByArrowsPagesAndKeys) {
  auto* bar = Add(new TScrollBar(TRect(40, 2, 41, 12)));
  // Value 0, range 0 to 20, page 5 and arrow 1. The bar is 10 cells high, so its arrows are in
  // rows 0 and 9, and the clicks lead to 0 + 1, 1 + 5 and 6 - 1.
  bar->SetParams(0, 0, 20, 5, 1);
  Click(bar, 0, 9);  // the down arrow
  EXPECT_EQ(bar->Value, 1);
  Click(bar, 0, 7);  // the page below the thumb
  EXPECT_EQ(bar->Value, 6);
  Click(bar, 0, 0);  // the up arrow
  EXPECT_EQ(bar->Value, 5);
  TEvent key;
  key.What = evKeyDown;
  key.KeyDown.KeyCode = kbCtrlPgDn;
  // The bar does not have the focus here, so the key is handed to it directly.
  bar->HandleEvent(key);
  EXPECT_EQ(bar->Value, 20);
  bar->SetValue(99);
  EXPECT_EQ(bar->Value, 20);
}

// --- Outline viewer -----------------------------------------------------------

struct TNodeStub {
  std::string Text;
  std::vector<TNodeStub> Children;
  bool Expanded = true;
};

class TStubOutline : public TOutlineViewer {
 public:
  TStubOutline(const TRect& r, TNodeStub* root) : TOutlineViewer(r, nullptr, nullptr), Root(root) {
    // This has to happen here, after Root is set: while the base constructor runs, virtual calls
    // do not yet reach the overrides below.
    Update();
  }
  void* GetRoot() override { return Root; }
  int GetNumChildren(void* n) override {
    return n ? int(static_cast<TNodeStub*>(n)->Children.size()) : 0;
  }
  void* GetChild(void* n, int i) override {
    return &static_cast<TNodeStub*>(n)->Children[size_t(i)];
  }
  std::string GetText(void* n) override { return static_cast<TNodeStub*>(n)->Text; }
  bool IsExpanded(void* n) override { return static_cast<TNodeStub*>(n)->Expanded; }
  void Adjust(void* n, bool expand) override { static_cast<TNodeStub*>(n)->Expanded = expand; }
  TNodeStub* Root;
};

TEST_F(ControlsUi, OutlineViewerWalksExpandsAndCollapses) {
  TNodeStub root{"Menu", {{"File", {{"Open", {}}, {"Save", {}}}, false}, {"Edit", {}}}};
  auto* tree = Add(new TStubOutline(TRect(2, 2, 30, 10), &root));
  tree->Select();
  EXPECT_EQ(tree->LineCount(), 3);  // Menu, File (collapsed), Edit
  Key(kbDown);
  EXPECT_EQ(tree->Foc, 1);
  Type("+");
  EXPECT_EQ(tree->LineCount(), 5);
  EXPECT_EQ(tree->GetText(tree->GetNode(3)), "Save");
  EXPECT_EQ(tree->Limit.Y, 5);
  Type("-");
  EXPECT_EQ(tree->LineCount(), 3);
  Key(kbEnd);
  EXPECT_EQ(tree->GetText(tree->GetNode(tree->Foc)), "Edit");
  Run();
  EXPECT_GE(Driver.Find("Edit").X, 0) << Driver.Text();
}

}  // namespace

namespace {

// Controls squeezed to nothing, or to one cell, draw and take keys and clicks
// without writing outside themselves.
TEST_F(ControlsUi, TinyAndEmptyControlsSurviveDrawingAndInput) {
  // An empty rectangle, a single cell, and one that is two cells wide but has no rows.
  for (TRect r : {TRect(2, 2, 2, 2), TRect(2, 2, 3, 3), TRect(2, 2, 4, 2)}) {
    std::vector<TView*> views = {
        new TButton(r, "~B~utton", cmTryMe, bfDefault),
        new TStaticText(r, "\x03some text\rmore"),
        new TParamText(r, "%d %s %x", 3),
        new TLabel(r, "~L~abel", nullptr),
        new TInputLine(r, 255),
        new THistory(r, nullptr, 1),
        new TCheckBoxes(r, {}),
        new TRadioButtons(r, {"~O~ne", "Two"}),
        new TMultiCheckBoxes(r, {"~M~"}, 9, cfEightBits, ""),
        new TScrollBar(r),
        new TListBox(r, 3, nullptr),
        new TSortedListBox(r, 1, nullptr),
        new TMemo(r, nullptr, nullptr, nullptr, 10),
    };
    for (TView* v : views) {
      Add(v);
      // Views that cannot take the focus still get the draw and the click, while the typed keys go
      // to whatever the dialog has selected.
      if (v->Options & ofSelectable) v->Select();
      v->DrawView();
      Type("ab ");
      for (uint16_t k : {kbDown, kbUp, kbRight, kbLeft, kbEnd, kbHome, kbBack, kbDel, kbEnter})
        Driver.PushKey(k);
      Run();
      Click(v, 0, 0);
      // The view leaves the dialog before it is destroyed, so that neither the next view's events
      // nor the teardown meet a dead pointer.
      Dialog->Delete(v);
      delete v;
    }
  }
  // There is nothing to compare; getting through every control and size is the result.
  SUCCEED();
}

}  // namespace

namespace {

TEST_F(ControlsUi, InputLineCutsCopiesAndPastesThroughTheTextClipboard) {
  // The clipboard is shared by the whole program and may hold text from elsewhere.
  TextClipboard().clear();
  auto* line = Add(new TInputLine(TRect(2, 2, 20, 3), 8));
  line->Select();
  Type("abcdef");
  Key(kbHome);
  Key(kbRight, kbLeftShift);
  Key(kbRight, kbLeftShift);
  Key(kbShiftDel);
  EXPECT_EQ(line->Data, "cdef");
  EXPECT_EQ(TextClipboard(), "ab");
  Key(kbEnd);
  Key(kbShiftIns);
  Key(kbShiftIns);  // only what fits in MaxLen is pasted
  EXPECT_EQ(line->Data, "cdefabab");
  TextClipboard() = "x\r\ny";  // line breaks do not enter a line; one character fits
  Key(kbHome);
  Key(kbDel);
  // Del has left 7 of the 8 characters allowed, so there is room for the x alone.
  Key(kbShiftIns);
  EXPECT_EQ(line->Data, "xdefabab");
  TextClipboard().clear();
}

TEST_F(ControlsUi, ClusterItemsHaveTheirOwnHelpContexts) {
  auto* radio = Add(new TRadioButtons(TRect(2, 2, 20, 5), {"~A~", "~B~", "~C~"}));
  radio->HelpCtx = 500;
  radio->Select();
  EXPECT_EQ(radio->GetHelpCtx(), 500);
  Key(kbDown);
  Key(kbDown);
  // The context of an item is HelpCtx plus its index, 500 + 2. With hcNoContext nothing is added,
  // or the sum would name an unrelated topic.
  EXPECT_EQ(radio->GetHelpCtx(), 502);
  radio->HelpCtx = hcNoContext;
  EXPECT_EQ(radio->GetHelpCtx(), hcNoContext);
}

TEST_F(ControlsUi, ButtonDrawsItsTitleCentredOverItsShadow) {
  auto* button = Add(new TButton(TRect(2, 10, 12, 12), "O~K~", cmOk, bfDefault));
  button->DrawView();
  Run();
  const TPoint at = button->MakeGlobal({0, 0});
  // The button is 10 cells wide: nine of face, with OK in the middle, and one of shadow at the
  // right. The row below is shadow too, starting two cells in.
  EXPECT_EQ(Driver.Find("    OK   \xDC"), at) << Driver.Text();
  EXPECT_EQ(Driver.Find("  \xDF\xDF\xDF\xDF\xDF\xDF\xDF\xDF"), (TPoint{at.X, int16_t(at.Y + 1)}));
}

}  // namespace

namespace {

TEST_F(ControlsUi, ButtonPressIsCancelledWhenTheMouseIsReleasedOutside) {
  auto* button = Add(new TButton(TRect(2, 10, 12, 12), "~G~o", cmTryMe, bfNormal));
  TPoint inside = button->MakeGlobal({3, 0});
  TPoint outside = button->MakeGlobal({3, 5});
  // The three events are queued together, because a pressed button follows the mouse until it is
  // released. Row 5 is well below the two rows of the button.
  Driver.PushMouseDown(inside);
  Driver.PushMouseMove(outside, mbLeftButton);
  Driver.PushMouseUp(outside);
  Run();
  EXPECT_TRUE(Dialog->Commands.empty());
}

TEST_F(ControlsUi, EnterPressesTheDefaultButton) {
  Add(new TButton(TRect(2, 10, 12, 12), "~G~o", cmTryMe, bfDefault));
  auto* line = Add(new TInputLine(TRect(2, 2, 20, 3), 10));
  line->Select();
  Key(kbEnter);
  ASSERT_EQ(Dialog->Commands.size(), 1u);
  EXPECT_EQ(Dialog->Commands[0], cmTryMe);
}

class TListener : public TView {
 public:
  TListener() : TView(TRect(0, 0, 0, 0)) { EventMask |= evBroadcast; }
  void HandleEvent(TEvent& event) override {
    // The sender's pointer is kept, so a test can tell which button spoke and not only that a
    // message arrived.
    if (event.What == evBroadcast && event.Message.Command == cmTryMe)
      Heard = event.Message.InfoPtr;
  }
  void* Heard = nullptr;
};

TEST_F(ControlsUi, BroadcastButtonTellsItsOwnerInsteadOfPostingACommand) {
  auto* listener = Add(new TListener);
  auto* button = Add(new TButton(TRect(2, 10, 12, 12), "~G~o", cmTryMe, bfBroadCast));
  button->Press();
  Run();
  // The dialog notes commands only, so a broadcast of the same number leaves its list empty.
  EXPECT_TRUE(Dialog->Commands.empty());
  EXPECT_EQ(listener->Heard, button);
}

}  // namespace

namespace {

class TPlainScroller : public TScroller {
 public:
  using TScroller::TScroller;
  int Draws = 0;
  void Draw() override { ++Draws; }
};

TEST_F(ControlsUi, ScrollerFollowsItsScrollBarsInsideItsLimit) {
  auto* h = Add(new TScrollBar(TRect(2, 12, 22, 13)));
  auto* v = Add(new TScrollBar(TRect(22, 2, 23, 12)));
  auto* scroller = Add(new TPlainScroller(TRect(2, 2, 22, 12), h, v));
  scroller->SetLimit(100, 50);
  // The bars stop where the last page begins: 100 columns less the 20 in view give 80, and 50 rows
  // less 10 give 40.
  EXPECT_EQ(h->Max, 80);
  EXPECT_EQ(v->Max, 40);
  v->SetValue(7);
  Run();
  EXPECT_EQ(scroller->Delta, (TPoint{0, 7}));
  scroller->ScrollTo(500, 3);
  // The request for 500 is held at the bar's maximum of 80, while 3 lies within its range and is
  // taken as it is.
  EXPECT_EQ(scroller->Delta, (TPoint{80, 3}));
}

}  // namespace

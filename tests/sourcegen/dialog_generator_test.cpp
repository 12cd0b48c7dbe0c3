// The dialog generator: its templates against exact text.
#include "sourcegen/dialog_generator.hpp"

#include <gtest/gtest.h>

#include "constants/default_tables.hpp"
#include "dialog_fixture.hpp"
#include "sourcegen/literals.hpp"

namespace korm::sourcegen {
namespace {

using testing::Add;
using testing::Generate;
using testing::MakeDialog;

// Lines joined with CR LF, each ending in one.
std::string Lines(std::initializer_list<std::string_view> lines) {
  // Each entry gets its own CR LF, so an empty entry stands for a blank line and an empty list
  // gives an empty string.
  std::string out;
  for (std::string_view l : lines) (out += l) += "\r\n";
  return out;
}

// The part of a Make function between its heading and its first statement. The variables are the
// same whatever the dialog holds, so even a dialog with a single button declares SB1, Strs and V.
const std::string MakeVars =
    Lines({"var", "  Control, Crnt: PView;", "  R: TRect;", "  SB1, SB2: PScrollBar;",
           "  Dlg: PDialog;", "  Strs: PStringCollection;", "  V: PValidator;", "begin"});

// Holds the constant tables that turn numbers into names such as cmOk. Tables only borrows the two
// pointers, and members are initialised in the order they are declared, so Commands and HelpCtxs
// have to stay above it.
class DialogGenerator : public ::testing::Test {
 protected:
  std::unique_ptr<streams::TConstantTable> Commands =
      constants::MakeDefaultTable(constants::TTableKind::Commands);
  std::unique_ptr<streams::TConstantTable> HelpCtxs =
      constants::MakeDefaultTable(constants::TTableKind::HelpCtxs);
  TSourceTables Tables{Commands.get(), HelpCtxs.get(), nullptr};

  // The lines of the with-block of the Make function (without its last line,
  // the selection).
  // The dialog's current subview is cleared, so every control is "Control".
  std::string Body(tv::TDialog& d) {
    // Changes the dialog it is given: afterwards d has no current view, so a test that depends on
    // the selection must call Generate itself.
    d.SetCurrent(nullptr, tv::TSelectMode::Normal);
    std::string text = Generate(d, "D", gpCode, Tables);
    // 20 is the length of the searched line, 18 characters and its CR LF, so from is the start of
    // the first statement in the block.
    size_t from = text.find("with Dlg^ do begin\r\n") + 20;
    // The position found is the start of "  end;", whose preceding CR LF ends the selection line.
    // Searching backwards from 3 before it skips that CR LF and finds the one before the selection
    // line; + 2 steps over it. With no controls and default settings this is the end of the with
    // line itself, so to equals from and the body is empty. "MakeD" matches the key "D" passed
    // above.
    size_t to = text.rfind("\r\n", text.find("  end;\r\n  MakeD") - 3) + 2;
    return text.substr(from, to - from);
  }
};

TEST_F(DialogGenerator, WritesTheWorkedExampleByteForByte) {
  // This dialog has the default Flags and Options, so neither is written. The button is selected,
  // which is why it is assigned to Crnt and followed by Crnt^.Select, and command 10 is written as
  // cmOk from the table.
  auto d = MakeDialog(tv::TRect(20, 5, 60, 15), "Question");
  Add(*d, new tv::TButton(tv::TRect(15, 7, 25, 9), "O~K~", tv::cmOk, tv::bfDefault), 0x0035)
      ->Select();
  EXPECT_EQ(
      Generate(*d, "Ask", gpCode, Tables),
      "function MakeAsk: PDialog;\r\n" + MakeVars +
          Lines({"  R.Assign(20, 5, 60, 15);", "  Dlg := New(PDialog, Init(R, 'Question'));",
                 "  with Dlg^ do begin", "    R.Assign(15, 7, 25, 9);",
                 "    Crnt := New(PButton, Init(R, 'O~K~', cmOk, bfDefault));", "    Insert(Crnt);",
                 "    Crnt^.Select;", "  end;", "  MakeAsk := PDialog(Dlg);", "end;", ""}));
}

// Controls come out in insertion order, but attached views move to the control that owns them:
// scroll bars go before it, because its Init takes them, and labels and history icons after it,
// because they take the control. The memo's vertical bar is written first, as SB1, although the
// horizontal one was inserted first; Init then gets SB2, SB1.
TEST_F(DialogGenerator, WritesEveryControlWithItsAttachedViewsAndValidators) {
  auto d = testing::MakeEveryControl();
  // The name line was selected last, so it alone is Crnt. "Red" and "Green" come out sorted, since
  // the string collection orders them. Options are written for the input line with 0x1007 and the
  // button with 0x0015, which differ from their class defaults 0x1005 and 0x0035. Command 3000 has
  // no name and stays a number. The transfer record belongs to the declarations, so with gpCode
  // alone the flag adds no text.
  EXPECT_EQ(
      Generate(*d, "Every", gpCode | goTransferRecord, Tables),
      "function MakeEvery: PDialog;\r\n" + MakeVars +
          Lines({
              "  R.Assign(2, 1, 78, 23);",
              "  Dlg := New(PDialog, Init(R, 'It''s all'));",
              "  with Dlg^ do begin",
              "    R.Assign(2, 1, 30, 2);",
              "    Control := New(PStaticText, Init(R, ''^C'Every ''kind'''^M'of control'));",
              "    Insert(Control);",
              "    R.Assign(12, 3, 30, 4);",
              "    Crnt := New(PInputLine, Init(R, 20));",
              "    Insert(Crnt);",
              "    V := New(PFilterValidator, Init(['0'..'9']));",
              "    PInputLine(Crnt)^.SetValidator(V);",
              "    R.Assign(2, 3, 11, 4);",
              "    Insert(New(PLabel, Init(R, '~N~umber', Crnt)));",
              "    R.Assign(30, 3, 33, 4);",
              "    Insert(New(PHistory, Init(R, PInputLine(Crnt), 11)));",
              "    R.Assign(12, 4, 20, 5);",
              "    Control := New(PInputLine, Init(R, 5));",
              "    Insert(Control);",
              "    V := New(PRangeValidator, Init(-5, 99));",
              "    PInputLine(Control)^.SetValidator(V);",
              "    R.Assign(12, 5, 30, 6);",
              "    Control := New(PInputLine, Init(R, 10));",
              "    Insert(Control);",
              "    Strs := New(PStringCollection, Init(10, 2));",
              "    with Strs^ do begin",
              "      Insert(NewStr('Green'));",
              "      Insert(NewStr('Red'));",
              "    end;",
              "    V := New(PStringLookUpValidator, Init(Strs));",
              "    PInputLine(Control)^.SetValidator(V);",
              "    R.Assign(12, 6, 20, 7);",
              "    Control := New(PInputLine, Init(R, 6));",
              "    Insert(Control);",
              "    V := New(PPXPictureValidator, Init('##-##', True));",
              "    PInputLine(Control)^.SetValidator(V);",
              "    R.Assign(12, 7, 20, 8);",
              "    Control := New(PInputLine, Init(R, 6));",
              "    Control^.Options := ofSelectable or ofTopSelect or ofFirstClick or ofVersion20;",
              "    Insert(Control);",
              "    V := New(PPXPictureValidator, Init('&&&', False));",
              "    PInputLine(Control)^.SetValidator(V);",
              "    R.Assign(35, 3, 50, 5);",
              "    Control := New(PRadioButtons, Init(R,",
              "      NewSItem('~O~ne',",
              "      NewSItem('~T~wo',",
              "      nil))",
              "    ));",
              "    Insert(Control);",
              "    R.Assign(35, 2, 45, 3);",
              "    Insert(New(PLabel, Init(R, '~C~hoice', Control)));",
              "    R.Assign(52, 3, 70, 6);",
              "    Control := New(PCheckBoxes, Init(R,",
              "      NewSItem('Bold',",
              "      NewSItem('Italic',",
              "      NewSItem('Under',",
              "      nil)))",
              "    ));",
              "    Insert(Control);",
              "    R.Assign(52, 7, 70, 9);",
              "    Control := New(PMultiCheckBoxes, Init(R,",
              "    NewSItem('Left',",
              "    NewSItem('Right',",
              "    nil)),",
              "  3, cfTwoBits, '-+*'));",
              "    Insert(Control);",
              "    R.Assign(20, 10, 21, 14);",
              "    SB1 := New(PScrollBar, Init(R));",
              "    Insert(SB1);",
              "    R.Assign(2, 10, 20, 14);",
              "    Control := New(PListBox, Init(R, 1, SB1));",
              "    Insert(Control);",
              "    R.Assign(2, 9, 10, 10);",
              "    Insert(New(PLabel, Init(R, '~L~ist', Control)));",
              "    R.Assign(23, 10, 40, 14);",
              "    Control := New(PSortedListBox, Init(R, 2, nil));",
              "    Insert(Control);",
              "    R.Assign(70, 10, 71, 14);",
              "    SB1 := New(PScrollBar, Init(R));",
              "    Insert(SB1);",
              "    R.Assign(42, 14, 70, 15);",
              "    SB2 := New(PScrollBar, Init(R));",
              "    Insert(SB2);",
              "    R.Assign(42, 10, 70, 14);",
              "    Control := New(PMemo, Init(R, SB2, SB1, nil, 200));",
              "    Insert(Control);",
              "    R.Assign(42, 9, 50, 10);",
              "    Insert(New(PLabel, Init(R, '~M~emo', Control)));",
              "    R.Assign(2, 16, 40, 17);",
              "    Control := New(PParamText, Init(R, '%d of %s', 2));",
              "    Insert(Control);",
              "    R.Assign(50, 18, 60, 20);",
              "    Control := New(PButton, Init(R, 'O~K~', cmOk, bfDefault));",
              "    Insert(Control);",
              "    R.Assign(62, 18, 72, 20);",
              "    Control := New(PButton, Init(R, 'Help', 3000, bfNormal));",
              "    Control^.HelpCtx := hcNew;",
              "    Control^.Options := ofSelectable or ofFirstClick or ofPreProcess;",
              "    Insert(Control);",
              "    Crnt^.Select;",
              "  end;",
              "  MakeEvery := PDialog(Dlg);",
              "end;",
              "",
          }));
}

// With both passes the text runs in the order a Pascal unit needs: object type, transfer record,
// method bodies, Make function. Because an object type is declared, the Make function creates and
// returns PAsk instead of PDialog.
TEST_F(DialogGenerator, DeclaresTheObjectTypeTransferRecordAndMethodsWithInheritedMethods) {
  auto d = MakeDialog(tv::TRect(0, 0, 30, 8), "T");
  Add(*d, new tv::TInputLine(tv::TRect(2, 2, 20, 3), 12), 0x1005);
  std::string text =
      Generate(*d, "Ask", gpDeclarations | gpCode | goInheritedMethods | goTransferRecord);
  std::string expected =
      Lines({"type", "  PAsk = ^TAsk;", "  TAsk = Object(TDialog)",
             "    constructor Init(var Bounds: TRect; ATitle: String);",
             "    constructor Load(var S: TStream);", "    destructor Done; virtual;",
             "    function DataSize: Word; virtual;", "    function GetPalette: PPalette; virtual;",
             "    procedure GetData(var Rec); virtual;",
             "    procedure HandleEvent(var Event: TEvent); virtual;",
             "    procedure SetData(var Rec); virtual;", "    procedure Store(var S: TStream);",
             "  end;", "", "  TAskData = record", "    Input1Data: String[12];", "  end;", ""});
  // Each method becomes a body that just calls the inherited one, in the order of the declaration;
  // functions assign the result to their own name. The first entry spells out the pair type
  // because the loop cannot deduce one from the bare braces of the others.
  for (auto [head, call] :
       {std::pair<std::string_view, std::string_view>{
            "constructor TAsk.Init(var Bounds: TRect; ATitle: String);",
            "  TDialog.Init(Bounds, ATitle);"},
        {"constructor TAsk.Load(var S: TStream);", "  TDialog.Load(S);"},
        {"destructor TAsk.Done;", "  TDialog.Done;"},
        {"function TAsk.DataSize: Word;", "  DataSize := TDialog.DataSize;"},
        {"function TAsk.GetPalette: PPalette;", "  GetPalette := TDialog.GetPalette;"},
        {"procedure TAsk.GetData(var Rec);", "  TDialog.GetData(Rec);"},
        {"procedure TAsk.HandleEvent(var Event: TEvent);", "  TDialog.HandleEvent(Event);"},
        {"procedure TAsk.SetData(var Rec);", "  TDialog.SetData(Rec);"},
        {"procedure TAsk.Store(var S: TStream);", "  TDialog.Store(S);"}})
    expected += Lines({head, "begin", call, "end;", ""});
  expected += "function MakeAsk: PAsk;\r\n" + MakeVars +
              Lines({"  R.Assign(0, 0, 30, 8);", "  Dlg := New(PAsk, Init(R, 'T'));",
                     "  with Dlg^ do begin", "    R.Assign(2, 2, 20, 3);",
                     "    Crnt := New(PInputLine, Init(R, 12));", "    Insert(Crnt);",
                     "    Crnt^.Select;", "  end;", "  MakeAsk := PAsk(Dlg);", "end;", ""});
  EXPECT_EQ(text, expected);
}

// Without gpCode no bodies are written and the Make function is reduced to its heading. A dialog
// without data controls still gets a record, an empty one.
TEST_F(DialogGenerator, InterfacePassAloneWritesTheRecordAndTheForwardDeclaration) {
  auto d = MakeDialog(tv::TRect(0, 0, 30, 8), "T");
  EXPECT_EQ(Generate(*d, "Ask", gpDeclarations | goTransferRecord),
            Lines({"type", "  TAskData = record", "  end;", "", "function MakeAsk: PDialog;", ""}));
  std::string withType = Generate(*d, "Ask", gpDeclarations | goInheritedMethods);
  EXPECT_EQ(withType.find("type\r\n  PAsk = ^TAsk;\r\n"), 0u);
  // The first "  end;" followed by a blank line closes the object type. Its 10 characters are
  // skipped, and the rest of the text must be just the heading, so nothing else can slip in after
  // it.
  EXPECT_EQ(withType.substr(withType.find("  end;\r\n\r\n") + 10),
            "function MakeAsk: PAsk;\r\n\r\n");
}

TEST_F(DialogGenerator, WritesTheRegistrationRecord) {
  auto stream = std::make_unique<tv::TMemoryStream>();
  // Bound before the stream is moved into the writer. The move hands over ownership but leaves the
  // object where it is, so the reference stays valid as long as writer lives.
  const tv::TMemoryStream& bytes = *stream;
  TSourceWriter writer(std::move(stream));
  WriteDialogRegistration(writer, "Ask", 1000);
  // The writer's output has to be flushed before the bytes are read.
  writer.Stream().Flush();
  EXPECT_EQ(std::string(bytes.Bytes().begin(), bytes.Bytes().end()),
            Lines({"const", "  RAsk: TStreamRec = ", "    (ObjType: 1000;",
                   "     VMTLink: Ofs(TypeOf(TAsk)^);", "     Load: @TAsk.Load;",
                   "     Store: @TAsk.Store);"}));
}

TEST_F(DialogGenerator, TheRegistrationRecordBringsTheObjectTypeItNames) {
  // The record registers TAsk with its Load and Store: without the object type
  // the source named a type it never declared.
  auto d = MakeDialog(tv::TRect(0, 0, 30, 8), "T");
  // Compares the text with and without goInheritedMethods for each pass, alone and together. Equal
  // texts mean that goRegistrationRecord already implies the object type and its methods. The
  // casts are there because | on the constants gives an int.
  for (uint16_t passes :
       {uint16_t(gpDeclarations | gpCode), uint16_t(gpDeclarations), uint16_t(gpCode)})
    EXPECT_EQ(
        Generate(*d, "Ask", passes | goRegistrationRecord | goTransferRecord),
        Generate(*d, "Ask", passes | goRegistrationRecord | goInheritedMethods | goTransferRecord))
        << passes;
  // The comparison above would also hold if both texts lacked the type, so its presence is checked
  // on its own.
  EXPECT_NE(Generate(*d, "Ask", gpDeclarations | goRegistrationRecord)
                .find("  TAsk = Object(TDialog)\r\n"),
            std::string::npos);
}

// Fields follow insertion order, while each kind counts for itself, so Input1 can stand between
// List1 and List2. A list gives two fields, its collection and its focused item, and a sorted list
// has a counter apart from the plain one. The button carries no data and gets no field.
TEST_F(DialogGenerator, NumbersTheFieldsOfEachKindWithItsOwnCounter) {
  auto d = MakeDialog(tv::TRect(0, 0, 60, 20), "T");
  Add(*d, new tv::TListBox(tv::TRect(1, 1, 10, 5), 1, nullptr), 5);
  // A text without parameters has no field but still uses up a number, so the next one starts at
  // PText2P1.
  Add(*d, new tv::TParamText(tv::TRect(1, 6, 10, 7), "none", 0), 0);
  Add(*d, new tv::TInputLine(tv::TRect(1, 7, 10, 8), 8), 0x1005);
  Add(*d, new tv::TParamText(tv::TRect(1, 8, 10, 9), "%d", 1), 0);
  Add(*d, new tv::TListBox(tv::TRect(11, 1, 20, 5), 1, nullptr), 5);
  Add(*d, new tv::TSortedListBox(tv::TRect(21, 1, 30, 5), 1, nullptr), 5);
  Add(*d, new tv::TParamText(tv::TRect(1, 9, 10, 10), "%d %s", 2), 0);
  Add(*d, new tv::TButton(tv::TRect(1, 11, 10, 13), "B", 10, 0), 0x35);
  Add(*d, new tv::TRadioButtons(tv::TRect(31, 1, 40, 3), {"a"}), 0x1035);
  Add(*d, new tv::TCheckBoxes(tv::TRect(31, 4, 40, 6), {"a"}), 0x1035);
  Add(*d, new tv::TRadioButtons(tv::TRect(41, 1, 50, 3), {"a"}), 0x1035);
  // The buffer of 10 becomes a field of 12 bytes: a length word of 2 and then the text.
  Add(*d, new tv::TMemo(tv::TRect(31, 7, 50, 10), nullptr, nullptr, nullptr, 10), 1);
  Add(*d, new tv::TInputLine(tv::TRect(1, 14, 10, 15), 3), 0x1005);
  std::string text = Generate(*d, "Ask", gpDeclarations | gpCode | goTransferRecord);
  EXPECT_EQ(
      text.substr(0, text.find("function MakeAsk")),
      Lines({"type", "  TAskData = record", "    List1List: PCollection;", "    List1Foc: Word;",
             "    Input1Data: String[8];", "    PText2P1: Longint;", "    List2List: PCollection;",
             "    List2Foc: Word;", "    SList1List: PSortedCollection;", "    SList1Foc: Word;",
             "    PText3P1: Longint;", "    PText3P2: Longint;", "    Radio1Value: Word;",
             "    Check1Value: Word;", "    Radio2Value: Word;",
             "    MemoBuf1: array [1..12] of Byte;", "    Input2Data: String[3];", "  end;", ""}));
}

// An input line's field holds exactly its data: the length byte and MaxLen
// characters (an array of Char where no String of that length exists), or
// the Longint of a transferring range validator.
TEST_F(DialogGenerator, AnInputLinesFieldHasItsDataSizeForEveryLength) {
  // A range validator changes the field only when it transfers: with voTransfer the field is a
  // Longint whatever MaxLen is, and without it the line keeps its String. A Pascal String ends at
  // 255 characters, so 256 becomes array [0..256], 257 bytes with the length byte. Zero and
  // negative lengths leave the length byte alone, array [0..0].
  struct {
    int16_t MaxLen;
    uint16_t RangeOptions;  // with a range validator when not 0xFFFF
    const char* Field;
  } cases[] = {
      {1, 0xFFFF, "String[1]"},
      {255, 0xFFFF, "String[255]"},
      {0, 0xFFFF, "array [0..0] of Char"},
      {-3, 0xFFFF, "array [0..0] of Char"},
      {256, 0xFFFF, "array [0..256] of Char"},
      {300, 0xFFFF, "array [0..300] of Char"},
      {5, 0, "String[5]"},
      {5, tv::voTransfer, "Longint"},
      {300, tv::voFill | tv::voTransfer, "Longint"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.MaxLen << " " << c.RangeOptions);
    auto d = MakeDialog(tv::TRect(0, 0, 30, 8), "T");
    auto* line = Add(*d, new tv::TInputLine(tv::TRect(2, 2, 20, 3), 10), 0x1005);
    // Replaces the 10 given to the constructor, so the generator meets the case's length exactly
    // as stated, negative ones included.
    line->MaxLen = c.MaxLen;
    if (c.RangeOptions != 0xFFFF) {
      auto range = std::make_unique<tv::TRangeValidator>(0, 99);
      // Replaces whatever options the constructor chose, so that the case alone decides whether
      // the validator transfers.
      range->Options = c.RangeOptions;
      line->SetValidator(std::move(range));
    }
    EXPECT_EQ(Generate(*d, "Ask", gpDeclarations | goTransferRecord),
              Lines({"type", "  TAskData = record", "    Input1Data: " + std::string(c.Field) + ";",
                     "  end;", "", "function MakeAsk: PDialog;", ""}));
  }
}

// A value equal to the default writes no line; any other is written as the names of its bits
// joined by "or", lowest bit first, with Flags before Options. Bits without a name are dropped,
// and if none is left the value is written as 0: 0x30 and 0x4000 both end that way. 0x1343 differs
// from the default 0x1043 by ofCenterX and ofCenterY.
TEST_F(DialogGenerator, WritesOptionsAndFlagsOnlyWhenTheyDifferFromTheDefaults) {
  struct {
    const char* Name;
    uint16_t Options;
    uint8_t Flags;
    std::string Expected;
  } cases[] = {
      {"defaults", 0x1043, 5, ""},
      {"flags", 0x1043, 0x0F, "    Flags := wfMove or wfGrow or wfClose or wfZoom;\r\n"},
      {"no named flag", 0x1043, 0x30, "    Flags := 0;\r\n"},
      {"options", 0x1343, 5,
       "    Options := ofSelectable or ofTopSelect or ofBuffered or ofCenterX or ofCenterY or "
       "ofVersion20;\r\n"},
      {"both, bits outside the table", 0x4000, 0x04,
       "    Flags := wfClose;\r\n    Options := 0;\r\n"},
  };
  for (const auto& c : cases) {
    auto d = MakeDialog(tv::TRect(0, 0, 30, 8), "T");
    // Overwrites the defaults that MakeDialog has set.
    d->Options = c.Options;
    d->Flags = c.Flags;
    EXPECT_EQ(Body(*d), c.Expected) << c.Name;
  }
}

// Flags 0 has a name of its own, bfNormal, while 0x10 has no named bit and is written as 0.
// Numbers found in the tables become names (11 cmCancel, 1 hcDragging), others stay numbers (777,
// 4242). Help context 0 and the button default 0x35 write no line. 0x00A5 is 0x80 + 0x20 + 0x04 +
// 0x01, listed from the lowest bit up.
TEST_F(DialogGenerator, WritesButtonFlagsCommandsHelpContextsAndControlOptions) {
  struct {
    uint8_t Flags;
    uint16_t Command, HelpCtx, Options;
    std::string Expected;  // the lines after R.Assign
  } cases[] = {
      {0, 10, 0, 0x35, "    Control := New(PButton, Init(R, 'B', cmOk, bfNormal));\r\n"},
      {tv::bfDefault | tv::bfGrabFocus, 777, 0, 0x35,
       "    Control := New(PButton, Init(R, 'B', 777, bfDefault or bfGrabFocus));\r\n"},
      {0x10, 11, 1, 0,
       "    Control := New(PButton, Init(R, 'B', cmCancel, 0));\r\n"
       "    Control^.HelpCtx := hcDragging;\r\n    Control^.Options := 0;\r\n"},
      {0, 10, 4242, 0x00A5,
       "    Control := New(PButton, Init(R, 'B', cmOk, bfNormal));\r\n"
       "    Control^.HelpCtx := 4242;\r\n"
       "    Control^.Options := ofSelectable or ofFirstClick or ofPostProcess or ofTileable;\r\n"},
  };
  for (const auto& c : cases) {
    auto d = MakeDialog(tv::TRect(0, 0, 30, 8), "T");
    Add(*d, new tv::TButton(tv::TRect(1, 1, 9, 3), "B", c.Command, c.Flags), c.Options)->HelpCtx =
        c.HelpCtx;
    // HelpCtx and Options must be set before Insert in the generated code, so the expected Insert
    // line is added after them.
    EXPECT_EQ(Body(*d), "    R.Assign(1, 1, 9, 3);\r\n" + c.Expected + "    Insert(Control);\r\n")
        << "flags " << int(c.Flags) << " options " << c.Options;
  }
}

// The vertical bar is SB1 even when it is the only one, and Init takes the horizontal bar first,
// so nil stands in front of it.
TEST_F(DialogGenerator, MemoWithOnlyAVerticalBarGetsNilForTheHorizontalOne) {
  auto d = MakeDialog(tv::TRect(0, 0, 30, 8), "T");
  auto* bar = Add(*d, new tv::TScrollBar(tv::TRect(20, 1, 21, 5)), 0);
  Add(*d, new tv::TMemo(tv::TRect(1, 1, 20, 5), nullptr, bar, nullptr, 64), 1);
  EXPECT_EQ(Body(*d), Lines({"    R.Assign(20, 1, 21, 5);", "    SB1 := New(PScrollBar, Init(R));",
                             "    Insert(SB1);", "    R.Assign(1, 1, 20, 5);",
                             "    Control := New(PMemo, Init(R, nil, SB1, nil, 64));",
                             "    Insert(Control);"}));
}

// Seven views go in and two come out. A label is written with the control it points to, and a
// button takes none, so "To button" is left out like the label and history icon without a link.
// The lone scroll bar has no owner.
TEST_F(DialogGenerator, ViewsBelongingToNoControlWriteNothing) {
  auto d = MakeDialog(tv::TRect(0, 0, 40, 10), "T");
  auto* button = Add(*d, new tv::TButton(tv::TRect(1, 1, 9, 3), "B", 10, 0), 0x35);
  Add(*d, new tv::TLabel(tv::TRect(1, 4, 9, 5), "To button", button), 0);
  Add(*d, new tv::TLabel(tv::TRect(1, 5, 9, 6), "To none", nullptr), 0);
  Add(*d, new tv::THistory(tv::TRect(1, 6, 4, 7), nullptr, 3), 0);
  Add(*d, new tv::TScrollBar(tv::TRect(30, 1, 31, 8)), 0);
  auto* hBar = Add(*d, new tv::TScrollBar(tv::TRect(10, 8, 30, 9)), 0);
  auto* box = Add(*d, new tv::TListBox(tv::TRect(10, 1, 30, 8), 1, nullptr), 5);
  // A list box's Init takes just a vertical bar. One attached as the horizontal bar is therefore
  // not written, and the list box gets nil.
  box->HScrollBar = hBar;
  EXPECT_EQ(Body(*d),
            Lines({"    R.Assign(1, 1, 9, 3);",
                   "    Control := New(PButton, Init(R, 'B', cmOk, bfNormal));",
                   "    Insert(Control);", "    R.Assign(10, 1, 30, 8);",
                   "    Control := New(PListBox, Init(R, 1, nil));", "    Insert(Control);"}));
}

// The view keeps its R.Assign, but the New line is left unclosed and no Insert follows, so the
// generated source does not compile until someone fills in the class.
TEST_F(DialogGenerator, ClassWithoutATemplateIsWrittenAsAnUnknownView) {
  auto d = MakeDialog(tv::TRect(0, 0, 30, 8), "T");
  Add(*d, new tv::TView(tv::TRect(1, 1, 5, 2)), 0);
  EXPECT_EQ(Body(*d), Lines({"    R.Assign(1, 1, 5, 2);", "    Control := New(Unknown view;"}));
}

// No Select is needed here: inserting the selectable input line into the empty dialog has already
// made it the current view.
TEST_F(DialogGenerator, SelectsTheCurrentControlOnlyWhenItWasWrittenAsCrnt) {
  auto d = MakeDialog(tv::TRect(0, 0, 30, 8), "T");
  auto* line = Add(*d, new tv::TInputLine(tv::TRect(10, 1, 20, 2), 5), 0x1005);
  auto* label = Add(*d, new tv::TLabel(tv::TRect(1, 1, 9, 2), "~N~ame", line), 0);
  EXPECT_NE(Generate(*d, "D", gpCode).find("    Crnt := New(PInputLine"), std::string::npos);
  EXPECT_NE(Generate(*d, "D", gpCode).find("    Crnt^.Select;\r\n  end;"), std::string::npos);
  // A label is written without a variable, so Crnt would never be set.
  d->Current = label;
  std::string text = Generate(*d, "D", gpCode);
  EXPECT_EQ(text.find("Crnt"), text.find("Control, Crnt: PView;") + 9);
  // With no control in Crnt, the generated code lets the dialog choose its first control.
  EXPECT_NE(text.find("    SelectNext(False);\r\n  end;"), std::string::npos);
  // Current was set by hand, so it is cleared again before the dialog is destroyed together with
  // its views.
  d->Current = nullptr;
}

// The space in the key becomes an underscore, and the same changed name must appear in the types,
// the record, the methods and the Make function; one place using the raw key would break the
// generated source.
TEST_F(DialogGenerator, KeysBecomePascalIdentifiersUsedWhereverTheNameStands) {
  auto d = MakeDialog(tv::TRect(0, 0, 30, 8), "T");
  std::string text =
      Generate(*d, "my dlg", gpDeclarations | gpCode | goInheritedMethods | goTransferRecord);
  EXPECT_EQ(text.find("my dlg"), std::string::npos);
  for (std::string_view s : {"  Pmy_dlg = ^Tmy_dlg;", "  Tmy_dlg = Object(TDialog)",
                             "  Tmy_dlgData = record", "function Makemy_dlg: Pmy_dlg;",
                             "constructor Tmy_dlg.Init", "  Makemy_dlg := Pmy_dlg(Dlg);"})
    EXPECT_NE(text.find(s), std::string::npos) << s;
}

// Plain characters stay inside quotes and a quote is doubled. Codes 1, 3 and 13 become ^A, ^C and
// ^M; 27, 127 and those from 128 up become # and the decimal number, so 0x82 gives #130 and 0xB3
// gives #179.
TEST_F(DialogGenerator, TextsKeepEveryByteInTheCompiledProgram) {
  struct {
    std::string Text, Literal;
  } cases[] = {
      {"It's", "'It''s'"},
      {"Line 1\rLine 2", "'Line 1'^M'Line 2'"},
      {"\x03", "''^C''"},
      {"Caf\x82!", "'Caf'#130'!'"},
      {"\x1B\x7F\xFF", "''#27#127#255''"},
      {"a\x01\xB3z", "'a'^A#179'z'"},
      {"", "''"},
  };
  for (const auto& c : cases) {
    // QuoteText leaves out the outer quotes, so they are added here. For "\x03" it closes the
    // string, writes ^C and opens it again, which with the outer quotes gives ''^C'', an empty
    // string on either side of the control character.
    EXPECT_EQ("'" + QuoteText(c.Text) + "'", c.Literal) << "text " << c.Text;
    auto d = MakeDialog(tv::TRect(0, 0, 30, 8), c.Text);
    // The same literal must reach the generated source through a dialog title, where it is the
    // last argument of Init.
    EXPECT_NE(Generate(*d, "D", gpCode).find("Init(R, " + c.Literal + "));"), std::string::npos)
        << "title " << c.Text;
  }
}

}  // namespace
}  // namespace korm::sourcegen

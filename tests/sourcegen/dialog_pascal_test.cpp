// Generated dialog source compiled with Free Pascal against the Free Vision
// units and run: the Make function builds the dialog, and the transfer record
// carries the dialog's data through SetData and GetData.
//
// Free Vision on 64 bits gives some controls more data than the 16-bit layout
// the source is written for (clusters 4 bytes, memo lengths 4 bytes, pointer
// slots for parameters), so the data runs use one data control per dialog at
// offset 0, followed by zeroed spare bytes that take the difference.
#include <gtest/gtest.h>

#include "dialog_fixture.hpp"
#include "pascal_run.hpp"

namespace korm::sourcegen {
namespace {

using testing::Add;
using testing::Generate;
using testing::MakeDialog;

constexpr uint16_t DesignerPasses = gpDeclarations | gpCode;

constexpr std::string_view Uses =
    "uses\r\n  Objects, Drivers, Views, Dialogs, Validate, Editors, StdDlg, App, Menus;\r\n\r\n";

std::string Report(const test::TPascalRun& run) {
  return "compiler:\n" + run.CompilerOutput + "\nprogram:\n" + run.Output;
}

TEST(DialogPascal, MakeFunctionBuildsEveryControlAndTheRecordHasTheDataLayout) {
  KORM_REQUIRE_FPC();
  auto every = testing::MakeEveryControl();
  std::string program = std::string("program Prog;\r\n{$PACKRECORDS 1}\r\n") + std::string(Uses) +
                        "{$I EVERY.DLG}\r\n\r\n"
                        "var\r\n  D: PDialog;\r\n  P: PView;\r\n  N: Integer;\r\n"
                        "  Rec: TEveryData;\r\n"
                        "begin\r\n"
                        "  D := MakeEvery;\r\n"
                        "  N := 0;\r\n"
                        "  P := D^.Last;\r\n"
                        "  repeat Inc(N); P := P^.Next until P = D^.Last;\r\n"
                        "  Writeln('subviews ', N);\r\n"
                        "  Writeln('current ', D^.Current = PView(D^.Last^.Prev^.Prev));\r\n"
                        "  Writeln('record ', SizeOf(Rec));\r\n"
                        "  Writeln('memo at ', PtrUInt(@Rec.MemoBuf1) - PtrUInt(@Rec));\r\n"
                        "  Writeln('title ', D^.Title^);\r\n"
                        "  Dispose(D, Done);\r\n"
                        "end.\r\n";
  test::TPascalRun run = test::CompileAndRunPascal(
      program, {{"EVERY.DLG", Generate(*every, "Every", DesignerPasses | goTransferRecord)}});
  ASSERT_TRUE(run.Compiled) << Report(run);
  EXPECT_EQ(run.ExitCode, 0) << Report(run);
  // 23 views of the fixture and the frame; the first input line (the third
  // view from the bottom: frame, static text, input line) is selected. The
  // record: input lines 21 + 6 + 11 + 7 + 7, radio and check 2 + 2, multi 4,
  // two lists (8-byte pointer, Word) 20, memo 200 + 2, two parameters 8.
  EXPECT_EQ(run.Output, "subviews 24\ncurrent TRUE\nrecord 290\nmemo at 80\ntitle It's all\n")
      << Report(run);
}

// One data control per dialog; the program fills the record, hands it to
// SetData, reads it back with GetData into a cleared one and prints it.
TEST(DialogPascal, TransferRecordCarriesTheDataOfEachKind) {
  KORM_REQUIRE_FPC();
  struct TCase {
    std::string Key;
    tv::TView* (*Make)(tv::TDialog&);
    std::string Fill;   // statements that set the record R
    std::string Print;  // an expression list for Writeln over the read record Back
    std::string Expected;
  };
  const TCase cases[] = {
      {"Inp",
       [](tv::TDialog& d) -> tv::TView* {
         auto* line = Add(d, new tv::TInputLine(tv::TRect(2, 2, 20, 3), 10), 0x1005);
         line->SetValidator(std::make_unique<tv::TFilterValidator>("0123456789"));
         return line;
       },
       "R.Input1Data := '4711';", "Back.Input1Data", "4711"},
      {"Rad",
       [](tv::TDialog& d) -> tv::TView* {
         return Add(d, new tv::TRadioButtons(tv::TRect(2, 2, 20, 5), {"a", "b", "c"}), 0x1035);
       },
       "R.Radio1Value := 2;", "Back.Radio1Value", "2"},
      {"Chk",
       [](tv::TDialog& d) -> tv::TView* {
         return Add(d, new tv::TCheckBoxes(tv::TRect(2, 2, 20, 5), {"a", "b", "c"}), 0x1035);
       },
       "R.Check1Value := 5;", "Back.Check1Value", "5"},
      {"Multi",
       [](tv::TDialog& d) -> tv::TView* {
         return Add(
             d,
             new tv::TMultiCheckBoxes(tv::TRect(2, 2, 20, 4), {"a", "b"}, 3, tv::cfTwoBits, "-+*"),
             0x1035);
       },
       "R.MCheck1Value := $9;", "Back.MCheck1Value", "9"},
      // Five states: flags $0307, which have no name; Init needs them all the same.
      {"Multi5",
       [](tv::TDialog& d) -> tv::TView* {
         return Add(
             d, new tv::TMultiCheckBoxes(tv::TRect(2, 2, 20, 4), {"a", "b"}, 5, 0x0307, "-+*#@"),
             0x1035);
       },
       "R.MCheck1Value := $21;", "Back.MCheck1Value", "33"},
      {"Lst",
       [](tv::TDialog& d) -> tv::TView* {
         return Add(d, new tv::TListBox(tv::TRect(2, 2, 20, 6), 1, nullptr), 0x0005);
       },
       "R.List1List := Items; R.List1Foc := 1;",
       "Back.List1Foc, ' ', PString(Back.List1List^.At(Back.List1Foc))^", "1 three"},
      {"Sorted",
       [](tv::TDialog& d) -> tv::TView* {
         return Add(d, new tv::TSortedListBox(tv::TRect(2, 2, 20, 6), 1, nullptr), 0x0005);
       },
       "R.SList1List := Items; R.SList1Foc := 2;",
       "Back.SList1Foc, ' ', PString(Back.SList1List^.At(Back.SList1Foc))^", "2 two"},
  };
  std::map<std::string, std::string> includes;
  std::string program = std::string("program Prog;\r\n{$PACKRECORDS 1}\r\n") + std::string(Uses);
  for (const TCase& c : cases) {
    auto d = MakeDialog(tv::TRect(0, 0, 40, 10), c.Key);
    c.Make(*d);
    includes[c.Key + ".DLG"] = Generate(*d, c.Key, DesignerPasses | goTransferRecord);
    program += "{$I " + c.Key + ".DLG}\r\n";
  }
  program += "\r\nvar\r\n  D: PDialog;\r\n  Items: PStringCollection;\r\n";
  for (const TCase& c : cases) {
    const std::string type = "T" + c.Key + "Data";
    program += "  " + c.Key + "R, " + c.Key + "Back: record Data: " + type +
               "; Spare: array [1..16] of Byte end;\r\n";
  }
  program += "begin\r\n";
  for (const TCase& c : cases) {
    auto replace = [&](std::string text) {
      for (auto [from, to] : {std::pair<std::string, std::string>{"R.", c.Key + "R.Data."},
                              {"Back.", c.Key + "Back.Data."}})
        for (size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size())
          text.replace(at, from.size(), to);
      return text;
    };
    program +=
        "  Items := New(PStringCollection, Init(3, 1));\r\n"
        "  Items^.Insert(NewStr('one')); Items^.Insert(NewStr('three'));"
        " Items^.Insert(NewStr('two'));\r\n"
        "  FillChar(" +
        c.Key + "R, SizeOf(" + c.Key +
        "R), 0);\r\n"
        "  FillChar(" +
        c.Key + "Back, SizeOf(" + c.Key +
        "Back), 0);\r\n"
        "  " +
        replace(c.Fill) +
        "\r\n"
        "  D := Make" +
        c.Key +
        ";\r\n"
        "  D^.SetData(" +
        c.Key +
        "R);\r\n"
        "  D^.GetData(" +
        c.Key +
        "Back);\r\n"
        "  Writeln('" +
        c.Key + " ', " + replace(c.Print) +
        ");\r\n"
        "  Dispose(D, Done);\r\n";
  }
  program += "end.\r\n";
  test::TPascalRun run = test::CompileAndRunPascal(program, includes);
  ASSERT_TRUE(run.Compiled) << Report(run);
  EXPECT_EQ(run.ExitCode, 0) << Report(run);
  std::string expected;
  for (const TCase& c : cases) expected += c.Key + " " + c.Expected + "\n";
  EXPECT_EQ(run.Output, expected) << Report(run);
}

// Input lines of the lengths no String has (0, above 255) and one whose range
// validator transfers a Longint: the record is as large as the dialog's data,
// and a long line's text goes through SetData and GetData.
TEST(DialogPascal, InputLinesOfEveryLengthCompileWithTheirDataLayout) {
  KORM_REQUIRE_FPC();
  auto d = MakeDialog(tv::TRect(0, 0, 40, 10), "Lengths");
  Add(*d, new tv::TInputLine(tv::TRect(2, 2, 20, 3), 10), 0x1005)->MaxLen = 0;
  Add(*d, new tv::TInputLine(tv::TRect(2, 3, 20, 4), 10), 0x1005)->MaxLen = 300;
  Add(*d, new tv::TInputLine(tv::TRect(2, 4, 20, 5), 255), 0x1005);
  auto range = std::make_unique<tv::TRangeValidator>(0, 99999);
  range->Options = tv::voTransfer;
  Add(*d, new tv::TInputLine(tv::TRect(2, 5, 20, 6), 5), 0x1005)->SetValidator(std::move(range));
  ASSERT_EQ(d->DataSize(), 1 + 301 + 256 + 4);
  const std::string source = Generate(*d, "Lengths", DesignerPasses | goTransferRecord);
  ASSERT_NE(source.find("Input1Data: array [0..0] of Char;"), std::string::npos) << source;
  ASSERT_NE(source.find("Input2Data: array [0..300] of Char;"), std::string::npos) << source;
  const std::string program = std::string("program Prog;\r\n{$PACKRECORDS 1}\r\n") +
                              std::string(Uses) +
                              "{$I LENGTHS.DLG}\r\n\r\n"
                              "var\r\n  D: PDialog;\r\n  R, Back: TLengthsData;\r\n"
                              "  S: String;\r\n"
                              "begin\r\n"
                              "  D := MakeLengths;\r\n"
                              "  Writeln('record ', SizeOf(R), ' data ', D^.DataSize);\r\n"
                              "  FillChar(R, SizeOf(R), 0);\r\n"
                              "  FillChar(Back, SizeOf(Back), 0);\r\n"
                              "  S := 'long text';\r\n"
                              "  Move(S, R.Input2Data, Length(S) + 1);\r\n"
                              "  R.Input3Data := 'short';\r\n"
                              "  R.Input4Data := 4711;\r\n"
                              "  D^.SetData(R);\r\n"
                              "  D^.GetData(Back);\r\n"
                              "  Move(Back.Input2Data, S, Ord(Back.Input2Data[0]) + 1);\r\n"
                              "  Writeln(Ord(Back.Input1Data[0]), ' ', S, ' ', Back.Input3Data,"
                              " ' ', Back.Input4Data);\r\n"
                              "  Dispose(D, Done);\r\n"
                              "end.\r\n";
  test::TPascalRun run = test::CompileAndRunPascal(program, {{"LENGTHS.DLG", source}});
  ASSERT_TRUE(run.Compiled) << Report(run) << source;
  EXPECT_EQ(run.ExitCode, 0) << Report(run);
  EXPECT_EQ(run.Output, "record 562 data 562\n0 long text short 4711\n") << Report(run);
}

}  // namespace
}  // namespace korm::sourcegen

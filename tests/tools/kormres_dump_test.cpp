// kormres dump: the stored fields of one resource, decoded from its bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "dump_test_support.hpp"
#include "streams/program_collections.hpp"
#include "streams/registration.hpp"
#include "tv/collection.hpp"
#include "tv/controls.hpp"
#include "tv/dialog.hpp"
#include "tv/menu_view.hpp"
#include "tv/status_line.hpp"
#include "tv/string_list.hpp"
#include "tv/view_registration.hpp"

using namespace korm::test;

namespace {

// Dumps the object stored under "R" in a file holding only it.
TKormresRun DumpOne(const Bytes& stored) {
  // The local directory outlives the run, because it is destroyed only after RunKormres has
  // returned, so the file is there for as long as the command needs it.
  TTempDir dir;
  const std::string path = dir.Path("ONE.RES");
  WriteFile(path, MakeBlock({{"R", stored}}));
  return RunKormres({"dump", path, "R"});
}

// The lines after the view record's last field.
std::string AfterViewRecord(const std::string& dump) {
  // EventMask is the last field of the view record, and find takes the first one, so for a group
  // this is the group's own mask and not a subview's. A dump without the field comes back whole,
  // so a failed comparison shows all of the output. If no line break followed the field, npos + 1
  // would wrap to 0 and give the whole text as well.
  size_t at = dump.find("EventMask: ");
  return at == std::string::npos ? dump : dump.substr(dump.find('\n', at) + 1);
}

// getline yields no empty string after a final line break, so back() of the result is the last
// line printed. The test that cuts real resources depends on this.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

}  // namespace

TEST(KormresDump, TheDefaultButtonShowsEveryStoredField) {
  // The record is spelled out byte by byte: ObjType 12 at offset 0, the view record at 2 to 23,
  // the title at 24 as a length byte 4 and four characters, the command at 29, the flags at 31 and
  // AmDefault at 32. Words are stored low byte first, so 0x16, 0x27 at offset 16 is 0x2716, help
  // context 10006.
  const Bytes button = {0x0C, 0x00, 0x03, 0x00, 0x0B, 0x00, 0x0A, 0x00, 0x02, 0x00, 0x00,
                        0x00, 0x00, 0x00, 0x00, 0x20, 0x16, 0x27, 0x01, 0x00, 0x35, 0x00,
                        0x11, 0x03, 0x04, 0x4F, 0x7E, 0x4B, 0x7E, 0x0A, 0x00, 0x01, 0x01};
  // OkButton is the base of the damaged records below and of the check tests, so it is tied here
  // to the literal bytes. If the two differ, the test stops before it blames the dump.
  ASSERT_EQ(button, OkButton());
  TKormresRun r = DumpOne(button);
  EXPECT_EQ(r.Out,
            "TButton\n"
            "  Origin: (3, 11)\n"
            "  Size: (10, 2)\n"
            "  Cursor: (0, 0)\n"
            "  GrowMode: 0x00\n"
            "  DragMode: 0x20 dmLimitLoY\n"
            "  HelpCtx: 10006\n"
            "  State: 0x0001 sfVisible\n"
            "  Options: 0x0035 ofSelectable ofFirstClick ofPreProcess ofPostProcess\n"
            "  EventMask: 0x0311 evMouseDown evKeyDown evCommand evBroadCast\n"
            "  Title: \"O~K~\"\n"
            "  Command: 10 cmOk\n"
            "  Flags: 0x01 bfDefault\n"
            "  AmDefault: true\n");
  EXPECT_EQ(r.Err, "");
  EXPECT_EQ(r.Status, 0);
}

// The label is stored before the control it belongs to, so when the dump reaches the link the
// input line has not been decoded yet. The link is therefore shown as a subview number and not as
// a name.
TEST(KormresDump, ADialogShowsItsSubviewsNestedAndALabelLinkedToALaterControl) {
  TBytes d;
  d.Word(10);
  // Every bit of the event mask is set. The seven named events cover 0x031F, and the rest is
  // printed as one number: 0xFFFF - 0x031F = 0xFCE0.
  ViewRecord(d, 5, 3, 30, 6, 0x0009, 0x1343, 0xFFFF, 0, 0x0C);
  // The number of subviews comes first, then each subview as a complete record that starts with
  // its own ObjType, here 18 for the label and 11 for the input line. The dialog's remaining
  // fields follow only after the last of them.
  d.Word(2);
  d.Word(18);
  ViewRecord(d, 2, 2, 6, 1, 0x0001, 0x0000, 0x0111);
  // The word after the text is the link: 2 is the position of the input line in this dialog,
  // counted from 1 as in the [1] and [2] of the output.
  d.Str("~N~ame").Word(2);
  d.Word(11);
  ViewRecord(d, 9, 2, 18, 1, 0x0001, 0x1005, 0x0111, 7);
  // After the five words for length, positions and selection comes the data, with a tab that must
  // be printed as \x09 to keep the output on one line. The last word is the validator: 0 means
  // nil. It must be present because Options 0x1005 contains the version bit 0x1000.
  d.Word(16).Word(3).Word(0).Word(1).Word(3).Str("Bob\tX").Word(0);
  // The fields behind the subviews, in stored order: Current, Flags as a single byte, the four
  // words of ZoomRect, Number, Palette, Frame and Title.
  d.Word(2).Byte(0x05).Word(0).Word(0).Word(80).Word(25).Word(0).Word(2).Word(0).Str("Who?");

  TKormresRun r = DumpOne(d.B);
  EXPECT_EQ(r.Out,
            "TDialog\n"
            "  Origin: (5, 3)\n"
            "  Size: (30, 6)\n"
            "  Cursor: (0, 0)\n"
            "  GrowMode: 0x0C gfGrowHiX gfGrowHiY\n"
            "  DragMode: 0x20 dmLimitLoY\n"
            "  HelpCtx: 0 hcNoContext\n"
            "  State: 0x0009 sfVisible sfShadow\n"
            "  Options: 0x1343 ofSelectable ofTopSelect ofBuffered ofCenterX ofCenterY "
            "ofVersion20\n"
            "  EventMask: 0xFFFF evMouseDown evMouseUp evMouseMove evMouseAuto evKeyDown "
            "evCommand evBroadCast 0xFCE0\n"
            "  SubviewCount: 2\n"
            "  [1] TLabel\n"
            "    Origin: (2, 2)\n"
            "    Size: (6, 1)\n"
            "    Cursor: (0, 0)\n"
            "    GrowMode: 0x00\n"
            "    DragMode: 0x20 dmLimitLoY\n"
            "    HelpCtx: 0 hcNoContext\n"
            "    State: 0x0001 sfVisible\n"
            "    Options: 0x0000\n"
            "    EventMask: 0x0111 evMouseDown evKeyDown evCommand\n"
            "    Text: \"~N~ame\"\n"
            "    Link: 2\n"
            "  [2] TInputLine\n"
            "    Origin: (9, 2)\n"
            "    Size: (18, 1)\n"
            "    Cursor: (0, 0)\n"
            "    GrowMode: 0x00\n"
            "    DragMode: 0x20 dmLimitLoY\n"
            "    HelpCtx: 7\n"
            "    State: 0x0001 sfVisible\n"
            "    Options: 0x1005 ofSelectable ofFirstClick ofVersion20\n"
            "    EventMask: 0x0111 evMouseDown evKeyDown evCommand\n"
            "    MaxLen: 16\n"
            "    CurPos: 3\n"
            "    FirstPos: 0\n"
            "    SelStart: 1\n"
            "    SelEnd: 3\n"
            "    Data: \"Bob\\x09X\"\n"
            "    Validator: nil\n"
            "  Current: 2\n"
            "  Flags: 0x05 wfMove wfClose\n"
            "  ZoomRect: (0, 0, 80, 25)\n"
            "  Number: 0\n"
            "  Palette: 2 wpGrayWindow\n"
            "  Frame: 0\n"
            "  Title: \"Who?\"\n");
  EXPECT_EQ(r.Status, 0) << r.Err;
}

// A stored menu is a list of items, each opened by a token byte that is not zero, and a zero byte
// ends the list. What follows an item's help context depends on the item: nothing for an empty
// name, a submenu for command 0, otherwise a Param string.
TEST(KormresDump, AMenuBarShowsItemsSubmenusAndSeparators) {
  TBytes m;
  m.Word(40);
  ViewRecord(m, 0, 0, 80, 1, 0x0001, 0x0010, 0x0311, 0, 0x04);
  // Command 0 under a name that is not empty makes this a submenu, so the next bytes are the first
  // nested item and there is no Param string.
  m.Byte(255).Str("~F~ile").Word(0).Byte(0).Word(0).Word(0);
  m.Byte(255).Str("~O~pen").Word(1000).Byte(0).Word(0x3D00).Word(5).Str("F3");
  // The empty name alone makes a separator, and nothing follows its help context. Its other fields
  // are arbitrary here, and the dump must show them as stored, 0xB5F2 as 46578, without reading a
  // submenu or a Param.
  m.Byte(255).Str("").Word(0xB5F2).Byte(1).Word(0x54E8).Word(0);
  // This submenu consists of its end byte alone, so it is shown as "Submenu: none". The zero on
  // the next line ends the list of the File menu, one level up.
  m.Byte(255).Str("~R~ecent").Word(0).Byte(0).Word(0).Word(0).Byte(0);
  m.Byte(0);
  // Token 1 starts an item just as 255 does, but the dump mentions it because it is not the usual
  // value. The Param string is empty yet stored, so its line appears with empty quotes, whereas a
  // separator has no such line.
  m.Byte(1).Str("E~x~it").Word(1).Byte(1).Word(0x2D00).Word(0).Str("");
  m.Byte(0);

  TKormresRun r = DumpOne(m.B);
  EXPECT_EQ(AfterViewRecord(r.Out),
            "  Items\n"
            "    [1] Item\n"
            "      Name: \"~F~ile\"\n"
            "      Command: 0\n"
            "      Disabled: false\n"
            "      KeyCode: 0x0000 kbNoKey\n"
            "      HelpCtx: 0 hcNoContext\n"
            "      Submenu\n"
            "        [1] Item\n"
            "          Name: \"~O~pen\"\n"
            "          Command: 1000\n"
            "          Disabled: false\n"
            "          KeyCode: 0x3D00 kbF3\n"
            "          HelpCtx: 5\n"
            "          Param: \"F3\"\n"
            "        [2] Item\n"
            "          Name: \"\" (separator)\n"
            "          Command: 46578\n"
            "          Disabled: true\n"
            "          KeyCode: 0x54E8\n"
            "          HelpCtx: 0 hcNoContext\n"
            "        [3] Item\n"
            "          Name: \"~R~ecent\"\n"
            "          Command: 0\n"
            "          Disabled: false\n"
            "          KeyCode: 0x0000 kbNoKey\n"
            "          HelpCtx: 0 hcNoContext\n"
            "          Submenu: none\n"
            "    [2] Item (token 1)\n"
            "      Name: \"E~x~it\"\n"
            "      Command: 1 cmQuit\n"
            "      Disabled: true\n"
            "      KeyCode: 0x2D00 kbAltX\n"
            "      HelpCtx: 0 hcNoContext\n"
            "      Param: \"\"\n");
  // AfterViewRecord has cut off the class name, so the first line is compared separately.
  EXPECT_EQ(r.Out.substr(0, r.Out.find('\n')), "TMenuBar");
  EXPECT_EQ(r.Status, 0) << r.Err;
}

// The strings carry no keys of their own. The dump has to combine the block with the index that is
// stored behind it: a group gives its first key, the number of strings and the offset of the first
// one, and the following strings take the next keys.
TEST(KormresDump, AStringListShowsEachStringWithItsOffsetAndKeyThenTheIndex) {
  TBytes s;
  // Each string takes its length plus one byte, so the three start at 0, 4 and 7 and the block is
  // 4 + 3 + 4 = 11 bytes long.
  s.Word(52).Word(11).Str("abc").Str("de").Str("x\"y");
  // The group of key 10 is stored before the group of key 5. The block is still listed by offset,
  // with keys 5, 6 and 10, while the index keeps its stored order.
  s.Word(2).Word(10).Word(1).Word(7).Word(5).Word(2).Word(0);
  TKormresRun r = DumpOne(s.B);
  EXPECT_EQ(r.Out,
            "TStringList\n"
            "  BlockSize: 11\n"
            "  Block\n"
            "    @0 key 5: \"abc\"\n"
            "    @4 key 6: \"de\"\n"
            "    @7 key 10: \"x\\\"y\"\n"
            "  IndexCount: 2\n"
            "  [1] Group\n"
            "    Key: 10\n"
            "    Count: 1\n"
            "    Offset: 7\n"
            "  [2] Group\n"
            "    Key: 5\n"
            "    Count: 2\n"
            "    Offset: 0\n");
  EXPECT_EQ(r.Status, 0) << r.Err;

  // An empty list, and an index that points into a string.
  r = DumpOne(TBytes().Word(52).Word(0).Word(0).B);
  EXPECT_EQ(r.Out, "TStringList\n  BlockSize: 0\n  IndexCount: 0\n");
  // The block of "ab" holds a length byte and two characters, so offset 1 falls on the "a" and no
  // string starts there. The count of 17 is one more than a group can hold. Both values are
  // printed with a remark instead of ending the dump.
  r = DumpOne(TBytes().Word(52).Word(3).Str("ab").Word(1).Word(1).Word(17).Word(1).B);
  EXPECT_EQ(r.Out.substr(r.Out.find("[1]")),
            "[1] Group\n    Key: 1\n    Count: 17 (a group holds 1 to 16)\n"
            "    Offset: 1 (not the start of a string)\n");
}

// The fields after the view record follow the version bits in the stored
// Options, and each kind of field has its own form.
TEST(KormresDump, VersionRulesAndFieldFormsOfTheControls) {
  // One control per case. Fields holds only the bytes behind the view record, since the loop
  // writes the ObjType and a common view record in front of them, and Expected is all of the
  // output that follows EventMask.
  struct Case {
    const char* What;
    uint16_t ObjType;
    uint16_t Options;
    Bytes Fields;
    std::string Expected;
  };
  // The bit 0x1000 in Options selects the layout: with it an input line ends in a validator, and a
  // cluster stores Value as four bytes and adds EnableMask. In the filter validator the 32 bytes
  // are a set with one bit per character, lowest bit first: 0x0F in byte 0 gives #0 to #3, 0xFF
  // and 0x03 in bytes 6 and 7 give 48 to 57, the digits, and 0x80 in byte 31 gives #255. The memo
  // names scroll bar 1, but outside a group there is no subview for that number to mean.
  const std::vector<Case> cases = {
      {"input line of the first version: no Validator field", 11, 0x0005,
       TBytes().Word(5).Word(0).Word(0).Word(0).Word(0).Str("").B,
       "  MaxLen: 5\n  CurPos: 0\n  FirstPos: 0\n  SelStart: 0\n  SelEnd: 0\n  Data: \"\"\n"},
      {"input line with a filter validator", 11, 0x1005,
       TBytes()
           .Word(5)
           .Word(0)
           .Word(0)
           .Word(0)
           .Word(0)
           .Str("42")
           .Word(81)
           .Word(3)
           .Raw(Bytes{0x0F, 0, 0, 0, 0, 0, 0xFF, 0x03, 0x01, 0, 0, 0, 0, 0, 0, 0})
           .Zeros(15)
           .Byte(0x80)
           .B,
       "  MaxLen: 5\n  CurPos: 0\n  FirstPos: 0\n  SelStart: 0\n  SelEnd: 0\n  Data: \"42\"\n"
       "  Validator: TFilterValidator\n    Options: 0x0003 voFill voTransfer\n"
       "    ValidChars: [#0..#3, '0'..'9', '@', #255]\n"},
      {"radio buttons of the first version: Value a Word, no EnableMask", 14, 0x0001,
       TBytes().Word(1).Word(1).Word(2).Word(2).Word(0).Str("~A~").Str("~B~").Byte(0).B,
       "  Value: 1\n  Sel: 1\n  Strings\n    Count: 2\n    Limit: 2\n    Delta: 0\n"
       "    [1] \"~A~\"\n    [2] \"~B~\"\n    Duplicates: false\n"},
      {"check boxes of the current version", 15, 0x1001,
       TBytes().Long(5).Word(0).Long(-1).Word(0).Word(0).Word(0).Byte(0).B,
       "  Value: 5\n  Sel: 0\n  EnableMask: 0xFFFFFFFF\n  Strings\n    Count: 0\n    Limit: 0\n"
       "    Delta: 0\n    Duplicates: false\n"},
      {"multi-state check boxes", 27, 0x1001,
       TBytes()
           .Long(0)
           .Word(0)
           .Long(1)
           .Word(0)
           .Word(0)
           .Word(0)
           .Byte(0)
           .Byte(3)
           .Word(0x0203)
           .Str(" X+")
           .B,
       "  Value: 0\n  Sel: 0\n  EnableMask: 0x00000001\n  Strings\n    Count: 0\n    Limit: 0\n"
       "    Delta: 0\n    Duplicates: false\n  SelRange: 3\n  Flags: 0x0203 cfTwoBits\n"
       "  States: \" X+\"\n"},
      {"memo", 71, 0x1000,
       TBytes().Word(1).Word(0).Word(0).Word(1024).Byte(1).Word(3).Raw("a\rb").B,
       "  HScrollBar: 1 (not inside a group: none)\n  VScrollBar: 0\n  Indicator: 0\n"
       "  BufSize: 1024\n  CanUndo: true\n  Length: 3\n  Text: \"a\\x0Db\"\n"},
      {"scroll bar", 3, 0x0000,
       TBytes().Word(0).Word(0).Word(10).Word(5).Word(1).Raw("\x1E\x1F\xB1\xFE\xB2").B,
       "  Value: 0\n  Min: 0\n  Max: 10\n  PgStep: 5\n  ArStep: 1\n"
       "  Chars: \"\\x1E\\x1F\\xB1\\xFE\\xB2\"\n"},
      {"list box with a string collection", 16, 0x1000,
       TBytes()
           .Word(0)
           .Word(0)
           .Word(1)
           .Word(0)
           .Word(0)
           .Word(1)
           .Word(51)
           .Word(1)
           .Word(4)
           .Word(2)
           .Str("one")
           .Byte(1)
           .B,
       "  HScrollBar: 0\n  VScrollBar: 0\n  NumCols: 1\n  TopItem: 0\n  Focused: 0\n  Range: 1\n"
       "  List: TStringCollection\n    Count: 1\n    Limit: 4\n    Delta: 2\n    [1] \"one\"\n"
       "    Duplicates: true\n"},
  };
  for (const Case& c : cases) {
    TBytes b;
    b.Word(c.ObjType);
    // Only Options changes from case to case, because it carries the version bit that decides how
    // the following fields are read.
    ViewRecord(b, 0, 0, 10, 1, 0x0001, c.Options, 0x0000);
    b.Raw(c.Fields);
    TKormresRun r = DumpOne(b.B);
    // The whole remainder is compared, so a field too many, or a remark about bytes left over,
    // fails the case too.
    EXPECT_EQ(AfterViewRecord(r.Out), c.Expected) << c.What;
    EXPECT_EQ(r.Status, 0) << c.What << ": " << r.Err;
  }
}

// A damaged record shows what can be decoded, says where it stops, and the
// command exits with 1.
TEST(KormresDump, DamagedRecordsShowWhatTheyCanAndFail) {
  const Bytes button = OkButton();
  TBytes dialog;
  dialog.Word(10);
  ViewRecord(dialog, 0, 0, 20, 6, 0x0001, 0x1343, 0xFFFF);
  // The dialog announces two subviews but ends 26 bytes into the first. The button starts at
  // offset 26, after ObjType, view record and count, so its title is at 26 + 24 = 50. Two bytes
  // are left there, and the length byte 4 asks for five. Offsets are counted from the start of the
  // whole record, not of the subview.
  dialog.Word(2).Raw(Bytes(button.begin(), button.begin() + 26));
  TBytes unknown;
  unknown.Word(10);
  ViewRecord(unknown, 0, 0, 20, 6, 0x0001, 0x1343, 0xFFFF);
  // Three subviews are announced. The second has an unknown ObjType, and as a record does not
  // store its own length, there is no telling where the third would begin. The dump must stop
  // there and count the four remaining bytes.
  unknown.Word(3).Raw(button).Word(999).Raw("junk");
  TBytes collection;
  // A count of 20000 is above the limit of 16380, so the dump must stop at the count and not go on
  // to Limit and Delta, although both are stored.
  collection.Word(51).Word(20000).Word(0).Word(0);

  struct Case {
    const char* What;
    Bytes Stored;
    std::string LastLines;  // the end of the output
  };
  // Two kinds of damage are covered. Most cases end the dump where they occur. A string that
  // overruns its block does not: the block's size is known, so the index behind it is still read
  // and "IndexCount: 0" is the last line. Bytes left after a complete record also count as a
  // failure, even though every field was decoded.
  const std::vector<Case> cases = {
      {"button cut in its title", Bytes(button.begin(), button.begin() + 27),
       "  EventMask: 0x0311 evMouseDown evKeyDown evCommand evBroadCast\n"
       "  Title: truncated at offset 24: needs 5 bytes, 3 left\n"},
      {"button cut in its view record", Bytes(button.begin(), button.begin() + 9),
       "TButton\n  Origin: (3, 11)\n  Size: truncated at offset 6: needs 4 bytes, 3 left\n"},
      {"no ObjType", Bytes{0x0C}, "ObjType: truncated at offset 0: needs 2 bytes, 1 left\n"},
      {"dialog cut in its first subview", dialog.B,
       "  [1] TButton\n"
       "    Origin: (3, 11)\n"
       "    Size: (10, 2)\n"
       "    Cursor: (0, 0)\n"
       "    GrowMode: 0x00\n"
       "    DragMode: 0x20 dmLimitLoY\n"
       "    HelpCtx: 10006\n"
       "    State: 0x0001 sfVisible\n"
       "    Options: 0x0035 ofSelectable ofFirstClick ofPreProcess ofPostProcess\n"
       "    EventMask: 0x0311 evMouseDown evKeyDown evCommand evBroadCast\n"
       "    Title: truncated at offset 50: needs 5 bytes, 2 left\n"},
      {"dialog with a subview of an unknown type", unknown.B,
       "    AmDefault: true\n  [2] ObjType 999: unknown, 4 bytes not decoded\n"},
      {"top-level unknown type", TBytes().Word(100).Zeros(155).B,
       "ObjType 100: unknown, 155 bytes not decoded\n"},
      {"collection count out of range", collection.B,
       "TStringCollection\n  Count: 20000\n  damaged: a collection holds 0 to 16380 items\n"},
      {"string list block longer than the record", TBytes().Word(52).Word(9).Str("ab").B,
       "TStringList\n  BlockSize: 9\n  Block: truncated at offset 4: needs 9 bytes, 3 left\n"},
      {"string running past the end of its block",
       TBytes()
           .Word(52)
           .Word(3)
           .Raw("\x03"
                "ab")
           .Word(0)
           .B,
       "  Block\n    @0: damaged: the string needs 4 bytes, the block has 3 left\n"
       "  IndexCount: 0\n"},
      {"bytes behind the record", Concat({button, {0xAA, 0xBB}}),
       "  AmDefault: true\n2 bytes after the end of the record\n"},
  };
  for (const Case& c : cases) {
    TKormresRun r = DumpOne(c.Stored);
    // Without this check a shorter output would make the subtraction below wrap around, and substr
    // would throw instead of showing what was printed.
    ASSERT_GE(r.Out.size(), c.LastLines.size()) << c.What << ":\n" << r.Out;
    EXPECT_EQ(r.Out.substr(r.Out.size() - c.LastLines.size()), c.LastLines) << c.What;
    // The status is 1 in each case, however much was decoded, and the message on the error stream
    // names the resource by its key.
    EXPECT_EQ(r.Status, 1) << c.What;
    EXPECT_NE(r.Err.find("\"R\" could not be decoded to its end"), std::string::npos) << c.What;
  }
}

// Every resource of a real file, cut anywhere, dumps the lines of the whole
// record up to the place where it stops, and then one line that says why.
TEST(KormresDump, RealResourcesCutAnywhereDumpTheirBeginning) {
  if (!std::filesystem::is_directory(KORM_REALWORLD_DIR))
    GTEST_SKIP() << "no real-world resource files at " KORM_REALWORLD_DIR;
  const std::vector<std::string> keys = {"AboutBox", "CopyDialog", "DisplayPref", "MainMenu",
                                         "SearchDialog"};
  const std::string file = RealWorld("TVFM.TVR");
  TTempDir dir;
  for (const std::string& key : keys) {
    // The dump of the uncut resource is the reference for all its shortened copies, so it has to
    // succeed before any of them is judged.
    TKormresRun whole = RunKormres({"dump", file, key});
    ASSERT_EQ(whole.Status, 0) << key << ": " << whole.Err;
    const std::vector<std::string> wholeLines = Lines(whole.Out);

    const std::string extracted = dir.Path(key);
    // Extracting gives the resource's stored bytes on their own, which can then be cut and wrapped
    // in a new file by DumpOne.
    ASSERT_EQ(RunKormres({"extract", file, key, extracted}).Status, 0);
    const Bytes bytes = ReadFile(extracted);
    // About 37 cuts are spread over each resource: 370 bytes give a step of 10 and cuts at 0, 10
    // and so on to 360. The minimum of 1 matters for resources under 37 bytes, where the division
    // gives 0 and the loop would not end.
    const size_t step = std::max<size_t>(1, bytes.size() / 37);
    // The first cut leaves an empty record, and the condition keeps the full length out, so
    // something is missing in every round and status 1 is right for all of them.
    for (size_t cut = 0; cut < bytes.size(); cut += step) {
      TKormresRun r = DumpOne(Bytes(bytes.begin(), bytes.begin() + long(cut)));
      EXPECT_EQ(r.Status, 1) << key << " cut at " << cut;
      std::vector<std::string> lines = Lines(r.Out);
      ASSERT_FALSE(lines.empty()) << key << " cut at " << cut;
      EXPECT_NE(lines.back().find("truncated at offset"), std::string::npos)
          << key << " cut at " << cut << ": " << lines.back();
      // The last line is the reason for stopping and has no counterpart in the whole dump. What
      // remains must match that dump line by line from the top.
      lines.pop_back();
      // This keeps the index into wholeLines in range in the loop below.
      ASSERT_LE(lines.size(), wholeLines.size()) << key << " cut at " << cut;
      for (size_t i = 0; i < lines.size(); ++i)
        ASSERT_EQ(lines[i], wholeLines[i]) << key << " cut at " << cut << ", line " << i + 1;
    }
  }
}

// A request that was understood but failed, for a missing key or a missing file, gives status 1. A
// command line without its arguments gives 2, so scripts can tell the two apart.
TEST(KormresDump, AMissingKeyOrFileIsNamed) {
  TTempDir dir;
  const std::string path = dir.Path("A.RES");
  WriteFile(path, MakeBlock({{"R", OkButton()}}));
  TKormresRun r = RunKormres({"dump", path, "Nope"});
  EXPECT_EQ(r.Status, 1);
  // The error goes to the error stream alone, so nothing that looks like a dump reaches the
  // output.
  EXPECT_EQ(r.Out, "");
  EXPECT_EQ(r.Err, "kormres: " + path + ": no resource \"Nope\"\n");
  r = RunKormres({"dump", path});
  EXPECT_EQ(r.Status, 2);
  EXPECT_NE(r.Err.find("missing arguments"), std::string::npos);
  r = RunKormres({"dump", dir.Path("NONE"), "R"});
  EXPECT_EQ(r.Status, 1);
  EXPECT_NE(r.Err.find("File not found"), std::string::npos);
}

// Objects of every standard class, stored by the classes themselves, dump to
// the end of their records, and check finds them unchanged.
TEST(KormresDump, WhatTheStandardClassesStoreIsDecodedToTheEnd) {
  using namespace tv;
  // The classes are registered before anything is stored, because a stream writes an object by way
  // of the record registered for its class.
  RegisterCollections();
  RegisterViews();
  RegisterControls();
  RegisterMenus();
  // The command set is shared by all views, so it is set here and does not depend on what an
  // earlier test left behind.
  TView::SetCommands(TCommandSet::All());

  auto dialog = std::make_unique<TDialog>(TRect(0, 0, 60, 20), "All");
  // The scroll bar is kept in a variable because the list box and the memo refer to it as well.
  // Such references are stored as subview numbers, so the bar has to be in the same dialog.
  auto* bar = new TScrollBar(TRect(58, 1, 59, 10));
  dialog->Insert(bar);
  auto* list = new TListBox(TRect(1, 1, 20, 5), 1, bar);
  auto strings = std::make_unique<TStringCollection>(4, 2);
  strings->Insert("one");
  strings->Insert("two");
  list->NewList(std::move(strings));
  dialog->Insert(list);
  // This list box gets neither a scroll bar nor a list, which covers the empty references next to
  // the filled ones above.
  dialog->Insert(new TSortedListBox(TRect(1, 6, 20, 8), 2, nullptr));
  // The label and the history below both link to this input line. Together with the next three
  // input lines it also brings in four different validators: picture, filter, range and look-up.
  auto* picture = new TInputLine(TRect(22, 1, 40, 2), 20,
                                 std::make_unique<TPXPictureValidator>("###-####", true));
  dialog->Insert(picture);
  dialog->Insert(new TLabel(TRect(22, 0, 30, 1), "~P~hone", picture));
  dialog->Insert(new THistory(TRect(40, 1, 43, 2), picture, 7));
  dialog->Insert(
      new TInputLine(TRect(22, 3, 40, 4), 5, std::make_unique<TFilterValidator>("0123456789")));
  dialog->Insert(
      new TInputLine(TRect(22, 4, 40, 5), 5, std::make_unique<TRangeValidator>(-5, 500)));
  auto valid = std::make_unique<TStringCollection>(2, 1);
  valid->Insert("yes");
  dialog->Insert(new TInputLine(TRect(22, 5, 40, 6), 5,
                                std::make_unique<TStringLookUpValidator>(std::move(valid))));
  dialog->Insert(new TButton(TRect(1, 17, 11, 19), "O~K~", 10, 1));
  // The literal is split because a hex escape takes in every hex digit that follows, and "C" and
  // "e" are hex digits. The character 3 in front centres the text.
  dialog->Insert(new TStaticText(TRect(1, 9, 20, 10),
                                 "\x03"
                                 "Centred"));
  dialog->Insert(new TParamText(TRect(1, 10, 20, 11), "%d of %d", 2));
  dialog->Insert(new TRadioButtons(TRect(1, 11, 20, 13), {"~A~", "~B~"}));
  dialog->Insert(new TCheckBoxes(TRect(21, 11, 40, 13), {"~C~", "~D~", "~E~"}));
  // Three states need two bits per box, hence the range 3 with cfTwoBits and three characters in
  // the last argument.
  dialog->Insert(new TMultiCheckBoxes(TRect(41, 11, 58, 13), {"~F~"}, 3, cfTwoBits, " X+"));
  dialog->Insert(new TMemo(TRect(1, 14, 40, 16), nullptr, bar, nullptr, 1024));
  // The current subview is one of the fields a dialog stores, so this call affects the bytes
  // written below.
  dialog->SelectNext(false);

  // The menu is built anew on each call, so the bar, the box and the popup each get a tree of
  // their own and share no items.
  auto menu = [] {
    return NewMenu(NewSubMenu("~F~ile", 3,
                              NewMenu(NewItem("~O~pen", "F3", 0x3D00, 1000, 0,
                                              NewLine(NewItem("E~x~it", "Alt+X", 0x2D00, 1, 0)))),
                              NewItem("~H~elp", "", 0, 9, 0)));
  };
  // The keys 5 and 6 follow each other and form one group, and the gap before 9 starts a second.
  // The strings take 4 + 1 + 2 = 7 bytes, well within the 100 reserved. The empty string still has
  // its length byte and so a place in the block.
  TStrListMaker maker(100, 10);
  maker.Put(5, "abc");
  maker.Put(6, "");
  maker.Put(9, "x");

  std::vector<std::pair<std::string, std::unique_ptr<TObject>>> objects;
  objects.emplace_back("Dialog", std::move(dialog));
  objects.emplace_back("Group", std::make_unique<TGroup>(TRect(0, 0, 5, 5)));
  objects.emplace_back("Window", std::make_unique<TWindow>(TRect(0, 0, 30, 10), "W", 3));
  objects.emplace_back("View", std::make_unique<TView>(TRect(0, 0, 1, 1)));
  objects.emplace_back("MenuBar", std::make_unique<TMenuBar>(TRect(0, 0, 80, 1), menu()));
  objects.emplace_back("MenuBox", std::make_unique<TMenuBox>(TRect(0, 0, 20, 6), menu(), nullptr));
  objects.emplace_back("MenuPopup", std::make_unique<TMenuPopup>(TRect(0, 0, 20, 6), menu()));
  // The second definition has no items, and the second key of the first has an empty text, so both
  // empty forms are stored and decoded too.
  objects.emplace_back(
      "StatusLine",
      std::make_unique<TStatusLine>(
          TRect(0, 24, 80, 25),
          NewStatusDef(0, 999, NewStatusKey("~Alt+X~ Exit", 0x2D00, 1, NewStatusKey("", 0x3C00, 2)),
                       NewStatusDef(1000, 0xFFFF, nullptr))));
  TTempDir dir;
  const std::string path = dir.Path("ALL.RES");
  std::vector<std::pair<std::string, Bytes>> stored;
  for (auto& [key, obj] : objects) {
    TMemoryStream s;
    s.Put(obj.get());
    // An error while storing is caught here with its key, and does not turn up later as a damaged
    // record.
    ASSERT_EQ(s.Status, stOk) << key;
    stored.emplace_back(key, s.Bytes());
  }
  {
    // A string list is written by one class and read by another under the same ObjType. The
    // writer's record is therefore in force only inside this block, and the reader's is back
    // before the file is checked below.
    TSubstitution writer({&StrListMakerRec()});
    TMemoryStream s;
    s.Put(&maker);
    ASSERT_EQ(s.Status, stOk);
    stored.emplace_back("Strings", s.Bytes());
  }
  WriteFile(path, MakeBlock(stored));

  std::string same;
  for (const auto& [key, bytes] : stored) {
    // Status 0 means that the record was decoded to its last byte. The search for "unknown" also
    // rules out a class the dump has no description for.
    TKormresRun r = RunKormres({"dump", path, key});
    EXPECT_EQ(r.Status, 0) << key << ": " << r.Err << "\n" << r.Out;
    EXPECT_EQ(r.Out.find("unknown"), std::string::npos) << key;
  }
  // The check lists resources in key order, while the objects above were collected in another
  // order. The file is already written, so sorting affects only the expected text.
  std::sort(stored.begin(), stored.end());
  for (const auto& entry : stored) same += entry.first + ": same\n";
  TKormresRun r = RunKormres({"check", path});
  EXPECT_EQ(r.Out, same);
  EXPECT_EQ(r.Status, 0) << r.Err;
}

// The clipboard file's collection holds the program's clipboard objects; each
// shows under its entry with the entry's description.
TEST(KormresDump, TheClipboardCollectionShowsItsEntriesAndTheirObjects) {
  using namespace korm::streams;
  using namespace tv;
  RegisterKormTypes();
  TView::SetCommands(TCommandSet::All());

  TClipboardCollection clipboard(5, 1);
  // Each entry pairs an object of any registered class with a description. The dump has to decode
  // the nested object to its exact end, or it would read the description from the wrong place.
  clipboard.Insert(
      {std::make_unique<TMenuItemsClipEntry>(NewMenu(NewItem("~O~pen", "F3", 0x3D00, 1000, 0))),
       "Open item"});
  auto texts = std::make_unique<TStringEntryCollection>(4, 2);
  texts->Insert({5, "abc"});
  clipboard.Insert({std::move(texts), "Texts"});
  clipboard.Insert({std::make_unique<TStatusDefsClipEntry>(
                        NewStatusDef(0, 10, NewStatusKey("~F1~ Help", 0x3B00, 9))),
                    "Keys"});
  // The limit of 5 and the delta of 0 in the last dump come from the default constructor, since no
  // sizes are given here.
  TRecentFilesCollection recent;
  recent.Insert("/home/a/B.RES");

  TMemoryStream s;
  s.Put(&clipboard);
  ASSERT_EQ(s.Status, stOk);
  TKormresRun r = DumpOne(s.Bytes());
  EXPECT_EQ(r.Out,
            "TClipboardCollection\n"
            "  Count: 3\n"
            "  Limit: 5\n"
            "  Delta: 1\n"
            "  [1] Entry\n"
            "    Object: TMenuItemsClipEntry\n"
            "      Items\n"
            "        [1] Item\n"
            "          Name: \"~O~pen\"\n"
            "          Command: 1000\n"
            "          Disabled: false\n"
            "          KeyCode: 0x3D00 kbF3\n"
            "          HelpCtx: 0 hcNoContext\n"
            "          Param: \"F3\"\n"
            "    Description: \"Open item\"\n"
            "  [2] Entry\n"
            "    Object: TStringEntryCollection\n"
            "      Count: 1\n"
            "      Limit: 4\n"
            "      Delta: 2\n"
            "      [1] Key: 5, Text: \"abc\"\n"
            "      Duplicates: false\n"
            "    Description: \"Texts\"\n"
            "  [3] Entry\n"
            "    Object: TStatusDefsClipEntry\n"
            "      DefCount: 1\n"
            "      [1] Def\n"
            "        Min: 0\n"
            "        Max: 10\n"
            "        ItemCount: 1\n"
            "        [1] Item\n"
            "          Text: \"~F1~ Help\"\n"
            "          KeyCode: 0x3B00 kbF1\n"
            "          Command: 9 cmHelp\n"
            "    Description: \"Keys\"\n");
  EXPECT_EQ(r.Status, 0) << r.Err;

  // The recent files are not part of the clipboard, so they go into a stream of their own and are
  // dumped as a separate resource.
  TMemoryStream f;
  f.Put(&recent);
  r = DumpOne(f.Bytes());
  EXPECT_EQ(
      r.Out,
      "TRecentFilesCollection\n  Count: 1\n  Limit: 5\n  Delta: 0\n  [1] \"/home/a/B.RES\"\n");
  EXPECT_EQ(r.Status, 0) << r.Err;
}

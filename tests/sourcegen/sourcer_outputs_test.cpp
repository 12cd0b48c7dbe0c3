// The Sourcer's units and programs, byte for byte where the layout is the
// point, by their telling lines elsewhere.
#include <gtest/gtest.h>

#include "sourcegen/constant_unit_writer.hpp"
#include "sourcegen/dialog_generator.hpp"
#include "sourcegen/program_writers.hpp"
#include "sourcegen/source_names.hpp"
#include "sourcegen/string_list_writer.hpp"
#include "sourcegen/unit_writer.hpp"
#include "sourcer_fixture.hpp"
#include "writer_fixture.hpp"

namespace korm::sourcegen {
namespace {

// Runs the writers of units, skeleton programs, builder programs and constant units and checks the
// Pascal text they produce. Most tests fill an in-memory resource file, write into a TMemoryWriter
// and look at the result: StartsWith and EndsWith pin the frame of the source, Holds looks for
// telling lines, and compared positions prove the order of sections. Names and the fixed time in
// When are passed in, so the output doesn't depend on the clock.
const constants::TConstantTables Tables = DefaultTables();
const TSourceTables Names = TSourceTables::Of(Tables);
// The time begins with a blank of its own, which is why the expected header has two blanks after
// the comma.
const TGenerationTime When{"12-25-26", " 16:05:09"};

bool Holds(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

bool StartsWith(const std::string& text, const std::string& part) {
  // A text shorter than part simply compares unequal; position 0 is valid even in an empty string.
  return text.compare(0, part.size(), part) == 0;
}

bool EndsWith(const std::string& text, const std::string& part) {
  // The size test must come first: with a shorter text the unsigned subtraction below would wrap
  // and compare would throw.
  return text.size() >= part.size() &&
         text.compare(text.size() - part.size(), part.size(), part) == 0;
}

TEST(UnitWriter, WritesCodeInIndexOrderAndRegistersTheNamesAlphabetically) {
  auto rf = EmptyResourceFile();
  // "B" comes before "a" in the index (bytes compared), after it alphabetically.
  for (const char* key : {"B", "a"}) {
    tv::TDialog dialog(tv::TRect(0, 0, 30, 8), key);
    rf->Put(&dialog, key);
  }
  PutMenuBar(*rf, "Menu");  // another kind: left out
  TMemoryWriter out;
  // Only the bare file name reaches the source: /tmp/work/DLGS.PAS gives unit DLGS and procedure
  // RegisterDLGS.
  WriteUnit(*out, *rf, TSourceKind::Dialog, "/tmp/work/DLGS.PAS", 1000,
            goInheritedMethods | goRegistrationRecord | goRegistrationProcedure | goTransferRecord,
            Names, When);
  const std::string text = out.Text();
  EXPECT_TRUE(StartsWith(
      text,
      "unit DLGS;\r\n\r\ninterface\r\n\r\n{\r\n  Made by: Sourcer (Kormel Code Generation "
      "System)\r\n"
      "  Generated on: 12-25-26,  16:05:09\r\n}\r\n\r\n"
      "uses\r\n  App, Menus, Validate, Views, Dialogs, Objects, Drivers, Editors, StdDlg;\r\n\r\n"
      "type\r\n  PB = ^TB;\r\n"))
      << text;
  // Declarations and code in index order, B then a.
  const size_t declB = text.find("function MakeB: PB;\r\n\r\n");
  // The declaration and the body share the same header line. What follows tells them apart: a
  // blank line after the declaration, var after the body's header.
  const size_t declA = text.find("function Makea: Pa;\r\n\r\n");
  // The type numbers follow the alphabetical order of the records, not the index: a gets the
  // starting number 1000 and B gets 1001, although B is written first everywhere else.
  const size_t records = text.find(
      "const\r\n"
      "  Ra: TStreamRec = \r\n    (ObjType: 1000;\r\n     VMTLink: Ofs(TypeOf(Ta)^);\r\n"
      "     Load: @Ta.Load;\r\n     Store: @Ta.Store);\r\n\r\n"
      "  RB: TStreamRec = \r\n    (ObjType: 1001;\r\n     VMTLink: Ofs(TypeOf(TB)^);\r\n"
      "     Load: @TB.Load;\r\n     Store: @TB.Store);\r\n\r\n"
      "procedure RegisterDLGS;\r\n\r\nimplementation\r\n\r\n");
  const size_t codeB = text.find("function MakeB: PB;\r\nvar");
  const size_t codeA = text.find("function Makea: Pa;\r\nvar");
  // One check covers all five positions. npos is the largest size_t, so with codeA found, a
  // missing earlier part makes one of the less-than tests below fail.
  ASSERT_NE(codeA, std::string::npos) << text;
  EXPECT_LT(declB, declA);
  EXPECT_LT(declA, records);
  EXPECT_LT(records, codeB);
  EXPECT_LT(codeB, codeA);
  EXPECT_TRUE(EndsWith(text,
                       "procedure RegisterDLGS;\r\nbegin\r\n  RegisterType(Ra);\r\n"
                       "  RegisterType(RB);\r\nend;\r\n\r\nend.\r\n"))
      << text;
  EXPECT_FALSE(Holds(text, "MakeMenu"));
  // The unit registers the records itself; the generator adds none of its own.
  size_t recordCount = 0;
  for (size_t at = text.find("TStreamRec"); at != std::string::npos;
       at = text.find("TStreamRec", at + 1))
    ++recordCount;
  // Two dialogs, two records: a third would be a duplicate declaration in the unit.
  EXPECT_EQ(recordCount, 2u);
}

TEST(UnitWriter, RegistrationRecordsAndTheProcedureBringWhatTheyName) {
  auto rf = EmptyResourceFile();
  tv::TDialog dialog(tv::TRect(0, 0, 30, 8), "Ask");
  rf->Put(&dialog, "Ask");
  // The record names the dialog's own type, the procedure the records: either
  // option alone wrote names that were declared nowhere.
  for (uint16_t options : {goRegistrationRecord, goRegistrationProcedure}) {
    TMemoryWriter out;
    WriteUnit(*out, *rf, TSourceKind::Dialog, "DLGS.PAS", 1000, options, Names, When);
    const std::string text = out.Text();
    EXPECT_TRUE(Holds(text, "  TAsk = Object(TDialog)\r\n")) << text;
    EXPECT_TRUE(Holds(text, "function MakeAsk: PAsk;\r\n\r\n")) << text;
    EXPECT_TRUE(Holds(text, "procedure TAsk.Store(var S: TStream);\r\n")) << text;
    EXPECT_TRUE(Holds(text, "const\r\n  RAsk: TStreamRec = \r\n    (ObjType: 1000;\r\n")) << text;
    // The procedure option brings the records along, but the record option alone must not write
    // any RegisterType call.
    EXPECT_EQ(Holds(text, "  RegisterType(RAsk);\r\n"), options == goRegistrationProcedure) << text;
  }
}

TEST(SourceIdentifiers, KeysOfOneIdentifierGetANumberInIndexOrder) {
  auto rf = EmptyResourceFile();
  for (const char* key : {"About", "ABOUT", "A_B", "A-B", "About_2", "9Lives"})
    PutStringList(*rf, key, {{1, "x"}});
  // Names are given out in index order and a taken one gets a number. A-B becomes A_B first, so
  // the key A_B has to be A_B_2. Pascal ignores case, so About collides with ABOUT and becomes
  // About_2, which pushes the key About_2 on to About_2_2. A key that isn't in the file comes back
  // unchanged.
  const TSourceIdentifiers ids(*rf);
  // The index holds the keys in byte order: 9Lives, A-B, ABOUT, A_B, About, About_2.
  for (auto [key, name] : {std::pair<const char*, const char*>{"9Lives", "_9Lives"},
                           {"A-B", "A_B"},
                           {"ABOUT", "ABOUT"},
                           {"A_B", "A_B_2"},
                           {"About", "About_2"},
                           {"About_2", "About_2_2"},
                           {"Missing", "Missing"}})
    EXPECT_EQ(ids.Of(key), name) << key;
}

TEST(UnitWriter, LeavesOutWhatCannotBeReadAndGoesOn) {
  auto rf = EmptyResourceFile();
  const uint8_t damaged[] = {40, 0, 1, 2};  // a menu bar record cut short
  // "Broken" sorts before "Strings" and "Texts", so the writer passes the damaged entry before it
  // reaches the lists it must still write.
  rf->PutBuffer(damaged, "Broken", sizeof damaged);
  PutStringList(*rf, "Strings", {{5, "five"}});
  PutStringList(*rf, "Texts", {{7, "seven"}});
  TMemoryWriter out;
  WriteUnit(*out, *rf, TSourceKind::StringList, "STR.PAS", 1000, skDecimal, Names, When);
  EXPECT_TRUE(Holds(out.Text(), "    Put(5, 'five');\r\n"));
  EXPECT_TRUE(Holds(out.Text(), "    Put(7, 'seven');\r\n"));
  // Without a registration option a string list unit has neither records nor a registration
  // procedure.
  EXPECT_FALSE(Holds(out.Text(), "const\r\n"));
  EXPECT_FALSE(Holds(out.Text(), "Register"));

  TMemoryWriter menus;
  // This time the damaged record is of the wanted kind. It is left out, and since no menu remains,
  // the registration procedure is written with an empty body.
  WriteUnit(*menus, *rf, TSourceKind::Menu, "M.PAS", 1000, goRegistrationProcedure, Names, When);
  EXPECT_FALSE(Holds(menus.Text(), "Broken"));
  EXPECT_TRUE(Holds(menus.Text(), "procedure RegisterM;\r\nbegin\r\nend;\r\n"));
  // A stream left in an error state would refuse further reads, so the failed load must not leave
  // its status behind.
  EXPECT_EQ(rf->Stream().Status, tv::stOk);
}

TEST(SkeletonWriter, LoadsTheFirstMenuBarAndStatusLineOfTheFile) {
  auto rf = FixtureFile();
  TMemoryWriter out;
  // The first path names the program (SKEL, TSKELApp, SKELApp), the second the resource file it
  // opens. Directories are dropped from both, so the program looks for APP.RES in its current
  // directory.
  WriteSkeleton(*out, *rf, "/home/me/SKEL.PAS", "/home/me/APP.RES");
  const std::string text = out.Text();
  EXPECT_TRUE(StartsWith(
      text,
      "program SKEL;\r\n{$S-}\r\nuses\r\n  App, Views, Objects, Drivers, Dialogs, Menus;\r\n\r\n"
      "var\r\n  ResFile: PResourceFile;\r\n\r\ntype\r\n"));
  for (const char* part :
       {"  TSKELApp = Object(TApplication)\r\n",
        "    procedure InitMenuBar; virtual;\r\n    procedure InitStatusLine; virtual;\r\n  "
        "end;\r\n",
        "  ResFile := New(PResourceFile, Init(New(PBufStream, Init('APP.RES', stOpen, "
        "4096))));\r\n",
        "  MenuBar := PMenuView(ResFile^.Get('MainMenu'));\r\n",
        "  StatusLine := PStatusLine(ResFile^.Get('Status'));\r\n",
        "var\r\n  SKELApp: TSKELApp;\r\n\r\nbegin\r\n  SKELApp.Init;\r\n  SKELApp.Run;\r\n"
        "  SKELApp.Done;\r\nend.\r\n"})
    EXPECT_TRUE(Holds(text, part)) << part;
}

TEST(SkeletonWriter, LeavesOutTheMethodsOfAMissingMenuBarAndStatusLine) {
  auto rf = EmptyResourceFile();
  PutStringList(*rf, "Texts", {{1, "a"}});
  TMemoryWriter out;
  WriteSkeleton(*out, *rf, "P.PAS", "X.RES");
  // HandleEvent followed directly by end shows that no further method is declared; the checks
  // below also rule out leftover bodies.
  EXPECT_TRUE(Holds(out.Text(),
                    "    procedure HandleEvent(var Event: TEvent); virtual;\r\n  end;\r\n\r\n"));
  EXPECT_FALSE(Holds(out.Text(), "InitMenuBar"));
  EXPECT_FALSE(Holds(out.Text(), "InitStatusLine"));
}

TEST(BuilderWriter, MakesEveryResourceAndPutsItUnderItsKey) {
  auto rf = EmptyResourceFile();
  // The hyphen can't stand in a Pascal identifier, so the function is called MakeMain_Menu while
  // the Put call keeps the key 'Main-Menu'.
  PutMenuBar(*rf, "Main-Menu");
  PutStatusLine(*rf, "Status");
  PutStringList(*rf, "Texts", {{1, "a"}});
  TMemoryWriter out;
  WriteBuilder(*out, *rf, "BUILD.PAS", "dir/APP.RES", Names);
  const std::string text = out.Text();
  EXPECT_TRUE(Holds(text, "function MakeMain_Menu: PMenuBar;\r\nvar"));
  // Everything stands in one program with the functions ahead of their use, so separate headers
  // would be superfluous.
  EXPECT_FALSE(Holds(text, "function MakeMain_Menu: PMenuBar;\r\n\r\n"));  // no declarations
  // The file is opened with stCreate, unlike the skeleton's stOpen, because this program makes it.
  // String lists are stored through their maker, hence RStrListMaker, and the final Dispose closes
  // the finished file.
  const std::string tail =
      "  RegisterType(RStrListMaker);\r\n"
      "  ResFile := New(PResourceFile, Init(New(PBufStream, Init('APP.RES', stCreate, 4096))));\r\n"
      "  with ResFile^ do begin\r\n"
      "    Put(MakeMain_Menu, 'Main-Menu');\r\n"
      "    Put(MakeStatus, 'Status');\r\n"
      "    Put(MakeTexts, 'Texts');\r\n"
      "  end;\r\n  Dispose(ResFile, Done);\r\nend.\r\n";
  EXPECT_TRUE(EndsWith(text, tail)) << text;
}

TEST(ConstantUnitWriter, DeclaresTheChosenTablesInTableOrder) {
  TMemoryWriter commands;
  WriteConstantUnit(*commands, "CONSTS.PAS", TConstantChoice::Commands, Names);
  const std::string text = commands.Text();
  EXPECT_TRUE(StartsWith(text, "unit CONSTS;\r\n\r\ninterface\r\n\r\nconst\r\n  cmQuit    "));
  // Names are padded so that the equals signs line up, and values are aligned on the right: four
  // blanks before 10, five before 7.
  EXPECT_TRUE(Holds(text, "\r\n  cmOk                 =    10;\r\n"));
  EXPECT_FALSE(Holds(text, "hcNoContext"));
  EXPECT_TRUE(EndsWith(text, ";\r\nimplementation\r\n\r\nend.\r\n"));

  TMemoryWriter all;
  WriteConstantUnit(*all, "C.PAS", TConstantChoice::All, Names);
  const std::string everything = all.Text();
  // With all tables chosen each gets a heading, which the unit with commands alone doesn't have.
  // As before, testing k against npos is enough, because the order checks fail if c or h is
  // missing.
  size_t c = everything.find(" { Commands }\r\n\r\n  cm");
  size_t h = everything.find(" { HelpContexts }\r\n\r\n  hc");
  size_t k = everything.find(" { KeyCodes }\r\n\r\n  kb");
  ASSERT_NE(k, std::string::npos);
  EXPECT_LT(c, h);
  EXPECT_LT(h, k);
  EXPECT_TRUE(Holds(everything, ";\r\n\r\n\r\nimplementation\r\n\r\nend.\r\n"));

  constants::TConstantTable longNames;
  // At 22 characters this name doesn't fit the padded column. It must be written whole, since a
  // name cut short would declare a different constant.
  longNames.Add(7, "cmAVeryLongCommandName");
  TMemoryWriter whole;
  // Only the command table is given; the other two are null, and the Commands choice has to manage
  // without them.
  WriteConstantUnit(*whole, "C.PAS", TConstantChoice::Commands, {&longNames, nullptr, nullptr});
  EXPECT_TRUE(Holds(whole.Text(), "  cmAVeryLongCommandName =     7;\r\n"));
}

}  // namespace
}  // namespace korm::sourcegen

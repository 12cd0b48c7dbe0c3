// kormres source: the include text of one dialog resource, the same text the
// generator writes for the dialog in memory, and source that Free Pascal
// compiles for every dialog of a real program's file.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../sourcegen/dialog_fixture.hpp"
#include "../sourcegen/pascal_run.hpp"
#include "kormres_run.hpp"
#include "streams/registration.hpp"

using namespace korm::test;

namespace {

using korm::sourcegen::gpCode;
using korm::sourcegen::gpDeclarations;

// A resource file in dir holding the fixture dialog under "Every" and a
// string list under "Texts".
std::string WriteFixtureFile(const TTempDir& dir) {
  // Stream types are registered before s.Put(), because a Turbo Vision stream stores an object
  // under its registered type and can write it only once that type is known. This covers the test
  // process alone: the kormres started later is another program and does its own set-up.
  korm::streams::RegisterKormTypes();
  auto dialog = korm::sourcegen::testing::MakeEveryControl();
  tv::TMemoryStream s;
  s.Put(dialog.get());
  const std::string path = dir.Path("FIX.RES");
  WriteFile(path, MakeBlock({{"Every", s.Bytes()}, {"Texts", Object(52, std::string(6, '\0'))}}));
  // "Texts" is stored with type 52, which kormres list prints as TStringList, so the key is found
  // but holds no dialog. That lets one file serve both the passing and the failing cases.
  return path;
}

// The expected text comes from the generator run in this process on a fresh copy of the dialog,
// while the command reads the stored copy. Equal output therefore shows that storing and reading
// back loses nothing the generator uses.
TEST(KormresSource, WritesWhatTheGeneratorWritesForTheStoredDialog) {
  TTempDir dir;
  const std::string path = WriteFixtureFile(dir);
  auto dialog = korm::sourcegen::testing::MakeEveryControl();
  auto commands = korm::constants::MakeDefaultTable(korm::constants::TTableKind::Commands);
  auto help = korm::constants::MakeDefaultTable(korm::constants::TTableKind::HelpCtxs);
  const korm::sourcegen::TSourceTables tables{commands.get(), help.get(), nullptr};

  TKormresRun r = RunKormres({"source", path, "Every"});
  EXPECT_EQ(r.Status, 0) << r.Err;
  // The command got no --options here, so this comparison also pins its default: gpDeclarations,
  // gpCode and 0x20. A new default in the tool needs the same change here.
  EXPECT_EQ(r.Out, korm::sourcegen::testing::Generate(*dialog, "Every",
                                                      gpDeclarations | gpCode | 0x20, tables));

  // Numbers may be in Pascal or C hexadecimal. $2C is 44, that is 32 + 8 + 4, and 0x7D1 is 2001,
  // the ObjType expected in the stream record below.
  r = RunKormres({"source", path, "Every", "--options", "$2C", "--objtype", "0x7D1"});
  EXPECT_EQ(r.Status, 0) << r.Err;
  EXPECT_EQ(r.Out.substr(0, 25), "type\r\n  PEvery = ^TEvery;");
  EXPECT_TRUE(
      r.Out.ends_with("end;\r\n\r\nconst\r\n  REvery: TStreamRec = \r\n    (ObjType: 2001;\r\n"
                      "     VMTLink: Ofs(TypeOf(TEvery)^);\r\n     Load: @TEvery.Load;\r\n"
                      "     Store: @TEvery.Store);\r\n"))
      << r.Out;

  // With all options off the declarations disappear and the text opens with the Make function
  // itself.
  r = RunKormres({"source", path, "Every", "--options", "0"});
  EXPECT_EQ(r.Out.substr(0, 29), "function MakeEvery: PDialog;\r");
}

// Status 1 stands for a failure with the file or its contents, status 2 for a wrong command line.
// The number cases cover trailing characters (12x) and a value above a word: 70000 must be refused
// and not wrapped to 70000 - 65536 = 4464.
TEST(KormresSource, FailsWithOneLineForAMissingKeyOrAResourceThatIsNoDialog) {
  TTempDir dir;
  const std::string path = WriteFixtureFile(dir);
  struct {
    std::vector<std::string> Args;
    int Status;
    std::string Err;  // the start of standard error
  } cases[] = {
      {{"source", path, "Nope"}, 1, "kormres: " + path + ": no resource \"Nope\"\n"},
      {{"source", path, "Texts"}, 1, "kormres: " + path + ": \"Texts\" is not a dialog\n"},
      {{"source", path, "Every", "--options", "1"}, 2, "kormres source: options are a sum of 4, 8"},
      {{"source", path, "Every", "--objtype", "12x"},
       2,
       "kormres source: not a number from 0 to 65535: 12x"},
      {{"source", path, "Every", "--objtype", "70000"},
       2,
       "kormres source: not a number from 0 to 65535: 70000"},
      {{"source", path, "Every", "--objtype"}, 2, "kormres source: --objtype needs a number"},
      {{"source", path}, 2, "kormres source: "},
  };
  for (const auto& c : cases) {
    TKormresRun r = RunKormres(c.Args);
    EXPECT_EQ(r.Status, c.Status) << c.Args.back();
    // Only the start is compared, so usage errors may go on after the expected text.
    EXPECT_EQ(r.Err.substr(0, c.Err.size()), c.Err) << c.Args.back();
    EXPECT_EQ(r.Out, "") << c.Args.back();
    // For status 1 the expected text already ends in a newline, so a count of one means that no
    // second line follows it.
    if (c.Status == 1) {
      EXPECT_EQ(std::count(r.Err.begin(), r.Err.end(), '\n'), 1);
    }
  }
}

TEST(KormresSource, EveryDialogOfARealProgramCompilesWithFreePascal) {
  if (!std::filesystem::is_directory(KORM_REALWORLD_DIR))
    GTEST_SKIP() << "no real-world resource files at " KORM_REALWORLD_DIR;
  KORM_REQUIRE_FPC();
  const std::vector<std::string> keys = {"AboutBox",    "ConfirmDelete", "CopyDialog",
                                         "DeleteWhich", "DisplayPref",   "RunDialog",
                                         "SearchDialog"};
  // Maps each include file name to its text. The name must match the {$I} directive added to the
  // program below, or the compiler will not find the file.
  std::map<std::string, std::string> includes;
  std::string program =
      "program Prog;\r\nuses\r\n  Objects, Drivers, Views, Dialogs, Validate, Editors, StdDlg, "
      "App, "
      "Menus;\r\n\r\n";
  std::string body = "var\r\n  D: PDialog;\r\nbegin\r\n";
  // Each key adds an include directive to the program's head and a block to its body that builds
  // the dialog, prints its title and disposes of it. All includes share one program, so their
  // declarations must not clash either.
  for (const std::string& key : keys) {
    TKormresRun r = RunKormres({"source", RealWorld("TVFM.TVR"), key});
    ASSERT_EQ(r.Status, 0) << key << ": " << r.Err;
    includes[key + ".DLG"] = r.Out;
    program += "{$I " + key + ".DLG}\r\n";
    body += "  D := Make" + key + ";\r\n  Writeln('" + key +
            " ', D^.Title^);\r\n  Dispose(D, Done);\r\n";
  }
  TPascalRun run = CompileAndRunPascal(program + body + "end.\r\n", includes);
  ASSERT_TRUE(run.Compiled) << run.CompilerOutput;
  EXPECT_EQ(run.ExitCode, 0) << run.Output;
  // The body has one Writeln for each of the seven keys, so seven newlines show that each dialog
  // was built and its title read. A key added to the list changes this number.
  EXPECT_EQ(std::count(run.Output.begin(), run.Output.end(), '\n'), 7) << run.Output;
}

}  // namespace

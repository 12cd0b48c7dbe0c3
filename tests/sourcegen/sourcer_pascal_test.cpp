// The Sourcer's outputs compiled with Free Pascal against the Free Vision
// units: the units of every kind, the skeleton application and the builder,
// which is run; a small program then loads every key of the file it wrote.
//
// Free Vision on 64 bits stores wider integers, so the builder's file is
// checked by what Free Vision reads back, not byte for byte against ours;
// and the dialog unit is written without the object types (0x04) and their
// registration records (0x08), whose 64-bit forms it does not accept.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "pascal_run.hpp"
#include "sourcegen/dialog_generator.hpp"
#include "sourcegen/sourcer.hpp"
#include "sourcegen/string_list_writer.hpp"
#include "sourcer_fixture.hpp"
#include "tv/input_line.hpp"
#include "writer_fixture.hpp"

namespace korm::sourcegen {
namespace {

const constants::TConstantTables Tables = DefaultTables();

// Writes the output of the request into dir under name.
void WriteOutput(resfile::TResourceFile& rf, const test::TTempDir& dir, const std::string& name,
                 const TSourcerRequest& request) {
  auto out = TSourceWriter::Create(dir.Path(name));
  WriteSourcerOutput(*out, rf, "APP.RES", dir.Path(name), request, TSourceTables::Of(Tables));
  ASSERT_TRUE(out->Close()) << name;
}

void WriteText(const test::TTempDir& dir, const std::string& name, std::string_view text) {
  std::ofstream out(dir.Path(name), std::ios::binary);
  out.write(text.data(), std::streamsize(text.size()));
}

// Compiles name in dir with fpc -Mtp; the compiler's messages on failure.
test::TProcessResult Compile(const test::TTempDir& dir, const std::string& name) {
  return test::RunProcess({test::FreePascal(), "-Mtp", "-vew", name}, dir.Root());
}

TEST(SourcerPascal, EveryUnitCompilesAndItsMakeFunctionsBuildTheResources) {
  KORM_REQUIRE_FPC();
  auto rf = FixtureFile();
  test::TTempDir dir;
  const struct {
    const char* Name;
    TSourcerRequest Request;
  } units[] = {
      {"DLGU.PAS", {TSourcerChoice::Dialogs, goTransferRecord}},
      {"MNUU.PAS", {TSourcerChoice::Menus}},
      {"STAU.PAS", {TSourcerChoice::StatusLines}},
      {"SUBU.PAS", {TSourcerChoice::Subviews}},
      {"STRU.PAS", {TSourcerChoice::StringTables, skHelpCtxNames}},
      {"CONU.PAS", {TSourcerChoice::Constants, 0, 1000, TConstantChoice::All}},
  };
  for (const auto& u : units) WriteOutput(*rf, dir, u.Name, u.Request);
  WriteText(dir, "PROG.PAS",
            "program Prog;\r\n"
            "uses\r\n  Objects, Views, Dialogs, Menus, CONU, DLGU, MNUU, STAU, SUBU, STRU;\r\n"
            "var\r\n  Rec: TEveryData;\r\n"
            "procedure Check(P: PObject; const Name: String);\r\n"
            "begin\r\n  if P = nil then Writeln('no ', Name) else Dispose(P, Done);\r\nend;\r\n"
            "begin\r\n"
            "  Check(MakeAsk, 'Ask');\r\n  Check(MakeEvery, 'Every');\r\n"
            "  Check(MakeMainMenu, 'MainMenu');\r\n  Check(MakeLocal, 'Local');\r\n"
            "  Check(MakeStatus, 'Status');\r\n  Check(MakeTexts, 'Texts');\r\n"
            "  Check(MakeOkButton, 'OkButton');\r\n  Check(MakeNameLine, 'NameLine');\r\n"
            "  Check(MakeLookup, 'Lookup');\r\n  Check(MakeChoices, 'Choices');\r\n"
            "  Check(MakeNotes, 'Notes');\r\n  Check(MakeCaption, 'Caption');\r\n"
            "  Writeln(cmOk, ' ', kbEnter, ' ', SizeOf(Rec) > 0);\r\n"
            "end.\r\n");
  test::TProcessResult compiled = Compile(dir, "PROG.PAS");
  ASSERT_EQ(compiled.ExitCode, 0) << compiled.Output;
  test::TProcessResult ran = test::RunProcess({dir.Path("PROG")}, dir.Root());
  EXPECT_EQ(ran.ExitCode, 0) << ran.Output;
  EXPECT_EQ(ran.Output, "10 7181 TRUE\n");
}

TEST(SourcerPascal, TheSkeletonCompiles) {
  KORM_REQUIRE_FPC();
  auto rf = FixtureFile();
  test::TTempDir dir;
  WriteOutput(*rf, dir, "SKEL.PAS", {TSourcerChoice::Skeleton});
  test::TProcessResult compiled = Compile(dir, "SKEL.PAS");
  EXPECT_EQ(compiled.ExitCode, 0) << compiled.Output;
}

TEST(SourcerPascal, TheBuilderWritesAFileWithEveryKeyThatFreeVisionLoadsBack) {
  KORM_REQUIRE_FPC();
  auto rf = FixtureFile();
  test::TTempDir dir;
  WriteOutput(*rf, dir, "BUILD.PAS", {TSourcerChoice::Builder});
  test::TProcessResult compiled = Compile(dir, "BUILD.PAS");
  ASSERT_EQ(compiled.ExitCode, 0) << compiled.Output;
  test::TProcessResult built = test::RunProcess({dir.Path("BUILD")}, dir.Root());
  ASSERT_EQ(built.ExitCode, 0) << built.Output;

  WriteText(
      dir, "LOAD.PAS",
      "program Load;\r\n"
      "uses\r\n  Objects, Drivers, Views, Dialogs, App, StdDlg, Editors, Validate, Menus;\r\n"
      "var\r\n  F: PResourceFile;\r\n  I: Integer;\r\n  P: PObject;\r\n"
      "begin\r\n"
      "  RegisterObjects;\r\n  RegisterViews;\r\n  RegisterDialogs;\r\n  RegisterApp;\r\n"
      "  RegisterStdDlg;\r\n  RegisterEditors;\r\n  RegisterValidate;\r\n  RegisterMenus;\r\n"
      "  RegisterType(RStringList);\r\n"
      "  F := New(PResourceFile, Init(New(PBufStream, Init('APP.RES', stOpenRead, 4096))));\r\n"
      "  for I := 0 to F^.Count - 1 do begin\r\n"
      "    P := F^.Get(F^.KeyAt(I));\r\n"
      "    if P = nil then Writeln(F^.KeyAt(I), ' -') else Writeln(F^.KeyAt(I), ' +');\r\n"
      "  end;\r\n"
      "end.\r\n");
  compiled = Compile(dir, "LOAD.PAS");
  ASSERT_EQ(compiled.ExitCode, 0) << compiled.Output;
  test::TProcessResult loaded = test::RunProcess({dir.Path("LOAD")}, dir.Root());
  EXPECT_EQ(loaded.ExitCode, 0) << loaded.Output;
  // Every key of the fixture, each loaded.
  EXPECT_EQ(loaded.Output,
            "Ask +\nCaption +\nChoices +\nEvery +\nLocal +\nLookup +\nMainMenu +\nNameLine +\n"
            "Notes +\nOkButton +\nStatus +\nTexts +\n");
}

TEST(SourcerPascal, KeysOfOneIdentifierEachGetTheirOwnInTheUnitAndTheBuilder) {
  KORM_REQUIRE_FPC();
  // Pascal compares identifiers without case, and "A-B" is written A_B: both
  // pairs declared one function and one record type twice.
  auto rf = EmptyResourceFile();
  for (const char* key : {"Ask", "ASK"}) {
    tv::TDialog dialog(tv::TRect(0, 0, 30, 8), key);
    dialog.Insert(new tv::TInputLine(tv::TRect(2, 2, 20, 3), 10));
    rf->Put(&dialog, key);
  }
  for (const char* key : {"A-B", "A_B"}) PutMenuBar(*rf, key);
  test::TTempDir dir;
  WriteOutput(*rf, dir, "DLGU.PAS", {TSourcerChoice::Dialogs, goTransferRecord});
  WriteOutput(*rf, dir, "BUILD.PAS", {TSourcerChoice::Builder});
  WriteText(dir, "PROG.PAS",
            "program Prog;\r\nuses\r\n  Objects, Dialogs, DLGU;\r\n"
            "var\r\n  A: TASKData;\r\n  B: TAsk_2Data;\r\n"
            "begin\r\n  Writeln(MakeASK^.Title^, ' ', MakeAsk_2^.Title^);\r\nend.\r\n");
  test::TProcessResult compiled = Compile(dir, "PROG.PAS");
  ASSERT_EQ(compiled.ExitCode, 0) << compiled.Output;
  EXPECT_EQ(test::RunProcess({dir.Path("PROG")}, dir.Root()).Output, "ASK Ask\n");
  compiled = Compile(dir, "BUILD.PAS");
  ASSERT_EQ(compiled.ExitCode, 0) << compiled.Output;
  EXPECT_EQ(test::RunProcess({dir.Path("BUILD")}, dir.Root()).ExitCode, 0);
  const std::string build = [&] {
    std::ifstream in(dir.Path("BUILD.PAS"), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }();
  for (const char* put : {"    Put(MakeASK, 'ASK');\r\n", "    Put(MakeAsk_2, 'Ask');\r\n",
                          "    Put(MakeA_B, 'A-B');\r\n", "    Put(MakeA_B_2, 'A_B');\r\n"})
    EXPECT_NE(build.find(put), std::string::npos) << put << build;
}

}  // namespace
}  // namespace korm::sourcegen

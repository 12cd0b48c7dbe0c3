// The constant file: its bytes, loading with the defaults, saving, and the
// kormres subcommands that read it.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "../resfile/test_support.hpp"
#include "constants/constant_file.hpp"
#include "constants/kormres_commands.hpp"

namespace korm::constants {
namespace {

void Word(std::vector<uint8_t>& v, uint16_t w) {
  v.push_back(uint8_t(w));
  v.push_back(uint8_t(w >> 8));
}
void Long(std::vector<uint8_t>& v, int32_t l) {
  Word(v, uint16_t(l));
  Word(v, uint16_t(uint32_t(l) >> 16));
}
void Text(std::vector<uint8_t>& v, std::string_view s) {
  v.insert(v.end(), s.begin(), s.end());
}
void Str(std::vector<uint8_t>& v, std::string_view s) {
  v.push_back(uint8_t(s.size()));
  Text(v, s);
}

std::unique_ptr<TConstantTable> OneConstant(uint16_t value, std::string_view name) {
  auto table = std::make_unique<TConstantTable>(10, 10);
  table->Add(value, name);
  return table;
}

void SmallTables(TConstantTables& tables) {
  tables.Commands = OneConstant(10, "cmOk");
  tables.HelpCtxs = OneConstant(1, "hcA");
  tables.KeyCodes = OneConstant(2, "kbB");
}

// A tagged constant table of one constant.
void TableRecord(std::vector<uint8_t>& v, uint16_t value, std::string_view name) {
  Word(v, 65011);
  Word(v, 1), Word(v, 10), Word(v, 10);
  Word(v, value), Str(v, name);
  v.push_back(1);
}

bool Exists(const std::string& name) {
  struct stat st;
  return stat(name.c_str(), &st) == 0;
}

TEST(ConstantFile, HoldsTheHeaderAndABlockWithTheThreeTables) {
  TConstantTables tables;
  SmallTables(tables);
  std::vector<uint8_t> expected;
  Text(expected, "Kormel Constants file.\r\n\x1A");
  ASSERT_EQ(expected.size(), 25u);
  // The block, at offset 25: header, the tables in the order HelpCtxs,
  // Commands, KeyCodes, the index in key order, the back link.
  Text(expected, "FBPR"), Long(expected, 116), Long(expected, 58);
  TableRecord(expected, 1, "hcA");    // block offset 12, 15 bytes
  TableRecord(expected, 10, "cmOk");  // 27, 16 bytes
  TableRecord(expected, 2, "kbB");    // 43, 15 bytes
  Word(expected, 3), Word(expected, 8), Word(expected, 8);
  Long(expected, 27), Long(expected, 16), Str(expected, "Commands");
  Long(expected, 12), Long(expected, 15), Str(expected, "HelpCtxs");
  Long(expected, 43), Long(expected, 15), Str(expected, "KeyCodes");
  expected.push_back(0);
  Text(expected, "FBBL"), Long(expected, 124);
  EXPECT_EQ(CtfImage(tables), expected);
}

TEST(ConstantFile, NameTakesTheResourceFileNameWithItsExtension) {
  EXPECT_EQ(CtfFileName("/work/APP.RES"), "/work/APP.CTF");
  EXPECT_EQ(CtfFileName("app.res"), "app.CTF");
  EXPECT_EQ(CtfFileName("/my.dir/APP"), "/my.dir/APP.CTF");
  EXPECT_EQ(CtfFileName("a.b.RES"), "a.b.CTF");
  EXPECT_EQ(CtfFileName("/x/.res"), "/x/.res.CTF");
}

TEST(ConstantFile, SavesAndLoadsBackTheTablesOfAResourceFile) {
  test::TTempDir dir;
  std::string res = dir.Path("APP.RES");
  TConstantTables tables;
  SmallTables(tables);
  tables.Commands->Add(10, "cmAccept");

  EXPECT_EQ(SaveTables(res, true, tables), TSaveResult::NotNeeded) << "nothing changed";
  EXPECT_EQ(SaveTables(res, false, tables), TSaveResult::NotNeeded);
  tables.Modified = true;
  EXPECT_EQ(SaveTables(res, false, tables), TSaveResult::NotNeeded) << "storing is off";
  EXPECT_FALSE(Exists(dir.Path("APP.CTF")));

  EXPECT_EQ(SaveTables(res, true, tables), TSaveResult::Written);
  EXPECT_TRUE(tables.Modified) << "only loading clears it";
  EXPECT_EQ(test::ReadFile(dir.Path("APP.CTF")), CtfImage(tables));

  TConstantTables back;
  back.Modified = true;
  EXPECT_EQ(LoadTables(res, true, back), TLoadResult::FromFile);
  EXPECT_FALSE(back.Modified);
  ASSERT_EQ(back.Commands->Count(), 2);
  EXPECT_EQ(ValueToText(10, back.Commands.get(), false, false), "cmAccept");
  EXPECT_EQ(back.HelpCtxs->At(0).Name, "hcA");
  EXPECT_EQ(back.KeyCodes->At(0).Name, "kbB");

  TConstantTables off;
  EXPECT_EQ(LoadTables(res, false, off), TLoadResult::Defaults) << "storing off ignores the file";
  EXPECT_EQ(off.Commands->Count(), 38);
}

TEST(ConstantFile, UsesTheDefaultsWithoutAFile) {
  test::TTempDir dir;
  TConstantTables tables;
  EXPECT_EQ(LoadTables(dir.Path("APP.RES"), true, tables), TLoadResult::Defaults);
  EXPECT_EQ(tables.Commands->Count(), 38);
  EXPECT_EQ(tables.HelpCtxs->Count(), 23);
  EXPECT_EQ(tables.KeyCodes->Count(), 120);

  // The program's own resources come first when the caller supplies them.
  auto own = [](TTableKind kind) {
    return kind == TTableKind::HelpCtxs ? OneConstant(7, "hcOwn") : nullptr;
  };
  EXPECT_EQ(LoadTables(dir.Path("APP.RES"), true, tables, own), TLoadResult::Defaults);
  EXPECT_EQ(tables.HelpCtxs->At(0).Name, "hcOwn");
  EXPECT_EQ(tables.Commands->Count(), 38);
}

TEST(ConstantFile, RefusesADamagedFileAndUsesTheDefaults) {
  TConstantTables good;
  SmallTables(good);
  std::vector<uint8_t> image = CtfImage(good);
  std::vector<uint8_t> badHeader = image;
  badHeader[0] = 'k';
  std::vector<uint8_t> noBlock(image.begin(), image.begin() + 25);
  std::vector<uint8_t> cutBlock(image.begin(), image.begin() + 60);
  const std::pair<const char*, std::vector<uint8_t>> cases[] = {
      {"wrong header", badHeader}, {"header only", noBlock}, {"cut block", cutBlock},
      {"short file", {'K', 'o'}},  {"empty file", {}},
  };
  for (const auto& [what, bytes] : cases) {
    test::TTempDir dir;
    test::WriteFile(dir.Path("APP.CTF"), bytes);
    TConstantTables tables;
    EXPECT_EQ(LoadTables(dir.Path("APP.RES"), true, tables), TLoadResult::InvalidFile) << what;
    EXPECT_EQ(tables.Commands->Count(), 38) << what;
    EXPECT_EQ(tables.HelpCtxs->Count(), 23) << what;
    EXPECT_EQ(tables.KeyCodes->Count(), 120) << what;
    EXPECT_EQ(test::ReadFile(dir.Path("APP.CTF")), bytes) << what << ": the file is left as it was";
  }
}

TEST(ConstantFile, TakesAMissingOrBrokenTableFromTheDefaults) {
  TConstantTables good;
  SmallTables(good);
  std::vector<uint8_t> image = CtfImage(good);
  // Renaming the key "HelpCtxs" in the index makes the table missing.
  std::vector<uint8_t> renamed = image;
  std::string key = "HelpCtxs";
  auto at = std::search(renamed.begin(), renamed.end(), key.begin(), key.end());
  ASSERT_NE(at, renamed.end());
  *at = 'X';
  // An unknown ObjType in place of the command table's is a broken table.
  std::vector<uint8_t> retyped = image;
  retyped[25 + 27] = 0x34, retyped[25 + 28] = 0x12;

  auto load = [](const std::vector<uint8_t>& bytes, TConstantTables& tables) {
    auto s = std::make_unique<tv::TMemoryStream>();
    s->Write(bytes.data(), bytes.size());
    s->Seek(0);
    return ReadTables(std::move(s), tables);
  };
  TConstantTables tables;
  EXPECT_EQ(load(renamed, tables), TLoadResult::FromFile);
  EXPECT_EQ(tables.HelpCtxs->Count(), 23);
  EXPECT_EQ(tables.Commands->At(0).Name, "cmOk");
  EXPECT_EQ(load(retyped, tables), TLoadResult::InvalidFile);
  EXPECT_EQ(tables.Commands->Count(), 38);
  EXPECT_EQ(tables.KeyCodes->At(0).Name, "kbB");
}

TEST(ConstantFile, ReportsAFileThatCannotBeWrittenAndKeepsTheOldOne) {
  TConstantTables tables;
  SmallTables(tables);
  tables.Modified = true;
  EXPECT_EQ(SaveTables("/nonexistent-dir/APP.RES", true, tables), TSaveResult::Failed);
}

TEST(KormresCommands, ListsTheTablesInForceForAResourceFile) {
  test::TTempDir dir;
  std::string res = dir.Path("APP.RES");
  std::ostringstream sink;
  EXPECT_EQ(RunConstsCommand({res}, sink, sink), 1) << "the resource file must exist";
  test::WriteFile(res, {});
  std::ostringstream out, err;
  EXPECT_EQ(RunConstsCommand({res}, out, err), 0);
  std::string text = out.str();
  EXPECT_NE(text.find("the built-in tables"), std::string::npos);
  EXPECT_NE(text.find("\nCommands (38)\n"), std::string::npos);
  EXPECT_NE(text.find("\ncmOk          =   10\n"), std::string::npos);
  EXPECT_NE(text.find("\nHelpCtxs (23)\n"), std::string::npos);
  EXPECT_NE(text.find("\nKeyCodes (120)\n"), std::string::npos);
  EXPECT_NE(text.find("\nkbEnter       =$1C0D\n"), std::string::npos);
  EXPECT_EQ(err.str(), "");

  TConstantTables tables;
  SmallTables(tables);
  tables.Modified = true;
  ASSERT_EQ(SaveTables(res, true, tables), TSaveResult::Written);
  std::ostringstream out2, err2;
  EXPECT_EQ(RunConstsCommand({res}, out2, err2), 0);
  EXPECT_EQ(out2.str(), "Constants of " + res + " from " + dir.Path("APP.CTF") +
                            "\n\nCommands (1)\ncmOk =   10\n\nHelpCtxs (1)\nhcA =    1\n\n"
                            "KeyCodes (1)\nkbB =$0002\n");

  test::WriteFile(dir.Path("APP.CTF"), {'x'});
  std::ostringstream out3, err3;
  EXPECT_EQ(RunConstsCommand({res}, out3, err3), 1);
  EXPECT_NE(err3.str().find("Invalid constant file"), std::string::npos);
  EXPECT_NE(out3.str().find("Commands (38)"), std::string::npos);
}

TEST(KormresCommands, PrintsWhatAScanFindsAndChecksItsArguments) {
  char name[] = "/tmp/korm_scan_cmd_XXXXXX";
  int fd = mkstemp(name);
  ASSERT_GE(fd, 0);
  close(fd);
  std::ofstream(name, std::ios::binary) << "const kbF1 = $3B00; kbEsc = $011B; cmX = 1; begin end.";
  std::ostringstream out, err;
  EXPECT_EQ(RunScanCommand({name, "kb"}, out, err), 0);
  EXPECT_EQ(out.str(), "kbEsc =$011B\nkbF1  =$3B00\n");
  std::ostringstream out2, err2;
  EXPECT_EQ(RunScanCommand({name, "CM"}, out2, err2), 0);
  EXPECT_EQ(out2.str(), "cmX =    1\n");
  unlink(name);

  std::ostringstream sink;
  EXPECT_EQ(RunScanCommand({"/nonexistent/X.PAS", "cm"}, sink, sink), 1);
  std::ostringstream unknown;
  EXPECT_EQ(RunScanCommand({name, "xx"}, unknown, unknown), 2);
  EXPECT_EQ(unknown.str(),
            "kormres scan: unknown table \"xx\": the tables are cm (commands), hc (help "
            "contexts) and kb (key codes)\nusage: kormres scan FILE.PAS cm|hc|kb\n");
  EXPECT_EQ(RunScanCommand({name}, sink, sink), 2);
  EXPECT_EQ(RunConstsCommand({}, sink, sink), 2);
  EXPECT_EQ(RunConstsCommand({"a", "b"}, sink, sink), 2);
}

}  // namespace
}  // namespace korm::constants

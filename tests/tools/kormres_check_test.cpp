// kormres check: every resource is read with the standard classes, stored
// again and compared with its stored bytes.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "dump_test_support.hpp"
#include "program_resources.hpp"

using namespace korm::test;

namespace {

bool HaveRealWorld() {
  return std::filesystem::is_directory(KORM_REALWORLD_DIR);
}

}  // namespace

TEST(KormresCheck, RealFilesStoreBackUnchangedAndTheUnknownStatusLineIsUnreadable) {
  if (!HaveRealWorld()) GTEST_SKIP() << "no real-world resource files at " KORM_REALWORLD_DIR;
  TKormresRun r = RunKormres({"check", RealWorld("TVFM.TVR")});
  EXPECT_EQ(r.Out,
            "AboutBox: same\n"
            "ConfirmDelete: same\n"
            "CopyDialog: same\n"
            "DeleteWhich: same\n"
            "DisplayPref: same\n"
            "MainMenu: same\n"
            "RunDialog: same\n"
            "SearchDialog: same\n"
            "StatusLine: unreadable: stream error -5, info 100\n"
            "Strings: same\n");
  EXPECT_EQ(r.Status, 1);

  r = RunKormres({"check", RealWorld("NASMIDE.RES")});
  EXPECT_EQ(r.Out, "HINTS: same\n");
  EXPECT_EQ(r.Status, 0) << r.Err;

  r = RunKormres({"check", RealWorld("sklad.rez")});
  EXPECT_EQ(r.Out, "StatusLine: same\n");
  EXPECT_EQ(r.Status, 0) << r.Err;
}

// Each resource of one hand-made file and the line check gives it.
TEST(KormresCheck, ReportsWhereAStoredRecordDiffersOrWhyItCannotBeRead) {
  const Bytes button = OkButton();

  // Focused and selected are not stored: State (offset 18) changes.
  Bytes focused = button;
  focused[18] = 0x61;

  // Bytes behind a whole record are not read.
  Bytes trailing = Concat({button, {0xAA, 0xBB}});

  // A dialog whose only subview has an ObjType nobody reads.
  TBytes dialog;
  dialog.Word(10);
  ViewRecord(dialog, 0, 0, 20, 6, 0x0001, 0x1343, 0xFFFF);
  dialog.Word(1).Word(999).Raw("junk");

  // An input line of the first version (no version bits, no Validator field)
  // is stored again in the current form, with 0x1000 in its Options (high byte at offset 21).
  TBytes oldInput;
  oldInput.Word(11);
  ViewRecord(oldInput, 1, 1, 10, 1, 0x0001, 0x0005, 0x0111);
  oldInput.Word(20).Word(0).Word(0).Word(0).Word(0).Str("abc");

  // Keys 5 and 6 stored as two groups: a writer puts them in one, so the
  // index (block of 6 bytes, then the count at offset 10) differs.
  TBytes strings;
  strings.Word(52).Word(6).Str("ab").Str("cd").Word(2);
  strings.Word(5).Word(1).Word(0).Word(6).Word(1).Word(3);

  // The same strings in one group store back as they are.
  TBytes goodStrings;
  goodStrings.Word(52).Word(6).Str("ab").Str("cd").Word(1).Word(5).Word(2).Word(0);

  struct Case {
    std::string Key;
    Bytes Stored;
    std::string Line;
  };
  const std::vector<Case> cases = {
      {"Button", button, "same"},
      {"Empty", Bytes{0x00, 0x00}, "same"},
      {"Focused", focused, "differs at offset 18"},
      {"GoodStrings", goodStrings.B, "same"},
      {"OldInput", oldInput.B, "differs at offset 21"},
      {"Strings", strings.B, "differs at offset 10"},
      {"Trailing", trailing, "differs at offset 33"},
      {"Truncated", Bytes(button.begin(), button.begin() + 27),
       "unreadable: stream error -3, info 0"},
      {"UnknownSubview", dialog.B, "unreadable: stream error -5, info 999"},
  };
  std::vector<std::pair<std::string, Bytes>> objects;
  std::string expected;
  for (const Case& c : cases) {
    objects.push_back({c.Key, c.Stored});
    expected += c.Key + ": " + c.Line + "\n";
  }
  TTempDir dir;
  const std::string path = dir.Path("MIXED.RES");
  WriteFile(path, MakeBlock(objects));

  TKormresRun r = RunKormres({"check", path});
  EXPECT_EQ(r.Out, expected);
  EXPECT_EQ(r.Status, 1);

  // Differences alone still count as read.
  WriteFile(path, MakeBlock({{"Button", button}, {"Focused", focused}}));
  r = RunKormres({"check", path});
  EXPECT_EQ(r.Out, "Button: same\nFocused: differs at offset 18\n");
  EXPECT_EQ(r.Status, 0) << r.Err;
}

TEST(KormresCheck, AnEntryOutsideTheFileIsUnreadableAndTheOthersAreStillChecked) {
  const Bytes button = OkButton();
  TTempDir dir;
  const std::string path = dir.Path("BROKEN.RES");
  WriteFile(path, MakeBlock(button, {{12, int32_t(button.size()), "A"}, {5000, 40, "B"}}));
  TKormresRun r = RunKormres({"check", path});
  EXPECT_EQ(r.Out, "A: same\nB: unreadable: the entry points outside the file\n");
  EXPECT_EQ(r.Status, 1);
  EXPECT_EQ(r.Err, "kormres: " + path + ": 1 of 2 resources cannot be read and stored again\n");
}

// 400 index records that each claim 65,535 strings of a block of 100 one-byte
// strings: the check reads what the block holds (keys 0 to 99, in 7 groups)
// and finds the copy differs.
TEST(KormresCheck, AStringListIndexClaimingMillionsOfStringsIsCheckedAtOnce) {
  TBytes list;
  list.Word(52).Word(100);
  for (int i = 0; i < 100; ++i) list.Str("");
  list.Word(400);
  for (uint16_t i = 0; i < 400; ++i) list.Word(uint16_t(i * 160)).Word(65535).Word(i % 100);
  TTempDir dir;
  const std::string path = dir.Path("CRAFTED.RES");
  WriteFile(path, MakeBlock({{"Strings", list.B}}));
  TKormresRun r = RunKormres({"check", path});
  EXPECT_EQ(r.Out, "Strings: differs at offset 104\n");  // the number of index records
  EXPECT_EQ(r.Status, 0) << r.Err;
}

// The program's own resource file holds every class of the program; each of
// its resources stores back unchanged and dumps to its end.
TEST(KormresCheck, EveryResourceOfTheProgramsOwnFileStoresBackAndDumps) {
  TTempDir dir;
  const std::string path = dir.Path("KORM.RES");
  std::string error;
  ASSERT_TRUE(korm::resources::WriteProgramResourceFile(path, error)) << error;

  TKormresRun r = RunKormres({"check", path});
  std::string expected;
  for (const korm::resources::TProgramResource& res : korm::resources::ProgramResources())
    expected += std::string(res.Key) + ": same\n";
  EXPECT_EQ(r.Out, expected);
  EXPECT_EQ(r.Status, 0) << r.Err;

  for (const korm::resources::TProgramResource& res : korm::resources::ProgramResources()) {
    r = RunKormres({"dump", path, std::string(res.Key)});
    EXPECT_EQ(r.Status, 0) << res.Key << ": " << r.Err << "\n" << r.Out;
    EXPECT_EQ(r.Out.find("(no such subview"), std::string::npos) << res.Key << "\n" << r.Out;
  }
}

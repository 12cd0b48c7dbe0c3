// KORM.DSK: its exact bytes, the round trip that reopens the windows, where it
// lives, damaged and foreign files, and names it cannot hold.
#include "app/state/desktop_file.hpp"

#include "options_fixture.hpp"
#include "tv/history.hpp"

namespace korm::app::test {
namespace {

// The desktop file is written from a fake host's history, recent files and window names, then read
// by the same or a fresh host that notes in Reopened what it was asked to open. History lists
// belong to the toolkit and not to the host, so they outlive a test; the fixture clears them
// before and after each one, and the exact byte counts depend on that. ReadDesktop works through
// the file in order, which is why damage near the end costs less than damage near the start.
class DesktopFileTest : public OptionsTest {
 protected:
  void SetUp() override {
    OptionsTest::SetUp();
    tv::ClearHistory();
  }
  void TearDown() override {
    tv::ClearHistory();
    OptionsTest::TearDown();
  }
};

TEST_F(DesktopFileTest, DesktopFileHoldsHistoryRecentFilesAndWindowsInTheirExactLayout) {
  tv::HistoryAdd(119, "A.RES");
  Host.Recent->Insert("B.RES");
  Host.Windows = {"C.RES", "UNTITLED.RES"};
  ASSERT_FALSE(WriteDesktop(Host, Options).Failed());
  std::vector<uint8_t> want = Bytes("Kormel Desktop file.\r\n\x1A");
  // Names are a length byte and their characters, and words have the low byte first: 77 00 is 119
  // and 1D FE is 65053. There is no count for the windows, so the end mark 0xFF, standing where a
  // length would be, closes the list.
  const std::vector<uint8_t> rest = {
      0x01, 0x00, 0x77, 0x00, 0x05, 'A',  '.',  'R',  'E', 'S',  // history: list 119 "A.RES"
      0x1D, 0xFE, 0x01, 0x00, 0x05, 0x00, 0x00, 0x00,            // 65053, count 1, limit 5, delta 0
      0x05, 'B',  '.',  'R',  'E',  'S',                         // the recent file
      0x05, 'C',  '.',  'R',  'E',  'S',                         // the front window
      0x0C, 'U',  'N',  'T',  'I',  'T',  'L',  'E',  'D', '.', 'R', 'E', 'S',
      0xFF,  // end mark
  };
  want.insert(want.end(), rest.begin(), rest.end());
  EXPECT_EQ(ReadBytes("KORM.DSK"), want);
}

TEST_F(DesktopFileTest, DesktopFileReopensTheWindowsInStoredOrderWithItsListsBack) {
  tv::HistoryAdd(119, "FIRST.RES");
  tv::HistoryAdd(119, "SECOND.RES");
  Host.Recent->Insert("OLD.RES");
  Host.Windows = {"/work/FRONT.RES", "/work/BACK.RES", "UNTITLED.RES"};
  ASSERT_FALSE(WriteDesktop(Host, Options).Failed());

  // Without this the history checks would pass on the entries added above, whether or not the file
  // brought them back.
  tv::ClearHistory();
  TFakeHost next;
  next.Home = Host.Home;
  TStateResult r = ReadDesktop(next, Options);
  EXPECT_FALSE(r.Failed());
  EXPECT_EQ(next.Reopened, Host.Windows);
  ASSERT_EQ(next.Recent->Count(), 1);
  EXPECT_EQ(next.Recent->At(0), "OLD.RES");
  ASSERT_EQ(tv::HistoryCount(119), 2);
  // Index 0 is the entry added last, so the order within the list has survived the file.
  EXPECT_EQ(tv::HistoryStr(119, 0), "SECOND.RES");
}

TEST_F(DesktopFileTest, DesktopFileLivesWhereItsOptionSays) {
  Host.Windows = {"A.RES"};
  struct Case {
    uint16_t option;
    std::vector<std::string> files;
  };
  const Case cases[] = {
      {fdNowhere, {}}, {fdProgramDir, {"KORM.DSK"}}, {fdCurrentDir, {"KORM.DSK"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.option);
    // Both places are emptied, so that a file from the case before cannot be taken for one written
    // now.
    fs::remove("KORM.DSK");
    fs::remove(Dir / "home" / "KORM.DSK");
    Options.DesktopFileDir = c.option;
    ASSERT_FALSE(WriteDesktop(Host, Options).Failed());
    EXPECT_EQ(Files(), c.files);
    // Files gives the bare name for either directory, so this check tells the two apart.
    EXPECT_EQ(fs::exists(Dir / "home" / "KORM.DSK"), c.option == fdProgramDir);
    Host.Reopened.clear();
    ReadDesktop(Host, Options);
    EXPECT_EQ(Host.Reopened.size(), c.option == fdNowhere ? 0u : 1u);
  }
  // A file in the other directory is not read.
  Options.DesktopFileDir = fdProgramDir;
  fs::rename("KORM.DSK", Dir / "elsewhere.DSK");
  Host.Reopened.clear();
  // Finding no file where the option points is no failure.
  EXPECT_FALSE(ReadDesktop(Host, Options).Failed());
  EXPECT_TRUE(Host.Reopened.empty());
}

TEST_F(DesktopFileTest, DamagedDesktopFileReopensWhatCameBeforeTheDamage) {
  Host.Recent->Insert("KEPT.RES");
  Host.Windows = {"ONE.RES", "TWO.RES"};
  ASSERT_FALSE(WriteDesktop(Host, Options).Failed());
  std::vector<uint8_t> good = ReadBytes("KORM.DSK");

  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    std::vector<std::string> reopened;
    bool recentTaken;
  };
  // Without the end mark both windows are reopened and the file still counts as damaged. Cutting
  // three bytes takes the mark and two letters of "TWO.RES", so that name is dropped whole. Thirty
  // bytes reach past the 23 of the signature but end before the recent files are complete.
  const Case cases[] = {
      {"no end mark", {good.begin(), good.end() - 1}, {"ONE.RES", "TWO.RES"}, true},
      {"cut in the second name", {good.begin(), good.end() - 3}, {"ONE.RES"}, true},
      {"cut in the recent files", {good.begin(), good.begin() + 30}, {}, false},
      {"a configuration file", Bytes("Kormel Configuration file.\r\n\x1A"), {}, false},
      {"empty", {}, {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteBytes("KORM.DSK", c.bytes);
    TFakeHost next;
    next.Home = Host.Home;
    // Present before the read, to show that the stored list replaces the current one when it is
    // read whole and leaves it alone otherwise. The two are not merged.
    next.Recent->Insert("CURRENT.RES");
    TStateResult r = ReadDesktop(next, Options);
    EXPECT_EQ(r.Message, msgInvalidDesktop);
    EXPECT_EQ(next.Reopened, c.reopened);
    ASSERT_EQ(next.Recent->Count(), 1);
    EXPECT_EQ(next.Recent->At(0), c.recentTaken ? "KEPT.RES" : "CURRENT.RES");
  }
}

TEST_F(DesktopFileTest, DesktopFileLeavesOutNamesItCannotHold) {
  // 254 is the longest length that fits: 255 is 0xFF, which would read as the end mark and lose
  // the windows after it. The empty name is left out too, and the names around them keep their
  // order.
  const std::string longest(254, 'a');
  const std::string tooLong(255, 'b');
  Host.Windows = {longest, tooLong, "", "LAST.RES"};
  ASSERT_FALSE(WriteDesktop(Host, Options).Failed());
  EXPECT_FALSE(ReadDesktop(Host, Options).Failed());
  EXPECT_EQ(Host.Reopened, (std::vector<std::string>{longest, "LAST.RES"}));
}

TEST_F(DesktopFileTest, DesktopFileWriteFailureLeavesTheOldFile) {
  WriteBytes("KORM.DSK", Bytes("old desktop"));
  // One name of 200 characters is enough to pass the limit of 64 bytes.
  Host.Windows = {std::string(200, 'x')};
  TStateResult r;
  {
    TFileSizeLimit limit(64);
    r = WriteDesktop(Host, Options);
  }
  EXPECT_NE(r.Error.find("KORM.DSK"), std::string::npos) << r.Error;
  EXPECT_EQ(ReadBytes("KORM.DSK"), Bytes("old desktop"));
  EXPECT_EQ(Files(), std::vector<std::string>{"KORM.DSK"});
}

}  // namespace
}  // namespace korm::app::test

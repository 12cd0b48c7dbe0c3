// KORM.CFG: its exact bytes, the round trip, where it is found, files that are
// not taken over, the 43/50-line mode and failed writes.
#include "app/state/config_file.hpp"

#include "options_fixture.hpp"
#include "tv/palette.hpp"

namespace korm::app::test {
namespace {

// One set of options exists here in two forms, as a TOptions and as bytes spelled out by hand, and
// writing and reading are checked against each other through them; a change to one form needs the
// same change in the other. Reading goes in two steps: ReadConfig fills the options and parks the
// screen mode in StoredScreenMode, then ApplyConfig hands palettes and mode to the running
// program. Writing goes the other way and takes palettes and mode from the program when there is
// one. Damaged files must leave the options at their defaults, and failed writes must leave the
// old file.
TOptions KnownOptions() {
  TOptions o;
  o.ScreenMode = 0x0103;
  o.MouseReverse = true;
  o.DoubleDelay = 12;
  o.SaverEnabled = false;
  o.SaverDelay = 300;
  o.ShowHeap = false;
  o.ShowClock = true;
  o.StoreConstants = false;
  o.ClipboardFileDir = 2;
  o.DesktopFileDir = 0;
  // Each palette is filled with its own value, 0x10 to 0x12, so that palettes stored in the wrong
  // order would show.
  for (size_t i = 0; i < 3; ++i) o.Palettes[i] = std::string(137, char(0x10 + i));
  return o;
}

// Built without StoreConfig, so that a mistake in the writer cannot hide in the expected bytes.
// Palettes are stored as a length byte and their characters, words with the low byte first: 300 =
// 0x012C becomes 2C 01.
std::vector<uint8_t> KnownConfigBytes() {
  std::vector<uint8_t> bytes = Bytes("Kormel Configuration file.\r\n\x1A");
  for (uint8_t i = 0; i < 3; ++i) {
    bytes.push_back(137);
    bytes.insert(bytes.end(), 137, uint8_t(0x10 + i));
  }
  const std::vector<uint8_t> fields = {
      0x03, 0x01,  // ScreenMode
      0x01,        // MouseReverse
      0x0C, 0x00,  // DoubleDelay
      0x00,        // SaverEnabled
      0x2C, 0x01,  // SaverDelay
      0x00,        // ShowHeap
      0x01,        // ShowClock
      0x00,        // StoreConstants
      0x02, 0x00,  // ClipboardFileDir
      0x00, 0x00,  // DesktopFileDir
  };
  bytes.insert(bytes.end(), fields.begin(), fields.end());
  return bytes;
}

TEST_F(OptionsTest, ConfigFileHoldsTheOptionsInTheirExactLayout) {
  TOptions o = KnownOptions();
  // Double-click speed and button order also live in the event queue. Putting them in force first
  // makes the queue and the options agree before the file is written.
  ApplyMouseOptions(o);
  ASSERT_FALSE(WriteConfig(Host, o).Failed());
  EXPECT_EQ(ReadBytes("KORM.CFG"), KnownConfigBytes());
  // 29 bytes of signature, three palettes of 1 + 137 bytes and 15 bytes of fields make 458.
  EXPECT_EQ(KnownConfigBytes().size(), 29u + 3 * 138 + 15);
}

TEST_F(OptionsTest, ConfigFileReadBackTakesEveryOptionOver) {
  WriteBytes("KORM.CFG", KnownConfigBytes());
  TStateResult r = ReadConfig(Host, Options);
  EXPECT_FALSE(r.Failed());
  const TOptions want = KnownOptions();
  EXPECT_EQ(Options.MouseReverse, true);
  EXPECT_EQ(Options.DoubleDelay, 12);
  EXPECT_EQ(Options.SaverEnabled, false);
  EXPECT_EQ(Options.SaverDelay, 300);
  EXPECT_EQ(Options.ShowHeap, false);
  EXPECT_EQ(Options.ShowClock, true);
  EXPECT_EQ(Options.StoreConstants, false);
  EXPECT_EQ(Options.ClipboardFileDir, 2);
  EXPECT_EQ(Options.DesktopFileDir, 0);
  EXPECT_EQ(Options.Palettes, want.Palettes);
  // The mode is kept apart until ApplyConfig decides whether this screen can take it.
  EXPECT_EQ(Options.StoredScreenMode, std::optional<uint16_t>(0x0103));
  // The mouse settings are in force at once.
  EXPECT_TRUE(tv::TEventQueue::MouseReverse);
  EXPECT_EQ(tv::TEventQueue::DoubleDelay, 12);
}

TEST_F(OptionsTest, ConfigFileIsLookedForHereFirstThenInTheProgramDirectory) {
  TOptions here = KnownOptions();
  TOptions home = KnownOptions();
  // The one value in which the two files differ, so it tells which file was read.
  home.SaverDelay = 999;
  {
    tv::TMemoryStream s;
    StoreConfig(s, home);
    WriteBytes(Dir / "home" / "KORM.CFG", s.Bytes());
  }
  // There is no file in the current directory yet, so the search goes on to the program directory.
  // The second read finds both, and the current directory wins.
  ASSERT_FALSE(ReadConfig(Host, Options).Failed());
  EXPECT_EQ(Options.SaverDelay, 999);
  {
    tv::TMemoryStream s;
    StoreConfig(s, here);
    WriteBytes("KORM.CFG", s.Bytes());
  }
  ASSERT_FALSE(ReadConfig(Host, Options).Failed());
  EXPECT_EQ(Options.SaverDelay, 300);
}

TEST_F(OptionsTest, MissingConfigFileIsNoErrorAndSetsTheSaverAndDisplayDefaults) {
  // These values are the opposite of the defaults or differ from them, so the checks below show
  // which ones ReadConfig sets itself.
  Options.SaverDelay = 5;
  Options.SaverEnabled = false;
  Options.ShowClock = false;
  Options.ShowHeap = false;
  Options.StoreConstants = false;
  TStateResult r = ReadConfig(Host, Options);
  EXPECT_FALSE(r.Failed());
  EXPECT_EQ(Options.SaverDelay, 120);
  EXPECT_TRUE(Options.SaverEnabled);
  EXPECT_TRUE(Options.ShowClock);
  EXPECT_TRUE(Options.ShowHeap);
  EXPECT_FALSE(Options.StoreConstants);  // keeps what it was
}

TEST_F(OptionsTest, DamagedOrForeignConfigFilesKeepTheDefaults) {
  const std::vector<uint8_t> good = KnownConfigBytes();
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
  };
  // The cut at 200 falls in the second palette, since the first ends at 29 + 138 = 167. What was
  // read whole before the damage must not be taken over either.
  std::vector<Case> cases = {
      {"empty", {}},
      {"another program's file", Bytes("Kormel Desktop file.\r\n\x1A")},
      {"signature without Ctrl+Z", Bytes("Kormel Configuration file.\r\n")},
      {"cut in the palettes", {good.begin(), good.begin() + 200}},
      {"cut in the last field", {good.begin(), good.end() - 1}},
  };
  std::vector<uint8_t> badDir = good;
  // The last four bytes are two words, so this is the low byte of ClipboardFileDir. The layout is
  // intact and the value alone makes the file invalid.
  badDir[badDir.size() - 4] = 3;  // ClipboardFileDir 3
  cases.push_back({"clipboard file option 3", badDir});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteBytes("KORM.CFG", c.bytes);
    TOptions o;
    TStateResult r = ReadConfig(Host, o);
    EXPECT_EQ(r.Message, msgInvalidConfig);
    EXPECT_EQ(o.DoubleDelay, 8);
    EXPECT_EQ(o.SaverDelay, 120);
    EXPECT_EQ(o.DesktopFileDir, 2);
    EXPECT_EQ(o.Palettes, TOptions::BuiltInPalettes());
    EXPECT_FALSE(o.StoredScreenMode.has_value());
    // The good bytes hold a delay of 12, so 8 shows that the mouse settings were not put in force
    // from a rejected file.
    EXPECT_EQ(tv::TEventQueue::DoubleDelay, 8);
  }
}

TEST_F(OptionsTest, ShortPaletteInConfigFileKeepsTheRestOfTheBuiltInOne) {
  tv::TMemoryStream s;
  TOptions o = KnownOptions();
  // Stored with length 2, so the file has colours for the first two entries and none for the other
  // 135.
  o.Palettes[0] = "\x1F\x2E";
  StoreConfig(s, o);
  WriteBytes("KORM.CFG", s.Bytes());
  ASSERT_FALSE(ReadConfig(Host, Options).Failed());
  std::string want(tv::ColorAppPalette());
  want[0] = '\x1F';
  want[1] = '\x2E';
  EXPECT_EQ(Options.Palettes[0], want);
}

// The big mode is asked for when the stored mode has it, the kind of screen matches, the screen
// can change and it is not big already. ScreenRequests records what was asked, true meaning 43/50
// lines.
TEST_F(ProgramTest, ConfigFileRestoresThe43Or50LineModeOnlyOnTheSameKindOfScreen) {
  struct Case {
    uint16_t stored;
    int lines;
    bool canResize;
    bool asksForBig;
  };
  const Case cases[] = {
      {0x0103, 25, true, true},    // written in 43/50 lines on a colour screen
      {0x0103, 25, false, false},  // the screen cannot change
      {0x0107, 25, true, false},   // written on a monochrome screen
      {0x0003, 50, true, false},   // the file never switches the big screen off
      {0x0003, 25, true, false},
  };
  for (const Case& c : cases) {
    // std::hex stays in force on the stream, so std::dec is needed before the line count.
    SCOPED_TRACE(testing::Message() << std::hex << c.stored << " on " << std::dec << c.lines);
    Driver->Resize({80, int16_t(c.lines)});
    App->RunUntilIdle();
    Host.CanResize = c.canResize;
    Host.ScreenRequests.clear();
    // Set by hand in place of reading a file.
    Options.StoredScreenMode = c.stored;
    ApplyConfig(Host, Options);
    EXPECT_EQ(Host.ScreenRequests, c.asksForBig ? std::vector<bool>{true} : std::vector<bool>{});
    // The stored mode is used up even when nothing was asked for, so a later ApplyConfig cannot
    // act on it again.
    EXPECT_FALSE(Options.StoredScreenMode.has_value());
  }
}

TEST_F(ProgramTest, ConfigFileTakesThePalettesAndTheScreenModeOfTheProgram) {
  Options.Palettes[0] = std::string(137, '\x4E');
  ApplyConfig(Host, Options);
  EXPECT_EQ(App->Palettes[0], Options.Palettes[0]);
  App->FlushScreen();
  EXPECT_EQ(Driver->AttrAt(40, 12), 0x4E);  // the desktop shows the new colour

  // Changed in the program and not in Options, so finding it in the file shows that WriteConfig
  // takes the palettes the program is using. The same goes for the 50 lines.
  App->Palettes[1] = std::string(137, '\x70');
  Driver->Resize({80, 50});
  App->RunUntilIdle();
  ASSERT_FALSE(WriteConfig(Host, Options).Failed());
  tv::TMemoryStream s;
  s.Assign(ReadBytes("KORM.CFG"));
  TOptions read;
  ASSERT_TRUE(LoadConfig(s, read));
  EXPECT_EQ(read.StoredScreenMode, std::optional<uint16_t>(smCO80 | smFont8x8));
  EXPECT_EQ(read.Palettes[1], std::string(137, '\x70'));
}

TEST_F(OptionsTest, StateFileWriteFailureLeavesTheOldFileAndNamesIt) {
  WriteBytes("KORM.CFG", Bytes("old configuration"));
  TStateResult r;
  {
    // The full layout is 458 bytes, so the write breaks off early. The limit ends with the block,
    // before the files are read back.
    TFileSizeLimit limit(64);
    r = WriteConfig(Host, Options);
  }
  EXPECT_NE(r.Error.find("KORM.CFG"), std::string::npos) << r.Error;
  EXPECT_EQ(ReadBytes("KORM.CFG"), Bytes("old configuration"));
  EXPECT_EQ(Files(), std::vector<std::string>{"KORM.CFG"});  // no half-written file is left
}

}  // namespace
}  // namespace korm::app::test

// The views the shell builds in code: the clock, the free-memory display, the
// file viewer, and the figures of Get info.
#include <gtest/gtest.h>

#include <fstream>

#include "app/file_viewer.hpp"
#include "app/get_info.hpp"
#include "app/indicators.hpp"
#include "app_fixture.hpp"
#include "tv/desktop.hpp"

namespace korm::app::test {
namespace {

// The figures and text the shell shows are checked in two ways. The formatting functions and the
// file reader are called directly with fixed inputs, and their results are compared in full. The
// clock on the screen, the viewer window and the info dialog run inside a TAppHarness, where keys
// and commands go in through a headless driver and the screen text is read back. Those tests first
// close the about box, then let the program handle its events (Idle with FlushScreen, or Settle)
// before they look at the screen.
TEST(Clock, FormatsTheTimeAsTheCountryWritesIt) {
  struct Case {
    int h, m, s;
    TClockStyle style;
    char sep;
    const char* shown;
  };
  const Case cases[] = {
      {9, 5, 7, TClockStyle::Hour24, ':', "  9:05:07"},
      {23, 59, 59, TClockStyle::Hour24, '.', " 23.59.59"},
      {0, 0, 0, TClockStyle::Hour24, ':', "  0:00:00"},
      {12, 0, 0, TClockStyle::Hour12, ':', "12:00:00p"},
      {0, 0, 0, TClockStyle::Hour12, ':', "12:00:00a"},
      {13, 4, 5, TClockStyle::Hour12, ':', " 1:04:05p"},
      {11, 59, 59, TClockStyle::Hour12, ':', "11:59:59a"},
      {10, 0, 0, TClockStyle::Unknown, ':', "         "},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TClockView::FormatTime(c.h, c.m, c.s, c.style, c.sep), c.shown)
        << c.h << ":" << c.m << ":" << c.s;
}

// The clock reads the time through Now, which the test points at its own variable, so a second
// passes exactly when the test says so. Driver.Flushes counts what was sent to the screen.
TEST(Clock, RedrawsOnlyWhenTheSecondMoves) {
  TAppHarness h;
  h.CloseAbout();
  TClockView& clock = *h.App->ClockView;
  clock.Style = TClockStyle::Hour24;
  std::tm t{};
  t.tm_hour = 14;
  t.tm_min = 30;
  t.tm_sec = 59;
  // Captured by reference, so later changes to t are what the clock reads next.
  clock.Now = [&] { return t; };
  // The free-memory display beside it follows the machine; hold it still (at
  // the amount it shows, so a new second's reading changes nothing) so that
  // only the clock can change the screen.
  const int64_t shown = h.App->HeapView->Amount;
  h.App->HeapView->Source = [shown] { return shown; };
  h.App->Idle();
  h.App->FlushScreen();
  EXPECT_EQ(h.Row(0).substr(70), " 14:30:59 ");
  // Taken after the first flush, so the comparison below sees just what a second Idle within the
  // same second sends.
  size_t flushes = h.Driver.Flushes;
  h.App->Idle();
  h.App->FlushScreen();
  EXPECT_EQ(h.Driver.Flushes, flushes);  // nothing changed, nothing sent
  t.tm_min = 31;
  t.tm_sec = 0;  // a wrap to a smaller second counts
  h.App->Idle();
  h.App->FlushScreen();
  EXPECT_EQ(h.Row(0).substr(70), " 14:31:00 ");
}

// The width is the limit that picks the form: " Free memory: 9999kB" is exactly 20 characters, and
// a fifth digit fits once the leading blank goes.
TEST(FreeMemory, TheAmountFitsItsTwentyColumns) {
  EXPECT_EQ(THeapView::FormatAmount(512 * 1024), " Free memory: 512kB");
  EXPECT_EQ(THeapView::FormatAmount(int64_t(9999) * 1024), " Free memory: 9999kB");
  // Too long: without the leading blank, then in megabytes.
  EXPECT_EQ(THeapView::FormatAmount(int64_t(99999) * 1024), "Free memory: 99999kB");
  // In kilobytes this would be 21 characters even without the blank, so it turns to megabytes:
  // 123456 / 1024 = 120.6, cut to 120. There is room for the blank again.
  EXPECT_EQ(THeapView::FormatAmount(int64_t(123456) * 1024), " Free memory: 120MB");
  EXPECT_EQ(THeapView::FormatAmount(int64_t(24) << 30), "Free memory: 24576MB");
  // 2^50 bytes are 1073741824 MB, which would make 25 characters, so the megabyte form has to give
  // way as well.
  EXPECT_LE(THeapView::FormatAmount(int64_t(1) << 50).size(), 20u);
}

std::string WriteFile(const TTempDir& dir, const std::string& name, const std::string& bytes) {
  std::ofstream(dir.Path + name, std::ios::binary) << bytes;
  return dir.Path + name;
}

TEST(FileViewer, LinesEndAtCrLfLfCrOrAZeroByte) {
  TTempDir dir;
  // The length 24 is given because the text holds a zero byte, where a plain C string would end
  // and lose "five". That last line has no terminator and still counts.
  std::string path = WriteFile(dir, "t.txt", std::string("one\r\ntwo\nthree\rfour\0five", 24));
  TFileLines lines = ReadFileLines(path, 1 << 30);
  EXPECT_EQ(lines.Lines, (std::vector<std::string>{"one", "two", "three", "four", "five"}));
  EXPECT_EQ(lines.Widest, 5u);
  EXPECT_FALSE(lines.OutOfMemory);
}

TEST(FileViewer, TabsGoOnToTheNextMultipleOfEightColumns) {
  TTempDir dir;
  // A tab adds one to eight blanks: after 7 characters one blank reaches column 8, but after 8
  // characters the line is already on a stop and goes on to column 16.
  std::string path = WriteFile(dir, "t.txt", "\tone\nab\tc\n1234567\t8\n12345678\t9\n\t\tx\n");
  TFileLines lines = ReadFileLines(path, 1 << 30);
  EXPECT_EQ(lines.Lines, (std::vector<std::string>{"        one", "ab      c", "1234567 8",
                                                   "12345678        9", "                x"}));
  // The width is counted after the tabs are expanded: two tabs give 16 columns, and the x makes
  // 17.
  EXPECT_EQ(lines.Widest, 17u);
}

TEST(FileViewer, LongLinesBreakAfter1025Characters) {
  TTempDir dir;
  std::string path = WriteFile(dir, "t.txt", std::string(2100, 'x') + "\n");
  TFileLines lines = ReadFileLines(path, 1 << 30);
  // 2100 = 1025 + 1025 + 50, so the rest becomes a third line. The newline that follows adds no
  // empty line.
  ASSERT_EQ(lines.Lines.size(), 3u);
  EXPECT_EQ(lines.Lines[0].size(), 1025u);
  EXPECT_EQ(lines.Lines[2].size(), 50u);
  EXPECT_EQ(lines.Widest, 1025u);
}

TEST(FileViewer, AFileOfMoreThan16380LinesShowsItsFirst16380) {
  TTempDir dir;
  std::string text;
  for (int i = 0; i < 17000; ++i) text += std::to_string(i) + "\n";
  TFileLines lines = ReadFileLines(WriteFile(dir, "t.txt", text), 1 << 30);
  ASSERT_EQ(lines.Lines.size(), size_t(MaxViewerLines));
  EXPECT_EQ(lines.Lines.back(), "16379");
}

TEST(FileViewer, MemoryAndUnreadableFiles) {
  TTempDir dir;
  std::string path = WriteFile(dir, "t.txt", std::string(1000, 'a') + "\nb\n");
  // Larger than the free memory: no lines and no window.
  EXPECT_TRUE(ReadFileLines(path, 500).OutOfMemory);
  // Reading stops when only the reserve would be left.
  TFileLines lines = ReadFileLines(path, 30500);
  // The file has 1003 bytes, so it passes the size check that failed with 500. This time the
  // shortage shows up while reading, and the lines read so far are dropped too.
  EXPECT_TRUE(lines.OutOfMemory);
  EXPECT_TRUE(lines.Lines.empty());
  // A file that cannot be opened gives an empty viewer.
  TFileLines none = ReadFileLines(dir.Path + "missing.txt", 1 << 30);
  // A missing file must not look like a memory shortage, since the two cases are told apart by
  // this flag alone: the lines are empty in both.
  EXPECT_FALSE(none.OutOfMemory);
  EXPECT_TRUE(none.Lines.empty());
}

TEST(FileViewer, TheWindowCoversTheDesktopAndScrolls) {
  TAppHarness h;
  h.CloseAbout();
  std::string text;
  for (int i = 0; i < 100; ++i) text += "line " + std::to_string(i) + "\n";
  OpenFileViewer(WriteFile(h.Dir, "view.txt", text));
  h.Settle();
  auto* w = dynamic_cast<TFileWindow*>(h.App->Desktop->First());
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->GetBounds(), h.App->Desktop->GetExtent());
  EXPECT_NE(h.Row(1).find("view.txt"), std::string::npos) << h.Row(1);
  // Row 0 is above the desktop and row 1 is the window's frame, so the text starts at column 1 of
  // row 2.
  EXPECT_EQ(h.Driver.Find("line 0"), (tv::TPoint{1, 2}));
  h.Driver.PushKey(tv::kbPgDn);
  h.Settle();
  ASSERT_GT(w->Viewer->Delta.Y, 0);
  EXPECT_EQ(h.Driver.Find("line " + std::to_string(w->Viewer->Delta.Y) + " "), (tv::TPoint{1, 2}));
  // Run modally, Close ends it with OK.
  w->Owner->Delete(w);
  h.Driver.WhenEmpty = [](tv::THeadlessDriver& d) { d.PushEvent(CommandEvent(tv::cmClose)); };
  EXPECT_EQ(h.App->Desktop->ExecView(w), tv::cmOk);
  h.Driver.WhenEmpty = nullptr;
  delete w;
}

// InfoArgs looks at the labels in the text and gives the arguments in the order of their fields.
// "OS Version" takes two, major and minor, and the swap figures are set but give none because this
// text has no label for them.
TEST(GetInfo, EachLineTakesTheFiguresOfItsLabel) {
  TSystemInfo info;
  info.KormKb = 2048;
  info.FreeKb = 1000;
  info.OsMajor = 6;
  info.OsMinor = 1;
  info.SwapOn = "RAM";
  info.SwapSize = 12;
  info.ResourcesOn = "RAM";
  info.ResourceSize = 34567;
  info.ProgramPath = "/usr/bin/korm";
  // The literal is split after \x03 because a hex escape takes in as many hex digits as follow,
  // and the E of "EMS" is one.
  std::string text =
      "KORM:       %7dkB\r\x03"
      "EMS Free:   %7dkB\rFree:       %7dkB\rOS Version: %7d.%02d\r"
      "Resources on:  %5s  Resource size: %7d Bytes\rProgram path: %36s";
  auto args = InfoArgs(text, info);
  EXPECT_EQ(tv::FormatStr(text, args),
            "KORM:          2048kB\r\x03"
            "EMS Free:         0kB\rFree:          1000kB\rOS Version:       6.01\r"
            "Resources on:    RAM  Resource size:   34567 Bytes\rProgram path: "
            "                       /usr/bin/korm");
  EXPECT_TRUE(InfoArgs("Nothing to fill", info).empty());
}

TEST(GetInfo, TheDialogShowsWhereTheSwapStreamAndTheResourcesAre) {
  TAppHarness h;
  h.CloseAbout();
  std::string screen;
  h.Driver.WhenEmpty = [&](tv::THeadlessDriver& d) {
    // The screen has to be copied while the dialog is still open. Enter then ends it, and the
    // checks run on the copy.
    screen = d.Text();
    d.PushKey(tv::kbEnter);
  };
  h.Command(cmGetInfo);
  EXPECT_NE(screen.find("Swapfile on:     RAM"), std::string::npos) << screen;
  EXPECT_NE(screen.find("Resources on:    RAM"), std::string::npos) << screen;
  EXPECT_NE(screen.find("DOS:              0kB"), std::string::npos) << screen;
}

}  // namespace
}  // namespace korm::app::test

// The terminal output: only changed cells are sent, with merged cursor moves,
// attributes in each colour mode, glyphs and the cursor.
#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <vector>

#include "tv/terminal_driver.hpp"

namespace tv {
namespace {

std::vector<TScreenCell> Cells(std::string_view text, uint8_t attr = 0x07) {
  std::vector<TScreenCell> cells;
  for (char c : text) cells.push_back({uint8_t(c), attr});
  return cells;
}

// Returns the bytes of this one call, while the writer remembers the screen between calls. Cells
// and screen have the same size here; tests for a differing size call w.Render directly.
std::string Render(TScreenWriter& w, const std::vector<TScreenCell>& cells, TPoint size) {
  std::string out;
  w.Render(cells, size, size, out);
  return out;
}

TEST(ScreenWriter, FirstFrameClearsAndSendsEveryCellThenOnlyChanges) {
  TScreenWriter w;
  auto cells = Cells("abcdef");
  EXPECT_EQ(Render(w, cells, {3, 2}), "\x1b[0m\x1b[H\x1b[2J\x1b[37;40mabc\r\ndef");
  EXPECT_EQ(Render(w, cells, {3, 2}), "");

  cells[4].Char = 'X';
  // Index 4 in a grid 3 wide is row 1, column 1, sent as 2;2.
  EXPECT_EQ(Render(w, cells, {3, 2}), "\x1b[2;2HX");

  // The low four bits are the foreground and the high four the background: 0x1E gives 93 and 44.
  cells[0].Attr = 0x1E;  // yellow on blue: both colours change
  EXPECT_EQ(Render(w, cells, {3, 2}), "\x1b[H\x1b[93;44ma");
  cells[1].Attr = 0x1F;  // only the foreground changes
  // Drawing the a left the cursor on this cell, so no move is needed.
  EXPECT_EQ(Render(w, cells, {3, 2}), "\x1b[97mb");
}

TEST(ScreenWriter, CursorMovesAreMergedWithinARow) {
  TScreenWriter w;
  auto cells = Cells(std::string(20, ' '));
  Render(w, cells, {20, 1});
  cells[2].Char = 'a';
  cells[4].Char = 'b';   // two unchanged cells between: sent again
  cells[15].Char = 'c';  // far: a forward move
  cells[0].Char = 'z';
  // After b in column 4 the cursor is in column 5, so reaching column 15 takes a forward move of
  // 10.
  EXPECT_EQ(Render(w, cells, {20, 1}), "\rz a b\x1b[10Cc");
}

TEST(ScreenWriter, ResizeRedrawsEverything) {
  TScreenWriter w;
  Render(w, Cells("abcd"), {2, 2});
  std::string out;
  // The cells cover two columns of a screen three wide; the third is left as cleared. Redraw below
  // gets no cells: it repeats the kept ones and writes that column as spaces.
  w.Render(Cells("abcd"), {2, 2}, {3, 2}, out);
  EXPECT_EQ(out, "\x1b[0m\x1b[H\x1b[2J\x1b[37;40mab\r\ncd");
  out.clear();
  w.Redraw({3, 2}, out);
  EXPECT_EQ(out, "\x1b[0m\x1b[H\x1b[2J\x1b[37;40mab \r\ncd ");
}

TEST(ScreenWriter, AttributesFollowTheColourMode) {
  // Colors8 drops both brightness bits, so 0x8F becomes 37;40. LinuxConsole turns them into bold
  // and blink, and switches these off explicitly with 22 and 25. Mono has only bold, underline and
  // reverse to tell attributes apart.
  struct TCase {
    TColorMode Mode;
    uint8_t Attr;
    std::string Sgr;
  } cases[] = {
      {TColorMode::Colors16, 0x07, "\x1b[37;40m"},
      {TColorMode::Colors16, 0x8F, "\x1b[97;100m"},
      {TColorMode::Colors16, 0x4E, "\x1b[93;41m"},
      {TColorMode::Colors8, 0x8F, "\x1b[37;40m"},
      {TColorMode::Colors8, 0x3B, "\x1b[36;46m"},
      {TColorMode::LinuxConsole, 0xCF, "\x1b[37;41;1;5m"},
      {TColorMode::LinuxConsole, 0x17, "\x1b[37;44;22;25m"},
      {TColorMode::Mono, 0x07, "\x1b[0m"},
      {TColorMode::Mono, 0x0F, "\x1b[0;1m"},
      {TColorMode::Mono, 0x70, "\x1b[0;7m"},
      {TColorMode::Mono, 0x01, "\x1b[0;4m"},
      {TColorMode::Mono, 0x09, "\x1b[0;1;4m"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.Mode) * 1000 + c.Attr);
    TScreenOptions opt;
    opt.Colors = c.Mode;
    TScreenWriter w(opt);
    EXPECT_EQ(Render(w, Cells("x", c.Attr), {1, 1}), "\x1b[0m\x1b[H\x1b[2J" + c.Sgr + "x");
  }
}

TEST(ScreenWriter, Utf8GlyphsShowBoxDrawingAndControlCharacterGlyphs) {
  TScreenWriter w;
  // Codes 0x10 and 0x00 would be control characters if sent raw; they have to come out as a glyph
  // and a blank.
  std::vector<TScreenCell> cells = {{0xC9, 7}, {0xCD, 7}, {0xB0, 7}, {0x10, 7}, {0x00, 7}};
  EXPECT_EQ(Render(w, cells, {5, 1}), "\x1b[0m\x1b[H\x1b[2J\x1b[37;40m╔═░► ");
}

TEST(ScreenWriter, WithoutUtf8BoxDrawingUsesTheLineDrawingSetOrAscii) {
  std::setlocale(LC_CTYPE, "C");
  TScreenOptions opt;
  // The string holds pairs: a line drawing character and the byte the terminal wants for it. The
  // cross 0xC5 has no pair here and falls back to +, and 0x82 becomes ?.
  opt.Glyphs = LocaleGlyphs("qqxxllkk");
  opt.LineDrawingOn = "\x0e";
  opt.LineDrawingOff = "\x0f";
  TScreenWriter w(opt);
  std::vector<TScreenCell> cells = {{0xDA, 7}, {0xC4, 7}, {'a', 7}, {0xC5, 7}, {0x82, 7}};
  EXPECT_EQ(Render(w, cells, {5, 1}),
            "\x1b[0m\x1b[H\x1b[2J\x1b[37;40m\x0elq\x0f"
            "a+?");
  // A reset must leave the line drawing set first, or later text would appear as lines.
  EXPECT_EQ(w.ResetString().substr(0, 1), "\x0f");
}

TEST(ScreenWriter, CursorShapeAndPlaceAreRestoredAfterDrawing) {
  TScreenWriter w;
  auto cells = Cells("abcdef");
  Render(w, cells, {3, 2});
  std::string out;
  w.SetCursor({1, 0}, TCursorShape::Underline, out);
  EXPECT_EQ(out, "\x1b[1;2H\x1b[3 q\x1b[?25h");
  cells[5].Char = 'Z';
  // The cursor is hidden while cells are drawn, then returned to its place and shown again. The
  // shape is not repeated.
  EXPECT_EQ(Render(w, cells, {3, 2}), "\x1b[?25l\x1b[2;3HZ\x1b[1;2H\x1b[?25h");
  out.clear();
  w.SetCursor({1, 0}, TCursorShape::Block, out);
  EXPECT_EQ(out, "\x1b[1 q");
  out.clear();
  w.SetCursor({1, 0}, TCursorShape::Hidden, out);
  EXPECT_EQ(out, "\x1b[?25l");
}

TEST(ScreenWriter, BottomRightCellIsSkippedWhereWritingItWouldScroll) {
  TScreenOptions opt;
  opt.LastCellSafe = false;
  TScreenWriter w(opt);
  // The d is left out: filling the last cell can make such a terminal wrap and scroll the screen
  // up.
  EXPECT_EQ(Render(w, Cells("abcd"), {2, 2}), "\x1b[0m\x1b[H\x1b[2J\x1b[37;40mab\r\nc");
}

}  // namespace
}  // namespace tv

// Output to the terminal: the bytes that change what it shows into the screen
// buffer, sending only the cells that changed.
#include <cwchar>
#include <string>

#include "tv/terminal_driver.hpp"

namespace tv {

namespace {

// The ANSI number of each of the 8 base colours of the attribute byte.
constexpr int kAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};

void AppendNumber(std::string& out, int n) {
  out += std::to_string(n);
}

TGlyph Ascii(char c) {
  TGlyph g;
  g.Bytes[0] = c;
  g.Len = 1;
  return g;
}

// The VT100 line-drawing character that stands for u, 0 when there is none.
char LineDrawingFor(char32_t u) {
  // Single, double and mixed lines share one entry, since VT100 line drawing has only single ones.
  struct TRange {
    std::u32string_view Chars;
    char Vt100;
  };
  static const TRange kMap[] = {
      {U"─═", 'q'},   {U"│║", 'x'},   {U"┌╔╒╓", 'l'}, {U"┐╗╕╖", 'k'}, {U"└╚╘╙", 'm'},
      {U"┘╝╛╜", 'j'}, {U"├╠╞╟", 't'}, {U"┤╣╡╢", 'u'}, {U"┬╦╤╥", 'w'}, {U"┴╩╧╨", 'v'},
      {U"┼╬╪╫", 'n'}, {U"░▒▓", 'a'},  {U"█", '0'},    {U"°", 'f'},    {U"±", 'g'},
      {U"≤", 'y'},    {U"≥", 'z'},    {U"π", '{'},    {U"£", '}'},    {U"·∙•", '~'},
  };
  for (const auto& r : kMap)
    if (r.Chars.find(u) != std::u32string_view::npos) return r.Vt100;
  return 0;
}

// The tests run from the particular to the general: a plain horizontal line must be found before
// the box-drawing range, or it would turn into "+" instead of "-".
char AsciiFor(char32_t u) {
  if (u >= 0x20 && u < 0x7F) return char(u);
  if (std::u32string_view(U"─═▬").find(u) != std::u32string_view::npos) return '-';
  if (std::u32string_view(U"│║").find(u) != std::u32string_view::npos) return '|';
  if (u >= 0x2500 && u <= 0x257F) return '+';
  if (u >= 0x2580 && u <= 0x259F) return '#';
  if (std::u32string_view(U"■◘◙").find(u) != std::u32string_view::npos) return '#';
  if (std::u32string_view(U"►→").find(u) != std::u32string_view::npos) return '>';
  if (std::u32string_view(U"◄←").find(u) != std::u32string_view::npos) return '<';
  if (std::u32string_view(U"▲↑").find(u) != std::u32string_view::npos) return '^';
  if (std::u32string_view(U"▼↓").find(u) != std::u32string_view::npos) return 'v';
  if (std::u32string_view(U"↕↔↨").find(u) != std::u32string_view::npos) return '=';
  if (std::u32string_view(U"•·∙○☺☻°").find(u) != std::u32string_view::npos) return 'o';
  if (u == 0xA0) return ' ';
  return '?';
}

}  // namespace

// Encodes each code page 437 character as UTF-8 once, ahead of drawing. Byte 0xC4 is U+2500 and
// becomes the three bytes E2 94 80.
TGlyphTable Utf8Glyphs() {
  TGlyphTable t;
  for (int c = 0; c < 256; ++c) {
    char32_t u = Cp437ToUnicode(uint8_t(c));
    TGlyph& g = t[c];
    if (u < 0x80) {
      g.Bytes[0] = char(u);
      g.Len = 1;
    } else if (u < 0x800) {
      g.Bytes[0] = char(0xC0 | (u >> 6));
      g.Bytes[1] = char(0x80 | (u & 0x3F));
      g.Len = 2;
    } else {
      g.Bytes[0] = char(0xE0 | (u >> 12));
      g.Bytes[1] = char(0x80 | ((u >> 6) & 0x3F));
      g.Bytes[2] = char(0x80 | (u & 0x3F));
      g.Len = 3;
    }
  }
  return t;
}

// Each character takes the first form that works: plain ASCII, the terminal's line-drawing set,
// the locale's own encoding, then an ASCII likeness.
TGlyphTable LocaleGlyphs(const std::string& acsc) {
  TGlyphTable t;
  for (int c = 0; c < 256; ++c) {
    char32_t u = Cp437ToUnicode(uint8_t(c));
    if (u >= 0x20 && u < 0x7F) {
      t[c] = Ascii(char(u));
      continue;
    }
    char vt = LineDrawingFor(u);
    size_t at = std::string::npos;
    // acsc is a list of pairs: the VT100 character, then the byte this terminal wants for it. The
    // search does not stop at a hit, so the last matching pair counts, and an odd trailing
    // character is ignored.
    for (size_t i = 0; vt && i + 1 < acsc.size(); i += 2)
      if (acsc[i] == vt) at = i + 1;
    if (at != std::string::npos) {
      t[c] = Ascii(acsc[at]);
      t[c].LineDrawing = true;
      continue;
    }
    char buf[MB_LEN_MAX];
    std::mbstate_t state{};
    // The result depends on the program's current C locale, so that must be set before the table
    // is built. A failed conversion, one too long for Bytes or one that starts with a control byte
    // falls through to the ASCII likeness.
    size_t len = std::wcrtomb(buf, wchar_t(u), &state);
    if (len != size_t(-1) && len >= 1 && len <= sizeof t[c].Bytes && uint8_t(buf[0]) >= 0x20) {
      for (size_t i = 0; i < len; ++i) t[c].Bytes[i] = buf[i];
      t[c].Len = uint8_t(len);
      continue;
    }
    t[c] = Ascii(AsciiFor(u));
  }
  return t;
}

TScreenWriter::TScreenWriter(TScreenOptions options) : Opt(std::move(options)) {}

void TScreenWriter::Invalidate() {
  Valid = false;
}

// Appends to out what turns the picture in Shown into cells. TermX, TermY, TermAttr, LineDrawing
// and CursorShown follow what the terminal will be like once it has received those bytes, so the
// output must be sent whole and in order.
void TScreenWriter::Render(const std::vector<TScreenCell>& cells, TPoint size, TPoint termSize,
                           std::string& out) {
  bool full = !Valid || termSize != TermSize;
  if (full) {
    TermSize = termSize;
    // The line-drawing set is left before the screen is cleared, so that the record and the
    // terminal start from the same character set.
    if (LineDrawing) out += Opt.LineDrawingOff;
    LineDrawing = false;
    if (CursorShown) out += "\x1b[?25l";
    CursorShown = false;
    out += "\x1b[0m\x1b[H\x1b[2J";
    TermX = TermY = 0;
    // -1 matches no attribute, so the first cell sends its colours in full.
    TermAttr = -1;
    Shown.assign(size_t(std::max(0, termSize.X * termSize.Y)), TScreenCell{});
    ShownSize = termSize;
    Valid = true;
  }
  int w = std::min(size.X, termSize.X), h = std::min(size.Y, termSize.Y);
  if (cells.size() < size_t(std::max(0, size.X * size.Y))) w = h = 0;  // a short buffer: skip
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const TScreenCell& cell = cells[size_t(y * size.X + x)];
      TScreenCell& shown = Shown[size_t(y * termSize.X + x)];
      if (!full && cell == shown) continue;
      // Writing the bottom right cell can scroll some terminals. The cell is not noted in Shown,
      // so it goes on counting as different.
      if (!Opt.LastCellSafe && y == termSize.Y - 1 && x == termSize.X - 1) continue;
      if (CursorShown) {
        out += "\x1b[?25l";  // no cursor dancing over the screen while it is drawn
        CursorShown = false;
      }
      // A short stretch of unchanged cells in the current attribute is cheaper
      // to send again than a cursor move.
      if (TermY == y && TermX >= 0 && TermX < x && x - TermX <= 3) {
        bool same = true;
        for (int k = TermX; k < x && same; ++k) {
          const TScreenCell& gap = cells[size_t(y * size.X + k)];
          same = gap.Attr == TermAttr && Opt.Glyphs[gap.Char].LineDrawing == LineDrawing &&
                 Opt.Glyphs[gap.Char].Len == 1;
        }
        if (same)
          for (int k = TermX; k < x;) PutCell(cells[size_t(y * size.X + k++)], out);
      }
      // After a resent gap the cursor is already at x and this adds nothing.
      MoveTo(x, y, out);
      PutCell(cell, out);
      shown = cell;
    }
  }
  PlaceCursor(out);
}

void TScreenWriter::Redraw(TPoint termSize, std::string& out) {
  // A copy is needed because the full repaint in Render clears Shown before it reads the cells.
  std::vector<TScreenCell> cells = Shown;
  TPoint size = ShownSize;
  Valid = false;
  Render(cells, size, termSize, out);
}

void TScreenWriter::SetCursor(TPoint pos, TCursorShape shape, std::string& out) {
  CursorPos = pos;
  Shape = shape;
  // Before the first Render, or after Invalidate, the position is only remembered; Render places
  // the cursor at its end.
  if (Valid) PlaceCursor(out);
}

void TScreenWriter::PlaceCursor(std::string& out) {
  // A cursor outside the terminal is hidden, not moved to the edge.
  bool visible = Shape != TCursorShape::Hidden && CursorPos.X >= 0 && CursorPos.Y >= 0 &&
                 CursorPos.X < TermSize.X && CursorPos.Y < TermSize.Y;
  if (!visible) {
    if (CursorShown) out += "\x1b[?25l";
    CursorShown = false;
    return;
  }
  MoveTo(CursorPos.X, CursorPos.Y, out);
  // The shape is sent only when it differs from the last one sent. The Linux console has its own
  // sequence for it.
  if (ShapeSent != Shape) {
    if (Opt.LinuxCursor)
      out += Shape == TCursorShape::Block ? "\x1b[?6c" : "\x1b[?2c";
    else
      out += Shape == TCursorShape::Block ? "\x1b[1 q" : "\x1b[3 q";
    ShapeSent = Shape;
  }
  if (!CursorShown) out += "\x1b[?25h";
  CursorShown = true;
}

// Leaves line drawing, resets the colours and the cursor shape, and shows the cursor. It only
// builds the string; the writer's record of the terminal does not change.
std::string TScreenWriter::ResetString() const {
  std::string s = Opt.LineDrawingOff;
  s += "\x1b[0m";
  s += Opt.LinuxCursor ? "\x1b[?0c" : "\x1b[0 q";
  s += "\x1b[?25h";
  return s;
}

// Picks a short sequence for the move. From column 5 of row 2, column 9 of the same row takes
// "\x1b[4C" and column 0 of row 3 takes "\r\n". Absolute positions count from 1, so x 9, y 4 is
// sent as "\x1b[5;10H".
void TScreenWriter::MoveTo(int x, int y, std::string& out) {
  if (TermY == y && TermX == x) return;
  // A relative move needs a known column; after a write in the last one TermX is -1 and another
  // form is used.
  if (TermY == y && TermX >= 0 && x > TermX) {
    out += "\x1b[";
    if (x - TermX > 1) AppendNumber(out, x - TermX);
    out += 'C';
  } else if (x == 0 && TermY >= 0 && y == TermY + 1) {
    out += "\r\n";
  } else if (x == 0 && TermY == y) {
    out += '\r';
  } else if (x == 0 && y == 0) {
    out += "\x1b[H";
  } else {
    out += "\x1b[";
    AppendNumber(out, y + 1);
    out += ';';
    AppendNumber(out, x + 1);
    out += 'H';
  }
  TermX = x;
  TermY = y;
}

void TScreenWriter::SetAttr(uint8_t attr, std::string& out) {
  if (TermAttr == attr) return;
  int fg = attr & 0x0F, bg = attr >> 4;
  // Each attribute as up to four SGR parameters; only the ones that differ
  // from the terminal's are sent.
  auto params = [&](int a, int p[4]) {
    int f = a & 0x0F, b = a >> 4;
    // -1 marks a parameter that the colour mode does not use.
    p[2] = p[3] = -1;
    switch (Opt.Colors) {
      case TColorMode::Colors16:
        // The attribute 0x1F has foreground 15 and background 1, which gives 97 and 44.
        p[0] = f < 8 ? 30 + kAnsi[f] : 90 + kAnsi[f - 8];
        p[1] = b < 8 ? 40 + kAnsi[b] : 100 + kAnsi[b - 8];
        break;
      case TColorMode::Colors8:
        p[0] = 30 + kAnsi[f & 7];
        p[1] = 40 + kAnsi[b & 7];
        break;
      case TColorMode::LinuxConsole:
        p[0] = 30 + kAnsi[f & 7];
        p[1] = 40 + kAnsi[b & 7];
        // With only 8 colour numbers, bold stands for a bright foreground and blink for a bright
        // background. Both need an explicit off code, 22 and 25, or they would stay on for later
        // cells.
        p[2] = (f & 8) ? 1 : 22;
        p[3] = (b & 8) ? 5 : 25;
        break;
      case TColorMode::Mono:
        break;
    }
  };
  if (Opt.Colors == TColorMode::Mono) {
    // The monochrome palette: a background for reverse video, the bright bit
    // for bold, blue on black (1) for underline.
    bool reverse = (bg & 7) != 0, bold = (fg & 8) != 0, underline = !reverse && (fg & 7) == 1;
    int old = TermAttr;
    if (old >= 0) {
      int ofg = old & 0x0F, obg = old >> 4;
      bool oreverse = (obg & 7) != 0, obold = (ofg & 8) != 0,
           ounderline = !oreverse && (ofg & 7) == 1;
      // Different attributes can look the same in monochrome; then only the record changes and
      // nothing is sent.
      if (oreverse == reverse && obold == bold && ounderline == underline) {
        TermAttr = attr;
        return;
      }
    }
    // The leading 0 switches off what the previous attribute had set, so only the wanted modes
    // need to follow.
    out += "\x1b[0";
    if (bold) out += ";1";
    if (underline) out += ";4";
    if (reverse) out += ";7";
    out += 'm';
    TermAttr = attr;
    return;
  }
  // -2 equals no parameter, so with an unknown terminal attribute all the used ones are sent.
  // Going from 0x1F to 0x1E in 16 colours, the background 44 stays and only "\x1b[93m" is sent.
  int now[4], was[4] = {-2, -2, -2, -2};
  params(attr, now);
  if (TermAttr >= 0) params(TermAttr, was);
  bool any = false;
  for (int i = 0; i < 4; ++i) {
    if (now[i] < 0 || now[i] == was[i]) continue;
    out += any ? ";" : "\x1b[";
    AppendNumber(out, now[i]);
    any = true;
  }
  if (any) out += 'm';
  TermAttr = attr;
}

// The attribute and the character set must be in place before the glyph's bytes. A glyph counts as
// one column however many bytes it has.
void TScreenWriter::PutCell(const TScreenCell& cell, std::string& out) {
  SetAttr(cell.Attr, out);
  const TGlyph& g = Opt.Glyphs[cell.Char];
  if (g.LineDrawing != LineDrawing) {
    out += g.LineDrawing ? Opt.LineDrawingOn : Opt.LineDrawingOff;
    LineDrawing = g.LineDrawing;
  }
  out.append(g.Bytes, g.Len);
  // After the last column the cursor waits to wrap: its place is unknown.
  TermX = TermX + 1 >= TermSize.X ? -1 : TermX + 1;
}

}  // namespace tv

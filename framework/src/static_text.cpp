// Static text: line breaking, centring and drawing.
#include "tv/static_text.hpp"

#include <algorithm>

namespace tv {

// Shows a text, cut to 255 bytes when given as a string, broken into lines at the width of the
// view. Draw has BreakText make one line per row, with empty lines after the end of the text, and
// writes each over a blanked buffer. A byte 3 at the start of a line centres it and the following
// ones up to the next carriage return.
TStaticText::TStaticText(const TRect& bounds, std::string_view text)
    : TView(bounds), Text(text.substr(0, 255)) {}

TStaticText::TStaticText(TStream& s) : TView(s), Text(s.ReadStr()) {}

void TStaticText::Store(TStream& s) const {
  TView::Store(s);
  s.WriteStr(Text);
}

TPalette TStaticText::GetPalette() const {
  static constexpr char p[] = "\x06";
  return TPalette(p, 1);
}

std::string TStaticText::GetText() const {
  return Text;
}

std::vector<TTextLine> BreakText(std::string_view s, int width, int maxLines) {
  std::vector<TTextLine> lines;
  const int l = int(s.size());
  int p = 0;
  bool centre = false;
  while (int(lines.size()) < maxLines) {
    TTextLine line;
    if (p < l) {
      if (s[size_t(p)] == 3) {
        centre = true;
        ++p;
      }
      const int i = p;
      int j;
      // Take whole words while they fit; stop at a carriage return.
      do {
        j = p;
        while (p < l && s[size_t(p)] == ' ') ++p;
        while (p < l && s[size_t(p)] != ' ' && s[size_t(p)] != '\r') ++p;
      } while (!(p >= l || p >= i + width || s[size_t(p)] == '\r'));
      // The last word ran over, so the line ends where that word's spaces began, or is cut at the
      // width if it holds one word only. With width 10, "hello wonderful" breaks at 5.
      if (p > i + width) p = j > i ? j : i + std::max(width, 0);
      line.Text = std::string(s.substr(size_t(i), size_t(p - i)));
      line.Centred = centre;
      while (p < l && s[size_t(p)] == ' ') ++p;
      if (p < l && s[size_t(p)] == '\r') {
        centre = false;
        ++p;
        if (p < l && s[size_t(p)] == '\n') ++p;
      }
    }
    lines.push_back(std::move(line));
  }
  return lines;
}

void TStaticText::Draw() {
  const uint8_t color = uint8_t(GetColor(1));
  std::vector<TTextLine> lines = BreakText(GetText(), Size.X, Size.Y);
  TDrawBuffer b;
  for (int y = 0; y < Size.Y; ++y) {
    b.MoveChar(0, ' ', color, Size.X);
    const TTextLine& line = lines[size_t(y)];
    // A text of 6 in a width of 20 starts in column 7.
    int x = line.Centred ? std::max(0, (Size.X - int(line.Text.size())) / 2) : 0;
    b.MoveStr(x, line.Text, color, Size.X - x);
    WriteLine(0, y, Size.X, 1, b);
  }
}

TStreamRec RStaticText = MakeViewStreamRec<TStaticText>(17);

}  // namespace tv

// The desktop background.
#include "tv/background.hpp"

namespace tv {

// Fills its area with one pattern character in a single palette colour and keeps that character in
// the stream after the view record.
TBackground::TBackground(const TRect& bounds, char pattern) : TView(bounds), Pattern(pattern) {
  GrowMode = gfGrowHiX | gfGrowHiY;
}

TBackground::TBackground(TStream& s) : TView(s), Pattern(char(s.ReadByte())) {}

void TBackground::Store(TStream& s) const {
  TView::Store(s);
  s.WriteByte(uint8_t(Pattern));
}

void TBackground::Draw() {
  TDrawBuffer b;
  // One row is enough, as WriteLine repeats it over the whole height.
  b.MoveChar(0, Pattern, MapColor(1), Size.X);
  WriteLine(0, 0, Size.X, Size.Y, b);
}

TPalette TBackground::GetPalette() const {
  return BackgroundPalette();
}

}  // namespace tv

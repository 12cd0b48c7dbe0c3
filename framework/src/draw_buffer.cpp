// Filling a line of cells before it is written to the screen.
#include "tv/draw_buffer.hpp"

#include <algorithm>

namespace tv {

// A zero c or attr leaves that half of the cells as it was. The end is computed in 64 bits so that
// a huge count cannot overflow, and columns left of 0 are cut: indent -2 with count 5 fills cells
// 0 to 2.
void TDrawBuffer::MoveChar(int indent, char c, uint8_t attr, int count) {
  const int from = std::max(indent, 0);
  const int to = int(std::min<int64_t>(int64_t(indent) + count, MaxViewWidth));
  if (from >= to) return;
  if (c != 0 && attr != 0) {
    std::fill(Cells.begin() + from, Cells.begin() + to, TScreenCell{uint8_t(c), attr});
    return;
  }
  for (int i = from; i < to; ++i) {
    if (c != 0) Cells[i].Char = uint8_t(c);
    if (attr != 0) Cells[i].Attr = attr;
  }
}

int TDrawBuffer::MoveStr(int indent, std::string_view str, uint8_t attr) {
  return MoveStr(indent, str, attr, MaxViewWidth);
}

// Characters left of column 0 are not drawn but still count: "abc" at indent -1 puts "bc" in cells
// 0 and 1 and returns 3.
int TDrawBuffer::MoveStr(int indent, std::string_view str, uint8_t attr, int maxWidth) {
  int n = 0;
  for (char c : str) {
    if (n >= maxWidth) break;
    int i = indent + n;
    if (i >= MaxViewWidth) break;
    if (i >= 0) {
      Cells[i].Char = uint8_t(c);
      if (attr != 0) Cells[i].Attr = attr;
    }
    ++n;
  }
  return n;
}

// Each "~" switches between the low byte of attrs and the high byte and takes no column. "~F~ile"
// with 0x1F70 draws F in 0x1F and the rest in 0x70, and returns 4.
int TDrawBuffer::MoveCStr(int indent, std::string_view str, uint16_t attrs) {
  bool high = false;
  int n = 0;
  for (char c : str) {
    if (c == '~') {
      high = !high;
      continue;
    }
    int i = indent + n;
    if (i >= MaxViewWidth) break;
    if (i >= 0) {
      Cells[i].Char = uint8_t(c);
      uint8_t a = high ? uint8_t(attrs >> 8) : uint8_t(attrs);
      if (a != 0) Cells[i].Attr = a;
    }
    ++n;
  }
  return n;
}

void TDrawBuffer::MoveBuf(int indent, const TScreenCell* source, int count) {
  for (int k = 0; k < count; ++k) {
    int i = indent + k;
    if (i >= MaxViewWidth) break;
    if (i >= 0) Cells[i] = source[k];
  }
}

// Exactly count characters are read, unless the line's end comes first; a zero byte does not end
// the text.
void TDrawBuffer::MoveBuf(int indent, const char* text, uint8_t attr, int count) {
  for (int k = 0; k < count; ++k) {
    int i = indent + k;
    if (i >= MaxViewWidth) break;
    if (i < 0) continue;
    Cells[i].Char = uint8_t(text[k]);
    if (attr != 0) Cells[i].Attr = attr;
  }
}

void TDrawBuffer::PutChar(int indent, char c) {
  if (indent >= 0 && indent < MaxViewWidth) Cells[indent].Char = uint8_t(c);
}

// Here a zero attribute is stored, unlike in the Move methods, where it means no change.
void TDrawBuffer::PutAttribute(int indent, uint8_t attr) {
  if (indent >= 0 && indent < MaxViewWidth) Cells[indent].Attr = attr;
}

int CStrLen(std::string_view str) {
  int n = 0;
  for (char c : str)
    if (c != '~') ++n;
  return n;
}

}  // namespace tv

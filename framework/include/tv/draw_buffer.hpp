// A line of screen cells that a view fills before it writes the line to the
// screen with TView::WriteLine or WriteBuf.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "tv/driver.hpp"

namespace tv {

// The widest line a view draws at once; longer lines are cut.
inline constexpr int MaxViewWidth = 1024;

class TDrawBuffer {
 public:
  TDrawBuffer() = default;

  // In every Move* call an attribute of 0 keeps the attribute already in the
  // cell, and a character of 0 in MoveChar keeps the character. Writes past the
  // end of the buffer are dropped.
  void MoveChar(int indent, char c, uint8_t attr, int count);
  // Copies the text; returns the number of cells written.
  int MoveStr(int indent, std::string_view str, uint8_t attr);
  // As MoveStr, but writes at most maxWidth cells.
  int MoveStr(int indent, std::string_view str, uint8_t attr, int maxWidth);
  // Each "~" switches between the low byte of attrs (normal) and the high byte
  // (highlight); the tildes themselves take no cell. Returns the cells written.
  int MoveCStr(int indent, std::string_view str, uint16_t attrs);
  void MoveBuf(int indent, const TScreenCell* source, int count);
  // Characters from text with one attribute (0 keeps the cell's attribute).
  void MoveBuf(int indent, const char* text, uint8_t attr, int count);
  void PutChar(int indent, char c);
  void PutAttribute(int indent, uint8_t attr);

  TScreenCell& operator[](int i) { return Cells[i]; }
  const TScreenCell& operator[](int i) const { return Cells[i]; }
  const TScreenCell* Data() const { return Cells.data(); }
  TScreenCell* Data() { return Cells.data(); }

 private:
  std::array<TScreenCell, MaxViewWidth> Cells{};
};

// The length of a text as MoveCStr draws it: without its tildes.
int CStrLen(std::string_view str);

}  // namespace tv

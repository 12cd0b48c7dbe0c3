// Code page 437, the character set of every text the framework shows, and its
// mapping to Unicode and UTF-8.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tv {

// The Unicode character that code page 437 character c shows (0x00 shows as a
// space, 0x01-0x1F and 0x7F as their glyphs).
char32_t Cp437ToUnicode(uint8_t c);
// The code page 437 character for a Unicode character, or -1 when it has none.
int UnicodeToCp437(char32_t u);

inline void AppendUtf8(std::string& out, char32_t u) {
  if (u < 0x80) {
    out.push_back(char(u));
  } else if (u < 0x800) {
    out.push_back(char(0xC0 | (u >> 6)));
    out.push_back(char(0x80 | (u & 0x3F)));
  } else if (u < 0x10000) {
    out.push_back(char(0xE0 | (u >> 12)));
    out.push_back(char(0x80 | ((u >> 6) & 0x3F)));
    out.push_back(char(0x80 | (u & 0x3F)));
  } else {
    out.push_back(char(0xF0 | (u >> 18)));
    out.push_back(char(0x80 | ((u >> 12) & 0x3F)));
    out.push_back(char(0x80 | ((u >> 6) & 0x3F)));
    out.push_back(char(0x80 | (u & 0x3F)));
  }
}

// A code page 437 text as UTF-8.
inline std::string Cp437ToUtf8(std::string_view text) {
  std::string out;
  for (char c : text) AppendUtf8(out, Cp437ToUnicode(uint8_t(c)));
  return out;
}

}  // namespace tv

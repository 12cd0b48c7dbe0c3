// Key helpers shared by the controls: hot letters of "~"-marked texts, the Alt
// key codes of letters and digits, and the WordStar control keys.
#pragma once

#include <cstdint>
#include <string_view>

#include "tv/event.hpp"
#include "tv/keys.hpp"

namespace tv::controls {

inline char UpCase(char c) {
  return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c;
}

// The upper-cased character after the first "~", or 0.
inline char HotKey(std::string_view text) {
  size_t at = text.find('~');
  if (at == std::string_view::npos || at + 1 >= text.size()) return 0;
  return UpCase(text[at + 1]);
}

// The key code of Alt with c (a letter or digit), or 0.
inline uint16_t GetAltCode(char c) {
  static constexpr std::string_view rows[] = {"QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"};
  static constexpr uint8_t firstScan[] = {0x10, 0x1E, 0x2C};
  c = UpCase(c);
  if (c == 0) return 0;
  for (int r = 0; r < 3; ++r) {
    size_t at = rows[r].find(c);
    if (at != std::string_view::npos) return uint16_t((firstScan[r] + at) << 8);
  }
  if (c >= '1' && c <= '9') return uint16_t((0x78 + (c - '1')) << 8);
  if (c == '0') return 0x8100;
  if (c == '-') return 0x8200;
  if (c == '=') return 0x8300;
  return 0;
}

// Ctrl-S, D, E, X, A, F, G, V, R, C and H act as the cursor keys.
inline uint16_t CtrlToArrow(uint16_t keyCode) {
  static constexpr uint8_t ctrl[] = {0x13, 0x04, 0x05, 0x18, 0x01, 0x06,
                                     0x07, 0x16, 0x12, 0x03, 0x08};
  static constexpr uint16_t arrow[] = {kbLeft, kbRight, kbUp,   kbDown, kbHome, kbEnd,
                                       kbDel,  kbIns,   kbPgUp, kbPgDn, kbBack};
  uint8_t ch = uint8_t(keyCode & 0xFF);
  for (int i = 0; i < 11; ++i)
    if (ch == ctrl[i]) return arrow[i];
  return keyCode;
}

// True when the key is the hot key of text: Alt with the hot letter, or the
// letter alone when plain letters count (post-process phase or focus).
inline bool IsHotKey(const TEvent& event, std::string_view text, bool plainLetters) {
  if (event.KeyDown.Pasted) return false;
  char c = HotKey(text);
  if (c == 0) return false;
  if (event.KeyDown.KeyCode == GetAltCode(c)) return true;
  return plainLetters && UpCase(char(event.KeyDown.CharCode())) == c;
}

}  // namespace tv::controls

// Filling a constant table from the constant declarations of a Pascal source
// file.
//
// The source is read as tokens: runs of "$", digits, letters and "_"; every
// other character separates them, so "cmOk = 10;" is the tokens cmOk and 10
// and a hexadecimal number such as $1F is one token. A "{" outside a token, or
// right after one, starts a comment that ends at the next "}". After each
// CONST the scan takes name/value pairs until a section word (BEGIN,
// INTERFACE, IMPLEMENTATION, PROCEDURE, FUNCTION, VAR, LABEL, TYPE); a name
// that begins with the table's prefix adds its value, unless the value is no
// number or the table already has a constant with it.
#pragma once

#include <string>
#include <string_view>

#include "constants/constant_table.hpp"
#include "tv/stream.hpp"

namespace korm::constants {

class TSourceTokenizer {
 public:
  explicit TSourceTokenizer(tv::TStream& s) : S(s) {}
  // The next token; false when the source ends before one. Tokens longer than
  // 255 characters are cut there.
  bool Next(std::string& token);

 private:
  // The next character; false at the end of the stream or on a read error.
  bool Read(char& ch);
  void SkipComment();

  tv::TStream& S;
  char Buffer[2048];
  size_t Pos = 0, Len = 0;
};

// Scans the stream from its current position into the table; prefix is
// compared without regard to case. Returns the number of constants added.
int ScanSource(tv::TStream& s, TConstantTable& table, std::string_view prefix);

struct TScanResult {
  bool Opened = false;  // a file that cannot be opened adds nothing
  int Added = 0;
};

// Scans the file. The caller shows "Loading %s." while it runs and sets the
// tables' Modified flag afterwards.
TScanResult ScanSource(const std::string& fileName, TConstantTable& table, std::string_view prefix);

}  // namespace korm::constants

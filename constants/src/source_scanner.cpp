// The tokenizer and the scan for constant declarations.
#include "constants/source_scanner.hpp"

#include <algorithm>

#include "sourcegen/literals.hpp"

namespace korm::constants {

namespace {

// Splits a Pascal source into tokens and collects the constants whose names begin with a prefix.
// Read refills the buffer in blocks, Next builds tokens from its characters, and ScanSource
// alternates between looking for CONST and taking name/value pairs until a section word. The
// tokenizer reads ahead, so the stream's position runs in front of the tokens already returned.
bool IsTokenChar(char ch) {
  return ch == '$' || sourcegen::IsIdentifierChar(ch);
}

bool IsSectionWord(std::string_view upper) {
  static constexpr std::string_view words[] = {
      "BEGIN", "INTERFACE", "IMPLEMENTATION", "PROCEDURE", "FUNCTION", "VAR", "LABEL", "TYPE"};
  return std::find(std::begin(words), std::end(words), upper) != std::end(words);
}

}  // namespace

bool TSourceTokenizer::Read(char& ch) {
  if (Pos == Len) {
    if (S.Status != tv::stOk) return false;
    int32_t left = S.GetSize() - S.GetPos();
    if (left <= 0) return false;
    // Asking for no more than is left keeps the last, shorter block from being a read error.
    Len = std::min<size_t>(sizeof Buffer, size_t(left));
    S.Read(Buffer, Len);
    Pos = 0;
    if (S.Status != tv::stOk) {
      // With Pos and Len both 0 the next call comes back to the status test and fails again, so
      // stale buffer contents are not returned.
      Len = 0;
      return false;
    }
  }
  ch = Buffer[Pos++];
  return true;
}

void TSourceTokenizer::SkipComment() {
  char ch;
  while (Read(ch) && ch != '}') {
  }
}

bool TSourceTokenizer::Next(std::string& token) {
  token.clear();
  char ch;
  do {
    if (!Read(ch)) return false;
    // After the comment ch is still the opening brace, which is no token character, so the loop
    // goes on.
    if (ch == '{') SkipComment();
  } while (!IsTokenChar(ch));
  do {
    // Characters past 255 are read but dropped, so the rest of a long run does not turn into a
    // second token.
    if (token.size() < 255) token.push_back(ch);
    if (!Read(ch)) return true;
  } while (IsTokenChar(ch));
  // The character that ended the token is used up; a brace still opens a comment.
  if (ch == '{') SkipComment();
  return true;
}

int ScanSource(tv::TStream& s, TConstantTable& table, std::string_view prefix) {
  const std::string wanted = sourcegen::UpperCase(prefix);
  TSourceTokenizer tokens(s);
  std::string name, value;
  int added = 0;
  for (;;) {
    do {
      if (!tokens.Next(name)) return added;
    } while (sourcegen::UpperCase(name) != "CONST");
    for (;;) {
      if (!tokens.Next(name)) return added;
      std::string upper = sourcegen::UpperCase(name);
      if (IsSectionWord(upper)) break;
      // A repeated CONST takes no value; treating it as a name would shift the pairs that follow.
      if (upper == "CONST") continue;
      bool ours = upper.compare(0, wanted.size(), wanted) == 0;
      // The value is read even for a name with another prefix, to keep names and values in step.
      if (!tokens.Next(value)) return added;
      if (IsSectionWord(sourcegen::UpperCase(value))) break;
      uint16_t v;
      // The first constant with a value wins; later ones with the same value are passed over.
      if (!ours || !ConvertValue(value, v) || table.FindValue(v) != nullptr) continue;
      if (table.Add(v, name)) ++added;
    }
  }
}

TScanResult ScanSource(const std::string& fileName, TConstantTable& table,
                       std::string_view prefix) {
  TScanResult result;
  tv::TBufStream file(fileName, tv::stOpenRead, 2048);
  if (file.Status != tv::stOk) return result;
  result.Opened = true;
  result.Added = ScanSource(file, table, prefix);
  return result;
}

}  // namespace korm::constants

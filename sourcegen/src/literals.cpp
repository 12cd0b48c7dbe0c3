// Pascal literals and the string helpers.
#include "sourcegen/literals.hpp"

#include <algorithm>

namespace korm::sourcegen {

namespace {

// Builds and parses the text forms of Pascal literals, and holds small ASCII string helpers.
// QuoteBody and QuoteText both run through QuoteWith and differ only in which characters they move
// outside the quotes; the caller's template supplies the outer pair of quotes. SetLiteral writes
// the set notation that TSetReader, behind ParseSetLiteral, reads back.
bool IsControl(unsigned char c) {
  return c <= 26;
}

// Adding 64 maps 1 to ^A and 26 to ^Z; 0 becomes ^@.
std::string CaretNotation(unsigned char c) {
  return {'^', char(c + 64)};
}

// The body of a quoted text in which the characters that outside() spells
// (a non-empty spelling) stand outside the quotes, and the quoted parts join
// them: the opening quote goes before the first of a run of such characters,
// the closing one after its last.
template <class TOutside>
std::string QuoteWith(std::string_view s, TOutside outside) {
  std::string out;
  bool inQuotes = true;  // the template's opening quote stands before the body
  for (char ch : s) {
    unsigned char c = static_cast<unsigned char>(ch);
    std::string spelled = outside(c);
    if (spelled.empty()) {
      if (!inQuotes) out.push_back('\'');
      inQuotes = true;
      out.push_back(ch);
      if (c == '\'') out.push_back('\'');
      continue;
    }
    // With QuoteText, "a", line feed, "b" gives a'^J'b, which the template's quotes complete to
    // 'a'^J'b'.
    if (inQuotes) out.push_back('\'');
    inQuotes = false;
    out += spelled;
  }
  // Reopens the quotes so that the template's closing quote has a partner: "a" and a line feed end
  // up as 'a'^J''.
  if (!inQuotes) out.push_back('\'');
  return out;
}

// Reads a text such as ['A'..'Z', #32] in one pass. It keeps a view and a reference, so the text
// and the set must outlive it. A failure part way leaves the elements stored so far in the set.
class TSetReader {
 public:
  TSetReader(std::string_view text, tv::TCharSet& set) : Text(text), Set(set) {}

  bool Read() {
    Set.reset();
    if (!Take('[')) return false;
    for (;;) {
      // Tested at the start of every turn, so it accepts [] as well as a comma before the closing
      // bracket.
      if (Take(']')) return AtEnd();
      int first;
      if (!Element(first)) return false;
      if (Take(',')) {
        Set.set(size_t(first));
        continue;
      }
      if (Take(']')) {
        Set.set(size_t(first));
        return AtEnd();
      }
      // Blanks may precede the first dot, but the second must touch it, hence TakeNow.
      if (!Take('.') || !TakeNow('.')) return false;
      int last;
      if (!Element(last)) return false;
      // A reversed range such as 'z'..'a' adds nothing and is no error, as in Pascal.
      for (int c = first; c <= last; ++c) Set.set(size_t(c));
      if (Take(',')) continue;
      if (Take(']')) return AtEnd();
      return false;
    }
  }

 private:
  void SkipBlanks() {
    while (Pos < Text.size() && (Text[Pos] == ' ' || Text[Pos] == '\t')) ++Pos;
  }
  bool TakeNow(char ch) {
    if (Pos < Text.size() && Text[Pos] == ch) {
      ++Pos;
      return true;
    }
    return false;
  }
  bool Take(char ch) {
    SkipBlanks();
    return TakeNow(ch);
  }
  bool AtEnd() {
    SkipBlanks();
    return Pos == Text.size();
  }
  bool Element(int& code) {
    SkipBlanks();
    if (TakeNow('#')) {
      size_t start = Pos;
      code = 0;
      // Reducing at each digit keeps code within 0 to 255 and rules out overflow however long the
      // number is: #300 gives 44.
      while (Pos < Text.size() && Text[Pos] >= '0' && Text[Pos] <= '9')
        code = (code * 10 + (Text[Pos++] - '0')) % 256;
      return Pos > start;
    }
    if (Pos + 3 <= Text.size() && Text[Pos] == '\'' && Text[Pos + 2] == '\'') {
      code = static_cast<unsigned char>(Text[Pos + 1]);
      Pos += 3;
      return true;
    }
    return false;
  }

  std::string_view Text;
  tv::TCharSet& Set;
  size_t Pos = 0;
};

}  // namespace

std::string QuoteBody(std::string_view s) {
  return QuoteWith(s, [](unsigned char c) { return IsControl(c) ? CaretNotation(c) : ""; });
}

std::string QuoteText(std::string_view s) {
  return QuoteWith(s, [](unsigned char c) {
    if (IsControl(c)) return CaretNotation(c);
    return c < 32 || c > 126 ? "#" + std::to_string(c) : std::string();
  });
}

std::string CharLiteral(unsigned char c) {
  // A quote is written as #39, so Element can read it back without a rule for doubled quotes.
  if (c < 32 || c == '\'') return "#" + std::to_string(c);
  return std::string{'\'', char(c), '\''};
}

std::string SetLiteral(const tv::TCharSet& set) {
  std::string out = "[";
  // Only the ends of a run are written: '0', '1', '2' and 'A' give ['0'..'2','A'], where '1' has
  // both neighbours and is skipped.
  for (int c = 0; c < 256; ++c) {
    if (!set[size_t(c)]) continue;
    bool prev = c > 0 && set[size_t(c - 1)];
    bool next = c < 255 && set[size_t(c + 1)];
    if (!prev && next)
      out += CharLiteral(static_cast<unsigned char>(c)) + "..";
    else if (!next)
      out += CharLiteral(static_cast<unsigned char>(c)) + ",";
  }
  if (out.back() == ',') out.pop_back();
  out.push_back(']');
  return out;
}

bool ParseSetLiteral(std::string_view text, tv::TCharSet& set) {
  return TSetReader(text, set).Read();
}

std::string PadRight(std::string_view s, size_t n) {
  // Longer text is cut, so the result is exactly n characters.
  std::string out(s.substr(0, n));
  out.resize(n, ' ');
  return out;
}

// Stops before the last character, so a text of blanks keeps one blank, whereas TrimRight leaves
// nothing of it.
std::string TrimLeft(std::string_view s) {
  size_t start = 0;
  while (start + 1 < s.size() && s[start] == ' ') ++start;
  return std::string(s.substr(start));
}

std::string TrimRight(std::string_view s) {
  size_t end = s.size();
  while (end > 0 && s[end - 1] == ' ') --end;
  return std::string(s.substr(0, end));
}

std::string UpperCase(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
  return out;
}

std::string StripTilde(std::string_view s) {
  std::string out;
  for (char c : s)
    if (c != '~') out.push_back(c);
  return out;
}

int CountFormatSpecs(std::string_view s) {
  int count = 0;
  for (size_t i = 0; i < s.size(); ++i)
    if (s[i] == '%' && (i == 0 || s[i - 1] != '%')) ++count;
  return count;
}

bool IsIdentifierChar(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

bool IsIdentifier(std::string_view s) {
  return !s.empty() && !(s[0] >= '0' && s[0] <= '9') &&
         std::all_of(s.begin(), s.end(), IsIdentifierChar);
}

}  // namespace korm::sourcegen

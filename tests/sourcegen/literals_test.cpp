// Pascal literals, the set constructor reader and the string helpers.
#include <gtest/gtest.h>

#include "sourcegen/literals.hpp"
#include "sourcegen/source_writer.hpp"

namespace korm::sourcegen {
namespace {

// Checks the text conversions behind the generated Pascal source: quoted string bodies, character
// literals, set constructors and small string helpers. SetOf and Range build the sets, and the
// tests compare each result with exact text or an exact set. Sets are tried in both directions:
// SetLiteral writes one, ParseSetLiteral reads it back, and the reader then gets hand-typed and
// malformed text as well.
tv::TCharSet SetOf(std::string_view members) {
  tv::TCharSet set;
  // Plain char may be signed. Without the cast a byte from 128 up could become a huge index
  // instead of 128 to 255.
  for (char c : members) set.set(static_cast<unsigned char>(c));
  return set;
}

tv::TCharSet Range(int first, int last) {
  tv::TCharSet set;
  // Both ends belong to the set. The int counter lets Range(0, 255) finish, where an 8-bit one
  // would wrap to 0 and never stop.
  for (int c = first; c <= last; ++c) set.set(size_t(c));
  return set;
}

TEST(QuoteBody, PutsControlCharactersOutsideTheQuotes) {
  struct {
    std::string Text;
    std::string Quoted;  // inside the template's quotes
  } cases[] = {
      {"\x03Title", "''^C'Title'"},
      {"Line 1\rLine 2", "'Line 1'^M'Line 2'"},
      {"It's", "'It''s'"},
      {"\x03", "''^C''"},
      {"\r\n", "''^M^J''"},
      {std::string("\0", 1) + "\x1A", "''^@^Z''"},
      {"a\x1B", "'a\x1B'"},  // 27 and above are copied
      {"", "''"},
  };
  for (const auto& c : cases) {
    // The template supplies the outer quotes, so the body must close and reopen them around
    // control characters: "\x03Title" becomes '^C'Title, which reads ''^C'Title' once it is
    // wrapped.
    EXPECT_EQ(FormatStr("'%z'", {QuoteBody(c.Text)}), c.Quoted) << "text " << c.Text;
  }
}

TEST(QuoteBody, KeepsALongTextWhole) {
  std::string text;
  for (int i = 0; i < 255; ++i) text += (i % 2) != 0 ? "\x01" : "'";
  std::string body = QuoteBody(text);
  // The even positions hold 128 quotes, doubled to 2 characters each; the odd ones hold 127
  // control characters, each written '^A' in 4. That makes 256 + 508 = 764 characters.
  EXPECT_EQ(body.size(), 128u * 2 + 127u * 4);
  EXPECT_EQ(body.substr(body.size() - 6), "'^A'''");
}

TEST(CharLiteral, QuotesPrintableCharactersAndNumbersTheOthers) {
  EXPECT_EQ(CharLiteral('A'), "'A'");
  EXPECT_EQ(CharLiteral(' '), "' '");
  EXPECT_EQ(CharLiteral('\t'), "#9");
  EXPECT_EQ(CharLiteral(0), "#0");
  EXPECT_EQ(CharLiteral('\''), "#39");
  EXPECT_EQ(CharLiteral(0xB3), "'\xB3'");
}

TEST(SetLiteral, WritesRunsAndSingleMembersInOrder) {
  tv::TCharSet hex = Range('0', '9') | Range('A', 'F') | SetOf("$");
  // Code 32, the blank, directly follows 31, so both parts form one run. Its ends are written
  // separately, each in its own form: #1..' '.
  tv::TCharSet low = Range(1, 31) | SetOf(" ");
  EXPECT_EQ(SetLiteral(Range('0', '9')), "['0'..'9']");
  EXPECT_EQ(SetLiteral(hex), "['$','0'..'9','A'..'F']");
  EXPECT_EQ(SetLiteral(tv::TCharSet()), "[]");
  EXPECT_EQ(SetLiteral(SetOf("'")), "[#39]");
  EXPECT_EQ(SetLiteral(Range(0, 0)), "[#0]");
  EXPECT_EQ(SetLiteral(low), "[#1..' ']");
  EXPECT_EQ(SetLiteral(Range(0, 255)), "[#0..'\xFF']");
  EXPECT_EQ(SetLiteral(SetOf("ab") | Range(255, 255)), "['a'..'b','\xFF']");
}

TEST(ParseSetLiteral, ReadsWhatSetLiteralWrites) {
  tv::TCharSet every;
  // No two even codes are adjacent, so this gives 128 single members and no ranges, the case with
  // the longest text.
  for (int c = 0; c < 256; c += 2) every.set(size_t(c));
  const tv::TCharSet sets[] = {Range('0', '9') | Range('A', 'F') | SetOf("$"),
                               Range(1, 31) | SetOf(" "),
                               SetOf("'"),
                               tv::TCharSet(),
                               Range(0, 255),
                               every};
  for (const tv::TCharSet& set : sets) {
    std::string text = SetLiteral(set);
    tv::TCharSet back;
    EXPECT_TRUE(ParseSetLiteral(text, back)) << text;
    EXPECT_EQ(back, set) << text;
  }
  EXPECT_GT(SetLiteral(every).size(), 255u) << "a long set is kept whole so that it reads back";
}

TEST(ParseSetLiteral, AcceptsTheTypedForms) {
  struct {
    const char* Text;
    tv::TCharSet Expected;
  } cases[] = {
      {"[#39]", SetOf("'")},
      {"[''']", SetOf("'")},
      {" \t[ 'a' .. 'c' , #9 ] ", SetOf("abc\t")},
      {"[#321]", SetOf("A")},  // 321 mod 256
      {"['z'..'a']", tv::TCharSet()},
      {"['a',]", SetOf("a")},
      {"[]", tv::TCharSet()},
  };
  for (const auto& c : cases) {
    tv::TCharSet set;
    // A range that runs backwards adds nothing, and a comma may stand before the closing bracket;
    // both still count as success.
    EXPECT_TRUE(ParseSetLiteral(c.Text, set)) << c.Text;
    EXPECT_EQ(set, c.Expected) << c.Text;
  }
}

TEST(ParseSetLiteral, RefusesWhatIsNotASetConstructor) {
  const char* texts[] = {"",       "'a'",     "['a'",    "[#]",         "['ab']",
                         "['''']", "['a' x]", "['a'..]", "['a'. .'b']", "['a'..'b' 'c']",
                         "[] x",   "['a'],",  "[a]",     "['a'..'b'"};
  for (const char* text : texts) {
    tv::TCharSet set;
    EXPECT_FALSE(ParseSetLiteral(text, set)) << text;
  }
  tv::TCharSet set;
  // Members go into the caller's set as they are read, so a failure at x leaves 'a' and 'b'
  // behind. Callers can't take false to mean an untouched set.
  EXPECT_FALSE(ParseSetLiteral("['a','b',x]", set));
  EXPECT_EQ(set, SetOf("ab")) << "the set keeps what was read before the error";
}

TEST(StringHelpers, BehaveAsTheGeneratorsExpect) {
  EXPECT_EQ(PadRight("ab", 4), "ab  ");
  EXPECT_EQ(PadRight("abcdef", 4), "abcd");
  EXPECT_EQ(PadRight("", 0), "");
  EXPECT_EQ(TrimLeft("  ab "), "ab ");
  // TrimLeft keeps one blank of an all-blank text, while TrimRight empties it.
  EXPECT_EQ(TrimLeft("   "), " ");
  EXPECT_EQ(TrimLeft(""), "");
  EXPECT_EQ(TrimRight(" ab  "), " ab");
  EXPECT_EQ(TrimRight("   "), "");
  EXPECT_EQ(UpperCase("cmOk_1\x84z"), "CMOK_1\x84Z");
  EXPECT_EQ(StripTilde("~O~K and ~~"), "OK and ");
  // The doubled percent sign counts as one specifier, next to %d and %s.
  EXPECT_EQ(CountFormatSpecs("%d of %s, 100%%"), 3);
  EXPECT_EQ(CountFormatSpecs(""), 0);
}

}  // namespace
}  // namespace korm::sourcegen

// Reading constant declarations out of Pascal source.
#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>

#include "constants/source_scanner.hpp"

namespace korm::constants {
namespace {

// Feeds Pascal text to the scanner through memory streams and compares the results as plain lists.
// Source rewinds its stream after writing, as reading would otherwise start at the end. Tokens
// drains the tokenizer to show how text is split, while Scan runs ScanSource over a table and
// Listed writes that table as name=value pairs in its own order. A table passed to Scan may
// already hold constants; the shorter form starts from an empty one.
std::unique_ptr<tv::TMemoryStream> Source(std::string_view text) {
  auto s = std::make_unique<tv::TMemoryStream>();
  s->Write(text.data(), text.size());
  s->Seek(0);
  return s;
}

std::vector<std::string> Tokens(std::string_view text) {
  auto s = Source(text);
  TSourceTokenizer tokens(*s);
  std::vector<std::string> out;
  std::string t;
  while (tokens.Next(t)) out.push_back(t);
  return out;
}

std::string Listed(const TConstantTable& table) {
  std::string out;
  for (const TConstant& c : table) out += c.Name + "=" + std::to_string(c.Value) + " ";
  return out;
}

std::string Scan(std::string_view text, std::string_view prefix, TConstantTable& table) {
  auto s = Source(text);
  ScanSource(*s, table, prefix);
  return Listed(table);
}

std::string Scan(std::string_view text, std::string_view prefix) {
  TConstantTable table;
  return Scan(text, prefix, table);
}

TEST(SourceTokenizer, SplitsAtEveryOtherCharacterAndSkipsBraceComments) {
  using V = std::vector<std::string>;
  EXPECT_EQ(Tokens("cmOk=10;kbF1:$3B00,x_1 "), (V{"cmOk", "10", "kbF1", "$3B00", "x_1"}));
  EXPECT_EQ(Tokens("a { b c } d"), (V{"a", "d"}));
  EXPECT_EQ(Tokens("a;{b}c"), (V{"a", "c"}));  // a brace right after the separator
  EXPECT_EQ(Tokens("a{b}c"), (V{"a", "c"}));   // a brace that ends a token
  EXPECT_EQ(Tokens("a {never closed"), (V{"a"}));
  EXPECT_EQ(Tokens("last"), (V{"last"}));
  EXPECT_EQ(Tokens(" ;\r\n "), V{});
  // The 45 characters past 255 are dropped; they do not come back as a second token.
  EXPECT_EQ(Tokens(std::string(300, 'x')), (V{std::string(255, 'x')}));
}

TEST(ScanSource, AddsTheConstantsWithThePrefix) {
  EXPECT_EQ(Scan("const cmAbout = 100; cmPrint = $65; hcAbout = 5; type", "CM"),
            "cmAbout=100 cmPrint=101 ");
  EXPECT_EQ(Scan("const cmAbout = 100; cmPrint = $65; hcAbout = 5; type", "hc"), "hcAbout=5 ");
}

TEST(ScanSource, FollowsConstSectionsAndSkipsTheRest) {
  const char* unit =
      "unit Cmds;\r\n"
      "interface\r\n"
      "const\r\n"
      "  cmOne = 1;   { cmComment = 2 }\r\n"
      "  cmBad = cmOne;\r\n"
      "  cmTwo = 2;\r\n"
      "  CMUPPER = $FF00;\r\n"
      "type\r\n"
      "  cmNotConst = 5;\r\n"
      "var cmVar = 6;\r\n"
      "const cmThree = 3;\r\n"
      "const cmFour = 4;\r\n"
      "procedure P;\r\n"
      "implementation\r\n"
      "begin cmLast = 7 end.";
  // cmBad is skipped because its value is a name, and type and var end a section until the next
  // const. CMUPPER matches in any case and comes last as the highest value.
  EXPECT_EQ(Scan(unit, "cm"), "cmOne=1 cmTwo=2 cmThree=3 cmFour=4 CMUPPER=65280 ");
}

TEST(ScanSource, NeverAddsASecondNameForAValue) {
  TConstantTable table;
  table.Add(10, "cmOk");
  // The first name for a value stays, unlike with Add: cmAccept loses to the cmOk already there,
  // cmAgain to cmOther.
  EXPECT_EQ(Scan("const cmAccept = 10; cmOther = 11; cmAgain = 11;", "CM", table),
            "cmOk=10 cmOther=11 ");
}

TEST(ScanSource, CutsLongNamesAndSkipsValuesThatAreNoNumbers) {
  EXPECT_EQ(Scan("const cmAVeryLongCommandNameThatGoesOnAndOn = 1; cmX = 70000; cmY = 1E3; cmZ = 9",
                 "CM"),
            "cmAVeryLongCommandNameThatGoes=1 cmZ=9 ");
}

TEST(ScanSource, ReadsAFileAndAddsNothingFromOneThatCannotBeOpened) {
  char name[] = "/tmp/korm_scan_XXXXXX";
  int fd = mkstemp(name);
  ASSERT_GE(fd, 0);
  close(fd);
  // The temporary stream closes at the end of this statement, so the text is on disk before the
  // scan opens the file.
  std::ofstream(name, std::ios::binary) << "const kbF1 = $3B00; kbEsc = $011B; begin end.";
  TConstantTable table;
  TScanResult found = ScanSource(name, table, "KB");
  EXPECT_TRUE(found.Opened);
  EXPECT_EQ(found.Added, 2);
  EXPECT_EQ(Listed(table), "kbEsc=283 kbF1=15104 ");
  unlink(name);

  TScanResult missing = ScanSource("/nonexistent/CMDS.PAS", table, "KB");
  // Opened tells a file that cannot be read from one without matching constants, as Added is 0 for
  // both.
  EXPECT_FALSE(missing.Opened);
  EXPECT_EQ(missing.Added, 0);
  EXPECT_EQ(table.Count(), 2);
}

TEST(ScanSource, ReadsPastTheFirstBufferOfTheFile) {
  std::string text = "const\r\n";
  for (int i = 0; i < 400; ++i)
    text += "  cmC" + std::to_string(i) + " = " + std::to_string(1000 + i) + ";\r\n";
  auto s = Source(text);
  TConstantTable table;
  // The text is about 7,100 bytes. A name or number lost or split where a buffer ends would change
  // the count.
  EXPECT_EQ(ScanSource(*s, table, "CM"), 400);
  EXPECT_EQ(table.At(399).Name, "cmC399");
}

}  // namespace
}  // namespace korm::constants

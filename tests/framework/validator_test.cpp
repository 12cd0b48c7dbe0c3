// Validators: picture matching, filter, range and lookup rules, and their records.
#include "tv/validator.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "tv/collection.hpp"
#include "tv/stream.hpp"

using namespace tv;

namespace {

using enum TPicResult;

// Turns a result into its enumerator's name, so that a failing row reads "prError" instead of a
// bare number.
const char* Name(TPicResult r) {
  switch (r) {
    case prComplete:
      return "prComplete";
    case prIncomplete:
      return "prIncomplete";
    case prEmpty:
      return "prEmpty";
    case prError:
      return "prError";
    case prSyntax:
      return "prSyntax";
    case prAmbiguous:
      return "prAmbiguous";
    case prIncompNoFill:
      return "prIncompNoFill";
  }
  // Reached only when r holds none of the values listed above, as the switch has no default.
  return "?";
}

// One row of the table. AutoFill goes both to the constructor and to the Picture call, and After
// is needed because Picture edits the string it is given.
struct PictureCase {
  const char* Pic;
  const char* Input;
  bool AutoFill;
  TPicResult Result;
  const char* After;  // the input after matching
};

// In the rows that end in prError or prSyntax, After equals Input: a rejected text stays as typed.
// Accepted text may be rewritten: "&&" turns "ab" into "AB", and "###-####" turns "123 4" into
// "123-4", the literal replacing the space. With filling on, "n" against "Yes,No" grows to "No"
// and is complete; with it off, only the case changes and the result stays prIncomplete.
const PictureCase kPictureCases[] = {
    {"###", "", false, prEmpty, ""},
    {"###", "12", false, prIncomplete, "12"},
    {"###", "123", false, prComplete, "123"},
    {"###", "1234", false, prError, "1234"},
    {"###", "12a", false, prError, "12a"},
    {"??", "a1", false, prError, "a1"},
    {"&&", "ab", false, prComplete, "AB"},
    {"&", "1", false, prError, "1"},
    {"!@", "x1", false, prComplete, "X1"},
    {"#[#]", "1", false, prComplete, "1"},
    {"#[#]", "12", false, prComplete, "12"},
    {"#[#]", "123", false, prError, "123"},
    {"*#", "123", false, prComplete, "123"},
    {"*#", "12a", false, prError, "12a"},
    {"*3#", "12", false, prIncomplete, "12"},
    {"*3#", "123", false, prComplete, "123"},
    {"*3#", "1234", false, prError, "1234"},
    {"{#,?}", "a", false, prComplete, "a"},
    {"{#,?}", "7", false, prComplete, "7"},
    {"{#,?}", "-", false, prError, "-"},
    {"Yes,No", "n", false, prIncomplete, "N"},
    {"Yes,No", "n", true, prComplete, "No"},
    {"Yes,No", "y", true, prComplete, "Yes"},
    {"Yes,No", "x", true, prError, "x"},
    {"###-####", "123", true, prIncomplete, "123-"},
    {"###-####", "123", false, prIncomplete, "123"},
    {"###-####", "123 4", false, prIncomplete, "123-4"},
    {"###-####", "123-4567", false, prComplete, "123-4567"},
    {";#", "#", false, prComplete, "#"},
    {";#", "1", false, prError, "1"},
    {"#;*", "1*", false, prComplete, "1*"},
    {"[(###) ]###-####", "555-1234", false, prComplete, "555-1234"},
    {"[(###) ]###-####", "(1", false, prIncomplete, "(1"},
    {"&*?", "abc", false, prComplete, "Abc"},
    // Pictures whose syntax is wrong.
    {"", "1", false, prSyntax, "1"},
    {"[#", "1", false, prSyntax, "1"},
    {"#}", "1", false, prSyntax, "1"},
    {"#;", "1", false, prSyntax, "1"},
    {"#*", "1", false, prSyntax, "1"},
    // Items that match without taking input must not repeat forever.
    {"*{}", "a", false, prError, "a"},
    {"*[]#", "1", false, prComplete, "1"},
    // Nor may counted repetitions of such items multiply.
    {"*999*999*999*999[]#", "1", false, prComplete, "1"},
    {"*3*999{}#", "12", false, prError, "12"},
};

TEST(PictureValidator, MatchesTheTableOfPictures) {
  for (const PictureCase& c : kPictureCases) {
    TPXPictureValidator v(c.Pic, c.AutoFill);
    // Picture changes its argument, so each row works on a copy and the table stays intact for the
    // failure messages.
    std::string input = c.Input;
    TPicResult r = v.Picture(input, c.AutoFill);
    // One side is made a std::string so that the texts are compared; two const char* values would
    // be compared as pointers.
    EXPECT_EQ(Name(r), std::string(Name(c.Result)))
        << "picture \"" << c.Pic << "\" input \"" << c.Input << "\" fill " << c.AutoFill;
    EXPECT_EQ(input, c.After) << "picture \"" << c.Pic << "\" input \"" << c.Input << "\"";
  }
}

// The unclosed bracket in "[#" shows up in Status straight after construction, before any input is
// matched. Options is compared as a whole, so a further bit set by the constructor would fail too.
TEST(PictureValidator, SyntaxErrorSetsStatusAndAutoFillSetsVoFill) {
  EXPECT_EQ(TPXPictureValidator("[#", false).Status, vsSyntax);
  TPXPictureValidator good("##", true);
  EXPECT_EQ(good.Status, vsOk);
  EXPECT_EQ(good.Options, voFill);
  EXPECT_EQ(TPXPictureValidator("##", false).Options, 0);
}

// IsValidInput accepts a text that can still grow into a match and may extend it; IsValid asks for
// a finished one. That is why "123" passes the first, while "123-4" fails the second.
TEST(PictureValidator, InputIsCheckedWhileTypingAndWholeWhenLeaving) {
  TPXPictureValidator v("###-####", true);
  std::string typed = "123";
  EXPECT_TRUE(v.IsValidInput(typed, false));
  EXPECT_EQ(typed, "123-");
  // The second argument suppresses filling even though the validator was built with it: the same
  // "123" passes but gains no dash.
  std::string suppressed = "123";
  EXPECT_TRUE(v.IsValidInput(suppressed, true));
  EXPECT_EQ(suppressed, "123");
  std::string wrong = "12x";
  EXPECT_FALSE(v.IsValidInput(wrong, false));
  EXPECT_FALSE(v.IsValid("123-4"));
  EXPECT_TRUE(v.IsValid("123-4567"));
  // An empty text is valid although the picture asks for seven digits, so a field may be left
  // blank.
  EXPECT_TRUE(v.IsValid(""));
}

// A single character outside the set rejects the whole text, wherever it stands. The empty text
// has no such character and passes.
TEST(FilterValidator, AcceptsOnlyItsCharacters) {
  TFilterValidator v(std::string_view("abc"));
  std::string ok = "cab", bad = "cabd";
  EXPECT_TRUE(v.IsValidInput(ok, false));
  EXPECT_FALSE(v.IsValidInput(bad, false));
  EXPECT_TRUE(v.IsValid(""));
  EXPECT_FALSE(v.IsValid("d"));
}

TEST(RangeValidator, AcceptsWholeNumbersInsideTheRange) {
  // Both bounds belong to the range, so "10" passes and "11" fails for -5..10. The last rows sit
  // at the edges of int32_t: "2147483648" is one too large and must be rejected, not wrapped to a
  // negative number. The lowest value is written as -2147483647 - 1 because 2147483648 does not
  // fit an int. Unlike the picture and the filter, a range refuses the empty text.
  struct {
    int32_t Min, Max;
    const char* Text;
    bool Valid;
  } cases[] = {
      {-5, 10, "-5", true},
      {-5, 10, "10", true},
      {-5, 10, "+7", true},
      {-5, 10, "11", false},
      {-5, 10, "-6", false},
      {-5, 10, "", false},
      {-5, 10, "1a", false},
      {-5, 10, "-", false},
      {0, 2147483647, "2147483647", true},
      {0, 2147483647, "2147483648", false},
      {-2147483647 - 1, 0, "-2147483648", true},
  };
  for (const auto& c : cases) {
    TRangeValidator v(c.Min, c.Max);
    EXPECT_EQ(v.IsValid(c.Text), c.Valid) << c.Min << ".." << c.Max << " \"" << c.Text << "\"";
  }
  // The minus sign can be typed only when the range reaches below zero: 0..5 leaves it out of
  // ValidChars, -1..5 includes it.
  EXPECT_FALSE(TRangeValidator(0, 5).ValidChars.test('-'));
  EXPECT_TRUE(TRangeValidator(-1, 5).ValidChars.test('-'));
}

// Transfer returns the number of bytes it accounts for. Without voTransfer that is 0; with it,
// both the size query and the read return 4, the size of the int32_t behind the pointer.
TEST(RangeValidator, TransfersALongIntOnlyWithVoTransfer) {
  TRangeValidator v(0, 1000);
  std::string s = "42";
  int32_t data = 0;
  EXPECT_EQ(v.Transfer(s, &data, TVTransfer::vtGetData), 0);
  v.Options |= voTransfer;
  EXPECT_EQ(v.Transfer(s, &data, TVTransfer::vtDataSize), 4);
  EXPECT_EQ(v.Transfer(s, &data, TVTransfer::vtGetData), 4);
  EXPECT_EQ(data, 42);
  // Setting data formats the number without checking the range: -17 reaches the string although
  // the validator allows 0..1000.
  data = -17;
  v.Transfer(s, &data, TVTransfer::vtSetData);
  EXPECT_EQ(s, "-17");
}

TEST(StringLookUpValidator, AcceptsOnlyListedStrings) {
  auto list = std::make_unique<TStringCollection>(4, 4);
  list->Insert("pear");
  list->Insert("apple");
  // The list is moved into the validator, so it must be filled before this line and not used
  // through the old pointer afterwards.
  TStringLookUpValidator v(std::move(list));
  EXPECT_TRUE(v.IsValid("apple"));
  EXPECT_FALSE(v.IsValid("plum"));
  // A validator without a list is allowed and refuses "apple" instead of failing on the null
  // pointer.
  TStringLookUpValidator none(nullptr);
  EXPECT_FALSE(none.IsValid("apple"));
}

// Messages caught by the hook below. They live at namespace scope so that the lambda can reach
// them without a capture; being shared state, they are cleared when the test starts.
std::vector<std::string> gMessages;

TEST(Validator, ValidShowsTheErrorThroughTheHookOnlyWhenInvalid) {
  gMessages.clear();
  ValidatorErrorHook = [](const std::string& m) { gMessages.push_back(m); };
  TPXPictureValidator pic("##", false);
  EXPECT_TRUE(pic.Valid("12"));
  EXPECT_TRUE(gMessages.empty());
  EXPECT_FALSE(pic.Valid("1"));
  // This has to be an ASSERT: the next line indexes the vector and must not run when no message
  // arrived.
  ASSERT_EQ(gMessages.size(), 1u);
  EXPECT_NE(gMessages[0].find("##"), std::string::npos);
  EXPECT_FALSE(TRangeValidator(1, 9).Valid("10"));
  ASSERT_EQ(gMessages.size(), 2u);
  EXPECT_NE(gMessages[1].find("1 to 9"), std::string::npos);
  // The hook is global and would otherwise stay installed for the tests that run later in the same
  // process.
  ValidatorErrorHook = nullptr;
  EXPECT_FALSE(pic.Valid("1"));  // no hook: nothing shown, nothing breaks
  EXPECT_EQ(gMessages.size(), 2u);
}

// --- Records ------------------------------------------------------------------

class ValidatorRecord : public ::testing::Test {
 protected:
  // Runs before each test of the fixture, so registration is repeated when several of them share a
  // process.
  void SetUp() override {
    RegisterCollections();
    RegisterValidators();
  }

  // Returns the bytes Put produces for one object, the tag in front included.
  static std::vector<uint8_t> Written(const TObject& obj) {
    TMemoryStream s;
    s.Put(&obj);
    EXPECT_EQ(s.Status, stOk);
    return s.Bytes();
  }
  // Reads bytes as one tagged object and writes it again.
  static std::vector<uint8_t> ReadAndWrite(const std::vector<uint8_t>& bytes) {
    TMemoryStream in;
    in.Assign(bytes);
    std::unique_ptr<TObject> obj = in.Get();
    EXPECT_EQ(in.Status, stOk);
    // The position must be at the very end: a reader that stops early or runs on would otherwise
    // go unnoticed when the rewritten bytes happen to match.
    EXPECT_EQ(in.GetPos(), int32_t(bytes.size()));
    // A failed read gives an empty vector, so the caller's comparison fails instead of a null
    // pointer being dereferenced.
    return obj ? Written(*obj) : std::vector<uint8_t>{};
  }
};

// Builds a set of 256 bits in 32 bytes: character c is bit c % 8 of byte c / 8. For 'a', 'b', 'c'
// (97 to 99) that is byte 12 with bits 1 to 3, or 0x0E. Values must lie in 0..255, as the index is
// not checked.
std::vector<uint8_t> CharSetBytes(std::initializer_list<int> chars) {
  std::vector<uint8_t> set(32, 0);
  for (int c : chars) set[size_t(c / 8)] |= uint8_t(1 << (c % 8));
  return set;
}

TEST_F(ValidatorRecord, PictureValidatorIsOptionsThenPicture) {
  // Words are stored low byte first: tag 0x0050, options 0x0001 for the fill flag, then a length
  // byte of 3 and the characters without a terminator.
  std::vector<uint8_t> expected = {0x50, 0x00, 0x01, 0x00, 0x03, '#', '#', '#'};
  EXPECT_EQ(Written(TPXPictureValidator("###", true)), expected);
  EXPECT_EQ(ReadAndWrite(expected), expected);
}

TEST_F(ValidatorRecord, FilterAndRangeValidatorsCarryTheirCharacterSet) {
  std::vector<uint8_t> filter = {0x51, 0x00, 0x00, 0x00};
  std::vector<uint8_t> set = CharSetBytes({'a', 'b', 'c'});
  filter.insert(filter.end(), set.begin(), set.end());
  EXPECT_EQ(Written(TFilterValidator(std::string_view("abc"))), filter);
  EXPECT_EQ(ReadAndWrite(filter), filter);

  TRangeValidator range(-5, 300);
  range.Options = voTransfer;
  std::vector<uint8_t> expected = {0x52, 0x00, 0x02, 0x00};
  // The sign characters are part of the expected set because the lower bound is negative.
  set = CharSetBytes({'0', '1', '2', '3', '4', '5', '6', '7', '8', '9', '+', '-'});
  expected.insert(expected.end(), set.begin(), set.end());
  // The bounds follow as 32-bit numbers, low byte first: -5 is FB FF FF FF and 300, or 0x12C, is
  // 2C 01 00 00.
  for (uint8_t b : {0xFB, 0xFF, 0xFF, 0xFF, 0x2C, 0x01, 0x00, 0x00}) expected.push_back(b);
  EXPECT_EQ(Written(range), expected);
  EXPECT_EQ(ReadAndWrite(expected), expected);
}

TEST_F(ValidatorRecord, LookupValidatorCarriesATaggedStringCollectionOrNil) {
  auto list = std::make_unique<TStringCollection>(10, 5);
  list->Insert("b");
  list->Insert("a");
  // After the validator's tag and options comes the list with its own tag 0x0033, the count 2,
  // then 10 and 5 from the constructor. The strings come out as "a", "b" although "b" was inserted
  // first: the collection keeps them sorted.
  std::vector<uint8_t> expected = {0x53, 0x00, 0x00, 0x00, 0x33, 0x00, 0x02, 0x00, 0x0A,
                                   0x00, 0x05, 0x00, 0x01, 'a',  0x01, 'b',  0x00};
  EXPECT_EQ(Written(TStringLookUpValidator(std::move(list))), expected);
  EXPECT_EQ(ReadAndWrite(expected), expected);

  // A missing list is written as a zero word where its tag would stand, and reading that gives a
  // validator that writes the same bytes again.
  std::vector<uint8_t> nil = {0x53, 0x00, 0x00, 0x00, 0x00, 0x00};
  EXPECT_EQ(Written(TStringLookUpValidator(nullptr)), nil);
  EXPECT_EQ(ReadAndWrite(nil), nil);
}

}  // namespace

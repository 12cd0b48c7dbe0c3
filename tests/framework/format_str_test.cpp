// FormatStr against a table of formats and arguments.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "tv/format_str.hpp"

namespace tv {
namespace {

// Passes each row's arguments to FormatStr and compares the whole result, so padding and letter
// case count too. Arguments are used up in order whatever their type: for "%s and %d" with 12 and
// "x", the number prints as text and the string prints as 0. A missing argument gives an empty
// string or 0, and %% uses none.
TEST(FormatStr, FillsSpecifiersInOrder) {
  struct Case {
    const char* format;
    std::vector<TFormatArg> args;
    const char* expected;
  };
  const std::vector<Case> cases = {
      {"Saving %s.", {std::string("APP.RES")}, "Saving APP.RES."},
      {"Number of resources: %3d.", {7}, "Number of resources:   7."},
      {"[%-5d]", {42}, "[42   ]"},
      {"[%05d]", {-42}, "[-0042]"},
      {"[%5d]", {-42}, "[  -42]"},
      {"[%x] [%04x]", {255, 0x1F}, "[FF] [001F]"},
      {"[%x]", {-1}, "[FFFFFFFF]"},
      {"%c%c", {int32_t('O'), int32_t('K')}, "OK"},
      {"[%-6s][%6s]", {std::string("ab"), std::string("cd")}, "[ab    ][    cd]"},
      {"%s and %d", {12, std::string("x")}, "12 and 0"},
      {"%d%%", {50}, "50%"},
      {"missing: [%s] [%d]", {}, "missing: [] [0]"},
      {"odd %q stays, trailing %", {}, "odd %q stays, trailing %"},
      {"Kormel v%d.%d", {2, 11}, "Kormel v2.11"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FormatStr(c.format, std::span<const TFormatArg>(c.args)), c.expected) << c.format;
}

// FormatSpecifiers returns one letter for each specifier that takes an argument. A minus sign must
// come before the zeros: "%-012s%d" gives "sd", but "%0-5d %c" gives only "c".
TEST(FormatStr, SpecifiersAreListedAsFormatStrReadsThem) {
  const std::pair<const char*, const char*> cases[] = {
      {"%d of %-5s", "ds"}, {"%%d %5x %c", "xc"}, {"%S %D %q", ""},
      {"100%", ""},         {"%0-5d %c", "c"},    {"%-012s%d", "sd"},
  };
  for (const auto& [format, types] : cases) EXPECT_EQ(FormatSpecifiers(format), types) << format;
}

}  // namespace
}  // namespace tv

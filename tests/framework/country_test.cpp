// The date and time texts of the country settings.
#include <gtest/gtest.h>

#include <clocale>

#include "tv/country.hpp"

namespace tv {
namespace {

// The leading field is padded with a blank and the later ones with a zero, so 3 March-style single
// digits still fill eight characters: 2026, 3, 7 gives " 3/07/26". A leading year is cut to two
// digits and keeps its zeros, so 2000 gives "00".
TEST(Country, WritesTheDateInTheCountrysOrderInEightCharacters) {
  const struct {
    TDateOrder Order;
    char Separator;
    int Year, Month, Day;
    const char* Shown;
  } cases[] = {
      {TDateOrder::MonthDayYear, '/', 2026, 3, 7, " 3/07/26"},
      {TDateOrder::MonthDayYear, '-', 2026, 12, 25, "12-25-26"},
      {TDateOrder::DayMonthYear, '.', 2005, 1, 9, " 9.01.05"},
      {TDateOrder::DayMonthYear, '/', 1999, 11, 30, "30/11/99"},
      {TDateOrder::YearMonthDay, '-', 2000, 2, 3, "00-02-03"},
  };
  for (const auto& c : cases) {
    TCountryInfo country;
    country.DateOrder = c.Order;
    country.DateSeparator = c.Separator;
    EXPECT_EQ(FormatDate(c.Year, c.Month, c.Day, country), c.Shown) << c.Shown;
  }
}

TEST(Country, TheCLocaleWritesMonthDayYearWithSlashesAndTheTwentyFourHourClock) {
  // The name is copied into a string because a later setlocale call may overwrite the text it
  // returned. The locale belongs to the whole process, so it is put back before the checks.
  std::string saved = std::setlocale(LC_TIME, nullptr);
  std::setlocale(LC_TIME, "C");
  TCountryInfo c = LocaleCountryInfo();
  std::setlocale(LC_TIME, saved.c_str());
  EXPECT_EQ(c.DateOrder, TDateOrder::MonthDayYear);
  EXPECT_EQ(c.DateSeparator, '/');
  EXPECT_EQ(c.TimeSeparator, ':');
  EXPECT_EQ(c.Clock, TClockStyle::Hour24);
}

}  // namespace
}  // namespace tv

// The country settings of the operating system: how the date and the time of
// day are written, read once from the locale (LC_TIME) and shared by the
// clock and whatever stamps a date on its output.
#pragma once

#include <cstdint>
#include <string>

namespace tv {

enum class TDateOrder : uint8_t { MonthDayYear, DayMonthYear, YearMonthDay };
enum class TClockStyle : uint8_t { Hour24, Hour12, Unknown };

struct TCountryInfo {
  TDateOrder DateOrder = TDateOrder::MonthDayYear;
  char DateSeparator = '/';
  char TimeSeparator = ':';
  TClockStyle Clock = TClockStyle::Hour24;
};

// The settings of the locale in force now: the date order and separator from
// its date format (D_FMT), the 12-hour clock when its time format uses %I, %p
// or %r. The time separator is ":".
TCountryInfo LocaleCountryInfo();
// LocaleCountryInfo as it was on the first call; the program calls it once at
// start-up, after setlocale.
const TCountryInfo& CountryInfo();

// The date in 8 characters: month (2, space-padded), day (2 digits) and the
// year's last two digits in month-day-year order; day (2, space-padded),
// month, year in day-month-year order; year, month, day (2 digits each) in
// year-month-day order; the separator between them.
std::string FormatDate(int year, int month, int day, const TCountryInfo& country);
// The time in the clock's 9 characters: " 9:05:07" after a space with the
// 24-hour clock, " 1:04:05p" with the 12-hour clock (0 shows as 12, "a"
// before noon, "p" from noon on); 9 spaces for an unknown style.
std::string FormatTime(int hour, int minute, int second, TClockStyle style, char separator);

}  // namespace tv

// Country settings from the locale, and the date and time texts built on them.
#include "tv/country.hpp"

#include <langinfo.h>

#include <cstdio>
#include <cstring>

namespace tv {

namespace {

// The order of the day, month and year conversions in a strftime format and
// the first separator between two of them; false when the format names
// fewer than all three.
bool ReadDateFormat(const char* fmt, TCountryInfo& info) {
  char fields[3];
  int n = 0;
  char separator = 0;
  for (const char* p = fmt; *p != 0 && n < 3; ++p) {
    if (*p != '%') {
      if (n > 0 && separator == 0 && *p != ' ') separator = *p;
      continue;
    }
    char c = *++p;
    if (c == 0) break;
    if (c == 'E' || c == 'O' || c == '-' || c == '_' || c == '0') c = *++p;  // modifiers
    if (c == 'D') return ReadDateFormat("%m/%d/%y", info);
    if (c == 'F') return ReadDateFormat("%Y-%m-%d", info);
    if (c == 'd' || c == 'e') fields[n++] = 'd';
    if (c == 'm') fields[n++] = 'm';
    if (c == 'y' || c == 'Y') fields[n++] = 'y';
  }
  if (n < 3) return false;
  if (fields[0] == 'd')
    info.DateOrder = TDateOrder::DayMonthYear;
  else if (fields[0] == 'y')
    info.DateOrder = TDateOrder::YearMonthDay;
  else
    info.DateOrder = TDateOrder::MonthDayYear;
  if (separator != 0) info.DateSeparator = separator;
  return true;
}

}  // namespace

TCountryInfo LocaleCountryInfo() {
  TCountryInfo info;
  if (const char* fmt = nl_langinfo(D_FMT); fmt != nullptr) ReadDateFormat(fmt, info);
  if (const char* fmt = nl_langinfo(T_FMT);
      fmt != nullptr &&
      (std::strstr(fmt, "%I") || std::strstr(fmt, "%p") || std::strstr(fmt, "%r")))
    info.Clock = TClockStyle::Hour12;
  return info;
}

const TCountryInfo& CountryInfo() {
  static const TCountryInfo info = LocaleCountryInfo();
  return info;
}

std::string FormatDate(int year, int month, int day, const TCountryInfo& country) {
  char buf[48];  // room for any int, so that nothing is ever cut
  const char sep = country.DateSeparator;
  const int yy = ((year % 100) + 100) % 100;
  switch (country.DateOrder) {
    case TDateOrder::DayMonthYear:
      std::snprintf(buf, sizeof buf, "%2d%c%02d%c%02d", day, sep, month, sep, yy);
      break;
    case TDateOrder::YearMonthDay:
      std::snprintf(buf, sizeof buf, "%02d%c%02d%c%02d", yy, sep, month, sep, day);
      break;
    case TDateOrder::MonthDayYear:
      std::snprintf(buf, sizeof buf, "%2d%c%02d%c%02d", month, sep, day, sep, yy);
      break;
  }
  return buf;
}

std::string FormatTime(int hour, int minute, int second, TClockStyle style, char separator) {
  char buf[48];
  switch (style) {
    case TClockStyle::Hour24:
      std::snprintf(buf, sizeof buf, " %2d%c%02d%c%02d", hour, separator, minute, separator,
                    second);
      return buf;
    case TClockStyle::Hour12: {
      int h = hour > 12 ? hour - 12 : (hour == 0 ? 12 : hour);
      std::snprintf(buf, sizeof buf, "%2d%c%02d%c%02d%c", h, separator, minute, separator, second,
                    hour < 12 ? 'a' : 'p');
      return buf;
    }
    case TClockStyle::Unknown:
      break;
  }
  return std::string(9, ' ');
}

}  // namespace tv

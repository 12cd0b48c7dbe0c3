// The two displays on the menu bar line: the free memory and the clock.
#pragma once

#include <cstdint>
#include <ctime>
#include <functional>
#include <string>

#include "tv/country.hpp"
#include "tv/view.hpp"

namespace korm::app {

// Free memory of the system in bytes (MemAvailable), 0 when unknown.
int64_t FreeMemory();
// The program's resident size in bytes, 0 when unknown.
int64_t ResidentSize();

// " Free memory: 1234kB", in the view's colour 2. The amount is read again at
// most once a second, so that moving through menus sends nothing more.
class THeapView : public tv::TView {
 public:
  explicit THeapView(const tv::TRect& bounds);

  void Draw() override;
  // Takes the free memory when it changed and redraws.
  void Update() override;
  // The text for an amount of bytes, at most 20 characters; a figure too
  // long for the kilobytes is shown in megabytes instead.
  static std::string FormatAmount(int64_t bytes);

  int64_t Amount = 0;
  // Where the amount comes from; tests put their own.
  std::function<int64_t()> Source = FreeMemory;

 private:
  std::time_t LastRead = 0;
};

using tv::TClockStyle;

// The style and separator of the country settings (12-hour when the locale's
// time format uses %I, %p or %r).
TClockStyle LocaleClockStyle();
char LocaleTimeSeparator();

// The clock, 9 characters in the view's colour 2.
class TClockView : public tv::TView {
 public:
  TClockView(const tv::TRect& bounds, TClockStyle style, char separator);

  void Draw() override;
  // Reads the time; redraws when the seconds moved by Refresh or more.
  void Update() override;
  static std::string FormatTime(int hour, int minute, int second, TClockStyle style,
                                char separator);

  uint8_t Refresh = 1;
  uint16_t LastHour = 0xFFFF, LastMinute = 0xFFFF, LastSecond = 0xFFFF;
  std::string TimeStr;
  TClockStyle Style;
  char Separator;
  // The local time of day; tests put their own.
  std::function<std::tm()> Now;
};

}  // namespace korm::app

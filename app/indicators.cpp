// The free-memory display and the clock.
#include "app/indicators.hpp"

#include <unistd.h>

#include <cstdio>

#include "tv/draw_buffer.hpp"

namespace korm::app {

// Reads memory figures from Linux's /proc and shows free memory and the time as two small views.
// The application's Idle calls Update on both; each view compares a new reading with the one it
// kept and redraws only when needed, while Draw just prints the stored value. The readers return 0
// on failure, which callers elsewhere take as unknown.
int64_t FreeMemory() {
  std::FILE* f = std::fopen("/proc/meminfo", "r");
  if (f == nullptr) return 0;
  char line[256];
  long long kb = 0;
  // Stops at the first matching line; if there is none, kb stays 0. "MemAvailable: 2048 kB" gives
  // 2097152 bytes.
  while (std::fgets(line, sizeof line, f) != nullptr)
    if (std::sscanf(line, "MemAvailable: %lld kB", &kb) == 1) break;
  std::fclose(f);
  return int64_t(kb) * 1024;
}

int64_t ResidentSize() {
  std::FILE* f = std::fopen("/proc/self/statm", "r");
  if (f == nullptr) return 0;
  long long pages = 0, resident = 0;
  // The first two fields of statm are the total and the resident size in pages. The total is read
  // only to reach the second: 300 resident pages of 4096 bytes give 1228800.
  int n = std::fscanf(f, "%lld %lld", &pages, &resident);
  std::fclose(f);
  return n == 2 ? int64_t(resident) * sysconf(_SC_PAGESIZE) : 0;
}

// ---- free memory ----

THeapView::THeapView(const tv::TRect& bounds) : TView(bounds) {
  // Source already has its default here, so the first Draw has a real amount to show.
  Amount = Source();
  LastRead = std::time(nullptr);
}

std::string THeapView::FormatAmount(int64_t bytes) {
  // A figure that does not fit loses the leading blank first, then is given
  // in megabytes, so that no digit is ever cut off.
  const std::string kb = "Free memory: " + std::to_string(bytes / 1024) + "kB";
  const std::string mb = "Free memory: " + std::to_string(bytes / (1024 * 1024)) + "MB";
  // 1234 kB fits in 20 characters with the blank and 12345 kB only without it. 123456 kB is too
  // long either way and becomes " Free memory: 120MB".
  for (const std::string& text : {" " + kb, kb, " " + mb, mb})
    if (text.size() <= 20) return text;
  return mb.substr(0, 20);
}

void THeapView::Draw() {
  tv::TDrawBuffer b;
  const uint8_t color = MapColor(2);
  b.MoveChar(0, ' ', color, Size.X);
  b.MoveStr(0, FormatAmount(Amount), color, Size.X);
  WriteLine(0, 0, Size.X, 1, b);
}

void THeapView::Update() {
  std::time_t now = std::time(nullptr);
  // Testing for a different second, not a later one, keeps the display going when the system clock
  // is set back.
  if (now == LastRead) return;
  LastRead = now;
  int64_t amount = Source();
  if (amount == Amount) return;
  Amount = amount;
  DrawView();
}

// ---- clock ----

TClockStyle LocaleClockStyle() {
  return tv::CountryInfo().Clock;
}

char LocaleTimeSeparator() {
  return tv::CountryInfo().TimeSeparator;
}

TClockView::TClockView(const tv::TRect& bounds, TClockStyle style, char separator)
    : TView(bounds), Style(style), Separator(separator), Now([] {
        std::time_t t = std::time(nullptr);
        std::tm tm{};
        localtime_r(&t, &tm);
        return tm;
      }) {}

std::string TClockView::FormatTime(int hour, int minute, int second, TClockStyle style,
                                   char separator) {
  return tv::FormatTime(hour, minute, second, style, separator);
}

void TClockView::Draw() {
  tv::TDrawBuffer b;
  const uint8_t color = MapColor(2);
  b.MoveChar(0, ' ', color, Size.X);
  b.MoveStr(0, TimeStr, color, Size.X);
  WriteLine(0, 0, Size.X, 1, b);
}

void TClockView::Update() {
  // Going from second 59 to 0 gives 65477, which is large enough to redraw. The starting
  // LastSecond of 0xFFFF gives tm_sec + 1, so with Refresh at 1 the first call draws at any
  // second.
  std::tm t = Now();
  // Unsigned 16-bit difference, so that a wrap to a smaller second counts.
  if (uint16_t(uint16_t(t.tm_sec) - LastSecond) < Refresh) return;
  // Stored only when redrawing, so the difference is counted from the time last shown. Storing it
  // on every call would keep a larger Refresh from being reached.
  LastHour = uint16_t(t.tm_hour);
  LastMinute = uint16_t(t.tm_min);
  LastSecond = uint16_t(t.tm_sec);
  // Must come before DrawView, since Draw prints TimeStr, which is empty until the first Update.
  TimeStr = FormatTime(t.tm_hour, t.tm_min, t.tm_sec, Style, Separator);
  DrawView();
}

}  // namespace korm::app

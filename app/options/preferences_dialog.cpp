// The Preferences dialog and its record.
#include "app/options/preferences_dialog.hpp"

#include <algorithm>
#include <charconv>

#include "tv/program.hpp"
#include "tv/string_field.hpp"
#include "tv/view.hpp"

namespace korm::app {

namespace {

// Carries the preferences through a fixed dialog record and back. ExecutePreferences packs the
// options and the present screen height with PreferencesRecord, runs the dialog, and on cmOk
// unpacks the record with TakePreferences and updates the two indicators. The screen height goes
// to the host instead of the options. These offsets must match the order in which the stored
// dialog transfers its controls.
enum : size_t {
  offScreenSize = 0,
  offOther = 2,
  offSaver = 4,
  offTimeOut = 6,
  offClipboardFile = 12,
  offDesktopFile = 14,
};
// With its length byte the text fills offsets 6 to 11, so the next field starts at 12.
constexpr size_t timeOutLength = 5;

enum : uint16_t {
  otClock = 0x0001,
  otHeap = 0x0002,
  otStoreConstants = 0x0004,
};

// A null view is skipped, and Show or Hide is called only when the visible flag has to change.
void ShowOrHide(tv::TView* view, bool show) {
  if (view == nullptr) return;
  const bool shown = (view->State & tv::sfVisible) != 0;
  if (show && !shown) view->Show();
  if (!show && shown) view->Hide();
}

}  // namespace

TDialogRecord PreferencesRecord(const TOptions& options, uint16_t screenMode) {
  TDialogRecord rec(PreferencesRecSize);
  rec.PutWord(offScreenSize, (screenMode & smFont8x8) ? 1 : 0);
  uint16_t other = 0;
  if (options.ShowClock) other |= otClock;
  if (options.ShowHeap) other |= otHeap;
  if (options.StoreConstants) other |= otStoreConstants;
  rec.PutWord(offOther, other);
  rec.PutWord(offSaver, options.SaverEnabled ? 1 : 0);
  std::string text = std::to_string(options.SaverDelay);
  // SaverDelay is at most 65535, so its text never exceeds the field's 5 characters.
  tv::PutStringField(rec.Data() + offTimeOut, text, 255);
  rec.PutWord(offClipboardFile, options.ClipboardFileDir);
  rec.PutWord(offDesktopFile, options.DesktopFileDir);
  return rec;
}

bool PreferencesWantBigScreen(const TDialogRecord& rec) {
  return rec.Word(offScreenSize) == 1;
}

void TakePreferences(const TDialogRecord& rec, TOptions& options) {
  const uint16_t other = rec.Word(offOther);
  options.ShowClock = (other & otClock) != 0;
  options.ShowHeap = (other & otHeap) != 0;
  options.StoreConstants = (other & otStoreConstants) != 0;
  // Values above fdCurrentDir are lowered to it, so 7 becomes 2 and the option stays one of the
  // three places.
  options.ClipboardFileDir = std::min<uint16_t>(rec.Word(offClipboardFile), fdCurrentDir);
  options.DesktopFileDir = std::min<uint16_t>(rec.Word(offDesktopFile), fdCurrentDir);
  options.SaverEnabled = rec.Word(offSaver) != 0;
  const uint8_t* timeOut = rec.Data() + offTimeOut;
  const char* first = reinterpret_cast<const char*>(timeOut + 1);
  // Capping the length byte at 5 keeps the parse from running into the clipboard field.
  const char* last = first + std::min<size_t>(timeOut[0], timeOutLength);
  while (first < last && *first == ' ') ++first;
  uint32_t seconds = 0;
  auto [end, error] = std::from_chars(first, last, seconds);
  // After leading spaces the whole text must be a number above zero: "120" is taken, "99999"
  // becomes 65535, while "12a", "0" and an empty text change nothing.
  if (error == std::errc() && end == last && seconds > 0)
    options.SaverDelay = uint16_t(std::min<uint32_t>(seconds, 0xFFFF));
}

uint16_t ExecutePreferences(TStateHost& host, TOptions& options) {
  tv::TProgram* program = host.Program();
  if (program == nullptr) return tv::cmCancel;
  const uint16_t screenMode = ScreenModeOf(*program);
  TDialogRecord rec = PreferencesRecord(options, screenMode);
  const uint16_t result = ExecuteOptionDialog(host, "PreferencesDlg", rec);
  if (result != tv::cmOk) return result;
  // The screen size first, where the screen can change it.
  const bool big = PreferencesWantBigScreen(rec);
  const bool isBig = (screenMode & smFont8x8) != 0;
  if (big != isBig && host.CanChangeScreenLines()) host.SetScreenLines(big);
  // Then the clock and free-memory displays at once; the rest takes effect later.
  TakePreferences(rec, options);
  ShowOrHide(host.ClockView(), options.ShowClock);
  ShowOrHide(host.HeapView(), options.ShowHeap);
  return result;
}

}  // namespace korm::app

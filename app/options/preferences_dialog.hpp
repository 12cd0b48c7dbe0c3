// Options/Preferences ("PreferencesDlg"): screen size, the clock and
// free-memory displays, the constant file, the screen saver and where the
// clipboard and desktop files live.
//
// Data record, 16 bytes:
//   ScreenSize     Word   radio buttons: 0 25 lines, 1 43 or 50 lines
//   Other          Word   check boxes: bit 0 clock, bit 1 free memory, bit 2
//                         store constants file
//   Saver          Word   radio buttons: 0 disabled, 1 enabled
//   TimeOut        6      input line of 5 characters: a length byte and the
//                         screen saver's time-out in seconds as decimal text
//   ClipboardFile  Word   radio buttons: 0 none, 1 program's directory, 2
//                         current directory
//   DesktopFile    Word   the same for the desktop file
#pragma once

#include <cstdint>
#include <string>

#include "app/options/option_dialogs.hpp"
#include "app/options/options.hpp"
#include "app/state/state_host.hpp"

namespace korm::app {

inline constexpr size_t PreferencesRecSize = 16;

// The record for the options, on a screen of the given video mode.
TDialogRecord PreferencesRecord(const TOptions& options, uint16_t screenMode);
// Takes the record's options over: the displays, the constant file, the file
// places and the screen saver (a time-out beyond 65535 seconds is kept as
// 65535; text that is no number leaves the time-out as it was).
void TakePreferences(const TDialogRecord& rec, TOptions& options);
// Whether the record asks for 43/50 lines.
bool PreferencesWantBigScreen(const TDialogRecord& rec);

// Runs the dialog. On OK: the screen is asked for the other size when it can
// change and the choice differs, the clock and the free-memory display are
// shown or hidden at once, and the other options are taken over. Returns the
// command that ended the dialog.
uint16_t ExecutePreferences(TStateHost& host, TOptions& options = AppOptions());

}  // namespace korm::app

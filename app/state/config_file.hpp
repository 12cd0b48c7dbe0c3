// KORM.CFG, the configuration file: the screen, mouse, colour, screen saver,
// display and file options.
//
// Layout (integers little-endian):
//   signature         "Kormel Configuration file." CR LF 1Ah, no length byte
//   palettes          3 string records, each a length byte (137) and 137
//                     attribute bytes: colour, black-and-white, monochrome
//   ScreenMode        Word
//   MouseReverse      Boolean (0 or 1)
//   DoubleDelay       Word
//   SaverEnabled      Boolean
//   SaverDelay        Word
//   ShowHeap          Boolean
//   ShowClock         Boolean
//   StoreConstants    Boolean
//   ClipboardFileDir  Word (0, 1 or 2)
//   DesktopFileDir    Word (0, 1 or 2)
//
// The file is looked for in the current directory, the program's directory
// and along PATH, and written to the current directory.
#pragma once

#include "app/options/options.hpp"
#include "app/state/state_file.hpp"
#include "app/state/state_host.hpp"
#include "tv/stream.hpp"

namespace korm::app {

// Writes the whole file, signature first.
void StoreConfig(tv::TStream& s, const TOptions& options);
// Reads a whole file into options. False, with options untouched, when the
// signature differs, the stream fails or a file option is out of range.
// Palettes are taken at most 137 entries long; a shorter one keeps the rest
// of the built-in palette. The stored video mode goes to StoredScreenMode.
bool LoadConfig(tv::TStream& s, TOptions& options);

// Start-up, before the screen is taken: sets the screen saver and display
// defaults, then takes over KORM.CFG when one is found, and puts the mouse
// settings in force. Message msgInvalidConfig when the file was there but
// could not be taken over.
TStateResult ReadConfig(TStateHost& host, TOptions& options = AppOptions());

// Start-up, once the application and its screen exist: the palettes go into
// the program, and when KORM.CFG was written in 43/50-line mode on a screen of
// the same kind the screen is asked for 43/50 lines (it never changes the
// kind, nor goes back to 25 lines).
void ApplyConfig(TStateHost& host, TOptions& options = AppOptions());

// Save options: writes KORM.CFG in the current directory with the options in
// force (the program's palettes and video mode when it runs).
TStateResult WriteConfig(TStateHost& host, TOptions& options = AppOptions());

}  // namespace korm::app

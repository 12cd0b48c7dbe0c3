// KORM.DSK, the desktop file: what the user was working with when the
// program last ended.
//
// Layout:
//   signature      "Kormel Desktop file." CR LF 1Ah, no length byte
//   history        the history lists (tv::StoreHistory: Count Word, then
//                  Count entries of list id Word and text string record,
//                  oldest first)
//   recent files   the recent-files list as a tagged object (ObjType 65053)
//   windows        for each resource manager window, front to back, its
//                  file name as a string record
//   end mark       one byte FFh
//
// The file lives in the program's or the current directory
// (DesktopFileDir); with the option 0 there is none.
#pragma once

#include "app/options/options.hpp"
#include "app/state/state_file.hpp"
#include "app/state/state_host.hpp"
#include "tv/stream.hpp"

namespace korm::app {

// Names of 255 characters or more are left out: the length byte of 255 is
// the end mark, and a name cut short would name another file.
inline constexpr size_t MaxDesktopName = 254;

// Writes the whole file, signature first.
void StoreDesktop(tv::TStream& s, const TRecentFiles* recentFiles,
                  const std::vector<std::string>& windows);
// Reads a whole file: the history lists go in force, the recent-files list
// read is handed back in recentFiles, the window names in windows; of a
// damaged file, what came before the damage. False when the signature
// differs or the stream failed.
bool LoadDesktop(tv::TStream& s, std::unique_ptr<TRecentFiles>& recentFiles,
                 std::vector<std::string>& windows);

// Start-up, after KORM.CLP: takes over the history lists and the recent-files
// list and reopens the windows in the stored order, each in front of the one
// before (the front window ends up at the back). Windows named before a
// damaged part are reopened all the same. Message msgInvalidDesktop when the
// file was there but could not be read whole.
TStateResult ReadDesktop(TStateHost& host, const TOptions& options = AppOptions());

// Shutdown, while the windows still exist: writes the file unless the
// option is 0.
TStateResult WriteDesktop(TStateHost& host, const TOptions& options = AppOptions());

}  // namespace korm::app

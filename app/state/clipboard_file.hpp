// KORM.CLP, the clipboard file: the clipboard's entries between runs.
//
// Layout:
//   signature   "Kormel ClipBoard file." CR LF 1Ah, no length byte
//   clipboard   the clipboard collection as a tagged object (ObjType 65060):
//               Count, Limit, Delta, then each entry's object as a tagged
//               object and its description as a string record
//
// The file lives in the program's or the current directory
// (ClipboardFileDir); with the option 0 there is none.
#pragma once

#include "app/options/options.hpp"
#include "app/state/state_file.hpp"
#include "app/state/state_host.hpp"
#include "tv/stream.hpp"

namespace korm::app {

void StoreClipboard(tv::TStream& s, const TClipboard& clipboard);
// The clipboard of a whole file; null when the signature differs, the
// stream failed or the object is not a clipboard.
std::unique_ptr<TClipboard> LoadClipboard(tv::TStream& s);

// Start-up, before KORM.DSK: the clipboard becomes the one in the file, or
// an empty one (limit 5, delta 1); either way it is not modified. Message
// msgInvalidClipboard when the file was there but could not be read.
TStateResult ReadClipboard(TStateHost& host, const TOptions& options = AppOptions());

// Shutdown: writes the file when the clipboard was changed during the run
// and the option is not 0; then the clipboard is freed.
TStateResult WriteClipboard(TStateHost& host, const TOptions& options = AppOptions());

}  // namespace korm::app

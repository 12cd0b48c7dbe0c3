// What the three state files have in common: each begins with a signature (a
// fixed text written without a length byte, ending in CR LF and Ctrl+Z) and
// is accepted only when its first bytes are exactly that; each is replaced
// safely (a new file beside it renamed over it); and reading or writing one
// comes to a result the program reports once it can.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "tv/stream.hpp"

namespace korm::app {

inline constexpr std::string_view ConfigSignature = "Kormel Configuration file.\r\n\x1A";
inline constexpr std::string_view DesktopSignature = "Kormel Desktop file.\r\n\x1A";
inline constexpr std::string_view ClipboardSignature = "Kormel ClipBoard file.\r\n\x1A";

inline constexpr std::string_view ConfigFileName = "KORM.CFG";
inline constexpr std::string_view DesktopFileName = "KORM.DSK";
inline constexpr std::string_view ClipboardFileName = "KORM.CLP";

// The message-list texts of files that could not be taken over.
inline constexpr uint16_t msgInvalidConfig = 16409;     // "Invalid configuration file."
inline constexpr uint16_t msgInvalidDesktop = 16429;    // "Invalid desktop file"
inline constexpr uint16_t msgInvalidClipboard = 16430;  // "Invalid clipboard file"

struct TStateResult {
  // Reading: the message-list text to show once the desktop is up (one of
  // the msgInvalid* numbers), 0 when the file was taken over or not there.
  uint16_t Message = 0;
  // Writing: what went wrong, naming the file; empty when it was written (or
  // nothing had to be). The old file is then as it was.
  std::string Error;

  bool Failed() const { return Message != 0 || !Error.empty(); }
};

// True when the stream's next bytes are the signature.
bool ReadSignature(tv::TStream& s, std::string_view signature);
void WriteSignature(tv::TStream& s, std::string_view signature);

// Where KORM.CLP or KORM.DSK lives for the directory option (fd*): the
// program's directory or the current one; empty for fdNowhere.
std::string StateFilePath(uint16_t dirOption, const std::string& homeDir, std::string_view name);

// True when the file's attributes can be read.
bool StateFileExists(const std::string& path);

// Writes path anew through write (which puts the whole content on the
// stream) and puts it in place of the old file only when all of it reached
// the disk. Returns the reason, naming the file, when it did not.
std::string WriteStateFile(const std::string& path, const std::function<void(tv::TStream&)>& write);

}  // namespace korm::app

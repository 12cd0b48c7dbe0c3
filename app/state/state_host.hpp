// What the program gives the state files and the option dialogs: its
// directory and file search, the process-wide objects that KORM.DSK and
// KORM.CLP keep, its resource manager windows, its resources and the views
// the Preferences dialog shows and hides. The application implements it.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "streams/program_collections.hpp"

namespace tv {
class TObject;
class TProgram;
class TView;
}  // namespace tv

namespace korm::app {

using TRecentFiles = streams::TRecentFilesCollection;
using TClipboard = streams::TClipboardCollection;

class TStateHost {
 public:
  virtual ~TStateHost() = default;

  // The directory of the program's executable, ending in "/".
  virtual std::string HomeDir() = 0;
  // The full path of name in the current directory, the program's directory
  // or along PATH, the first that has it; empty when none has.
  virtual std::string FindProgramFile(std::string_view name) = 0;

  // The running program; null before it exists (KORM.CFG is read before the
  // screen is taken).
  virtual tv::TProgram* Program() = 0;

  // The recent-files list; KORM.DSK replaces it with the one it holds.
  virtual std::unique_ptr<TRecentFiles>& RecentFiles() = 0;
  // The file names of the resource manager windows on the desktop, from the
  // front window to the back one.
  virtual std::vector<std::string> ResourceFileNames() = 0;
  // Opens a resource manager window on an existing file in front of the
  // others, as File/Open does.
  virtual void ReopenResourceFile(const std::string& name) = 0;

  // The clipboard collection; null before KORM.CLP is read and after it is
  // written.
  virtual std::unique_ptr<TClipboard>& Clipboard() = 0;

  // The object stored under key in the program's resources, or null (a
  // missing key is reported to the user by the host).
  virtual std::unique_ptr<tv::TObject> LoadResource(std::string_view key) = 0;
  // The clock and the free-memory display; null when there is none.
  virtual tv::TView* ClockView() = 0;
  virtual tv::TView* HeapView() = 0;
  // Whether the screen can be asked for another number of lines, and asking
  // for 43/50 lines (big) or 25. The new size arrives as a resize.
  virtual bool CanChangeScreenLines() = 0;
  virtual void SetScreenLines(bool big) = 0;
};

}  // namespace korm::app

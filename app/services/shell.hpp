// The process-wide objects of the program and the basic services every window
// uses: loading the program's own resources, fatal start-up errors and the
// numbered message boxes.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "app/services/local_menus.hpp"
#include "app/services/services.hpp"
#include "resfile/resource_file.hpp"
#include "tv/format_str.hpp"
#include "tv/menu_view.hpp"
#include "tv/ownership.hpp"
#include "tv/string_list.hpp"

namespace tv {
class THelpWindow;
}

namespace korm::streams {
class TRecentFilesCollection;
class TClipboardCollection;
}  // namespace korm::streams

namespace korm::app {

// The version shown by the banner and the About dialog.
inline constexpr int VersionMajor = 2;
inline constexpr int VersionMinor = 11;

struct THelpState {
  // Cleared for the rest of the run once the help file could not be opened.
  bool Available = true;
  // The help window on the desktop; null when none. The desktop owns it.
  tv::THelpWindow* Modeless = nullptr;
  // The help window that runs modally at the moment; null when none.
  tv::THelpWindow* Modal = nullptr;
  // The contexts the help file has topics for, sorted; read on first need.
  std::optional<std::vector<uint16_t>> TopicContexts;
};

// Everything the program keeps for the whole run. The application fills it at
// start-up and empties it at shutdown; tests of other parts may fill what
// they need themselves.
struct TShell {
  // The directory of the program's executable, ending in "/".
  std::string HomeDir;
  // The executable whose resource block holds the program's resources.
  std::string ExePath;
  // The program's own resources, read into memory; read-only.
  std::unique_ptr<resfile::TResourceFile> ProgramResources;
  // Scratch stream through which objects are copied by writing and reading
  // them back; a memory stream, so two instances never share it.
  std::unique_ptr<tv::TStream> SwapStream;
  // The message list "Strings"; reads from ProgramResources' stream, so it goes
  // before the resources do.
  std::unique_ptr<tv::TStringList> Messages;
  std::array<std::unique_ptr<tv::TMenuPopup>, LocalMenuCount> LocalMenus;
  std::unique_ptr<streams::TRecentFilesCollection> RecentFiles;
  std::unique_ptr<streams::TClipboardCollection> Clipboard;
  // The object of the clipboard entry chosen last in the clipboard dialog;
  // not owned, compared only.
  const tv::TObject* ClipboardChosen = nullptr;
  THelpState Help;
  // Free memory when the program started (bytes), for Get info.
  int64_t MemoryAtStart = 0;
  // Set while a designer runs its local menu; Idle then leaves the
  // clipboard commands alone.
  bool LocalMenuRunning = false;
};

// The one set of process-wide objects.
TShell& Shell();
// Frees everything in the shutdown order: local menus, message list,
// clipboard, program resources, swap stream, recent files. Safe to call twice.
void ReleaseShell();

// A fatal start-up error: the program's application object is destroyed, the
// screen is given back, and then Text goes to standard output and the
// program ends with exit code 0. Thrown by FatalError and caught where the
// program is run.
class TFatalError : public std::runtime_error {
 public:
  explicit TFatalError(std::string text) : std::runtime_error(text), Text(std::move(text)) {}
  std::string Text;
};

[[noreturn]] void FatalError(std::string_view text);

// The object stored under key in the program's resources, or null. A missing
// key is fatal when missingIsFatal ("Couldnot find a main resource."), else
// reported with message msgResourceMissing; with memory short the application's
// OutOfMemory is called instead. The caller owns the result.
std::unique_ptr<tv::TObject> LoadResource(std::string_view key, bool missingIsFatal);
// LoadResource, then the object's SetData(data) when both are there.
std::unique_ptr<tv::TObject> LoadResourceData(std::string_view key, bool missingIsFatal,
                                              const void* data);
// The same for an object of class T: an object of another class counts as
// missing (and is freed).
template <class T>
std::unique_ptr<T> LoadResourceAs(std::string_view key, bool missingIsFatal,
                                  const void* data = nullptr);

// Text number n of the message list; empty when there is none.
std::string MessageText(uint16_t number);

// Shows text number n of the message list, formatted with params, as a
// message box with flags (mf* kind and buttons); returns the button's command.
uint16_t MessageBoxText(uint16_t number, uint16_t flags, std::span<const tv::TFormatArg> params);
inline uint16_t MessageBoxText(uint16_t number, uint16_t flags,
                               std::initializer_list<tv::TFormatArg> params = {}) {
  return MessageBoxText(number, flags,
                        std::span<const tv::TFormatArg>(params.begin(), params.size()));
}

// ---- implementation of the template ----

namespace detail {
std::unique_ptr<tv::TObject> LoadTyped(std::string_view key, bool missingIsFatal, const void* data,
                                       bool (*fits)(const tv::TObject*));
}

template <class T>
std::unique_ptr<T> LoadResourceAs(std::string_view key, bool missingIsFatal, const void* data) {
  return tv::DowncastOwned<T>(
      detail::LoadTyped(key, missingIsFatal, data,
                        [](const tv::TObject* o) { return dynamic_cast<const T*>(o) != nullptr; }));
}

}  // namespace korm::app

// The process-wide objects, resource loading, fatal errors and message boxes.
#include "app/services/shell.hpp"

#include "app/services/clipboard.hpp"
#include "app/services/recent_files.hpp"
#include "streams/program_ids.hpp"
#include "tv/desktop.hpp"
#include "tv/msgbox.hpp"
#include "tv/program.hpp"

namespace korm::app {

// Keeps the one set of process-wide objects and serves resources and numbered texts out of it. The
// public loaders all go through Load, which finds the key, clears a stream error, tests the class
// when asked and reports a failure, so a caller gets a usable object, null or an exception.
// Message boxes take their text from the list in the same set, until ReleaseShell empties it.
TShell& Shell() {
  static TShell shell;
  return shell;
}

// HomeDir, ExePath and MemoryAtStart keep their values.
void ReleaseShell() {
  TShell& s = Shell();
  for (auto& menu : s.LocalMenus) menu.reset();
  s.Messages.reset();
  s.Clipboard.reset();
  s.ProgramResources.reset();
  s.SwapStream.reset();
  s.RecentFiles.reset();
  s.Help = THelpState{};
  s.ClipboardChosen = nullptr;
  s.LocalMenuRunning = false;
}

void FatalError(std::string_view text) {
  throw TFatalError(std::string(text));
}

namespace {

std::unique_ptr<tv::TObject> Load(std::string_view key, bool missingIsFatal,
                                  bool (*fits)(const tv::TObject*)) {
  resfile::TResourceFile* res = Shell().ProgramResources.get();
  std::unique_ptr<tv::TObject> obj;
  // Find goes first so that Get is called only for a key that is there.
  if (res != nullptr && res->Find(key) != nullptr) obj = res->Get(key);
  if (res != nullptr && res->Stream().Status != tv::stOk) {
    // A damaged entry gives no object; the stream stays usable for the others.
    res->Stream().Reset();
    obj.reset();
  }
  // An object of the wrong class is freed here and then takes the same path as a missing key.
  if (obj != nullptr && fits != nullptr && !fits(obj.get())) obj.reset();
  if (obj != nullptr) return obj;

  tv::TProgram* app = tv::TProgram::Application;
  // Short memory is tested first, so even a resource whose absence is fatal then gives null
  // instead of an exception.
  if (app != nullptr && app->Desktop != nullptr && app->LowMemory()) {
    app->OutOfMemory();
  } else if (missingIsFatal) {
    FatalError("Couldnot find a main resource.\r\n");
  } else {
    MessageBoxText(ids::msgResourceMissing, mfErrorOk, {std::string(key)});
  }
  return nullptr;
}

void SetDataOf(tv::TObject* obj, const void* data) {
  if (obj == nullptr || data == nullptr) return;
  // Objects that are not views stay as they were loaded.
  if (auto* view = dynamic_cast<tv::TView*>(obj)) view->SetData(data);
}

}  // namespace

std::unique_ptr<tv::TObject> LoadResource(std::string_view key, bool missingIsFatal) {
  return Load(key, missingIsFatal, nullptr);
}

std::unique_ptr<tv::TObject> LoadResourceData(std::string_view key, bool missingIsFatal,
                                              const void* data) {
  auto obj = Load(key, missingIsFatal, nullptr);
  SetDataOf(obj.get(), data);
  return obj;
}

namespace detail {
std::unique_ptr<tv::TObject> LoadTyped(std::string_view key, bool missingIsFatal, const void* data,
                                       bool (*fits)(const tv::TObject*)) {
  // The class is tested before SetData runs, so data laid out for one class never reaches another.
  auto obj = Load(key, missingIsFatal, fits);
  SetDataOf(obj.get(), data);
  return obj;
}
}  // namespace detail

std::string MessageText(uint16_t number) {
  const tv::TStringList* messages = Shell().Messages.get();
  return messages != nullptr ? messages->Get(number) : std::string();
}

uint16_t MessageBoxText(uint16_t number, uint16_t flags, std::span<const tv::TFormatArg> params) {
  return tv::MessageBox(MessageText(number), params, flags);
}

}  // namespace korm::app

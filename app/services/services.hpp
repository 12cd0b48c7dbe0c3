// What the resource manager, the designers and the constant dialogs get of
// the program shell, in one interface: numbered messages and input boxes, the
// program's own resources and local menus, the file-name dialog, the status
// message, the clipboard, help, the swap stream and the options the windows
// follow. The shell's implementation is in force unless a test puts a fake in its place.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "app/services/local_menus.hpp"
#include "constants/constant_table.hpp"
#include "constants/default_tables.hpp"
#include "tv/format_str.hpp"
#include "tv/objects.hpp"
#include "tv/ownership.hpp"
#include "tv/stream.hpp"

namespace tv {
class TMenuPopup;
}

namespace korm::app {

// The flag words of the program's message boxes (mf* kind and buttons).
inline constexpr uint16_t mfErrorOk = 0x0001 | 0x0400;
inline constexpr uint16_t mfWarningOk = 0x0000 | 0x0400;
inline constexpr uint16_t mfInformationOk = 0x0002 | 0x0400;
inline constexpr uint16_t mfConfirmYesNoCancel = 0x0003 | 0x0100 | 0x0200 | 0x0800;
inline constexpr uint16_t mfInformationYesNoCancel = 0x0002 | 0x0100 | 0x0200 | 0x0800;

// A clipboard entry that was chosen: the object stays the clipboard's.
struct TPasteChoice {
  const tv::TObject* Object = nullptr;
  std::string Description;
};

class TServices {
 public:
  virtual ~TServices() = default;

  // Text number n of the message list formatted with params, in a message box
  // with flags; the command of the button pressed.
  virtual uint16_t Message(uint16_t number, uint16_t flags,
                           std::span<const tv::TFormatArg> params) = 0;
  uint16_t Message(uint16_t number, uint16_t flags,
                   std::initializer_list<tv::TFormatArg> params = {}) {
    return Message(number, flags, std::span<const tv::TFormatArg>(params.begin(), params.size()));
  }
  // Text number n of the message list; empty when there is none.
  virtual std::string MessageText(uint16_t number) = 0;
  // An error box with a text of its own (a failure the message list has no
  // text for, such as a write error naming the file).
  virtual void Error(std::string_view text) = 0;
  // tv::InputBox.
  virtual uint16_t InputBox(std::string_view title, std::string_view label, std::string& text,
                            uint8_t limit) = 0;

  // The object stored under key in the program's resources, or null after
  // the missing key was reported. The caller owns it.
  virtual std::unique_ptr<tv::TObject> LoadResource(std::string_view key) = 0;
  // The same for an object of class T: another class counts as missing.
  template <class T>
  std::unique_ptr<T> LoadResourceAs(std::string_view key);
  // A designer's local menu; null while it is not loaded.
  virtual tv::TMenuPopup* LocalMenu(TLocalMenu which) = 0;

  // The file-name dialog (app::SelectFile): 0 with name set, or the command
  // that ended it with name empty.
  virtual uint16_t SelectFile(std::string& name, std::string_view title, std::string_view wildCard,
                              uint16_t helpCtx, uint16_t historyId, bool confirmOverwrite) = 0;
  virtual bool FileExists(const std::string& name) = 0;
  // A window on name closed: the recent-files list takes the name.
  virtual void AddRecentFile(const std::string& name) = 0;

  // The status message (shown until the next key press or mouse event) and
  // its end.
  virtual void ShowStatus(std::string_view text) = 0;
  virtual void ClearStatus() = 0;

  // Adds a copied object to the clipboard.
  virtual void AddToClipboard(std::unique_ptr<tv::TObject> object, std::string description) = 0;
  // The clipboard dialog offering the entries of the classes of types (empty:
  // every entry); nothing when nothing was chosen.
  virtual std::optional<TPasteChoice> SelectClipboardEntry(std::span<const uint16_t> types) = 0;

  // The help topic of context.
  virtual void Help(uint16_t helpCtx) = 0;

  // The scratch stream objects are copied through.
  virtual tv::TStream& SwapStream() = 0;
  // The application's out-of-memory message.
  virtual void OutOfMemory() = 0;

  // The option "Store constants ~f~ile".
  virtual bool StoreConstants() = 0;
  // The constant table a file gets when no constant file gives one: the
  // program's own tables, else the built-in ones.
  virtual std::unique_ptr<constants::TConstantTable> DefaultTable(constants::TTableKind kind) = 0;
};

// The services in force: the shell's, unless a test set others.
TServices& Services();
// Puts services in force (not owned; they must outlive their use); null puts
// the shell's back.
void SetServices(TServices* services);

// ---- implementation of the template ----

template <class T>
std::unique_ptr<T> TServices::LoadResourceAs(std::string_view key) {
  return tv::DowncastOwned<T>(LoadResource(key));
}

}  // namespace korm::app

// What the resource manager needs of the program shell: numbered message
// boxes, input boxes, the program's own resources, the file-name dialog, the
// status message, the clipboard, the recent-files list, the swap stream and
// the options. The application connects its services here at start-up; the
// defaults work without it (built-in message texts, dialogs built in code, a
// clipboard of the manager's own), which is what the tests run on.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "constants/constant_table.hpp"
#include "constants/default_tables.hpp"
#include "streams/program_collections.hpp"
#include "tv/format_str.hpp"
#include "tv/stream.hpp"

namespace korm::manager {

class TResourceManager;

// The flag words of the program's message boxes.
enum : uint16_t {
  mfErrorOk = 0x0001 | 0x0400,
  mfWarningOk = 0x0000 | 0x0400,
  mfInformationOk = 0x0002 | 0x0400,
  mfConfirmYesNoCancel = 0x0003 | 0x0100 | 0x0200 | 0x0800,
  mfInformationYesNoCancel = 0x0002 | 0x0100 | 0x0200 | 0x0800,
};

// A clipboard entry that Paste was given: the object stays the clipboard's.
struct TPasteChoice {
  const tv::TObject* Object = nullptr;
  std::string Description;
};

struct TManagerServices {
  // Text number n of the message list formatted with params, in a message
  // box with flags; the command of the button pressed.
  std::function<uint16_t(uint16_t number, uint16_t flags, std::vector<tv::TFormatArg> params)>
      Message;
  // Text number n of the message list (for status messages).
  std::function<std::string(uint16_t number)> MessageText;
  // An error box with a text of its own (a failure the message list has no
  // text for, such as a write error naming the file).
  std::function<void(const std::string& text)> Error;
  // tv::InputBox.
  std::function<uint16_t(std::string_view title, std::string_view label, std::string& text,
                         uint8_t limit)>
      InputBox;
  // The object stored under key in the program's resources, or null after
  // the shell has reported the missing key. The caller owns it.
  std::function<std::unique_ptr<tv::TObject>(std::string_view key)> LoadResource;
  // The file-name dialog: 0 with name set, or the command that ended it
  // with name empty.
  std::function<uint16_t(std::string& name, std::string_view title, std::string_view wildCard,
                         uint16_t helpCtx, uint16_t historyId, bool confirmOverwrite)>
      SelectFile;
  std::function<bool(const std::string& name)> FileExists;
  // The status message and its end.
  std::function<void(const std::string& text)> ShowStatus;
  std::function<void()> ClearStatus;
  // Inserts a copied object into the clipboard.
  std::function<void(std::unique_ptr<tv::TObject> object, std::string description)> AddToClipboard;
  // The clipboard dialog; types lists the ObjTypes of the classes offered
  // (empty: every entry). Nothing when nothing was chosen.
  std::function<std::optional<TPasteChoice>(std::span<const uint16_t> types)> SelectClipboardEntry;
  // A window on name closed: the recent-files list takes the name unless it
  // holds it already, and the File menu follows.
  std::function<void(const std::string& name)> AddRecentFile;
  // The scratch stream objects are copied through.
  std::function<tv::TStream&()> SwapStream;
  // The application's out-of-memory message.
  std::function<void()> OutOfMemory;
  // The option "Store constants ~f~ile".
  std::function<bool()> StoreConstants;
  // Where the constant tables that no constant file gives come from.
  std::function<std::unique_ptr<constants::TConstantTable>(constants::TTableKind)> DefaultTable;
  // The commands 150..155 (load and edit constant tables) and cmSourcer,
  // carried out for the window; nothing happens without them.
  std::function<void(TResourceManager& window, uint16_t command)> ConstantsCommand;
  std::function<void(TResourceManager& window)> Sourcer;
  // The window whose constant tables are in force changed (null: none).
  std::function<void(TResourceManager* window)> Activated;
};

// The services in force; filled with the defaults on first use.
TManagerServices& ManagerServices();
// Puts the defaults back (tests).
void ResetManagerServices();

// The manager's own clipboard, used by the default clipboard services.
streams::TClipboardCollection& DefaultClipboard();

// The built-in texts of the messages the manager shows (the message list's
// own texts), for the default message service.
std::string_view BuiltInMessage(uint16_t number);

}  // namespace korm::manager

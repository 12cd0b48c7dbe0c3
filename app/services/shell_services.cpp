// The shell's services: the message list, the program's resources and local
// menus, the program's file dialog, the status message, the clipboard and its
// dialog, help and the options.
#include <memory>

#include "app/options/options.hpp"
#include "app/services/clipboard.hpp"
#include "app/services/clipboard_dialog.hpp"
#include "app/services/help.hpp"
#include "app/services/program_files.hpp"
#include "app/services/recent_files.hpp"
#include "app/services/services.hpp"
#include "app/services/shell.hpp"
#include "app/services/status_message.hpp"
#include "constants/default_tables.hpp"
#include "tv/msgbox.hpp"
#include "tv/ownership.hpp"
#include "tv/program.hpp"

namespace korm::app {

namespace {

// Answers the service interface with the shell's free functions and picks the implementation
// callers get. Most methods pass their arguments straight on; choosing a clipboard entry, the swap
// stream and the default tables take steps of their own. The class has no fields, so its answers
// follow the state in Shell() and the options. Services() falls back to it when no replacement is
// set.
class TShellServices : public TServices {
 public:
  uint16_t Message(uint16_t number, uint16_t flags,
                   std::span<const tv::TFormatArg> params) override {
    return MessageBoxText(number, flags, params);
  }
  // The app:: prefix is needed: the bare name would find this method, which would then call itself
  // without end.
  std::string MessageText(uint16_t number) override { return app::MessageText(number); }
  void Error(std::string_view text) override { tv::MessageBox(text, mfErrorOk); }
  uint16_t InputBox(std::string_view title, std::string_view label, std::string& text,
                    uint8_t limit) override {
    return tv::InputBox(title, label, text, limit);
  }

  std::unique_ptr<tv::TObject> LoadResource(std::string_view key) override {
    // With false, a missing key gives a message box and null instead of a fatal error.
    return app::LoadResource(key, false);
  }
  tv::TMenuPopup* LocalMenu(TLocalMenu which) override {
    // The enum value is the array index, so which must be below LocalMenuCount.
    return Shell().LocalMenus[size_t(which)].get();
  }

  uint16_t SelectFile(std::string& name, std::string_view title, std::string_view wildCard,
                      uint16_t helpCtx, uint16_t historyId, bool confirmOverwrite) override {
    return app::SelectFile(name, title, wildCard, helpCtx, historyId, confirmOverwrite);
  }
  bool FileExists(const std::string& name) override { return app::FileExists(name); }
  void AddRecentFile(const std::string& name) override { app::AddRecentFile(name); }

  void ShowStatus(std::string_view text) override { ShowStatusMessage(text); }
  void ClearStatus() override { ClearStatusMessage(); }

  void AddToClipboard(std::unique_ptr<tv::TObject> object, std::string description) override {
    app::AddToClipboard(std::move(object), std::move(description));
  }
  std::optional<TPasteChoice> SelectClipboardEntry(std::span<const uint16_t> types) override {
    TClipboardFilter filter;
    if (!types.empty()) filter.Types = std::vector<uint16_t>(types.begin(), types.end());
    TClipboardEntry* entry = app::SelectClipboardEntry(filter);
    if (entry == nullptr) return std::nullopt;
    // The description is copied, but the object pointer is good only while the clipboard keeps the
    // object.
    return TPasteChoice{entry->Object.get(), entry->Description};
  }

  void Help(uint16_t helpCtx) override { ShowHelp(helpCtx, true); }

  tv::TStream& SwapStream() override {
    auto& swap = Shell().SwapStream;
    // Made on first use, and again after ReleaseShell has dropped it; a reference from before that
    // is no longer valid.
    if (swap == nullptr) swap = std::make_unique<tv::TMemoryStream>();
    return *swap;
  }
  void OutOfMemory() override {
    if (tv::TProgram::Application != nullptr) tv::TProgram::Application->OutOfMemory();
  }

  bool StoreConstants() override { return AppOptions().StoreConstants; }
  // A kind other than Commands and HelpCtxs uses the key "KeyCodes".
  std::unique_ptr<constants::TConstantTable> DefaultTable(constants::TTableKind kind) override {
    // The program's own tables ("Commands", "HelpCtx", "KeyCodes").
    const char* key = kind == constants::TTableKind::Commands   ? "Commands"
                      : kind == constants::TTableKind::HelpCtxs ? "HelpCtx"
                                                                : "KeyCodes";
    if (auto* res = Shell().ProgramResources.get(); res != nullptr && res->Find(key) != nullptr) {
      auto table = tv::DowncastOwned<constants::TConstantTable>(res->Get(key));
      // Other resource loads use the same stream, so an error must not stay on it.
      if (res->Stream().Status != tv::stOk) res->Stream().Reset();
      if (table != nullptr) return table;
    }
    // Reached without resources, without the key, or when the stored object is of another class.
    return constants::MakeDefaultTable(kind);
  }
};

TServices*& InForce() {
  static TServices* services = nullptr;
  return services;
}

}  // namespace

TServices& Services() {
  static TShellServices shell;
  // Read on each call, so SetServices takes effect from the next call on, while a reference taken
  // earlier still names the old services.
  TServices* set = InForce();
  return set != nullptr ? *set : shell;
}

void SetServices(TServices* services) {
  InForce() = services;
}

}  // namespace korm::app

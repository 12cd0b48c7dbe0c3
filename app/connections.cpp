// The shell's side of the state files, the option dialogs, the resource
// manager and the undo stacks.
#include "app/connections.hpp"

#include "app/indicators.hpp"
#include "app/korm_app.hpp"
#include "app/options/options.hpp"
#include "app/run_sourcer.hpp"
#include "app/services/clipboard.hpp"
#include "app/services/clipboard_dialog.hpp"
#include "app/services/commands.hpp"
#include "app/services/program_files.hpp"
#include "app/services/recent_files.hpp"
#include "app/services/shell.hpp"
#include "app/services/status_message.hpp"
#include "constants/default_tables.hpp"
#include "constants/ui/active_tables.hpp"
#include "constants/ui/const_editor.hpp"
#include "manager/manager_services.hpp"
#include "manager/resource_manager.hpp"
#include "tv/desktop.hpp"
#include "tv/msgbox.hpp"
#include "tv/terminal_driver.hpp"
#include "undo/resource_undo.hpp"

namespace korm::app {

namespace {

TKormApp* App() {
  return dynamic_cast<TKormApp*>(tv::TProgram::Application);
}

}  // namespace

std::string TKormStateHost::HomeDir() {
  return Shell().HomeDir;
}

std::string TKormStateHost::FindProgramFile(std::string_view name) {
  return app::FindProgramFile(name);
}

tv::TProgram* TKormStateHost::Program() {
  return tv::TProgram::Application;
}

std::unique_ptr<TRecentFiles>& TKormStateHost::RecentFiles() {
  return Shell().RecentFiles;
}

std::vector<std::string> TKormStateHost::ResourceFileNames() {
  std::vector<std::string> names;
  tv::TProgram* app = tv::TProgram::Application;
  if (app == nullptr || app->Desktop == nullptr) return names;
  for (tv::TView* v : app->Desktop->Subviews())
    if (auto* manager = dynamic_cast<manager::TResourceManager*>(v))
      names.push_back(manager->FileName);
  return names;
}

void TKormStateHost::ReopenResourceFile(const std::string& name) {
  if (TKormApp* app = App()) app->OpenResourceManager(name, false);
}

std::unique_ptr<TClipboard>& TKormStateHost::Clipboard() {
  return Shell().Clipboard;
}

std::unique_ptr<tv::TObject> TKormStateHost::LoadResource(std::string_view key) {
  return app::LoadResource(key, false);
}

tv::TView* TKormStateHost::ClockView() {
  TKormApp* app = App();
  return app != nullptr ? app->ClockView : nullptr;
}

tv::TView* TKormStateHost::HeapView() {
  TKormApp* app = App();
  return app != nullptr ? app->HeapView : nullptr;
}

bool TKormStateHost::CanChangeScreenLines() {
  tv::TProgram* app = tv::TProgram::Application;
  return app != nullptr && dynamic_cast<tv::TTerminalDriver*>(&app->Driver) != nullptr;
}

void TKormStateHost::SetScreenLines(bool big) {
  tv::TProgram* app = tv::TProgram::Application;
  if (app == nullptr) return;
  if (auto* terminal = dynamic_cast<tv::TTerminalDriver*>(&app->Driver))
    terminal->RequestSize(tv::TPoint{app->Size.X, int16_t(big ? 50 : 25)});
}

TKormStateHost& StateHost() {
  static TKormStateHost host;
  return host;
}

void ConnectServices() {
  manager::TManagerServices& s = manager::ManagerServices();
  s.Message = [](uint16_t number, uint16_t flags, std::vector<tv::TFormatArg> params) {
    return MessageBoxText(number, flags, std::span<const tv::TFormatArg>(params));
  };
  s.MessageText = [](uint16_t number) { return MessageText(number); };
  s.Error = [](const std::string& text) { tv::MessageBox(text, mfErrorOk); };
  s.LoadResource = [](std::string_view key) { return LoadResource(key, false); };
  s.SelectFile = [](std::string& name, std::string_view title, std::string_view wildCard,
                    uint16_t helpCtx, uint16_t historyId, bool confirmOverwrite) {
    return SelectFile(name, title, wildCard, helpCtx, historyId, confirmOverwrite);
  };
  s.FileExists = [](const std::string& name) { return FileExists(name); };
  s.ShowStatus = [](const std::string& text) { ShowStatusMessage(text); };
  s.ClearStatus = [] { ClearStatusMessage(); };
  s.AddToClipboard = [](std::unique_ptr<tv::TObject> object, std::string description) {
    AddToClipboard(std::move(object), std::move(description));
  };
  s.SelectClipboardEntry =
      [](std::span<const uint16_t> types) -> std::optional<manager::TPasteChoice> {
    TClipboardFilter filter;
    if (!types.empty()) filter.Types = std::vector<uint16_t>(types.begin(), types.end());
    TClipboardEntry* entry = SelectClipboardEntry(filter);
    if (entry == nullptr) return std::nullopt;
    return manager::TPasteChoice{entry->Object.get(), entry->Description};
  };
  s.AddRecentFile = [](const std::string& name) { AddRecentFile(name); };
  s.SwapStream = []() -> tv::TStream& {
    auto& swap = Shell().SwapStream;
    if (swap == nullptr) swap = std::make_unique<tv::TMemoryStream>();
    return *swap;
  };
  s.OutOfMemory = [] {
    if (tv::TProgram::Application != nullptr) tv::TProgram::Application->OutOfMemory();
  };
  s.StoreConstants = [] { return AppOptions().StoreConstants; };
  s.DefaultTable = [](constants::TTableKind kind) {
    // The program's own tables ("Commands", "HelpCtx", "KeyCodes"), else
    // the built-in ones.
    const char* key = kind == constants::TTableKind::Commands   ? "Commands"
                      : kind == constants::TTableKind::HelpCtxs ? "HelpCtx"
                                                                : "KeyCodes";
    std::unique_ptr<constants::TConstantTable> table;
    if (auto* res = Shell().ProgramResources.get(); res != nullptr && res->Find(key) != nullptr) {
      auto obj = res->Get(key);
      if (res->Stream().Status != tv::stOk) res->Stream().Reset();
      if (auto* t = dynamic_cast<constants::TConstantTable*>(obj.get())) {
        obj.release();
        table.reset(t);
      }
    }
    return table != nullptr ? std::move(table) : constants::MakeDefaultTable(kind);
  };

  // Commands 150..155: edit or load a constant table of the focused window.
  s.ConstantsCommand = [](manager::TResourceManager& window, uint16_t command) {
    using constants::TTableKind;
    switch (command) {
      case cmEditCommands:
        constants::EditTable(window.Tables, TTableKind::Commands);
        break;
      case cmEditKeyCodes:
        constants::EditTable(window.Tables, TTableKind::KeyCodes);
        break;
      case cmEditHelpCtxs:
        constants::EditTable(window.Tables, TTableKind::HelpCtxs);
        break;
      case cmLoadCommands:
        constants::LoadTableFromSource(window.Tables, TTableKind::Commands);
        break;
      case cmLoadHelpCtxs:
        constants::LoadTableFromSource(window.Tables, TTableKind::HelpCtxs);
        break;
      case cmLoadKeyCodes:
        constants::LoadTableFromSource(window.Tables, TTableKind::KeyCodes);
        break;
      default:
        break;
    }
  };
  s.Sourcer = [](manager::TResourceManager& window) {
    RunSourcer(window.File(), window.Tables, window.FileName);
  };
  // The number fields look constants up in the tables of the window
  // selected last.
  s.Activated = [](manager::TResourceManager* window) {
    constants::SetActiveTables(window != nullptr ? &window->Tables : nullptr);
  };

  constants::TConstantUIServices c;
  c.LoadResource = [](std::string_view key) { return LoadResource(key, false); };
  c.SelectFile = [](std::string_view title, std::string_view wildCard, uint16_t helpCtx,
                    uint16_t historyId) {
    std::string name;
    SelectFile(name, title, wildCard, helpCtx, historyId, false);
    return name;
  };
  c.Message = [](uint16_t number, std::string_view text, uint16_t flags) {
    std::string own = MessageText(number);
    return tv::MessageBox(own.empty() ? text : std::string_view(own), flags);
  };
  c.ShowStatus = [](uint16_t number, std::string_view format, std::string_view arg) {
    std::string own = MessageText(number);
    ShowStatusMessage(own.empty() ? format : std::string_view(own), {std::string(arg)});
  };
  c.ClearStatus = [] { ClearStatusMessage(); };
  constants::SetConstantUIServices(std::move(c));

  undo::TUndoServices& u = undo::UndoServices();
  u.Warning = [](uint16_t number) { MessageBoxText(number, mfWarningOk); };
  u.ShowStatus = [](const std::string& text) { ShowStatusMessage(text); };
  u.MaxAvail = [] {
    int64_t free = FreeMemory();
    return free > 0 ? free : int64_t(1) << 40;
  };
}

}  // namespace korm::app

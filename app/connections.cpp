// The shell's side of the state files, the option dialogs, the resource
// manager's constant table commands and the undo stacks.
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
#include "manager/resource_manager.hpp"
#include "tv/desktop.hpp"
#include "tv/msgbox.hpp"
#include "tv/terminal_driver.hpp"
#include "undo/resource_undo.hpp"

namespace korm::app {

namespace {

// Passes requests from the state files, option dialogs, undo stacks and manager commands on to the
// shell, the running application or the selected window. The host keeps no data: each method looks
// up its target when called. That matters because the configuration is read through it before a
// TKormApp exists, so the methods that use the application test it for null and then give an empty
// list, null or false, or do nothing. ConnectServices installs callbacks at start-up, and
// RunManagerCommand is tried by the application's HandleEvent for commands it has no case for.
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
  // Windows of other types are skipped, and the names come in the order in which Subviews gives
  // the windows.
  for (tv::TView* v : app->Desktop->Subviews())
    if (auto* manager = dynamic_cast<manager::TResourceManager*>(v))
      names.push_back(manager->FileName);
  return names;
}

void TKormStateHost::ReopenResourceFile(const std::string& name) {
  // The false says that the resource file is not a new one, so the window is asked to load it
  // rather than start empty. Without an application the request is dropped.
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
  // SetScreenLines makes the same driver test, so a true here means that a size request will reach
  // a terminal.
  return app != nullptr && dynamic_cast<tv::TTerminalDriver*>(&app->Driver) != nullptr;
}

void TKormStateHost::SetScreenLines(bool big) {
  tv::TProgram* app = tv::TProgram::Application;
  if (app == nullptr) return;
  // The current width is kept and only the height changes, to 50 or 25 lines. With any other
  // driver nothing happens.
  if (auto* terminal = dynamic_cast<tv::TTerminalDriver*>(&app->Driver))
    terminal->RequestSize(tv::TPoint{app->Size.X, int16_t(big ? 50 : 25)});
}

TKormStateHost& StateHost() {
  // Built on the first call and shared by all callers after that, which costs nothing since the
  // host has no fields.
  static TKormStateHost host;
  return host;
}

void ConnectServices() {
  undo::TUndoServices& u = undo::UndoServices();
  u.Warning = [](uint16_t number) { MessageBoxText(number, mfWarningOk); };
  u.ShowStatus = [](const std::string& text) { ShowStatusMessage(text); };
  u.MaxAvail = [] {
    // FreeMemory gives 0 when the figure is unknown. Passing that on would look like no memory at
    // all, so 2 to the 40th bytes (1 TiB) stands in for it.
    int64_t free = FreeMemory();
    return free > 0 ? free : int64_t(1) << 40;
  };
}

bool RunManagerCommand(uint16_t command) {
  using constants::TTableKind;
  struct TTableCommand {
    uint16_t Command;
    TTableKind Kind;
    bool FromSource;  // load from a Pascal source file, else edit
  };
  // Rows are found by their command value, not by position, so their order is free. A new table
  // command needs a row here to be carried out.
  static constexpr TTableCommand tableCommands[] = {
      {cmEditCommands, TTableKind::Commands, false}, {cmEditKeyCodes, TTableKind::KeyCodes, false},
      {cmEditHelpCtxs, TTableKind::HelpCtxs, false}, {cmLoadCommands, TTableKind::Commands, true},
      {cmLoadHelpCtxs, TTableKind::HelpCtxs, true},  {cmLoadKeyCodes, TTableKind::KeyCodes, true}};
  manager::TResourceManager* window = manager::TResourceManager::Current;
  // Without a selected window even a table command gives false, and HandleEvent then leaves the
  // event uncleared.
  if (window == nullptr) return false;
  if (command == cmSourcer) {
    RunSourcer(window->File(), window->Tables, window->FileName);
    return true;
  }
  for (const TTableCommand& c : tableCommands) {
    // At most one row is carried out, since a match returns true at once. The caller takes that as
    // handled, whatever the editor or loader did.
    if (c.Command != command) continue;
    if (c.FromSource)
      constants::LoadTableFromSource(window->Tables, c.Kind);
    else
      constants::EditTable(window->Tables, c.Kind);
    return true;
  }
  return false;
}

}  // namespace korm::app

// The recent-files list and its entries in the File menu.
#include "app/services/recent_files.hpp"

#include "app/services/shell.hpp"
#include "tv/commands.hpp"
#include "tv/menu.hpp"
#include "tv/menu_view.hpp"
#include "tv/program.hpp"

namespace korm::app {

void RebuildRecentFilesMenu(tv::TMenu& menu, const TRecentFiles* files) {
  tv::TMenu* holder = nullptr;
  tv::TMenuItem* quit = tv::FindCommand(menu, tv::cmQuit, &holder);
  if (quit == nullptr || holder == nullptr) return;
  // CutAfter frees the old entries and moves a default item that pointed
  // into them back to the first item.
  holder->CutAfter(quit);
  if (files == nullptr || files->Count() == 0) return;
  tv::TMenuItem* last = holder->InsertAfter(quit, tv::NewLine());
  for (int i = 0; i < files->Count(); ++i) {
    // Built by hand: NewItem cuts names to menu length, and a path must show whole.
    auto item = std::make_unique<tv::TMenuItem>();
    item->Name = "~" + std::to_string(i + 1) + "~. " + files->At(i);
    item->Command = uint16_t(cmRecentFile + i);
    item->HelpCtx = hcRecentFile;
    item->Disabled = tv::TView::CommandEnabled(item->Command) ? 0 : 1;
    last = holder->InsertAfter(last, std::move(item));
  }
}

void RebuildRecentFilesMenu() {
  tv::TProgram* app = tv::TProgram::Application;
  if (app == nullptr) return;
  auto* bar = dynamic_cast<tv::TMenuView*>(app->MenuBar);
  if (bar == nullptr || bar->GetMenu() == nullptr) return;
  RebuildRecentFilesMenu(*bar->GetMenu(), Shell().RecentFiles.get());
  bar->DrawView();
}

void AddRecentFile(std::string_view name) {
  TRecentFiles* files = Shell().RecentFiles.get();
  if (files == nullptr || name.empty() || name == UntitledName) return;
  if (files->IndexOf(name) >= 0) return;
  files->Insert(std::string(name));
  RebuildRecentFilesMenu();
}

void RemoveRecentFile(std::string_view name) {
  TRecentFiles* files = Shell().RecentFiles.get();
  if (files == nullptr) return;
  int i = files->IndexOf(name);
  if (i < 0) return;
  files->AtFree(i);
  RebuildRecentFilesMenu();
}

}  // namespace korm::app

// How the application connects the parts that reach the shell through
// interfaces of their own: the state files and option dialogs (TStateHost),
// the commands on a resource manager's constant tables and the undo stacks'
// services.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/state/state_host.hpp"

namespace korm::app {

class TKormApp;

// What the state files and the option dialogs get of the program: the shell's
// process-wide objects, the resource manager windows on the desktop and the
// displays of the menu bar line.
class TKormStateHost : public TStateHost {
 public:
  std::string HomeDir() override;
  std::string FindProgramFile(std::string_view name) override;
  tv::TProgram* Program() override;
  std::unique_ptr<TRecentFiles>& RecentFiles() override;
  std::vector<std::string> ResourceFileNames() override;
  void ReopenResourceFile(const std::string& name) override;
  std::unique_ptr<TClipboard>& Clipboard() override;
  std::unique_ptr<tv::TObject> LoadResource(std::string_view key) override;
  tv::TView* ClockView() override;
  tv::TView* HeapView() override;
  bool CanChangeScreenLines() override;
  void SetScreenLines(bool big) override;
};

// The host in force for the whole run.
TKormStateHost& StateHost();

// Points the undo stacks' services at the shell's: its message list, status
// message and memory figures.
void ConnectServices();

// Carries out a command on the selected resource manager window: 150..155
// edit or load one of its constant tables, cmSourcer runs the Sourcer on its
// file; false when the command is none of them or no window is selected.
bool RunManagerCommand(uint16_t command);

}  // namespace korm::app

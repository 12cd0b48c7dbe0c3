// The designers' local menus.
#include "designers/common/local_menu.hpp"

#include "tv/commands.hpp"
#include "tv/menu_view.hpp"
#include "tv/program.hpp"

namespace korm::designers {

// Runs a popup menu and turns the choice into a command event in the program's queue, so that the
// command is handled after the menu has closed. LocalMenuOnRightClick is the way in by mouse and
// ends in ExecLocalMenu. The shell's LocalMenuRunning flag is set just around ExecAt.
void ExecLocalMenu(app::TLocalMenu which, tv::TPoint where) {
  tv::TProgram* program = tv::TProgram::Application;
  tv::TMenuPopup* menu = app::Services().LocalMenu(which);
  if (menu == nullptr || program == nullptr) return;
  // The entries show the commands as they are enabled now.
  tv::Message(menu, tv::evBroadcast, tv::cmCommandSetChanged, nullptr);
  app::Shell().LocalMenuRunning = true;
  const uint16_t command = menu->ExecAt(*program, where);
  app::Shell().LocalMenuRunning = false;
  if (command == 0) return;
  tv::TEvent e;
  e.What = tv::evCommand;
  e.Message.Command = command;
  program->PutEvent(e);
}

bool LocalMenuOnRightClick(tv::TView& view, tv::TEvent& event, app::TLocalMenu which) {
  if (event.What != tv::evMouseDown || (event.Mouse.Buttons & tv::mbRightButton) == 0 ||
      !view.MouseInView(event.Mouse.Where))
    return false;
  const tv::TPoint where{int16_t(event.Mouse.Where.X + 1), event.Mouse.Where.Y};
  tv::TEvent release = event;
  // MouseEvent swallows the moves until the button is up. It works on a copy, so event still holds
  // the press when ClearEvent gets it.
  while (view.MouseEvent(release, tv::evMouseMove)) {
  }
  view.ClearEvent(event);
  ExecLocalMenu(which, where);
  return true;
}

}  // namespace korm::designers

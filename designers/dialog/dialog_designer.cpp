// The dialog designer's plug-in for the resource manager.
#include "designers/dialog/dialog_designer.hpp"

#include "designers/common/designer_registry.hpp"
#include "designers/dialog/design_controls.hpp"
#include "designers/dialog/design_dialog.hpp"
#include "designers/dialog/exchange_commands.hpp"
#include "designers/dialog/option_registration.hpp"

namespace korm::designers::dialog {

// Installs the command handlers and option classes, then gives the resource manager a plug-in for
// rkDialog. Its two functions run at each call, so the class list is asked for anew and each
// designer is a fresh TDesignDialog.
void RegisterDialogDesigner() {
  RegisterExchangeCommands();
  RegisterOptionClasses();
  TDesignerPlugin plugin;
  plugin.DesignTime = [] { return DesignTimeClasses(); };
  plugin.MakeDesigner = [] { return std::make_unique<TDesignDialog>(); };
  RegisterDesigner(rkDialog, std::move(plugin));
}

}  // namespace korm::designers::dialog

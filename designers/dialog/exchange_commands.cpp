// The designer's handlers of Try dialog, the clipboard and writing out.
#include "designers/dialog/exchange_commands.hpp"

#include "app/services/commands.hpp"
#include "designers/dialog/design_commands.hpp"
#include "designers/dialog/design_dialog.hpp"
#include "designers/dialog/dialog_clipboard.hpp"
#include "designers/dialog/dialog_write_out.hpp"
#include "designers/dialog/try_dialog.hpp"

namespace korm::designers::dialog {

// Binds the commands that try, copy, paste and write out the design to functions that take only
// the dialog. The helper on wraps such a function in the handler form SetDesignCommand expects and
// drops the event. Copy and Cut share one function, told apart by its flag.
void RegisterExchangeCommands() {
  auto on = [](uint16_t command, void (*run)(TDesignDialog&)) {
    SetDesignCommand(command, [run](TDesignDialog& d, tv::TEvent&) { run(d); });
  };
  on(cmTryDialog, TryDialog);
  on(cmCopyDialog, CopyDialogToClipboard);
  on(cmPasteDialog, PasteDialogFromClipboard);
  on(tv::cmCopy, [](TDesignDialog& d) { CopySelectedControl(d, false); });
  on(tv::cmCut, [](TDesignDialog& d) { CopySelectedControl(d, true); });
  on(tv::cmPaste, PasteControl);
  on(app::cmWriteResource, WriteDialogToResourceFile);
  on(app::cmWriteSource, WriteDialogToSourceFile);
}

}  // namespace korm::designers::dialog

// Editing the tab order of the designed dialog.
#include "designers/dialog/tab_order.hpp"

#include <string>

#include "designers/dialog/program_dialogs.hpp"
#include "tv/validator.hpp"

namespace korm::designers::dialog {

// Asks for a new tab number for the selected control, starting from its present one, and lets
// MoveTabNumber apply it when the editor ends with cmOk. The dialog stays locked meanwhile; the
// early return comes before Lock, so each Lock meets its Unlock.
void EditTabOrder(TDesignDialog& dialog) {
  TDesignControl* selected = dialog.Selected();
  if (selected == nullptr) return;
  dialog.Lock();
  if (auto editor = LoadProgramDialog("TabOrderDlg")) {
    TDialogFields fields(*editor);
    fields.SetText(0, std::to_string(selected->TabNumber));
    if (RunModal(*editor) == tv::cmOk) {
      int32_t n = 0;
      tv::StrToLong(fields.Text(0), n);  // the field's validator allows 1 .. 255
      dialog.MoveTabNumber(*selected, n);
      dialog.Redraw();
    }
  }
  dialog.Modified = true;
  dialog.Unlock();
}

}  // namespace korm::designers::dialog

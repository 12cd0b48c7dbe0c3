// "~E~dit tab order" (Alt+T): gives the selected control another tab number
// through "TabOrderDlg".
#pragma once

#include "designers/dialog/design_dialog.hpp"

namespace korm::designers::dialog {

// Nothing happens without a selected control. Otherwise the number typed
// (1 .. 255, taken as at most the control count) becomes the selected
// control's, the others keep their order; the dialog is modified whatever
// the outcome of "TabOrderDlg".
void EditTabOrder(TDesignDialog& dialog);

}  // namespace korm::designers::dialog

// The dialog designer and the program's clipboard: the whole dialog (Copy
// dialog to clipboard, Paste dialog from clipboard) and single controls
// (Copy, Cut, Paste). What goes there is a standard copy; what comes back is
// read with the design-time classes.
#pragma once

#include <cstdint>
#include <string>

namespace korm::designers::dialog {

class TDesignDialog;
class TDesignControl;

// The description offered when a control is copied or cut.
std::string CopyText(TDesignControl& control);

// Asks for a description (the resource key, else the title) and puts a
// standard copy of the dialog into the clipboard.
void CopyDialogToClipboard(TDesignDialog& dialog);
// After a Yes to the warning and a dialog chosen in the clipboard, hands the
// chosen dialog to the resource manager (cmDesignDialog) and ends the designer
// with cmPasteDialog; the changes made here are dropped.
void PasteDialogFromClipboard(TDesignDialog& dialog);
// Copy (and with cut, Cut) of a control: asks for a description and puts a
// standard copy of the control alone into the clipboard; Cut then deletes
// the control (cmDeleteItem to the designer), also when the description was
// cancelled.
void CopyControl(TDesignControl& control, bool cut);
// CopyControl of the selected control, if any.
void CopySelectedControl(TDesignDialog& dialog, bool cut);
// Pastes a control chosen in the clipboard at (3, 3) with the next tab
// number, selected, with an insert undo action.
void PasteControl(TDesignDialog& dialog);

}  // namespace korm::designers::dialog

// Try dialog (F9): the designed dialog runs as the finished program would
// run it, with standard controls carrying the user's values, filled from and
// read back into the designed controls in tab-number order.
#pragma once

#include "tv/dialog.hpp"

namespace korm::designers::dialog {

class TDesignDialog;

// The tried dialog: a standard dialog that answers its own help context
// whichever control is focused, so the status line keeps the hint. It reads
// and writes the TDialog record and is registered under ObjType 10 only
// while the copy to try is read back.
class TTryDialog : public tv::TDialog {
 public:
  explicit TTryDialog(tv::TStream& s) : TDialog(s) {}
  uint16_t GetHelpCtx() override { return HelpCtx; }
};

tv::TStreamRec& TryDialogRec();

// Runs a copy of dialog modally on the desktop. Its data come from the
// designed controls in tab-number order (a list box lends its test strings)
// and go back to them afterwards, however it was left; Modified and the undo
// history stay as they are.
void TryDialog(TDesignDialog& dialog);

}  // namespace korm::designers::dialog

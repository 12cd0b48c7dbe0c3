// Registration of the option dialogs and the commands around them: their
// classes take the place of the record classes of streams/ under the same
// ObjTypes, and their commands plug into TDesignDialog.
#pragma once

namespace korm::designers::dialog {

// Puts in force the classes of 65000, 65001 and 65070-65081, the new control
// commands, Edit tab order, Dialog Options and the control option dialogs
// (Enter or a double click on a control). Calling it again does nothing.
void RegisterOptionClasses();

}  // namespace korm::designers::dialog

// The "~N~ew control" commands of the dialog designer: each makes one kind of
// control with its first bounds and contents and puts it into the dialog.
#pragma once

#include <cstdint>
#include <memory>

#include "designers/dialog/design_controls.hpp"
#include "designers/dialog/design_dialog.hpp"

namespace korm::designers::dialog {

// The new control of command (cmNewStaticText ... cmNewMemo) for a dialog of
// the given height, as its constructor makes it (its design begins when it is
// inserted); null for any other command. The bounds are those the file gets;
// a memo comes with its two scroll bars.
std::unique_ptr<tv::TView> MakeNewControl(uint16_t command, int dialogHeight);

// Adds the control of command to the window: refused with the window's
// message when it has no room for one (a dialog holding 255 controls, the
// subview designer's window holding its one); otherwise in front and
// selected (in a dialog numbered last), with an insert undo action, and the
// window is modified.
void InsertNewControl(TDesignSurface& surface, uint16_t command);

// The commands above, in the order of the "~N~ew control" submenu.
inline constexpr uint16_t NewControlCommands[] = {
    cmNewStaticText,    cmNewParamText,       cmNewButton,    cmNewCheckBoxes,
    cmNewLabel,         cmNewRadioButtons,    cmNewInputLine, cmNewListBox,
    cmNewSortedListBox, cmNewMultiCheckBoxes, cmNewMemo};

}  // namespace korm::designers::dialog

// Registration of the constant tables' user interface: the behaviour classes
// take the place of the record classes of streams/ under the same ObjTypes.
#pragma once

#include "tv/registry.hpp"

namespace korm::constants {

// Puts the records below in force (tv::ReplaceRegistration); the application
// calls it after streams::RegisterKormTypes. Calling it again does nothing.
// Afterwards objects of these ObjTypes load as the classes here, and objects
// of the streams/ base classes can no longer be written.
void RegisterConstantsUI();

extern tv::TStreamRec RNumberInputLine;      // 65010 TNumberInputLine
extern tv::TStreamRec RConstListButton;      // 65012 TConstListButton
extern tv::TStreamRec RConstNameView;        // 65013 TConstNameView
extern tv::TStreamRec RConstListBox;         // 65014 TConstListBox
extern tv::TStreamRec RConstEditDialog;      // 65015 TConstEditDialog
extern tv::TStreamRec RMenuItemField;        // 65021 TMenuItemField
extern tv::TStreamRec RMenuConstNameView;    // 65022 TMenuConstNameView
extern tv::TStreamRec RMenuConstListButton;  // 65023 TMenuConstListButton

}  // namespace korm::constants

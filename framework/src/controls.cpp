// Stream registration of the standard controls.
#include "tv/controls.hpp"

namespace tv {

// Types already in the global registry are skipped, so calling this again does not register a
// control twice. The validators are registered on each call.
void RegisterControls() {
  for (TStreamRec* rec : {&RScrollBar, &RListViewer, &RInputLine, &RButton, &RCluster,
                          &RRadioButtons, &RCheckBoxes, &RListBox, &RStaticText, &RLabel, &RHistory,
                          &RParamText, &RMultiCheckBoxes, &RSortedListBox, &RMemo})
    if (!TRegistry::Global().IsRegistered(rec->ObjType)) RegisterType(*rec);
  RegisterValidators();
}

}  // namespace tv

// Stream registration of the standard dialogs.
#include "tv/std_dialogs.hpp"

namespace tv {

// Registers the stream records of the standard dialogs' classes, skipping type numbers that are
// registered already, so that a repeated call adds nothing.
void RegisterStdDialogs() {
  for (TStreamRec* rec :
       {&RColorSelector, &RMonoSelector, &RColorDisplay, &RColorGroupList, &RColorItemList,
        &RColorDialog, &RFileInputLine, &RFileCollection, &RFileList, &RFileInfoPane, &RFileDialog,
        &RDirCollection, &RDirListBox, &RChDirDialog})
    if (!TRegistry::Global().IsRegistered(rec->ObjType)) RegisterType(*rec);
}

}  // namespace tv

// Registration of every stream type the program reads or writes, and the
// registration records of the program's own classes.
#pragma once

#include "tv/registry.hpp"

namespace korm::streams {

// Registers, in this order: 50, 51, 1, 2, 3, 5, 6, 7, 30, 31, 40, 41, 42, 43,
// 10, 11, 12, 13, 14, 15, 27, 16, 17, 18, 19, 20; the file and directory dialog
// classes 60..68; the editor classes (of 70..74 the framework has 71); the
// validators 80..83; the colour dialog classes 21..26 (the help file has no
// stream classes); the program's own classes 65000..65111 in ascending order;
// last 52, the string list reader. An ObjType that is already registered (by an earlier
// call, or by a substitution in force) is left as it is, so calling it again
// does nothing.
void RegisterKormTypes();

// The records of the program's own classes; a behaviour class replaces its
// base's record with its own through tv::ReplaceRegistration.
extern tv::TStreamRec RLabelLinkDialogBase;      // 65000
extern tv::TStreamRec RLabelListBoxBase;         // 65001
extern tv::TStreamRec RNumberInputLineBase;      // 65010
extern tv::TStreamRec RConstListButtonBase;      // 65012
extern tv::TStreamRec RConstNameViewBase;        // 65013
extern tv::TStreamRec RConstListBoxBase;         // 65014
extern tv::TStreamRec RConstEditDialogBase;      // 65015
extern tv::TStreamRec RMenuEditDialogBase;       // 65020
extern tv::TStreamRec RMenuItemFieldBase;        // 65021
extern tv::TStreamRec RMenuConstNameViewBase;    // 65022
extern tv::TStreamRec RMenuConstListButtonBase;  // 65023
extern tv::TStreamRec RMenuTreeViewBase;         // 65024
extern tv::TStreamRec RStatusEditDialogBase;     // 65030
extern tv::TStreamRec RStatusDefListBase;        // 65031
extern tv::TStreamRec RStatusItemListBase;       // 65032
extern tv::TStreamRec RStatusItemDialogBase;     // 65033
extern tv::TStreamRec RStatusDefDialogBase;      // 65034
extern tv::TStreamRec RStatusTestDialogBase;     // 65035
extern tv::TStreamRec RStringEditDialogBase;     // 65040
extern tv::TStreamRec RStringListBoxBase;        // 65041
extern tv::TStreamRec RStringEntryDialogBase;    // 65042
extern tv::TStreamRec RStringEntryCollection;    // 65043
extern tv::TStreamRec RAppStatusLineBase;        // 65050
extern tv::TStreamRec RProgramClusterBase;       // 65051
extern tv::TStreamRec RFileDialogBase;           // 65052
extern tv::TStreamRec RRecentFilesCollection;    // 65053
extern tv::TStreamRec RClipboardCollection;      // 65060
extern tv::TStreamRec RClipboardListBoxBase;     // 65061
extern tv::TStreamRec RClipboardDialogBase;      // 65062
extern tv::TStreamRec RMenuItemsClipEntry;       // 65063
extern tv::TStreamRec RStatusDefsClipEntry;      // 65064
extern tv::TStreamRec RButtonOptDialogBase;      // 65070
extern tv::TStreamRec RInputOptDialogBase;       // 65071
extern tv::TStreamRec RDialogOptDialogBase;      // 65072
extern tv::TStreamRec RStaticOptDialogBase;      // 65073
extern tv::TStreamRec RLabelOptDialogBase;       // 65074
extern tv::TStreamRec RParamOptDialogBase;       // 65075
extern tv::TStreamRec RListOptDialogBase;        // 65076
extern tv::TStreamRec RMemoOptDialogBase;        // 65077
extern tv::TStreamRec RClusterOptDialogBase;     // 65078
extern tv::TStreamRec RMultiCheckOptDialogBase;  // 65079
extern tv::TStreamRec RStringItemListBase;       // 65080
extern tv::TStreamRec RStringItemDialogBase;     // 65081
extern tv::TStreamRec RResourceManagerBase;      // 65090
extern tv::TStreamRec RResourceListBoxBase;      // 65091
extern tv::TStreamRec RResourceInfoDialogBase;   // 65092
extern tv::TStreamRec RSubviewEditDialogBase;    // 65100
extern tv::TStreamRec RDoubleClickTextBase;      // 65110
extern tv::TStreamRec RMouseDialogBase;          // 65111

}  // namespace korm::streams

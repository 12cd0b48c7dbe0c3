// The ObjTypes of the program's own classes (65000..65111), by what they are.
#pragma once

#include <cstdint>

namespace korm::streams {

enum : uint16_t {
  otLabelLinkDialog = 65000,      // "EditLabels"
  otLabelListBox = 65001,         // the two lists of "EditLabels"
  otNumberInputLine = 65010,      // number field for commands, help contexts, key codes
  otConstantTable = 65011,        // TConstantTable
  otConstListButton = 65012,      // pick-list button beside a number field
  otConstNameView = 65013,        // constant name under a number field
  otConstListBox = 65014,         // the list of "ConstEdDlg"
  otConstEditDialog = 65015,      // "ConstEdDlg"
  otMenuEditDialog = 65020,       // "MenuEdDlg"
  otMenuItemField = 65021,        // the five item fields of the menu designer
  otMenuConstNameView = 65022,    // constant name in the menu designer
  otMenuConstListButton = 65023,  // pick-list button in the menu designer
  otMenuTreeView = 65024,         // the item tree of the menu designer
  otStatusEditDialog = 65030,     // "StatEdDlg"
  otStatusDefList = 65031,
  otStatusItemList = 65032,
  otStatusItemDialog = 65033,  // "StatItemEdDlg"
  otStatusDefDialog = 65034,   // "StatDefEdDlg"
  otStatusTestDialog = 65035,  // "HelpCtxDlg"
  otStringEditDialog = 65040,  // "StringEditDlg"
  otStringListBox = 65041,
  otStringEntryDialog = 65042,  // "EditStrDlg", "NewStrDlg"
  otStringEntryCollection = 65043,
  otAppStatusLine = 65050,  // "StatusLine"
  otProgramCluster = 65051,
  otFileDialog = 65052,  // "FileDlg"
  otRecentFiles = 65053,
  otClipboard = 65060,
  otClipboardListBox = 65061,
  otClipboardDialog = 65062,  // "ClipBrdDlg"
  otMenuItemsClip = 65063,
  otStatusDefsClip = 65064,
  otButtonOptDialog = 65070,      // "ButtonOptDlg"
  otInputOptDialog = 65071,       // "InputOptDlg"
  otDialogOptDialog = 65072,      // "DialogOptDlg"
  otStaticOptDialog = 65073,      // "StaticOptDlg"
  otLabelOptDialog = 65074,       // "LabelOptDlg"
  otParamOptDialog = 65075,       // "ParamOptDlg"
  otListOptDialog = 65076,        // "ListOptDlg", "SortedListOptDlg"
  otMemoOptDialog = 65077,        // "MemoOptDlg"
  otClusterOptDialog = 65078,     // "ClusterOptDlg"
  otMultiCheckOptDialog = 65079,  // "MultiCheckOptDlg"
  otStringItemList = 65080,       // editable string list inside the option dialogs
  otStringItemDialog = 65081,     // "EditSItem"
  otResourceManager = 65090,      // "ResMngDlg"
  otResourceListBox = 65091,
  otResourceInfoDialog = 65092,  // "InfoDlg"
  otSubviewEditDialog = 65100,   // "SubEditDlg"
  otDoubleClickText = 65110,
  otMouseDialog = 65111,  // "MouseSettingsDlg"
};

// Every ObjType above, ascending: the order in which they are registered.
inline constexpr uint16_t ProgramObjTypes[] = {
    otLabelLinkDialog,  otLabelListBox,        otNumberInputLine,       otConstantTable,
    otConstListButton,  otConstNameView,       otConstListBox,          otConstEditDialog,
    otMenuEditDialog,   otMenuItemField,       otMenuConstNameView,     otMenuConstListButton,
    otMenuTreeView,     otStatusEditDialog,    otStatusDefList,         otStatusItemList,
    otStatusItemDialog, otStatusDefDialog,     otStatusTestDialog,      otStringEditDialog,
    otStringListBox,    otStringEntryDialog,   otStringEntryCollection, otAppStatusLine,
    otProgramCluster,   otFileDialog,          otRecentFiles,           otClipboard,
    otClipboardListBox, otClipboardDialog,     otMenuItemsClip,         otStatusDefsClip,
    otButtonOptDialog,  otInputOptDialog,      otDialogOptDialog,       otStaticOptDialog,
    otLabelOptDialog,   otParamOptDialog,      otListOptDialog,         otMemoOptDialog,
    otClusterOptDialog, otMultiCheckOptDialog, otStringItemList,        otStringItemDialog,
    otResourceManager,  otResourceListBox,     otResourceInfoDialog,    otSubviewEditDialog,
    otDoubleClickText,  otMouseDialog};

}  // namespace korm::streams

// The builders of the program's resources, one per key, grouped by the files
// that describe them. Each returns the object stored under its key.
#pragma once

#include <memory>

#include "tv/objects.hpp"

namespace korm::resources {

using TBuilt = std::unique_ptr<tv::TObject>;

// shell_dialogs.cpp
TBuilt BuildAboutDlg();
TBuilt BuildGetInfoDlg();
TBuilt BuildChangeDirDlg();
TBuilt BuildColorSelDlg();
TBuilt BuildFileDlg();
TBuilt BuildClipBrdDlg();
TBuilt BuildMouseSettingsDlg();
TBuilt BuildPreferencesDlg();

// manager_dialogs.cpp
TBuilt BuildResMngDlg();
TBuilt BuildInfoDlg();
TBuilt BuildSelectFilterDlg();
TBuilt BuildWhatToEditDlg();

// designer_dialogs.cpp
TBuilt BuildButtonOptDlg();
TBuilt BuildStaticOptDlg();
TBuilt BuildParamOptDlg();
TBuilt BuildLabelOptDlg();
TBuilt BuildInputOptDlg();
TBuilt BuildMemoOptDlg();
TBuilt BuildClusterOptDlg();
TBuilt BuildMultiCheckOptDlg();
TBuilt BuildListOptDlg();
TBuilt BuildSortedListOptDlg();
TBuilt BuildViewOptDlg();
TBuilt BuildSelValDlg();
TBuilt BuildFilterValOptDlg();
TBuilt BuildRangeValOptDlg();
TBuilt BuildPictureValOptDlg();
TBuilt BuildStrLookUpValOptDlg();
TBuilt BuildEditSItem();
TBuilt BuildEditLabels();
TBuilt BuildDialogOptDlg();
TBuilt BuildTabOrderDlg();
TBuilt BuildDlgWrSrcOptDlg();

// editor_dialogs.cpp: the menu, status line, string list and subview designers
TBuilt BuildMenuEdDlg();
TBuilt BuildNewMItemDlg();
TBuilt BuildWhereToInsDlg();
TBuilt BuildStatEdDlg();
TBuilt BuildStatDefEdDlg();
TBuilt BuildStatItemEdDlg();
TBuilt BuildHelpCtxDlg();
TBuilt BuildStringEditDlg();
TBuilt BuildEditStrDlg();
TBuilt BuildNewStrDlg();
TBuilt BuildSelRangeDlg();
TBuilt BuildWhatToDoDlg();
TBuilt BuildConfirmChangeStr();
TBuilt BuildGenStrOptDlg();
TBuilt BuildSubEditDlg();

// sourcer_constant_dialogs.cpp
TBuilt BuildSourcerDlg();
TBuilt BuildDialogSourcerDlg();
TBuilt BuildGenConstUnitDlg();
TBuilt BuildConstEdDlg();
TBuilt BuildEditCItemDlg();

// menus.cpp
TBuilt BuildMainMenu();
TBuilt BuildDlgEditLocMenu();
TBuilt BuildMenuEditLocMenu();
TBuilt BuildStatEditLocMenu();
TBuilt BuildStrEditLocMenu();
TBuilt BuildSubEditLocMenu();

// status_line.cpp
TBuilt BuildStatusLine();

// tables.cpp: the message list and the built-in constant tables
TBuilt BuildStrings();
TBuilt BuildCommands();
TBuilt BuildHelpCtx();
TBuilt BuildKeyCodes();

}  // namespace korm::resources

// The program's named ids: its own commands (the framework's standard ones
// are in tv/commands.hpp), the help contexts and history lists the code names,
// and the numbers of the message list ("Strings") by what each text says. The
// program's resources are built from these names and the code uses them, so
// each number is written once.
#pragma once

#include <cstdint>

namespace korm::ids {

// Commands.
enum : uint16_t {
  cmRedo = 28,
  cmPack = 100,
  cmAbout = 101,
  cmGetInfo = 102,
  cmEditCommands = 150,
  cmEditKeyCodes = 151,
  cmEditHelpCtxs = 152,
  cmLoadCommands = 153,
  cmLoadHelpCtxs = 154,
  cmLoadKeyCodes = 155,
  // 200..204: cmRecentFile + index (app/services/recent_files.hpp).
  cmHelpContents = 231,
  cmHelpOnHelp = 232,
  cmSourcer = 246,
  cmWriteResource = 247,
  cmWriteSource = 16384,
  // A designer's local menu (Alt+F10).
  cmLocalMenu = 16386,
  cmShowClipboard = 16387,
  // InfoPtr: a dialog to design (not owned).
  cmDesignDialog = 16388,
  cmMouse = 16394,
  cmColors = 16395,
  cmPreferences = 16396,
  cmSaveOptions = 16397,
  cmMerge = 16398,
  cmStrip = 16399,
  cmAppend = 16400,
  cmViewFile = 16402,
  cmQueryClipboard = 16403,
  cmQueryCutCopy = 16404,
  // The dialog designer's local menu, menu and keys.
  cmSaveExit = 33281,
  cmExitNoSave = 33282,
  cmNewStaticText = 33284,
  cmNewButton = 33285,
  cmNewCheckBoxes = 33286,
  cmDeleteItem = 33287,
  cmNewLabel = 33288,
  cmShowTabOrder = 33292,
  cmNewRadioButtons = 33301,
  cmNewInputLine = 33302,
  cmTryDialog = 33303,
  cmNewListBox = 33304,
  cmNewParamText = 33305,
  cmEditTabOrder = 33308,
  cmNewSortedListBox = 33310,
  cmNewMultiCheckBoxes = 33311,
  cmNewMemo = 33312,
  cmCopyDialog = 33314,
  cmPasteDialog = 33315,
  cmDialogOptions = 33317,
  // The string list designer's keys.
  cmStrNew = 33025,
  cmStrDelete = 33026,
  // The menu designer's menu and keys.
  cmMenuDelete = 254,
  cmNewMenuItem = 34054,
  cmNewSeparator = 34055,
  cmNewSubMenu = 34056,
  cmViewAsPopup = 34061,
  cmStdFileMenu = 34062,
  cmStdEditMenu = 34063,
  cmStdWindowMenu = 34064,
  cmStdHelpMenu = 34065,
  // cmHelpPrevTopic 230, cmHelpTopic 33792 and cmHelpClosed 33793 are the
  // help window's (tv/help_window.hpp).
  // The buttons of the dialog designer's option dialogs.
  cmViewOptions = 33283,
  cmEditLabels = 33291,
  cmInsertAfter = 33296,   // "EditSItem" ends with it
  cmInsertBefore = 33297,  // "EditSItem" ends with it
  cmItemEdit = 33298,
  cmItemInsert = 33299,
  cmItemDelete = 33300,
  cmSelectValidator = 33309,
  cmLinkLabel = 33536,
  cmUnlinkLabel = 33537,
  // The buttons of the constant editor ("ConstEdDlg").
  cmConstEdit = 34816,
  cmConstNew = 34817,
  cmConstDelete = 34818,
  cmConstDeleteAll = 34819,
  // The clipboard dialog's "~D~elete" ("ClipBrdDlg").
  cmClipDelete = 34560,
  // The resource manager window's buttons ("ResMngDlg").
  cmRmEdit = 32768,
  cmRmNew = 32769,
  cmRmDelete = 32770,
  cmRmClose = 32771,
  cmRmFilter = 32774,
  cmRmInfo = 32775,
};

// "WhereToInsDlg" ends with cmYes for "~I~n" (into the submenu) and cmNo for
// "~A~fter"; "ConfirmChangeStr" ends with cmOk for "Yes to ~a~ll", cmYes,
// cmNo or cmCancel.

// Help contexts.
enum : uint16_t {
  hcDialogDesigner = 1001,
  hcMenuDesigner = 1002,
  hcStringDesigner = 1003,
  hcSubviewDesigner = 1004,
  // The topics shown when Pack or Merge reach the application (no resource
  // manager took them).
  hcPack = 10019,
  hcMerge = 10020,
  hcNewMenuItem = 10204,  // the menu designer's "New menu item" dialog
  hcResourceManager = 10241,
  hcWriteObjectToRes = 10285,
  hcWriteObjectToSource = 10286,
  hcCreateSource = 10288,  // the Sourcer's output file
  hcTryingDialog = 10312,  // the tried dialog: "Press Escape, or click on the closebox ..."
};

// History list of the designers' "Write to ~r~esource file" (each designer's
// source files have a list of their own), and of the Sourcer's output file.
enum : uint16_t { hiWriteObjectToRes = 101, hiCreateSource = 108 };

// Texts of the message list.
enum : uint16_t {
  msgLoading = 16384,             // "Loading %s."
  msgSaving = 16385,              // "Saving %s."
  msgTooManyFiles = 16386,        // "Too many files."
  msgInvalidDirectory = 16387,    // "Invalid drive or directory."
  msgInvalidFileName = 16388,     // "Invalid file name."
  msgConfirmDelete = 16390,       // "Are you sure you want to delete resource %s?"
  msgOutOfMemory = 16393,         // "Not enough memory to complete operation."
  msgDuplicatedKey = 16394,       // "Duplicated key (%d)"
  msgUnregisteredType = 16395,    // "Stream registration error. ... object type: %d"
  msgTooManySubviews = 16396,     // "This dialog contains more than 255 subviews."
  msgTooManyControls = 16397,     // "You cannot edit more than 255 subviews in dialog editor."
  msgSyntaxError = 16398,         // "Syntax error."
  msgOneSubview = 16400,          // "You can edit only one subview in Subview editor"
  msgDeleteAllConstants = 16401,  // "Are you sure you want to delete all Constants?"
  msgKeyNotUnique = 16402,        // "The resource key must be unique."
  msgUnknownType = 16403,         // "This is an unknown resource type."
  msgResourceMissing = 16404,     // "Couldnot find resource:" and the key
  msgHelpFileNotFound = 16405,    // "Help file not found."
  msgShellBanner = 16408,         // "Type EXIT to return Kormel..."
  msgFileNotFound = 16416,        // "File not found"
  msgNoResources = 16417,         // "This file doesn't contain Turbo Vision Resources."
  msgFileExists = 16418,          // "File %s already exists.\rOverwrite?"
  msgLoseChanges = 16419,         // "This object has been modified. ... lose changes?"
  msgNoSubview = 16420,           // "There is no subview to store"
  msgSaveModified = 16421,        // "%s has been modified. Save?"
  msgUndoNoMemory = 16422,     // "This action cannot be undone, because of the shortage of memory."
  msgUndoTooLarge = 16423,     // "... because this resource is larger, than 64kB."
  msgPasteDialog = 16424,      // "Are you sure you want to paste a dialog? ..."
  msgDuplicateInList = 16425,  // "Duplicated key is found in this stringtable. ..."
  msgWritingConstants = 16426,     // "Writing constant file..."
  msgInvalidConstantFile = 16431,  // "Invalid constant file"
};

}  // namespace korm::ids

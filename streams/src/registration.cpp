// The start-up registration of every stream type and the records of the
// program's own classes.
#include "streams/registration.hpp"

#include "streams/app_status_line.hpp"
#include "streams/constant_table.hpp"
#include "streams/control_records.hpp"
#include "streams/dialog_records.hpp"
#include "streams/object_types.hpp"
#include "streams/program_collections.hpp"
#include "tv/collection.hpp"
#include "tv/controls.hpp"
#include "tv/menu_view.hpp"
#include "tv/std_dialogs.hpp"
#include "tv/string_list.hpp"
#include "tv/view_registration.hpp"

namespace korm::streams {

// Ties the program's stored classes to their ObjTypes and puts them, with the framework's own,
// into the global registry. Each record pairs one class with one number, by which a stream finds
// the class to build when it reads an object. Defining a record here does not register it;
// RegisterKormTypes does, and has to run before such objects are read or written. It takes the
// framework's types first and then the program's, mostly through RegisterOnce, where the first
// record for a number wins.
tv::TStreamRec RLabelLinkDialogBase =
    tv::MakeViewStreamRec<TLabelLinkDialogBase>(otLabelLinkDialog);
tv::TStreamRec RLabelListBoxBase = tv::MakeViewStreamRec<TLabelListBoxBase>(otLabelListBox);
tv::TStreamRec RNumberInputLineBase =
    tv::MakeViewStreamRec<TNumberInputLineBase>(otNumberInputLine);
tv::TStreamRec RConstListButtonBase =
    tv::MakeViewStreamRec<TConstListButtonBase>(otConstListButton);
tv::TStreamRec RConstNameViewBase = tv::MakeViewStreamRec<TConstNameViewBase>(otConstNameView);
tv::TStreamRec RConstListBoxBase = tv::MakeViewStreamRec<TConstListBoxBase>(otConstListBox);
tv::TStreamRec RConstEditDialogBase =
    tv::MakeViewStreamRec<TConstEditDialogBase>(otConstEditDialog);
tv::TStreamRec RMenuEditDialogBase = tv::MakeViewStreamRec<TMenuEditDialogBase>(otMenuEditDialog);
tv::TStreamRec RMenuItemFieldBase = tv::MakeViewStreamRec<TMenuItemFieldBase>(otMenuItemField);
tv::TStreamRec RMenuConstNameViewBase =
    tv::MakeViewStreamRec<TMenuConstNameViewBase>(otMenuConstNameView);
tv::TStreamRec RMenuConstListButtonBase =
    tv::MakeViewStreamRec<TMenuConstListButtonBase>(otMenuConstListButton);
tv::TStreamRec RMenuTreeViewBase = tv::MakeViewStreamRec<TMenuTreeViewBase>(otMenuTreeView);
tv::TStreamRec RStatusEditDialogBase =
    tv::MakeViewStreamRec<TStatusEditDialogBase>(otStatusEditDialog);
tv::TStreamRec RStatusDefListBase = tv::MakeViewStreamRec<TStatusDefListBase>(otStatusDefList);
tv::TStreamRec RStatusItemListBase = tv::MakeViewStreamRec<TStatusItemListBase>(otStatusItemList);
tv::TStreamRec RStatusItemDialogBase =
    tv::MakeViewStreamRec<TStatusItemDialogBase>(otStatusItemDialog);
tv::TStreamRec RStatusDefDialogBase =
    tv::MakeViewStreamRec<TStatusDefDialogBase>(otStatusDefDialog);
tv::TStreamRec RStatusTestDialogBase =
    tv::MakeViewStreamRec<TStatusTestDialogBase>(otStatusTestDialog);
tv::TStreamRec RStringEditDialogBase =
    tv::MakeViewStreamRec<TStringEditDialogBase>(otStringEditDialog);
tv::TStreamRec RStringListBoxBase = tv::MakeViewStreamRec<TStringListBoxBase>(otStringListBox);
tv::TStreamRec RStringEntryDialogBase =
    tv::MakeViewStreamRec<TStringEntryDialogBase>(otStringEntryDialog);
// A collection is a stream object but not a view, hence MakeStreamRec. Its TStringEntry items need
// no record, because PutItem writes them as a bare key and text.
tv::TStreamRec RStringEntryCollection =
    tv::MakeStreamRec<TStringEntryCollection>(otStringEntryCollection);
tv::TStreamRec RAppStatusLineBase = tv::MakeViewStreamRec<TAppStatusLineBase>(otAppStatusLine);
tv::TStreamRec RProgramClusterBase = tv::MakeViewStreamRec<TProgramClusterBase>(otProgramCluster);
// A class apart from the framework's tv::RFileDialog, which RegisterKormTypes registers earlier.
// The two numbers must differ, or RegisterOnce would pass this record over.
tv::TStreamRec RFileDialogBase = tv::MakeViewStreamRec<TFileDialogBase>(otFileDialog);
tv::TStreamRec RRecentFilesCollection = tv::MakeStreamRec<TRecentFilesCollection>(otRecentFiles);
// Its entries go through Put and Get, so the class of an object held in the clipboard needs a
// registered record too, not just the collection.
tv::TStreamRec RClipboardCollection = tv::MakeStreamRec<TClipboardCollection>(otClipboard);
tv::TStreamRec RClipboardListBoxBase =
    tv::MakeViewStreamRec<TClipboardListBoxBase>(otClipboardListBox);
tv::TStreamRec RClipboardDialogBase =
    tv::MakeViewStreamRec<TClipboardDialogBase>(otClipboardDialog);
tv::TStreamRec RMenuItemsClipEntry = tv::MakeStreamRec<TMenuItemsClipEntry>(otMenuItemsClip);
tv::TStreamRec RStatusDefsClipEntry = tv::MakeStreamRec<TStatusDefsClipEntry>(otStatusDefsClip);
tv::TStreamRec RButtonOptDialogBase =
    tv::MakeViewStreamRec<TButtonOptDialogBase>(otButtonOptDialog);
tv::TStreamRec RInputOptDialogBase = tv::MakeViewStreamRec<TInputOptDialogBase>(otInputOptDialog);
tv::TStreamRec RDialogOptDialogBase =
    tv::MakeViewStreamRec<TDialogOptDialogBase>(otDialogOptDialog);
tv::TStreamRec RStaticOptDialogBase =
    tv::MakeViewStreamRec<TStaticOptDialogBase>(otStaticOptDialog);
tv::TStreamRec RLabelOptDialogBase = tv::MakeViewStreamRec<TLabelOptDialogBase>(otLabelOptDialog);
tv::TStreamRec RParamOptDialogBase = tv::MakeViewStreamRec<TParamOptDialogBase>(otParamOptDialog);
// The list, cluster and multi-check option dialogs store the same layout, a dialog and one list
// box index, so their separate ObjTypes are what tells them apart in a stream.
tv::TStreamRec RListOptDialogBase = tv::MakeViewStreamRec<TListOptDialogBase>(otListOptDialog);
tv::TStreamRec RMemoOptDialogBase = tv::MakeViewStreamRec<TMemoOptDialogBase>(otMemoOptDialog);
tv::TStreamRec RClusterOptDialogBase =
    tv::MakeViewStreamRec<TClusterOptDialogBase>(otClusterOptDialog);
tv::TStreamRec RMultiCheckOptDialogBase =
    tv::MakeViewStreamRec<TMultiCheckOptDialogBase>(otMultiCheckOptDialog);
tv::TStreamRec RStringItemListBase = tv::MakeViewStreamRec<TStringItemListBase>(otStringItemList);
tv::TStreamRec RStringItemDialogBase =
    tv::MakeViewStreamRec<TStringItemDialogBase>(otStringItemDialog);
// The test fixture hands this record and RResourceListBoxBase to tv::TSubstitution while it writes
// ResMngDlg, so that the window is stored with these classes.
tv::TStreamRec RResourceManagerBase =
    tv::MakeViewStreamRec<TResourceManagerBase>(otResourceManager);
tv::TStreamRec RResourceListBoxBase =
    tv::MakeViewStreamRec<TResourceListBoxBase>(otResourceListBox);
tv::TStreamRec RResourceInfoDialogBase =
    tv::MakeViewStreamRec<TResourceInfoDialogBase>(otResourceInfoDialog);
tv::TStreamRec RSubviewEditDialogBase =
    tv::MakeViewStreamRec<TSubviewEditDialogBase>(otSubviewEditDialog);
tv::TStreamRec RDoubleClickTextBase =
    tv::MakeViewStreamRec<TDoubleClickTextBase>(otDoubleClickText);
tv::TStreamRec RMouseDialogBase = tv::MakeViewStreamRec<TMouseDialogBase>(otMouseDialog);

namespace {

// Registers rec unless its ObjType is already in force.
void RegisterOnce(tv::TStreamRec& rec) {
  // The check goes by number, not by record: a different record already registered under it stays,
  // and a repeated call with the same record changes nothing.
  if (!tv::TRegistry::Global().IsRegistered(rec.ObjType)) tv::RegisterType(rec);
}

}  // namespace

void RegisterKormTypes() {
  // The collections here and the menus further down are registered by the framework as whole
  // groups, not record by record through RegisterOnce.
  tv::RegisterCollections();  // 50, 51
  // The list holds addresses so that RegisterOnce gets the global records themselves, not copies.
  for (tv::TStreamRec* rec : {&tv::RView, &tv::RFrame, &tv::RScrollBar, &tv::RListViewer,
                              &tv::RGroup, &tv::RWindow, &tv::RBackground, &tv::RDesktop})
    RegisterOnce(*rec);
  tv::RegisterMenus();  // 40, 41, 42, 43
  // A stored dialog carries its subviews as objects with ObjTypes of their own, so loading one
  // takes several records. A TLabelLinkDialogBase, for example, has handles to list boxes and
  // buttons, whose classes must be known as well as the dialog's.
  for (tv::TStreamRec* rec :
       {&tv::RDialog, &tv::RInputLine, &tv::RButton, &tv::RCluster, &tv::RRadioButtons,
        &tv::RCheckBoxes, &tv::RMultiCheckBoxes, &tv::RListBox, &tv::RStaticText, &tv::RLabel,
        &tv::RHistory, &tv::RParamText,
        // The file and directory dialog classes 60..68.
        &tv::RFileInputLine, &tv::RFileCollection, &tv::RFileList, &tv::RFileInfoPane,
        &tv::RFileDialog, &tv::RDirCollection, &tv::RDirListBox, &tv::RChDirDialog,
        &tv::RSortedListBox,
        // The editor classes: of 70..74 the framework has the memo.
        &tv::RMemo, &tv::RPXPictureValidator, &tv::RFilterValidator, &tv::RRangeValidator,
        &tv::RStringLookupValidator,
        // The help file (10000, 10001) is not made of stream objects here; the
        // colour dialog classes 21..26 follow.
        &tv::RColorSelector, &tv::RMonoSelector, &tv::RColorDisplay, &tv::RColorGroupList,
        &tv::RColorItemList, &tv::RColorDialog})
    RegisterOnce(*rec);

  // A record defined above must also be listed here, or this function does not register it;
  // RConstantTable is the one entry that comes from another header. Since the framework's records
  // are already in, a program record whose number was taken would be left out.
  for (tv::TStreamRec* rec :
       {&RLabelLinkDialogBase,   &RLabelListBoxBase,       &RNumberInputLineBase,
        &RConstantTable,         &RConstListButtonBase,    &RConstNameViewBase,
        &RConstListBoxBase,      &RConstEditDialogBase,    &RMenuEditDialogBase,
        &RMenuItemFieldBase,     &RMenuConstNameViewBase,  &RMenuConstListButtonBase,
        &RMenuTreeViewBase,      &RStatusEditDialogBase,   &RStatusDefListBase,
        &RStatusItemListBase,    &RStatusItemDialogBase,   &RStatusDefDialogBase,
        &RStatusTestDialogBase,  &RStringEditDialogBase,   &RStringListBoxBase,
        &RStringEntryDialogBase, &RStringEntryCollection,  &RAppStatusLineBase,
        &RProgramClusterBase,    &RFileDialogBase,         &RRecentFilesCollection,
        &RClipboardCollection,   &RClipboardListBoxBase,   &RClipboardDialogBase,
        &RMenuItemsClipEntry,    &RStatusDefsClipEntry,    &RButtonOptDialogBase,
        &RInputOptDialogBase,    &RDialogOptDialogBase,    &RStaticOptDialogBase,
        &RLabelOptDialogBase,    &RParamOptDialogBase,     &RListOptDialogBase,
        &RMemoOptDialogBase,     &RClusterOptDialogBase,   &RMultiCheckOptDialogBase,
        &RStringItemListBase,    &RStringItemDialogBase,   &RResourceManagerBase,
        &RResourceListBoxBase,   &RResourceInfoDialogBase, &RSubviewEditDialogBase,
        &RDoubleClickTextBase,   &RMouseDialogBase})
    RegisterOnce(*rec);
  // A record already in force for this number stays. To write a string list, the fixture puts
  // StrListMakerRec in with ReplaceRegistration, stores the list and then swaps this reader record
  // back.
  RegisterOnce(tv::StringListRec());  // 52, reader only
}

}  // namespace korm::streams

// The start-up registration of every stream type and the records of the
// program's own classes.
#include "streams/registration.hpp"

#include "streams/app_status_line.hpp"
#include "streams/constant_table.hpp"
#include "streams/control_records.hpp"
#include "streams/dialog_records.hpp"
#include "streams/program_collections.hpp"
#include "tv/collection.hpp"
#include "tv/controls.hpp"
#include "tv/menu_view.hpp"
#include "tv/std_dialogs.hpp"
#include "tv/string_list.hpp"
#include "tv/view_registration.hpp"

namespace korm::streams {

tv::TStreamRec RLabelLinkDialogBase = tv::MakeViewStreamRec<TLabelLinkDialogBase>(65000);
tv::TStreamRec RLabelListBoxBase = tv::MakeViewStreamRec<TLabelListBoxBase>(65001);
tv::TStreamRec RNumberInputLineBase = tv::MakeViewStreamRec<TNumberInputLineBase>(65010);
tv::TStreamRec RConstListButtonBase = tv::MakeViewStreamRec<TConstListButtonBase>(65012);
tv::TStreamRec RConstNameViewBase = tv::MakeViewStreamRec<TConstNameViewBase>(65013);
tv::TStreamRec RConstListBoxBase = tv::MakeViewStreamRec<TConstListBoxBase>(65014);
tv::TStreamRec RConstEditDialogBase = tv::MakeViewStreamRec<TConstEditDialogBase>(65015);
tv::TStreamRec RMenuEditDialogBase = tv::MakeViewStreamRec<TMenuEditDialogBase>(65020);
tv::TStreamRec RMenuItemFieldBase = tv::MakeViewStreamRec<TMenuItemFieldBase>(65021);
tv::TStreamRec RMenuConstNameViewBase = tv::MakeViewStreamRec<TMenuConstNameViewBase>(65022);
tv::TStreamRec RMenuConstListButtonBase = tv::MakeViewStreamRec<TMenuConstListButtonBase>(65023);
tv::TStreamRec RMenuTreeViewBase = tv::MakeViewStreamRec<TMenuTreeViewBase>(65024);
tv::TStreamRec RStatusEditDialogBase = tv::MakeViewStreamRec<TStatusEditDialogBase>(65030);
tv::TStreamRec RStatusDefListBase = tv::MakeViewStreamRec<TStatusDefListBase>(65031);
tv::TStreamRec RStatusItemListBase = tv::MakeViewStreamRec<TStatusItemListBase>(65032);
tv::TStreamRec RStatusItemDialogBase = tv::MakeViewStreamRec<TStatusItemDialogBase>(65033);
tv::TStreamRec RStatusDefDialogBase = tv::MakeViewStreamRec<TStatusDefDialogBase>(65034);
tv::TStreamRec RStatusTestDialogBase = tv::MakeViewStreamRec<TStatusTestDialogBase>(65035);
tv::TStreamRec RStringEditDialogBase = tv::MakeViewStreamRec<TStringEditDialogBase>(65040);
tv::TStreamRec RStringListBoxBase = tv::MakeViewStreamRec<TStringListBoxBase>(65041);
tv::TStreamRec RStringEntryDialogBase = tv::MakeViewStreamRec<TStringEntryDialogBase>(65042);
tv::TStreamRec RStringEntryCollection = tv::MakeStreamRec<TStringEntryCollection>(65043);
tv::TStreamRec RAppStatusLineBase = tv::MakeViewStreamRec<TAppStatusLineBase>(65050);
tv::TStreamRec RProgramClusterBase = tv::MakeViewStreamRec<TProgramClusterBase>(65051);
tv::TStreamRec RFileDialogBase = tv::MakeViewStreamRec<TFileDialogBase>(65052);
tv::TStreamRec RRecentFilesCollection = tv::MakeStreamRec<TRecentFilesCollection>(65053);
tv::TStreamRec RClipboardCollection = tv::MakeStreamRec<TClipboardCollection>(65060);
tv::TStreamRec RClipboardListBoxBase = tv::MakeViewStreamRec<TClipboardListBoxBase>(65061);
tv::TStreamRec RClipboardDialogBase = tv::MakeViewStreamRec<TClipboardDialogBase>(65062);
tv::TStreamRec RMenuItemsClipEntry = tv::MakeStreamRec<TMenuItemsClipEntry>(65063);
tv::TStreamRec RStatusDefsClipEntry = tv::MakeStreamRec<TStatusDefsClipEntry>(65064);
tv::TStreamRec RButtonOptDialogBase = tv::MakeViewStreamRec<TButtonOptDialogBase>(65070);
tv::TStreamRec RInputOptDialogBase = tv::MakeViewStreamRec<TInputOptDialogBase>(65071);
tv::TStreamRec RDialogOptDialogBase = tv::MakeViewStreamRec<TDialogOptDialogBase>(65072);
tv::TStreamRec RStaticOptDialogBase = tv::MakeViewStreamRec<TStaticOptDialogBase>(65073);
tv::TStreamRec RLabelOptDialogBase = tv::MakeViewStreamRec<TLabelOptDialogBase>(65074);
tv::TStreamRec RParamOptDialogBase = tv::MakeViewStreamRec<TParamOptDialogBase>(65075);
tv::TStreamRec RListOptDialogBase = tv::MakeViewStreamRec<TListOptDialogBase>(65076);
tv::TStreamRec RMemoOptDialogBase = tv::MakeViewStreamRec<TMemoOptDialogBase>(65077);
tv::TStreamRec RClusterOptDialogBase = tv::MakeViewStreamRec<TClusterOptDialogBase>(65078);
tv::TStreamRec RMultiCheckOptDialogBase = tv::MakeViewStreamRec<TMultiCheckOptDialogBase>(65079);
tv::TStreamRec RStringItemListBase = tv::MakeViewStreamRec<TStringItemListBase>(65080);
tv::TStreamRec RStringItemDialogBase = tv::MakeViewStreamRec<TStringItemDialogBase>(65081);
tv::TStreamRec RResourceManagerBase = tv::MakeViewStreamRec<TResourceManagerBase>(65090);
tv::TStreamRec RResourceListBoxBase = tv::MakeViewStreamRec<TResourceListBoxBase>(65091);
tv::TStreamRec RResourceInfoDialogBase = tv::MakeViewStreamRec<TResourceInfoDialogBase>(65092);
tv::TStreamRec RSubviewEditDialogBase = tv::MakeViewStreamRec<TSubviewEditDialogBase>(65100);
tv::TStreamRec RDoubleClickTextBase = tv::MakeViewStreamRec<TDoubleClickTextBase>(65110);
tv::TStreamRec RMouseDialogBase = tv::MakeViewStreamRec<TMouseDialogBase>(65111);

namespace {

// Registers rec unless its ObjType is already in force.
void RegisterOnce(tv::TStreamRec& rec) {
  if (!tv::TRegistry::Global().IsRegistered(rec.ObjType)) tv::RegisterType(rec);
}

}  // namespace

void RegisterKormTypes() {
  tv::RegisterCollections();  // 50, 51
  for (tv::TStreamRec* rec : {&tv::RView, &tv::RFrame, &tv::RScrollBar, &tv::RListViewer,
                              &tv::RGroup, &tv::RWindow, &tv::RBackground, &tv::RDesktop})
    RegisterOnce(*rec);
  tv::RegisterMenus();  // 40, 41, 42, 43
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
  RegisterOnce(tv::StringListRec());  // 52, reader only
}

}  // namespace korm::streams

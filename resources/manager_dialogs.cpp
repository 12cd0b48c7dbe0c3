// The resource manager window and its dialogs: resource info, the filter and
// the choice of what to create.
#include "dialog_kit.hpp"
#include "resource_builders.hpp"
#include "streams/dialog_records.hpp"
#include "streams/program_ids.hpp"

namespace korm::resources {

using tv::TRect;

TBuilt BuildResMngDlg() {
  // 70 x 21 at column 5, row 1 of the desktop; not centred.
  auto d = NewPlacedDialog<streams::TResourceManagerBase>(TRect(5, 1, 75, 22), "Resource manager",
                                                          10241);
  // Data order: the list, the count, the filter name, the file name.
  auto* bar = AddScrollBar(*d, TRect(54, 6, 55, 19));
  // The list comes first because the data record follows the order of insertion. The scroll bar
  // before it and the labels and static text between carry no data, so they can stand among the
  // data views without shifting the record.
  auto* list = Add<streams::TResourceListBoxBase>(*d, TRect(3, 6, 54, 19), 1, bar);
  list->HelpCtx = 12;
  AddLabel(*d, TRect(2, 5, 12, 6), "~O~bjects", list);
  // The last argument is the number of parameters the format takes from the record, and it has to
  // agree with the % fields in the text. The count is padded to three places, so 7 shows as two
  // spaces and a 7.
  auto* count = AddParamText(*d, TRect(3, 2, 35, 3), "Number of resources: %3d.", 1);
  AddParamText(*d, TRect(37, 2, 67, 3), "Filter: %s", 1);
  AddText(*d, TRect(3, 3, 13, 4), "Filename:");
  auto* name = AddParamText(*d, TRect(3, 4, 54, 5), "%s", 1);
  // As the default button, Edit also answers Enter while the list has the focus.
  AddButton(*d, TRect(57, 5, 67, 7), "Edit", ids::cmRmEdit, tv::bfDefault, 10242);
  AddButton(*d, TRect(57, 7, 67, 9), "~N~ew", ids::cmRmNew, tv::bfNormal, 10243);
  AddButton(*d, TRect(57, 9, 67, 11), "~D~elete", ids::cmRmDelete, tv::bfNormal, 10244);
  AddButton(*d, TRect(57, 11, 67, 13), "Fi~l~ter", ids::cmRmFilter, tv::bfNormal, 10245);
  AddButton(*d, TRect(57, 13, 67, 15), "~I~nfo", ids::cmRmInfo, tv::bfNormal, 10246);
  AddHelp(*d, TRect(57, 15, 67, 17));
  AddButton(*d, TRect(57, 17, 67, 19), "Clo~s~e", ids::cmRmClose, tv::bfNormal, 10247);
  // The dialog keeps direct pointers to the list, the count and the file name. The filter text has
  // none and is reached through the data record.
  d->ListBox = list;
  d->CountText = count;
  d->NameText = name;
  SelectFirst(*d, list);
  return d;
}

TBuilt BuildInfoDlg() {
  auto d = NewDialog<streams::TResourceInfoDialogBase>(50, 12, "Resource info", 10076);
  // The record runs key, type, size, position. The first two are input fields, the last two are
  // single-parameter texts that can only be shown.
  auto* key = AddInput(*d, TRect(3, 3, 35, 4), 30, 10077);
  AddLabel(*d, TRect(2, 2, 8, 3), "Ke~y~", key);
  auto* type = AddInput(*d, TRect(3, 6, 10, 7), 5, 10078, HexDigits());
  AddLabel(*d, TRect(2, 5, 9, 6), "~T~ype", type);
  AddParamText(*d, TRect(3, 8, 35, 9), "Size     : %d", 1);
  AddParamText(*d, TRect(3, 9, 35, 10), "Position : %d", 1);
  AddOkCancelHelp(*d, TRect(38, 2, 48, 4), {0, 2});
  SelectFirst(*d, key);
  return d;
}

TBuilt BuildSelectFilterDlg() {
  auto d = NewDialog(40, 12, "Select filter", 10248);
  // The value is the row's index from 0 to 5, so "None" is 5 and not 0. The rectangle has six
  // rows, one for each choice.
  auto* filters = AddCluster<tv::TRadioButtons>(
      *d, TRect(3, 3, 22, 9),
      {"~D~ialogs", "Sub~v~iews", "~M~enus", "Status~l~ines", "~S~tringtables", "~N~one"}, 10249);
  AddLabel(*d, TRect(2, 2, 12, 3), "~F~ilters", filters);
  AddOkCancelHelp(*d, TRect(26, 3, 36, 5), {0, 2});
  SelectFirst(*d, filters);
  return d;
}

TBuilt BuildWhatToEditDlg() {
  auto d = NewDialog(40, 11, "Create...", 10255);
  // These five kinds stand in the same order as the first five of BuildSelectFilterDlg, so an
  // index means the same kind in both: 3 is the status line.
  auto* what = AddCluster<tv::TRadioButtons>(
      *d, TRect(3, 3, 22, 8), {"~D~ialog", "Sub~v~iew", "~M~enu", "Status~l~ine", "~S~tringtable"},
      10256);
  AddLabel(*d, TRect(2, 2, 9, 3), "~W~hat", what);
  AddOkCancelHelp(*d, TRect(26, 3, 36, 5), {0, 2});
  SelectFirst(*d, what);
  return d;
}

}  // namespace korm::resources

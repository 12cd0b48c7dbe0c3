// Commands of the program's own dialogs that the dialog resources carry and
// the classes that run those dialogs answer.
#pragma once

#include <cstdint>

namespace korm::streams {

enum : uint16_t {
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

}  // namespace korm::streams

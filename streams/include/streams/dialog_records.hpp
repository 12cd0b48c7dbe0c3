// The stored records of the program's own dialogs and windows.
//
// Every class here is a dialog: its record is the dialog record (window record
// with Flags, ZoomRect, Number, Palette, Frame and Title after the group
// record), followed by the subview indexes of the subviews the class keeps a
// handle on, in the order listed at each class ("+ 2 indexes: A, B"). A
// subview index names a subview of the dialog by its 1-based stored position,
// 0 = none. Classes without handles store the dialog record alone.
//
// As with the controls (control_records.hpp), these classes carry the record
// only; the behaviour class derives from its base here and registers itself
// under the same ObjType. The name is the behaviour class's name with "Base".
// The handles are views the dialog owns as subviews; each may be null.
#pragma once

#include "tv/button.hpp"
#include "tv/cluster.hpp"
#include "tv/dialog.hpp"
#include "tv/file_dialog.hpp"
#include "tv/input_line.hpp"
#include "tv/label.hpp"
#include "tv/list_box.hpp"
#include "tv/list_viewer.hpp"
#include "tv/outline.hpp"
#include "tv/scroll_bar.hpp"
#include "tv/static_text.hpp"

namespace korm::streams {

// 65000 "EditLabels": + 4 indexes: linked-labels list, available-labels
// list, link button, unlink button.
class TLabelLinkDialogBase : public tv::TDialog {
 public:
  using TDialog::TDialog;
  explicit TLabelLinkDialogBase(tv::TStream& s);
  void Store(tv::TStream& s) const override;

  tv::TListBox* LinkedList = nullptr;
  tv::TListBox* AvailableList = nullptr;
  tv::TButton* LinkButton = nullptr;
  tv::TButton* UnlinkButton = nullptr;
};

// 65015 "ConstEdDlg": + 1 index: the constant list.
class TConstEditDialogBase : public tv::TDialog {
 public:
  using TDialog::TDialog;
  explicit TConstEditDialogBase(tv::TStream& s);
  void Store(tv::TStream& s) const override;

  tv::TListBox* ConstList = nullptr;
};

// 65020 "MenuEdDlg": + 1 index: the item tree.
class TMenuEditDialogBase : public tv::TDialog {
 public:
  using TDialog::TDialog;
  explicit TMenuEditDialogBase(tv::TStream& s);
  void Store(tv::TStream& s) const override;

  tv::TOutlineViewer* Tree = nullptr;
};

// 65030 "StatEdDlg": + 2 indexes: status definitions list, status items list.
class TStatusEditDialogBase : public tv::TDialog {
 public:
  using TDialog::TDialog;
  explicit TStatusEditDialogBase(tv::TStream& s);
  void Store(tv::TStream& s) const override;

  tv::TListViewer* DefList = nullptr;
  tv::TListViewer* ItemList = nullptr;
};

// 65033 "StatItemEdDlg": + 3 indexes: insert buttons, their label, text field.
class TStatusItemDialogBase : public tv::TDialog {
 public:
  using TDialog::TDialog;
  explicit TStatusItemDialogBase(tv::TStream& s);
  void Store(tv::TStream& s) const override;

  tv::TCluster* InsertButtons = nullptr;
  tv::TLabel* InsertLabel = nullptr;
  tv::TInputLine* TextField = nullptr;
};

// 65034 "StatDefEdDlg": + 1 index: the insert buttons.
class TStatusDefDialogBase : public tv::TDialog {
 public:
  using TDialog::TDialog;
  explicit TStatusDefDialogBase(tv::TStream& s);
  void Store(tv::TStream& s) const override;

  tv::TCluster* InsertButtons = nullptr;
};

// 65035 "HelpCtxDlg".
class TStatusTestDialogBase : public tv::TDialog {
 public:
  using TDialog::TDialog;
};

// 65040 "StringEditDlg": + 1 index: the string list.
class TStringEditDialogBase : public tv::TDialog {
 public:
  using TDialog::TDialog;
  explicit TStringEditDialogBase(tv::TStream& s);
  void Store(tv::TStream& s) const override;

  tv::TListBox* List = nullptr;
};

// 65042 "EditStrDlg" and "NewStrDlg".
class TStringEntryDialogBase : public tv::TDialog {
 public:
  using TDialog::TDialog;
};

// 65052 "FileDlg": the framework's file dialog record (dialog record,
// WildCard, and the subview indexes of the name field and the file list).
class TFileDialogBase : public tv::TFileDialog {
 public:
  using TFileDialog::TFileDialog;
};

// 65062 "ClipBrdDlg": + 1 index: the clipboard list.
class TClipboardDialogBase : public tv::TDialog {
 public:
  using TDialog::TDialog;
  explicit TClipboardDialogBase(tv::TStream& s);
  void Store(tv::TStream& s) const override;

  tv::TListBox* List = nullptr;
};

// 65070 "ButtonOptDlg".
class TButtonOptDialogBase : public tv::TDialog {
 public:
  using TDialog::TDialog;
};

// 65071 "InputOptDlg".
class TInputOptDialogBase : public tv::TDialog {
 public:
  using TDialog::TDialog;
};

// 65072 "DialogOptDlg".
class TDialogOptDialogBase : public tv::TDialog {
 public:
  using TDialog::TDialog;
};

// 65073 "StaticOptDlg".
class TStaticOptDialogBase : public tv::TDialog {
 public:
  using TDialog::TDialog;
};

// 65074 "LabelOptDlg".
class TLabelOptDialogBase : public tv::TDialog {
 public:
  using TDialog::TDialog;
};

// 65075 "ParamOptDlg".
class TParamOptDialogBase : public tv::TDialog {
 public:
  using TDialog::TDialog;
};

// 65076 "ListOptDlg" and "SortedListOptDlg": + 1 index: the test-string list.
class TListOptDialogBase : public tv::TDialog {
 public:
  using TDialog::TDialog;
  explicit TListOptDialogBase(tv::TStream& s);
  void Store(tv::TStream& s) const override;

  tv::TListBox* StringList = nullptr;
};

// 65077 "MemoOptDlg".
class TMemoOptDialogBase : public tv::TDialog {
 public:
  using TDialog::TDialog;
};

// 65078 "ClusterOptDlg": + 1 index: the item list.
class TClusterOptDialogBase : public tv::TDialog {
 public:
  using TDialog::TDialog;
  explicit TClusterOptDialogBase(tv::TStream& s);
  void Store(tv::TStream& s) const override;

  tv::TListBox* StringList = nullptr;
};

// 65079 "MultiCheckOptDlg": + 1 index: the item list.
class TMultiCheckOptDialogBase : public tv::TDialog {
 public:
  using TDialog::TDialog;
  explicit TMultiCheckOptDialogBase(tv::TStream& s);
  void Store(tv::TStream& s) const override;

  tv::TListBox* StringList = nullptr;
};

// 65081 "EditSItem".
class TStringItemDialogBase : public tv::TDialog {
 public:
  using TDialog::TDialog;
};

// 65090 "ResMngDlg": + 3 indexes: the resource list, the count text, the file
// name text.
class TResourceManagerBase : public tv::TDialog {
 public:
  using TDialog::TDialog;
  explicit TResourceManagerBase(tv::TStream& s);
  void Store(tv::TStream& s) const override;

  tv::TListBox* ListBox = nullptr;
  tv::TStaticText* CountText = nullptr;
  tv::TStaticText* NameText = nullptr;
};

// 65092 "InfoDlg".
class TResourceInfoDialogBase : public tv::TDialog {
 public:
  using TDialog::TDialog;
};

// 65100 "SubEditDlg".
class TSubviewEditDialogBase : public tv::TDialog {
 public:
  using TDialog::TDialog;
};

// 65111 "MouseSettingsDlg": + 1 index: the double-click scroll bar.
class TMouseDialogBase : public tv::TDialog {
 public:
  using TDialog::TDialog;
  explicit TMouseDialogBase(tv::TStream& s);
  void Store(tv::TStream& s) const override;

  tv::TScrollBar* ScrollBar = nullptr;
};

}  // namespace korm::streams

// The stored records of the program's own controls: list boxes, number fields,
// the menu and status line designers' views and the mouse dialog's test text.
//
// These classes carry the record and nothing else; the subsystem that gives a
// control its behaviour derives from the class here and puts its own
// registration in force for the same ObjType (tv::ReplaceRegistration). Each
// class is named after the behaviour class it stands under, with "Base"
// added (TResourceListBoxBase stands under TResourceListBox).
//
// Records (the base records are those of the framework's classes):
//   65001, 65014, 65041, 65061  list box record
//   65091                       list box record (a sorted list box)
//   65010                       input line record
//   65012, 65023                view record, Link (peer reference to the number
//                               input line), Table (Integer: 1 commands, 2 help
//                               contexts, 3 key codes), Hex (Boolean: the pick
//                               list shows hexadecimal values)
//   65013, 65022                view record, Link (peer reference), Table (Integer)
//   65021                       input line record, Field (Byte: 0 name, 1 parameter
//                               text, 2 command, 3 help context, 4 key code)
//   65024                       outline viewer record: view record, HScrollBar and
//                               VScrollBar (peer references), Delta and Limit
//                               (Points), Focused (Integer)
//   65031, 65032                list viewer record
//   65051                       cluster record
//   65080                       list box record, Sorted (Byte: 1 when the strings
//                               stay sorted)
//   65110                       static text record
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "tv/cluster.hpp"
#include "tv/input_line.hpp"
#include "tv/list_box.hpp"
#include "tv/list_viewer.hpp"
#include "tv/outline.hpp"
#include "tv/static_text.hpp"

namespace korm::streams {

// Which constant table a number field uses.
enum : int16_t { ctCommands = 1, ctHelpCtxs = 2, ctKeyCodes = 3 };

// 65001: a list of labels in the label link editor.
class TLabelListBoxBase : public tv::TListBox {
 public:
  using TListBox::TListBox;
};

// 65014: the constant list of the constant editor.
class TConstListBoxBase : public tv::TListBox {
 public:
  using TListBox::TListBox;
};

// 65041: the string list of the string list designer.
class TStringListBoxBase : public tv::TListBox {
 public:
  using TListBox::TListBox;
};

// 65061: the entry list of the clipboard dialog.
class TClipboardListBoxBase : public tv::TListBox {
 public:
  using TListBox::TListBox;
};

// 65091: the resource list of the resource manager.
class TResourceListBoxBase : public tv::TSortedListBox {
 public:
  using TSortedListBox::TSortedListBox;
};

// 65010: the input line of a number field (commands, help contexts, key codes).
class TNumberInputLineBase : public tv::TInputLine {
 public:
  using TInputLine::TInputLine;
};

// 65012: the pick-list button beside a number field.
class TConstListButtonBase : public tv::TView {
 public:
  // link is the number field's input line, a view of the same owner; not owned.
  TConstListButtonBase(const tv::TRect& bounds, tv::TInputLine* link, int16_t table, bool hex);
  explicit TConstListButtonBase(tv::TStream& s);
  void Store(tv::TStream& s) const override;

  tv::TInputLine* Link = nullptr;
  int16_t Table = ctCommands;
  bool Hex = false;
};

// 65013: the constant name shown under a number field.
class TConstNameViewBase : public tv::TView {
 public:
  // link is the number field's input line, a view of the same owner; not owned.
  TConstNameViewBase(const tv::TRect& bounds, tv::TInputLine* link, int16_t table);
  explicit TConstNameViewBase(tv::TStream& s);
  void Store(tv::TStream& s) const override;

  tv::TInputLine* Link = nullptr;
  int16_t Table = ctCommands;
};

// 65021: one of the menu designer's item fields.
class TMenuItemFieldBase : public tv::TInputLine {
 public:
  enum : uint8_t { fName = 0, fParam = 1, fCommand = 2, fHelpCtx = 3, fKeyCode = 4 };

  TMenuItemFieldBase(const tv::TRect& bounds, int maxLen, uint8_t field,
                     std::unique_ptr<tv::TValidator> validator = nullptr);
  explicit TMenuItemFieldBase(tv::TStream& s);
  void Store(tv::TStream& s) const override;

  uint8_t Field = fName;
};

// 65022: the constant name display of the menu designer.
class TMenuConstNameViewBase : public TConstNameViewBase {
 public:
  using TConstNameViewBase::TConstNameViewBase;
};

// 65023: the pick-list button of the menu designer.
class TMenuConstListButtonBase : public TConstListButtonBase {
 public:
  using TConstListButtonBase::TConstListButtonBase;
};

// 65024: the menu designer's item tree. It stores the outline viewer's record;
// the tree itself is the designer's, so this class shows no nodes.
class TMenuTreeViewBase : public tv::TOutlineViewer {
 public:
  using TOutlineViewer::TOutlineViewer;

  void* GetRoot() override { return nullptr; }
  int GetNumChildren(void*) override { return 0; }
  void* GetChild(void*, int) override { return nullptr; }
  std::string GetText(void*) override { return {}; }
  bool IsExpanded(void*) override { return true; }
  void Adjust(void*, bool) override {}
};

// 65031: the status definitions list of the status line designer.
class TStatusDefListBase : public tv::TListViewer {
 public:
  using TListViewer::TListViewer;
};

// 65032: the status items list of the status line designer.
class TStatusItemListBase : public tv::TListViewer {
 public:
  using TListViewer::TListViewer;
};

// 65051: the program's cluster class.
class TProgramClusterBase : public tv::TCluster {
 public:
  using TCluster::TCluster;
};

// 65080: the editable string list of the cluster, list box and lookup
// validator option dialogs.
class TStringItemListBase : public tv::TListBox {
 public:
  TStringItemListBase(const tv::TRect& bounds, int numCols, tv::TScrollBar* scrollBar, bool sorted);
  explicit TStringItemListBase(tv::TStream& s);
  void Store(tv::TStream& s) const override;

  bool Sorted = false;
};

// 65110: the double-click test text of the mouse dialog.
class TDoubleClickTextBase : public tv::TStaticText {
 public:
  using TStaticText::TStaticText;
};

}  // namespace korm::streams

// The Sourcer's dialogs and the constant editor's.
#include "dialog_kit.hpp"
#include "resource_builders.hpp"
#include "streams/control_records.hpp"
#include "streams/dialog_records.hpp"
#include "streams/program_ids.hpp"

namespace korm::resources {

using tv::TRect;

// Builds the option dialogs of code generation and the dialogs that list and edit constants. Each
// builder creates the window, adds a control and then the label that points to it, adds the
// buttons, and finally hands the control that starts selected to SelectFirst. The returned pointer
// passes the whole dialog to the caller. Rectangles are left, top, right, bottom, with right and
// bottom just outside the view.
TBuilt BuildSourcerDlg() {
  auto d = NewDialog(48, 13, "Code generation", 10270);
  auto* type = AddCluster<tv::TRadioButtons>(
      *d, TRect(3, 3, 30, 11),
      {"Skeleton ~A~pplication", "Resource file ~B~uilder", "~D~ialog unit", "~M~enu unit",
       "S~t~atus unit", "Sub~v~iew unit", "~S~tring table unit", "~C~onstant unit"},
      10271);
  AddLabel(*d, TRect(3, 2, 9, 3), "T~y~pe", type);
  AddOkCancelHelp(*d, TRect(34, 3, 44, 5), {0, 2});
  SelectFirst(*d, type);
  return d;
}

TBuilt BuildDialogSourcerDlg() {
  auto d = NewDialog(50, 13, "Dialog unit Generation Options", 10270);
  auto* options =
      AddCluster<tv::TCheckBoxes>(*d, TRect(3, 3, 33, 7),
                                  {"~I~nherited Methods", "~R~egistration Record",
                                   "Registration ~P~rocedure", "Set~D~ata/GetData Record"},
                                  10279);
  // Bit n belongs to the box at index n: 1 + 2 + 4 + 8 = 0x0F. The boxes stand in the order of the
  // flags goInheritedMethods to goTransferRecord.
  options->Value = 0x0F;  // all four preset
  AddLabel(*d, TRect(3, 2, 11, 3), "~O~ptions", options);
  auto* first = AddInput(*d, TRect(3, 9, 12, 10), 5, 10282, HexDigits());
  first->Data = "1000";
  AddLabel(*d, TRect(3, 8, 25, 9), "First Obj~T~ype value", first);
  AddOkCancelHelp(*d, TRect(37, 3, 47, 5), {0, 2});
  SelectFirst(*d, options);
  return d;
}

TBuilt BuildGenConstUnitDlg() {
  auto d = NewDialog(44, 11, "Generate constant unit", 10270);
  // The choices stand in the order of TConstantChoice, from Commands = 0 to All = 3. A radio
  // cluster's value is the index of the marked choice, so both orders have to change together.
  auto* include = AddCluster<tv::TRadioButtons>(
      *d, TRect(3, 3, 22, 7), {"~C~ommands", "~H~elp contexts", "~K~eycodes", "~A~ll"},
      tv::hcNoContext);
  AddLabel(*d, TRect(3, 2, 12, 3), "~I~nclude", include);
  AddOkCancelHelp(*d, TRect(30, 2, 40, 4), {0, 2});
  SelectFirst(*d, include);
  return d;
}

TBuilt BuildConstEdDlg() {
  auto d = NewDialog<streams::TConstEditDialogBase>(60, 18, "Edit constants", 10261);
  auto* bar = AddScrollBar(*d, TRect(44, 3, 45, 16));
  auto* list = Add<streams::TConstListBoxBase>(*d, TRect(3, 3, 44, 16), 1, bar);
  list->HelpCtx = 10262;
  AddLabel(*d, TRect(3, 2, 15, 3), "~C~onstants", list);
  AddOk(*d, TRect(47, 3, 57, 5), false);
  // Edit is the default button, so Enter in the list edits; OK is added with false to leave that
  // role free.
  AddButton(*d, TRect(47, 5, 57, 7), "~E~dit", ids::cmConstEdit, tv::bfDefault, 10263);
  AddButton(*d, TRect(47, 7, 57, 9), "~N~ew", ids::cmConstNew, tv::bfNormal, 10264);
  AddButton(*d, TRect(47, 9, 57, 11), "~D~elete", ids::cmConstDelete, tv::bfNormal, 10265);
  AddButton(*d, TRect(47, 11, 57, 13), "Del ~A~ll", ids::cmConstDeleteAll, tv::bfNormal, 10266);
  AddHelp(*d, TRect(47, 13, 57, 15));
  d->ConstList = list;
  SelectFirst(*d, list);
  return d;
}

TBuilt BuildEditCItemDlg() {
  auto d = NewDialog(46, 10, "Edit constant", 10267);
  auto* value = AddInput(*d, TRect(3, 3, 12, 4), 5, 10268, HexDigits());
  value->Data = "0";
  AddLabel(*d, TRect(3, 2, 9, 3), "~V~alue", value);
  // The 32 columns hold 30 characters plus the margin column an input line keeps at each side.
  auto* name = AddInput(*d, TRect(3, 6, 35, 7), 30, 10269);
  AddLabel(*d, TRect(3, 5, 15, 6), "~I~dentifier", name);
  AddOkCancelHelp(*d, TRect(6, 7, 16, 9), {12, 0});
  SelectFirst(*d, value);
  return d;
}

}  // namespace korm::resources

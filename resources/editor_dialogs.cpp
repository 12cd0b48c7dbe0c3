// The windows and dialogs of the menu, status line, string list and subview
// designers.
#include "dialog_kit.hpp"
#include "resource_builders.hpp"
#include "streams/control_records.hpp"
#include "streams/dialog_records.hpp"
#include "streams/program_ids.hpp"
#include "tv/list_viewer.hpp"

namespace korm::resources {

using streams::ctCommands;
using streams::ctHelpCtxs;
using streams::ctKeyCodes;
using tv::TRect;

namespace {

// One item field of the menu designer with its label.
streams::TMenuItemFieldBase* AddItemField(tv::TGroup& g, const TRect& r, int maxLen, uint8_t field,
                                          std::unique_ptr<tv::TValidator> validator,
                                          std::string_view label) {
  // The validator is moved into the field, so callers pass a fresh one for each field, or nullptr
  // when the input needs no check.
  auto* line = Add<streams::TMenuItemFieldBase>(g, r, maxLen, field, std::move(validator));
  // The size counts both tildes of the shortcut mark, so the label gets a little more room than it
  // shows. "~N~ame" has 6 characters, giving width 7 and columns 3 to 10 for a field that starts
  // at column 3.
  int width = int(label.size()) + 1;
  // The label takes the row directly above the field, so that row must be kept free in the layout.
  AddLabel(g, TRect(r.A.X, r.A.Y - 1, r.A.X + width, r.A.Y), label, line);
  return line;
}

// The menu designer's list button and constant name display of a field.
void AddMenuConstViews(tv::TGroup& g, tv::TInputLine* field, const TRect& button, const TRect& name,
                       int16_t table) {
  // The last argument is true just for the key code table. Of the three calls in BuildMenuEdDlg,
  // those for ctCommands and ctHelpCtxs pass false and the one for ctKeyCodes passes true.
  Add<streams::TMenuConstListButtonBase>(g, button, field, table, table == ctKeyCodes);
  Add<streams::TMenuConstNameViewBase>(g, name, field, table);
}

// The "~I~nsert" radio buttons "~A~fter" and "~B~efore" of the status editors.
tv::TRadioButtons* AddInsertChoice(tv::TGroup& g, const TRect& r, uint16_t helpCtx,
                                   tv::TLabel** label = nullptr) {
  // Each choice needs a row, so r must be two rows high. "After" is value 0 and "Before" is value
  // 1, because a Turbo Vision radio cluster holds the index of the pressed button.
  auto* choice = AddCluster<tv::TRadioButtons>(g, r, {"~A~fter", "~B~efore"}, helpCtx);
  auto* l = AddLabel(g, TRect(r.A.X, r.A.Y - 1, r.A.X + 8, r.A.Y), "~I~nsert", choice);
  // The label is handed back only on request. BuildStatItemEdDlg asks for it, while
  // BuildStatDefEdDlg leaves the argument null.
  if (label != nullptr) *label = l;
  return choice;
}

// "EditStrDlg" and "NewStrDlg": the key field with its help context list and
// name, the string field with its history, and the buttons addButtons inserts.
template <class F>
TBuilt StringEntry(std::string_view title, F addButtons) {
  auto d = NewDialog<streams::TStringEntryDialogBase>(60, 8, title, tv::hcNoContext);
  // In Turbo Vision ofCentered is the horizontal and vertical centring bits together. Clearing
  // both and setting ofCenterX again keeps the dialog centred across the screen but lets it stay
  // on the row of its bounds.
  d->Options = uint16_t((d->Options & ~tv::ofCentered) | tv::ofCenterX);
  // The field must exist before the list button and the name display below, since both are linked
  // to it by pointer.
  auto* key = AddNumberInput(*d, TRect(3, 3, 12, 4), 10085);
  AddLabel(*d, TRect(3, 2, 8, 3), "Ke~y~", key);
  AddConstButton(*d, TRect(12, 3, 15, 4), key, ctHelpCtxs);
  AddConstName(*d, TRect(3, 4, 20, 5), key, ctHelpCtxs);
  auto* text = AddInput(*d, TRect(17, 3, 55, 4), 255, 10086);
  AddLabel(*d, TRect(17, 2, 25, 3), "~S~tring", text);
  // Turbo Vision keeps history by id, so both dialogs built here offer the same earlier strings
  // under id 100.
  Add<tv::THistory>(*d, TRect(55, 3, 58, 4), text, 100);
  // The buttons go in after the fields, which puts them behind the fields in the tab order.
  // SelectFirst follows once the dialog has its full set of subviews.
  addButtons(*d);
  SelectFirst(*d, key);
  return d;
}

}  // namespace

// Views are added in tab order: the five item fields with their helpers, then the buttons, then
// the tree. In Turbo Vision insertion order also fixes the order of a group's data record, so
// moving a line here can change more than the look.
TBuilt BuildMenuEdDlg() {
  auto d = NewPlacedDialog<streams::TMenuEditDialogBase>(TRect(0, 0, 80, 18), "Edit menu",
                                                         ids::hcMenuDesigner);
  auto* name = AddItemField(*d, TRect(3, 4, 25, 5), 31, streams::TMenuItemFieldBase::fName, nullptr,
                            "~N~ame");
  AddItemField(*d, TRect(27, 4, 49, 5), 31, streams::TMenuItemFieldBase::fParam, nullptr,
               "~P~aram");
  // Five characters are enough for 65535, the upper bound. Zero is refused by the range, so an
  // item cannot be given command 0 through this field.
  auto* command = AddItemField(*d, TRect(3, 7, 22, 8), 5, streams::TMenuItemFieldBase::fCommand,
                               Range(1, 65535), "~C~ommand");
  AddMenuConstViews(*d, command, TRect(22, 7, 25, 8), TRect(3, 8, 22, 9), ctCommands);
  // A filter validator looks at the characters alone, so this field accepts digits and the dollar
  // sign without a numeric bound such as Range gives the command field.
  auto* help = AddItemField(*d, TRect(27, 7, 46, 8), 5, streams::TMenuItemFieldBase::fHelpCtx,
                            std::make_unique<tv::TFilterValidator>("$0123456789"), "~H~elpCtx");
  AddMenuConstViews(*d, help, TRect(46, 7, 49, 8), TRect(27, 8, 46, 9), ctHelpCtxs);
  auto* key = AddItemField(*d, TRect(3, 11, 22, 12), 5, streams::TMenuItemFieldBase::fKeyCode,
                           HexDigits(), "Ke~y~Code");
  AddMenuConstViews(*d, key, TRect(22, 11, 25, 12), TRect(3, 12, 22, 13), ctKeyCodes);
  // In Turbo Vision only commands below 256 can be disabled. 253 to 255 are in that range, so
  // these three buttons can be greyed while their action does not apply.
  AddButton(*d, TRect(38, 9, 48, 11), "Ne~w~", 253, tv::bfNormal, 10217);
  AddButton(*d, TRect(38, 11, 48, 13), "~D~el", 254, tv::bfNormal, 10218);
  AddButton(*d, TRect(38, 13, 48, 15), "~M~ove", 255, tv::bfNormal, 10219);
  // The rectangle is that of the first button and the pair is the step to the next one. With {10,
  // 0} they stand side by side at columns 3, 13 and 23; a pair such as {0, 2} stacks them
  // downwards instead.
  AddOkCancelHelp(*d, TRect(3, 15, 13, 17), {10, 0});
  // The scroll bar is made before the tree because the tree takes it as an argument. It covers the
  // tree's rows, 3 to 17, in the column right after the tree's last one; the null argument means
  // there is no horizontal bar.
  auto* bar = AddScrollBar(*d, TRect(79, 3, 80, 17));
  auto* tree = Add<streams::TMenuTreeViewBase>(*d, TRect(51, 3, 79, 17), nullptr, bar);
  AddLabel(*d, TRect(51, 2, 58, 3), "~T~ree ", tree);
  d->Tree = tree;
  SelectFirst(*d, name);
  return d;
}

// The type is read as an index: 0 for an item, 1 for a separator and 2 for a submenu. Changing the
// order of the names changes what the stored value means.
TBuilt BuildNewMItemDlg() {
  auto d = NewDialog(36, 10, "New menu item", ids::hcNewMenuItem);
  auto* type = AddCluster<tv::TRadioButtons>(*d, TRect(3, 3, 20, 6),
                                             {"~I~tem", "Separa~t~or", "~S~ubmenu"}, 10205);
  AddLabel(*d, TRect(3, 2, 9, 3), "~T~ype", type);
  AddOkCancelHelp(*d, TRect(23, 2, 33, 4), {0, 2});
  SelectFirst(*d, type);
  return d;
}

// The answer is the command that ends the dialog: cmYes puts the item into the submenu, cmNo puts
// it after, and Cancel gives up the insertion.
TBuilt BuildWhereToInsDlg() {
  auto d = NewDialog(44, 8, "Insert", tv::hcNoContext);
  // The character 3 at the start of a line centres it in a Turbo Vision static text. It holds for
  // one line only, so it is repeated after the line break.
  AddText(*d, TRect(3, 2, 41, 4), "\x03Insert the new item into the submenu,\r\x03or after it?");
  auto* in = AddButton(*d, TRect(5, 5, 15, 7), "~I~n", tv::cmYes, tv::bfDefault, 10208);
  AddButton(*d, TRect(17, 5, 27, 7), "~A~fter", tv::cmNo, tv::bfNormal, 10209);
  AddCancel(*d, TRect(29, 5, 39, 7));
  SelectFirst(*d, in);
  return d;
}

TBuilt BuildStatEdDlg() {
  auto d = NewDialog<streams::TStatusEditDialogBase>(70, 18, "Edit statusline", 10002);
  auto* defBar = AddScrollBar(*d, TRect(20, 4, 21, 12));
  auto* defs = Add<streams::TStatusDefListBase>(*d, TRect(3, 4, 20, 12), 1, nullptr, defBar);
  // The help context is set on the finished list because the constructor arguments do not include
  // it.
  defs->HelpCtx = 10210;
  AddLabel(*d, TRect(3, 2, 15, 3), "Status de~f~s", defs);
  // This second label serves as the column heading. It is linked to the same list as the title, so
  // a click on either one moves the focus there.
  AddLabel(*d, TRect(3, 3, 14, 4), "Min    Max", defs);
  auto* itemBar = AddScrollBar(*d, TRect(66, 4, 67, 12));
  auto* items = Add<streams::TStatusItemListBase>(*d, TRect(23, 4, 66, 12), 1, nullptr, itemBar);
  items->HelpCtx = 10211;
  AddLabel(*d, TRect(23, 2, 36, 3), "Status ~i~tems", items);
  AddLabel(*d, TRect(23, 3, 50, 4), "Command    KeyCode    Text", items);
  // Edit is the default button, so Enter in either list opens the selected entry. Commands 248 to
  // 252 stay below 256 and can therefore be disabled.
  AddButton(*d, TRect(27, 13, 37, 15), "~E~dit", 252, tv::bfDefault, 10212);
  AddButton(*d, TRect(37, 13, 47, 15), "~N~ew", 251, tv::bfNormal, 10213);
  AddButton(*d, TRect(47, 13, 57, 15), "~D~el", 250, tv::bfNormal, 10214);
  AddButton(*d, TRect(57, 13, 67, 15), "~M~ove", 249, tv::bfNormal, 10215);
  // The false goes with Edit being this dialog's default button, as it does in BuildStringEditDlg.
  // The three buttons fill columns 27 to 57, and Test continues the row at 57.
  AddOkCancelHelp(*d, TRect(27, 15, 37, 17), {10, 0}, false);
  AddButton(*d, TRect(57, 15, 67, 17), "~T~est", 248, tv::bfNormal, 10216);
  d->DefList = defs;
  d->ItemList = items;
  SelectFirst(*d, defs);
  return d;
}

TBuilt BuildStatDefEdDlg() {
  auto d = NewDialog<streams::TStatusDefDialogBase>(40, 12, "Edit status definition", 10226);
  AddText(*d, TRect(3, 2, 20, 3), "Help CTX bounds");
  auto* min = AddInput(*d, TRect(9, 4, 17, 5), 5, 10227, HexDigits());
  AddLabel(*d, TRect(3, 4, 9, 5), "Mi~n~:", min);
  auto* max = AddInput(*d, TRect(9, 6, 17, 7), 5, 10228, HexDigits());
  AddLabel(*d, TRect(3, 6, 9, 7), "Ma~x~:", max);
  // The rows 9 and 10 hold the two choices, and AddInsertChoice puts their label on row 8, which
  // is why nothing else is placed there.
  auto* insert = AddInsertChoice(*d, TRect(3, 9, 17, 11), 10229);
  AddOkCancelHelp(*d, TRect(27, 2, 37, 4), {0, 2});
  d->InsertButtons = insert;
  SelectFirst(*d, min);
  return d;
}

TBuilt BuildStatItemEdDlg() {
  auto d = NewDialog<streams::TStatusItemDialogBase>(45, 13, "Edit status item", 10220);
  auto* command = AddNumberInput(*d, TRect(3, 3, 18, 4), 10221);
  AddLabel(*d, TRect(3, 2, 12, 3), "~C~ommand", command);
  AddConstButton(*d, TRect(18, 3, 21, 4), command, ctCommands);
  AddConstName(*d, TRect(3, 4, 18, 5), command, ctCommands);
  auto* key = AddNumberInput(*d, TRect(24, 3, 39, 4), 10222);
  AddLabel(*d, TRect(24, 2, 32, 3), "Ke~y~Code", key);
  AddConstButton(*d, TRect(39, 3, 42, 4), key, ctKeyCodes);
  AddConstName(*d, TRect(24, 4, 39, 5), key, ctKeyCodes);
  auto* text = AddInput(*d, TRect(3, 7, 22, 8), 80, 10223);
  AddLabel(*d, TRect(3, 6, 9, 7), "~T~ext", text);
  // AddInsertChoice fills this in. The dialog keeps the label beside the cluster because they are
  // separate views, and a change to one, such as hiding it, does not reach the other.
  tv::TLabel* insertLabel = nullptr;
  auto* insert = AddInsertChoice(*d, TRect(24, 7, 38, 9), 10224, &insertLabel);
  AddOkCancelHelp(*d, TRect(3, 10, 13, 12), {11, 0});
  d->InsertButtons = insert;
  d->InsertLabel = insertLabel;
  d->TextField = text;
  SelectFirst(*d, command);
  return d;
}

TBuilt BuildHelpCtxDlg() {
  auto d = NewDialog<streams::TStatusTestDialogBase>(40, 9, "Test statusline", tv::hcNoContext);
  auto* help = AddNumberInput(*d, TRect(3, 3, 20, 4), tv::hcNoContext);
  AddLabel(*d, TRect(3, 2, 11, 3), "~H~elpCtx", help);
  AddConstButton(*d, TRect(20, 3, 23, 4), help, ctHelpCtxs);
  AddConstName(*d, TRect(3, 4, 20, 5), help, ctHelpCtxs);
  // Done sends cmOk, so the dialog ends like an ordinary OK.
  AddButton(*d, TRect(15, 6, 25, 8), "~D~one", tv::cmOk, tv::bfDefault);
  SelectFirst(*d, help);
  return d;
}

TBuilt BuildStringEditDlg() {
  // At row 9, centred horizontally.
  auto d = NewPlacedDialog<streams::TStringEditDialogBase>(TRect(2, 9, 78, 23), "Edit stringtable",
                                                           ids::hcStringDesigner, tv::ofCenterX);
  auto* bar = AddScrollBar(*d, TRect(73, 3, 74, 10));
  auto* list = Add<streams::TStringListBoxBase>(*d, TRect(3, 3, 73, 10), 1, bar);
  AddLabel(*d, TRect(3, 2, 12, 3), "~S~trings", list);
  // The list commands lie above 255, out of reach of Turbo Vision's command set, so these buttons
  // are not greyed by disabling a command.
  AddButton(*d, TRect(3, 11, 13, 13), "~N~ew", 33025, tv::bfNormal, 10079);
  AddButton(*d, TRect(13, 11, 23, 13), "~E~dit", 33024, tv::bfDefault, 10080);
  AddButton(*d, TRect(23, 11, 33, 13), "~D~elete", 33026, tv::bfNormal, 10081);
  AddButton(*d, TRect(33, 11, 45, 13), "~O~ptimize", 33029, tv::bfNormal, 10082);
  AddOkCancelHelp(*d, TRect(45, 11, 55, 13), {10, 0}, false);
  d->List = list;
  SelectFirst(*d, list);
  return d;
}

// Next is the default, so Enter steps on to the following string. Next and Prev use 33027 and
// 33028, from the same run of numbers as the buttons of BuildStringEditDlg, and Done closes with
// cmOk.
TBuilt BuildEditStrDlg() {
  return StringEntry("Edit string", [](tv::TGroup& d) {
    AddButton(d, TRect(15, 5, 25, 7), "~N~ext", 33027, tv::bfDefault, 10083);
    AddButton(d, TRect(26, 5, 36, 7), "~P~rev", 33028, tv::bfNormal, 10084);
    AddButton(d, TRect(37, 5, 47, 7), "~D~one", tv::cmOk, tv::bfNormal);
  });
}

TBuilt BuildNewStrDlg() {
  return StringEntry("New string", [](tv::TGroup& d) {
    AddOk(d, TRect(19, 5, 29, 7));
    AddCancel(d, TRect(31, 5, 41, 7));
  });
}

TBuilt BuildSelRangeDlg() {
  auto d = NewDialog(34, 9, "Select range", 10234);
  auto* min = AddInput(*d, TRect(13, 3, 20, 4), 5, 10235, HexDigits());
  // Together with 65535 below, this preset spans the whole 16-bit range, so accepting the dialog
  // unchanged selects every key.
  min->Data = "0";
  AddLabel(*d, TRect(3, 3, 13, 4), "Mi~n~imum:", min);
  auto* max = AddInput(*d, TRect(13, 5, 20, 6), 5, 10236, HexDigits());
  max->Data = "65535";
  AddLabel(*d, TRect(3, 5, 13, 6), "Ma~x~imum:", max);
  AddOkCancelHelp(*d, TRect(22, 2, 32, 4), {0, 2});
  SelectFirst(*d, min);
  return d;
}

TBuilt BuildWhatToDoDlg() {
  auto d = NewDialog(46, 10, "Information", 10237);
  auto* what = AddCluster<tv::TRadioButtons>(
      *d, TRect(3, 3, 42, 6),
      {"~R~eplace with the new one", "Do ~n~ot replace with the new one",
       "~A~sk if you want to replace"},
      10238);
  AddLabel(*d, TRect(3, 2, 33, 3), "When duplicate key is ~f~ound", what);
  AddOkCancelHelp(*d, TRect(6, 7, 16, 9), {12, 0});
  SelectFirst(*d, what);
  return d;
}

// Four commands tell the answers apart: cmOk for yes to all, cmYes and cmNo for this string alone,
// and cancel. The text literal is split after "\x03" because D is a hexadecimal digit: joined,
// "\x03D" would be read as the one character 0x3D. The count of 2 must match the two %s.
TBuilt BuildConfirmChangeStr() {
  auto d = NewDialog(60, 11, "Confirmation", tv::hcNoContext);
  // The old and the new string are the data record's two parameters.
  AddParamText(*d, TRect(2, 2, 58, 6),
               "\x03"
               "Do you want to replace this string:\r\x03%s\r\x03with\r\x03%s?",
               2);
  AddButton(*d, TRect(4, 7, 18, 9), "Yes to ~a~ll", tv::cmOk, tv::bfNormal, 10008);
  auto* yes = AddButton(*d, TRect(19, 7, 29, 9), "~Y~es", tv::cmYes, tv::bfDefault, 10008);
  AddButton(*d, TRect(30, 7, 40, 9), "~N~o", tv::cmNo, tv::bfNormal, 10009);
  AddCancel(*d, TRect(41, 7, 51, 9));
  SelectFirst(*d, yes);
  return d;
}

TBuilt BuildGenStrOptDlg() {
  auto d = NewDialog(46, 10, "Options", 10313);
  auto* what = AddCluster<tv::TRadioButtons>(
      *d, TRect(3, 3, 33, 6),
      {"~T~ry to substitute hcXXXX", "Use ~d~ecimal numbers", "Use ~h~exadecimal numbers"}, 10314);
  AddLabel(*d, TRect(3, 2, 24, 3), "~W~hat to do with Key", what);
  AddOkCancelHelp(*d, TRect(6, 7, 16, 9), {12, 0});
  SelectFirst(*d, what);
  return d;
}

TBuilt BuildSubEditDlg() {
  // 60 x 15 at (0, 0); movable, resizable and closable; the frame is its only subview.
  auto d =
      NewPlacedDialog<streams::TSubviewEditDialogBase>(TRect(0, 0, 60, 15), "Edit subview", 1004);
  // This is an assignment, so it replaces whatever flags the constructor set. A window flag
  // missing from this line is off, wfZoom for instance.
  d->Flags = tv::wfMove | tv::wfGrow | tv::wfClose;
  return d;
}

}  // namespace korm::resources

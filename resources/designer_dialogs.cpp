// The dialog designer's dialogs: the option dialogs of every control, view
// options, validators, string items, label links, dialog options, tab order
// and source options. Bounds, labels and help contexts are those the designer
// relies on; controls stand in tab order.
#include "dialog_kit.hpp"
#include "resource_builders.hpp"
#include "streams/control_records.hpp"
#include "streams/dialog_records.hpp"
#include "streams/program_ids.hpp"

namespace korm::resources {

using streams::ctCommands;
using streams::ctHelpCtxs;
using tv::TRect;

namespace {

// Builds the designer's dialogs: a Build function creates the dialog, inserts its controls at
// fixed bounds and hands the result to the caller, with no state kept between calls. Insertion
// order is tab order and also the order of the values in the data record, so moving an Add call
// changes what is exchanged with the dialog. An input, list or cluster comes before its label,
// constant name view and pick-list button, because those take a pointer to it. Layouts needed more
// than once come from the local helpers, and SelectFirst runs last, when its view is already
// inserted.
tv::TButton* AddOptions(tv::TGroup& g, const TRect& r) {
  return AddButton(g, r, "~O~ptions", ids::cmViewOptions, tv::bfNormal, 10096);
}

tv::TButton* AddLabels(tv::TGroup& g, const TRect& r) {
  // The bounds are the caller's, but command and help context are fixed here, so the button acts
  // and explains itself alike in the dialogs that carry it.
  return AddButton(g, r, "~L~abels", ids::cmEditLabels, tv::bfNormal, 10146);
}

// The text dialogs of static texts, parameter texts and labels: one input
// line and the four buttons.
template <class D>
TBuilt TextOptions(std::string_view title, uint16_t helpCtx, std::string_view label, int labelEnd) {
  // D supplies the dialog class while the layout stays the same, so a change of bounds here moves
  // the controls of three dialogs at once.
  auto d = NewDialog<D>(47, 8, title, helpCtx);
  auto* text = AddInput(*d, TRect(3, 3, 44, 4), 255, 10132);
  // labelEnd follows from the text: a label draws one column in from its left edge, so it needs
  // the visible characters plus one. "String" has 6, giving 3 + 6 + 1 = 10; "Paramtext" has 9,
  // giving 13. The tildes take no room.
  AddLabel(*d, TRect(3, 2, labelEnd, 3), label, text);
  // With a step of 10 the buttons touch: OK spans 3 to 13, Cancel 13 to 23, Help 23 to 33, and
  // Options continues the row at 33.
  AddOkCancelHelp(*d, TRect(3, 5, 13, 7), {10, 0});
  AddOptions(*d, TRect(33, 5, 44, 7));
  SelectFirst(*d, text);
  return d;
}

// The string item list with its scroll bar, labelled "~S~trings".
streams::TStringItemListBase* AddStringItems(tv::TGroup& g, const TRect& bar, const TRect& list,
                                             bool sorted, uint16_t helpCtx) {
  // The list's constructor takes the scroll bar, so the bar must exist first and stands before the
  // list in the group.
  auto* scrollBar = AddScrollBar(g, bar);
  auto* items = Add<streams::TStringItemListBase>(g, list, 1, scrollBar, sorted);
  items->HelpCtx = helpCtx;
  // The label sits on the row above the list, so the list must not start at row 0 of the group.
  // Its width of 8 is the 7 letters of "Strings" and the leading column.
  AddLabel(g, TRect(list.A.X, list.A.Y - 1, list.A.X + 8, list.A.Y), "~S~trings", items);
  return items;
}

// The help context number field of the cluster option dialogs.
void AddClusterHelpCtx(tv::TGroup& g) {
  // The rows are fixed, not passed in: label at 13, input at 14, constant name at 15. A caller
  // must end its list at row 12 and keep rows 13 to 15 free on the left side.
  auto* help = AddNumberInput(g, TRect(3, 14, 24, 15), 10142);
  AddLabel(g, TRect(3, 13, 11, 14), "~H~elpCtx", help);
  // The name view and the button get the same input line and the same table, so the name shown and
  // the pick list agree about the number.
  AddConstName(g, TRect(3, 15, 24, 16), help, ctHelpCtxs);
  AddConstButton(g, TRect(24, 14, 27, 15), help, ctHelpCtxs);
}

// The item editing buttons: "~E~dit" (default), "~I~nsert", "~D~elete", each
// two lines high, from row y down, x from x1 to x2.
void AddItemButtons(tv::TGroup& g, int x1, int x2, int y) {
  // This is the dialog's default button, so a dialog that calls this helper passes false for its
  // OK button; otherwise two buttons would claim the Enter key.
  AddButton(g, TRect(x1, y, x2, y + 2), "~E~dit", ids::cmItemEdit, tv::bfDefault, 10143);
  AddButton(g, TRect(x1, y + 2, x2, y + 4), "~I~nsert", ids::cmItemInsert, tv::bfNormal, 10144);
  AddButton(g, TRect(x1, y + 4, x2, y + 6), "~D~elete", ids::cmItemDelete, tv::bfNormal, 10145);
}

TBuilt ListOptions(std::string_view title, bool sorted) {
  // Both list box dialogs share this class and these help contexts; only the title and the sorted
  // flag passed on to the item list differ.
  auto d = NewDialog<streams::TListOptDialogBase>(60, 16, title, 10166);
  auto* items = AddStringItems(*d, TRect(26, 3, 27, 12), TRect(3, 3, 26, 12), sorted, 10167);
  AddItemButtons(*d, 28, 38, 3);
  // The chosen item's index is the cluster's value: None 0, Vertical 1, Horizontal 2. Reordering
  // the captions would change the meaning of the value. The three items use help contexts 10168 to
  // 10170, so the next field starts at 10171.
  auto* bars = AddCluster<tv::TRadioButtons>(*d, TRect(42, 3, 58, 6),
                                             {"~N~one", "~V~ertical", "~H~orizontal"}, 10168);
  AddLabel(*d, TRect(42, 2, 52, 3), "Scroll~b~ar", bars);
  auto* help = AddNumberInput(*d, TRect(42, 8, 55, 9), 10171);
  // The hot letter is x because H already belongs to "Horizontal" in the cluster above; the scroll
  // bar label likewise uses b, as S belongs to "Strings".
  AddLabel(*d, TRect(42, 7, 50, 8), "HelpCt~x~", help);
  AddConstName(*d, TRect(42, 9, 55, 10), help, ctHelpCtxs);
  AddConstButton(*d, TRect(55, 8, 58, 9), help, ctHelpCtxs);
  // The validator limits the number of columns to 1 through 32; unlike the help context field,
  // this input takes no "$" form.
  auto* columns = AddInput(*d, TRect(42, 11, 55, 12), 5, 10172, Range(1, 32));
  AddLabel(*d, TRect(42, 10, 50, 11), "~C~olumns", columns);
  // The buttons are added one by one, since Labels and Options stand between Cancel and Help,
  // which AddOkCancelHelp cannot produce. OK is not the default, as Edit is.
  AddOk(*d, TRect(3, 13, 13, 15), false);
  AddCancel(*d, TRect(13, 13, 23, 15));
  AddLabels(*d, TRect(23, 13, 33, 15));
  AddOptions(*d, TRect(33, 13, 44, 15));
  AddHelp(*d, TRect(44, 13, 54, 15));
  // The dialog keeps a plain pointer to the list for its own code; the group owns the view, so the
  // pointer must not be used to delete it.
  d->StringList = items;
  SelectFirst(*d, items);
  return d;
}

}  // namespace

TBuilt BuildButtonOptDlg() {
  auto d = NewDialog<streams::TButtonOptDialogBase>(50, 14, "Edit button", 10088);
  auto* title = AddInput(*d, TRect(3, 3, 20, 4), 30, 10089);
  AddLabel(*d, TRect(3, 2, 10, 3), "~T~itle", title);
  // The boxes set bits in item order: bfDefault is bit 0 (1), bfLeftJust bit 1 (2), bfBroadCast
  // bit 2 (4) and bfGrabFocus bit 3 (8), so the first and last together give 9. Help contexts
  // 10090 to 10093 belong to them, and the command field follows with 10094.
  auto* flags = AddCluster<tv::TCheckBoxes>(
      *d, TRect(3, 6, 20, 10), {"bf~D~efault", "bf~L~eftJust", "bf~B~roadCast", "bf~G~rabFocus"},
      10090);
  AddLabel(*d, TRect(3, 5, 10, 6), "~F~lags", flags);
  auto* command = AddNumberInput(*d, TRect(26, 3, 45, 4), 10094);
  AddLabel(*d, TRect(26, 2, 34, 3), "~C~ommand", command);
  // This pair looks the number up among the commands, while the pair for the help context below
  // uses ctHelpCtxs; exchanging the tables would show names of the wrong kind.
  AddConstName(*d, TRect(26, 4, 45, 5), command, ctCommands);
  AddConstButton(*d, TRect(45, 3, 48, 4), command, ctCommands);
  auto* help = AddNumberInput(*d, TRect(26, 7, 45, 8), 10095);
  AddLabel(*d, TRect(26, 6, 34, 7), "~H~elpCtx", help);
  AddConstName(*d, TRect(26, 8, 45, 9), help, ctHelpCtxs);
  AddConstButton(*d, TRect(45, 7, 48, 8), help, ctHelpCtxs);
  // A step of 11 for buttons 10 wide leaves one column between them: OK 3 to 13, Cancel 14 to 24,
  // Help 25 to 35. Options then starts at 36.
  AddOkCancelHelp(*d, TRect(3, 11, 13, 13), {11, 0});
  AddOptions(*d, TRect(36, 11, 47, 13));
  SelectFirst(*d, title);
  return d;
}

TBuilt BuildStaticOptDlg() {
  return TextOptions<streams::TStaticOptDialogBase>("Edit static text", 10133, "~S~tring", 10);
}

TBuilt BuildParamOptDlg() {
  // The dialog itself has no help context here, but its input line still gets 10132 from
  // TextOptions.
  return TextOptions<streams::TParamOptDialogBase>("Edit parameter text", tv::hcNoContext,
                                                   "~P~aramtext", 13);
}

TBuilt BuildLabelOptDlg() {
  return TextOptions<streams::TLabelOptDialogBase>("Edit label", 10134, "~L~abel", 9);
}

TBuilt BuildInputOptDlg() {
  auto d = NewDialog<streams::TInputOptDialogBase>(34, 15, "Edit inputline", 10161);
  // The accepted lengths run from 1 to 255, so an empty or zero length does not pass as a valid
  // number.
  auto* maxLen = AddInput(*d, TRect(3, 3, 15, 4), 5, 10162, Range(1, 255));
  AddLabel(*d, TRect(3, 2, 14, 3), "Max ~l~ength", maxLen);
  auto* help = AddNumberInput(*d, TRect(3, 6, 15, 7), 10163);
  AddLabel(*d, TRect(3, 5, 11, 6), "~H~elpCtx", help);
  AddConstName(*d, TRect(3, 7, 15, 8), help, ctHelpCtxs);
  AddConstButton(*d, TRect(15, 6, 18, 7), help, ctHelpCtxs);
  // The history id may be typed as a decimal number or with "$" in hexadecimal, as in the number
  // fields, but it has no constant name or pick list beside it.
  auto* history = AddInput(*d, TRect(3, 10, 15, 11), 5, 10164, HexDigits());
  AddLabel(*d, TRect(3, 9, 14, 10), "History ~i~d", history);
  // The column starts at row 2 and steps by 2, so OK, Cancel and Help fill rows 2 to 8; Labels,
  // Options and Validator continue at 8, 10 and 12.
  AddOkCancelHelp(*d, TRect(19, 2, 32, 4), {0, 2});
  AddLabels(*d, TRect(19, 8, 32, 10));
  AddOptions(*d, TRect(19, 10, 32, 12));
  AddButton(*d, TRect(19, 12, 32, 14), "~V~alidator", ids::cmSelectValidator, tv::bfNormal, 10165);
  SelectFirst(*d, maxLen);
  return d;
}

TBuilt BuildMemoOptDlg() {
  auto d = NewDialog<streams::TMemoOptDialogBase>(40, 16, "Edit memo", 10197);
  // The upper bound 32768 has five digits, which is just what the input's length of 5 admits.
  auto* size = AddInput(*d, TRect(3, 3, 25, 4), 5, 10198, Range(0, 32768));
  AddLabel(*d, TRect(3, 2, 15, 3), "~B~uffer size", size);
  // The values are None 0, Horizontal 1, Vertical 2 and Both 3. Horizontal comes before Vertical
  // here, the reverse of the list box dialogs, so the two clusters' values cannot be exchanged.
  auto* bars = AddCluster<tv::TRadioButtons>(
      *d, TRect(3, 6, 21, 10), {"~N~one", "~H~orizontal", "~V~ertical", "Bo~t~h"}, 10199);
  AddLabel(*d, TRect(3, 5, 13, 6), "~S~crollbar", bars);
  auto* help = AddNumberInput(*d, TRect(3, 12, 21, 13), 10203);
  AddLabel(*d, TRect(3, 11, 11, 12), "Help~C~tx", help);
  // The button is inserted before the name view here, while the other dialogs insert the name view
  // first; the order is part of the dialog's structure.
  AddConstButton(*d, TRect(21, 12, 24, 13), help, ctHelpCtxs);
  AddConstName(*d, TRect(3, 13, 21, 14), help, ctHelpCtxs);
  AddOkCancelHelp(*d, TRect(27, 3, 38, 5), {0, 2});
  AddOptions(*d, TRect(27, 9, 38, 11));
  AddLabels(*d, TRect(27, 11, 38, 13));
  SelectFirst(*d, size);
  return d;
}

TBuilt BuildClusterOptDlg() {
  auto d = NewDialog<streams::TClusterOptDialogBase>(41, 19, "Edit cluster", 10140);
  auto* items = AddStringItems(*d, TRect(26, 3, 27, 12), TRect(3, 3, 26, 12), false, 10141);
  AddClusterHelpCtx(*d);
  // OK is not the default because AddItemButtons makes Edit so. The column ends at row 8, where
  // the item buttons take over up to row 14, followed by Labels and Options.
  AddOkCancelHelp(*d, TRect(28, 2, 39, 4), {0, 2}, false);
  AddItemButtons(*d, 28, 39, 8);
  AddLabels(*d, TRect(28, 14, 39, 16));
  AddOptions(*d, TRect(28, 16, 39, 18));
  d->StringList = items;
  SelectFirst(*d, items);
  return d;
}

TBuilt BuildMultiCheckOptDlg() {
  auto d = NewDialog<streams::TMultiCheckOptDialogBase>(41, 21, "Edit MultiCheckBoxes", 10190);
  // The list has the same place and help context as in the cluster dialog, which is what lets
  // AddClusterHelpCtx fit below it.
  auto* items = AddStringItems(*d, TRect(26, 3, 27, 12), TRect(3, 3, 26, 12), false, 10141);
  AddClusterHelpCtx(*d);
  // The field lies below the help context rows, which end at 16; its label uses the letter a
  // because S already leads to the string list.
  auto* states = AddInput(*d, TRect(3, 18, 27, 19), 255, 10196);
  AddLabel(*d, TRect(3, 17, 10, 18), "St~a~tes", states);
  AddOkCancelHelp(*d, TRect(28, 3, 39, 5), {0, 2}, false);
  AddItemButtons(*d, 28, 39, 9);
  AddLabels(*d, TRect(28, 15, 39, 17));
  AddOptions(*d, TRect(28, 17, 39, 19));
  d->StringList = items;
  SelectFirst(*d, items);
  return d;
}

TBuilt BuildListOptDlg() {
  return ListOptions("Edit listbox", false);
}

TBuilt BuildSortedListOptDlg() {
  return ListOptions("Edit sorted listbox", true);
}

TBuilt BuildViewOptDlg() {
  auto d = NewDialog(76, 18, "Edit view options", 10131);
  // Each cluster's value counts its own boxes from bit 0, so the first three boxes give 7 and
  // sfDisabled, the fifth, gives 16. The captions name flags, but the bit follows from the place
  // in the list alone.
  auto* state = AddCluster<tv::TCheckBoxes>(
      *d, TRect(3, 3, 20, 8), {"sfVisible", "sfCursorVis", "sfCursorIns", "sfShadow", "sfDisabled"},
      10097);
  AddLabel(*d, TRect(3, 2, 9, 3), "~S~tate", state);
  auto* drag = AddCluster<tv::TCheckBoxes>(
      *d, TRect(3, 10, 19, 14), {"dmLimitLoX", "dmLimitLoY", "dmLimitHiX", "dmLimitHiY"}, 10102);
  AddLabel(*d, TRect(3, 9, 13, 10), "~D~rag mode", drag);
  auto* grow = AddCluster<tv::TCheckBoxes>(
      *d, TRect(21, 3, 36, 8), {"gfGrowLoX", "gfGrowLoY", "gfGrowHiX", "gfGrowHiY", "gfGrowRel"},
      10106);
  AddLabel(*d, TRect(21, 2, 31, 3), "~G~row mode", grow);
  auto* events =
      AddCluster<tv::TCheckBoxes>(*d, TRect(37, 3, 54, 10),
                                  {"evMouseDown", "evMouseUp", "evMouseMove", "evMouseAuto",
                                   "evKeyDown", "evCommand", "evBroadCast"},
                                  10111);
  AddLabel(*d, TRect(37, 2, 47, 3), "~E~ventMask", events);
  // Thirteen boxes need bits 0 to 12, more than one byte holds. They take help contexts 10118 to
  // 10130, right up to the dialog's own 10131.
  auto* options = AddCluster<tv::TCheckBoxes>(
      *d, TRect(55, 3, 74, 16),
      {"ofSelectable", "ofTopSelect", "ofFirstClick", "ofFramed", "ofPreProcess", "ofPostProcess",
       "ofBuffered", "ofTileable", "ofCenterX", "ofCenterY", "ofValidate", "ofTabInto",
       "ofVersion20"},
      10118);
  AddLabel(*d, TRect(55, 2, 63, 3), "~O~ptions", options);
  // The gaps differ, two columns before Cancel and one before Help, so a single step for
  // AddOkCancelHelp would not give these places.
  AddOk(*d, TRect(20, 14, 30, 16));
  AddCancel(*d, TRect(32, 14, 42, 16));
  AddHelp(*d, TRect(43, 14, 53, 16));
  SelectFirst(*d, state);
  return d;
}

TBuilt BuildSelValDlg() {
  auto d = NewDialog(46, 10, "Select validator", tv::hcNoContext);
  // The index of the chosen type is the result: 0 for none, then 1 filter, 2 range, 3 string
  // lookup and 4 picture. New types belong at the end, or the existing values shift.
  auto* type = AddCluster<tv::TRadioButtons>(*d, TRect(3, 3, 31, 8),
                                             {"~N~one", "T~F~ilterValidator", "T~R~angeValidator",
                                              "TString~L~ookupValidator", "TPX~P~ictureValidator"},
                                             10175);
  AddLabel(*d, TRect(3, 2, 8, 3), "~T~ype", type);
  AddOkCancelHelp(*d, TRect(33, 2, 43, 4), {0, 2});
  SelectFirst(*d, type);
  return d;
}

TBuilt BuildFilterValOptDlg() {
  auto d = NewDialog(53, 8, "Edit filter validator", 10180);
  auto* set = AddInput(*d, TRect(3, 3, 50, 4), 255, 10181);
  AddLabel(*d, TRect(3, 2, 7, 3), "~S~et", set);
  // Starting at 16 with a step of 12, the buttons reach columns 26, 38 and 50, so Help ends flush
  // with the input line above.
  AddOkCancelHelp(*d, TRect(16, 5, 26, 7), {12, 0});
  SelectFirst(*d, set);
  return d;
}

TBuilt BuildRangeValOptDlg() {
  auto d = NewDialog(34, 9, "Edit range validator", 10185);
  // The lowest 32-bit value is written as a subtraction because 2147483648 without its sign does
  // not fit an int. The input shows 7 columns and scrolls for longer numbers.
  auto* min = AddInput(*d, TRect(12, 3, 19, 4), 10, 10186, Range(-2147483647 - 1, 2147483647));
  AddLabel(*d, TRect(3, 3, 12, 4), "Mi~n~imum:", min);
  auto* max = AddInput(*d, TRect(12, 5, 19, 6), 10, 10187, Range(-2147483647 - 1, 2147483647));
  AddLabel(*d, TRect(3, 5, 12, 6), "Ma~x~imum:", max);
  AddOkCancelHelp(*d, TRect(21, 2, 31, 4), {0, 2});
  SelectFirst(*d, min);
  return d;
}

TBuilt BuildPictureValOptDlg() {
  auto d = NewDialog(53, 9, "Edit picture validator", 10182);
  auto* picture = AddInput(*d, TRect(3, 3, 50, 4), 255, 10183);
  AddLabel(*d, TRect(3, 2, 11, 3), "~P~icture", picture);
  // The box carries its own caption and hot letter, so it has no label, and its pointer is not
  // needed again.
  AddCluster<tv::TCheckBoxes>(*d, TRect(3, 4, 18, 5), {"~A~uto fill"}, 10184);
  AddOkCancelHelp(*d, TRect(16, 6, 26, 8), {12, 0});
  SelectFirst(*d, picture);
  return d;
}

TBuilt BuildStrLookUpValOptDlg() {
  auto d = NewDialog(60, 15, "Edit lookup validator", 10188);
  // The list is created as sorted, as in the sorted list box dialog. This dialog has no class of
  // its own, so no StringList pointer is set afterwards.
  auto* items = AddStringItems(*d, TRect(45, 3, 46, 11), TRect(3, 3, 45, 11), true, 10189);
  AddOkCancelHelp(*d, TRect(48, 2, 58, 4), {0, 2}, false);
  AddItemButtons(*d, 48, 58, 8);
  SelectFirst(*d, items);
  return d;
}

TBuilt BuildEditSItem() {
  auto d = NewDialog<streams::TStringItemDialogBase>(42, 8, "Edit string item", 10147);
  auto* text = AddInput(*d, TRect(3, 3, 39, 4), 255, 10148);
  AddLabel(*d, TRect(3, 2, 10, 3), "~S~tring", text);
  // There is no OK button: the command that accepts the text, cmInsertAfter or cmInsertBefore,
  // also carries the chosen place. After is the default for Enter.
  AddButton(*d, TRect(5, 5, 15, 7), "~A~fter", ids::cmInsertAfter, tv::bfDefault, 10149);
  AddButton(*d, TRect(16, 5, 26, 7), "~B~efore", ids::cmInsertBefore, tv::bfNormal, 10150);
  AddCancel(*d, TRect(27, 5, 37, 7));
  SelectFirst(*d, text);
  return d;
}

TBuilt BuildEditLabels() {
  auto d = NewDialog<streams::TLabelLinkDialogBase>(60, 13, "Edit labels", 10135);
  auto* availableBar = AddScrollBar(*d, TRect(23, 3, 24, 9));
  auto* available = Add<streams::TLabelListBoxBase>(*d, TRect(3, 3, 23, 9), 1, availableBar);
  available->HelpCtx = 10136;
  AddLabel(*d, TRect(3, 2, 20, 3), "~A~vailable labels", available);
  auto* link = AddButton(*d, TRect(25, 4, 35, 6), "~L~ink", ids::cmLinkLabel, tv::bfNormal, 10137);
  auto* unlink =
      AddButton(*d, TRect(25, 6, 35, 8), "~U~nlink", ids::cmUnlinkLabel, tv::bfNormal, 10138);
  auto* linkedBar = AddScrollBar(*d, TRect(57, 3, 58, 9));
  auto* linked = Add<streams::TLabelListBoxBase>(*d, TRect(37, 3, 57, 9), 1, linkedBar);
  linked->HelpCtx = 10139;
  AddLabel(*d, TRect(37, 2, 51, 3), "Linke~d~ labels", linked);
  // No button of this dialog is the default: OK is added with false, and Link and Unlink are
  // normal buttons.
  AddOk(*d, TRect(19, 10, 29, 12), false);
  AddCancel(*d, TRect(31, 10, 41, 12));
  // The two lists have the same class and so do the two buttons, so the dialog could not tell them
  // apart by type; these assignments fix the roles and must match the positions above, linked on
  // the right.
  d->LinkedList = linked;
  d->AvailableList = available;
  d->LinkButton = link;
  d->UnlinkButton = unlink;
  SelectFirst(*d, available);
  return d;
}

TBuilt BuildDialogOptDlg() {
  auto d = NewDialog<streams::TDialogOptDialogBase>(51, 14, "Edit dialog", 10151);
  auto* title = AddInput(*d, TRect(3, 3, 48, 4), 79, 10152);
  AddLabel(*d, TRect(3, 2, 9, 3), "~T~itle", title);
  auto* help = AddNumberInput(*d, TRect(20, 6, 45, 7), 10153);
  AddLabel(*d, TRect(20, 5, 28, 6), "~H~elpCtx", help);
  AddConstName(*d, TRect(20, 7, 45, 8), help, ctHelpCtxs);
  AddConstButton(*d, TRect(45, 6, 48, 7), help, ctHelpCtxs);
  auto* flags = AddCluster<tv::TCheckBoxes>(
      *d, TRect(3, 6, 16, 10), {"wf~M~ove", "wf~G~row", "wf~C~lose", "wf~Z~oom"}, 10154);
  AddLabel(*d, TRect(3, 5, 9, 6), "~F~lags", flags);
  // One row holds the three items side by side. The values are Blue 0, Cyan 1 and Gray 2; the hot
  // letters n and y avoid C and G, which the flags use.
  auto* palette = AddCluster<tv::TRadioButtons>(*d, TRect(18, 9, 48, 10),
                                                {"~B~lue", "Cya~n~", "Gra~y~"}, 10158);
  AddLabel(*d, TRect(18, 8, 26, 9), "~P~alette", palette);
  AddOk(*d, TRect(1, 11, 13, 13));
  AddCancel(*d, TRect(13, 11, 25, 13));
  AddOptions(*d, TRect(25, 11, 37, 13));
  AddHelp(*d, TRect(37, 11, 49, 13));
  SelectFirst(*d, title);
  return d;
}

TBuilt BuildTabOrderDlg() {
  auto d = NewDialog(33, 9, "Edit tab order", 10173);
  // Three characters suffice for the upper limit 255, and the range excludes 0, so numbering
  // starts at 1.
  auto* number = AddInput(*d, TRect(14, 4, 19, 5), 3, 10174, Range(1, 255));
  AddLabel(*d, TRect(2, 4, 14, 5), "Tab number:", number);
  AddOkCancelHelp(*d, TRect(21, 2, 31, 4), {0, 2});
  SelectFirst(*d, number);
  return d;
}

TBuilt BuildDlgWrSrcOptDlg() {
  auto d = NewDialog(47, 11, "Dialog source generation", tv::hcNoContext);
  auto* options = AddCluster<tv::TCheckBoxes>(
      *d, TRect(3, 3, 31, 6),
      {"~I~nherited Methods", "~R~egistration Record", "Set~D~ata/GetData Record"}, 10279);
  AddLabel(*d, TRect(3, 2, 11, 3), "~O~ptions", options);
  auto* objType = AddInput(*d, TRect(3, 8, 31, 9), 5, 10282, HexDigits());
  AddLabel(*d, TRect(3, 7, 11, 8), "Obj~t~ype", objType);
  // Generate sends cmOk, so it ends the dialog just as an OK button would; it is built directly
  // because AddOk fixes both caption and help context.
  AddButton(*d, TRect(32, 3, 44, 5), "~G~enerate", tv::cmOk, tv::bfDefault, 10283);
  AddCancel(*d, TRect(32, 5, 44, 7));
  AddHelp(*d, TRect(32, 7, 44, 9));
  SelectFirst(*d, options);
  return d;
}

}  // namespace korm::resources

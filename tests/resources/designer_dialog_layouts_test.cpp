// The dialog designer's dialogs as they stand in the program's resource file,
// walked control by control against their layout tables: key, title, size,
// help context, the control selected first, and for each control in the order
// of the data record its bounds, label, limits and help context.
//
// Each row is written as the layout table gives it:
//   control | bounds | label (bounds) | details | help context
// and each control read back from the file is described in the same words.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "program_file.hpp"
#include "streams/control_records.hpp"
#include "tv/button.hpp"
#include "tv/check_boxes.hpp"
#include "tv/dialog.hpp"
#include "tv/frame.hpp"
#include "tv/label.hpp"
#include "tv/radio_buttons.hpp"
#include "tv/scroll_bar.hpp"
#include "tv/validator.hpp"

using namespace korm;

namespace {

// Gives a rectangle the spelling the tables use, corner A before corner B and no spaces, because
// rows are later compared as whole strings. B lies just outside the rectangle, as is usual in
// Turbo Vision: (3,3)-(20,4) is 17 columns wide and one line high.
std::string Bounds(const tv::TRect& r) {
  return "(" + std::to_string(r.A.X) + "," + std::to_string(r.A.Y) + ")-(" + std::to_string(r.B.X) +
         "," + std::to_string(r.B.Y) + ")";
}

// The text goes in unchanged, tildes included, so a table row also checks which letter of a title
// or label is the shortcut.
std::string Quoted(const std::string& s) {
  return "\"" + s + "\"";
}

// Finds a label by its Link pointer and not by where it stands, so a label that sits beside one
// control but points to another is reported with the one it points to. Null means that no label
// names the control, which is normal for buttons and scroll bars.
tv::TLabel* LabelOf(tv::TDialog& d, const tv::TView* control) {
  for (tv::TView* v : d.Subviews())
    if (auto* label = dynamic_cast<tv::TLabel*>(v); label && label->Link == control) return label;
  return nullptr;
}

// The "?" stands in for a missing label, so that a control without one shows up as a readable
// difference in the comparison instead of a null pointer being followed.
std::string LabelText(tv::TDialog& d, const tv::TView* control) {
  tv::TLabel* label = LabelOf(d, control);
  return label != nullptr ? label->Text : "?";
}

// The characters of a number field: "$", the digits and A..F in both cases.
bool AcceptsHexDigits(const tv::TCharSet& set) {
  // All 256 values are tried, so the set has to match exactly in both directions: one that also
  // accepts 'G' is refused just as one that lacks 'f' is.
  for (int c = 0; c < 256; ++c) {
    bool hex =
        c == '$' || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
    if (set.test(size_t(c)) != hex) return false;
  }
  return true;
}

// Builds the details column of an input line. A field without a validator gets the length alone,
// as in "max length 255"; otherwise the validator's kind follows after a semicolon. Text that
// matches no table, such as "; other filter", makes the comparison fail while still telling what
// was found.
std::string InputDetails(const tv::TInputLine& line) {
  std::string s = "max length " + std::to_string(line.MaxLen);
  // The range validator has to be tried before the filter validator, because in Turbo Vision it
  // descends from it. In the other order a field limited to 1..255 would be described by its
  // character set and its limits would go unchecked.
  if (auto* range = dynamic_cast<const tv::TRangeValidator*>(line.Validator.get()))
    s += "; range " + std::to_string(range->Min) + ".." + std::to_string(range->Max);
  else if (auto* filter = dynamic_cast<const tv::TFilterValidator*>(line.Validator.get()))
    s += AcceptsHexDigits(filter->ValidChars) ? "; accepts $, 0-9, A-F, a-f" : "; other filter";
  else if (line.Validator != nullptr)
    s += "; other validator";
  return s;
}

// Items are listed by index, and the index matters: it is the bit of a check box or the value of a
// radio button in the dialog's data. Two swapped items therefore fail the comparison even though
// the same texts are present.
std::string Items(const tv::TCluster& c) {
  std::string s = "items ";
  for (int i = 0; i < c.Count(); ++i) s += (i ? ", " : "") + Quoted(c.Strings->At(i));
  return s;
}

// Describes a helper control through the label of the field it is linked to, so a row proves the
// link without comparing pointers. A helper wired to the wrong field shows that field's label, and
// one wired to a field without a label shows "?".
std::string NumberFieldPart(tv::TDialog& d, const tv::TInputLine* link, int table, bool hex) {
  return "for the number input line labelled " + Quoted(LabelText(d, link)) + ", table " +
         std::to_string(table) + (hex ? ", hexadecimal" : "");
}

// The control's kind and its details, as the layout tables name them.
std::pair<std::string, std::string> KindAndDetails(tv::TDialog& d, tv::TView* v) {
  // The derived class comes first: a number input line is passed to InputDetails as an input line,
  // so the next test would accept it too and the two kinds could no longer be told apart.
  if (auto* number = dynamic_cast<streams::TNumberInputLineBase*>(v))
    return {"number input line", InputDetails(*number)};
  if (auto* line = dynamic_cast<tv::TInputLine*>(v)) return {"input line", InputDetails(*line)};
  // The last argument is a constant false because the display contributes only its link and its
  // table; the hexadecimal mark is used for list buttons alone.
  if (auto* name = dynamic_cast<streams::TConstNameViewBase*>(v))
    return {"constant name display", NumberFieldPart(d, name->Link, name->Table, false)};
  // None of the expected rows contains ", hexadecimal", so a list button whose Hex is set fails
  // the comparison.
  if (auto* list = dynamic_cast<streams::TConstListButtonBase*>(v))
    return {"constant list button", NumberFieldPart(d, list->Link, list->Table, list->Hex)};
  if (auto* boxes = dynamic_cast<tv::TCheckBoxes*>(v)) return {"check boxes", Items(*boxes)};
  if (auto* radios = dynamic_cast<tv::TRadioButtons*>(v)) return {"radio buttons", Items(*radios)};
  // The title becomes part of the kind, which leaves the label column of a button empty. Of the
  // flags only bfDefault is written out, so a change in another flag is not noticed here.
  if (auto* button = dynamic_cast<tv::TButton*>(v))
    return {"button " + Quoted(button->Title),
            "command " + std::to_string(button->Command) +
                ((button->Flags & tv::bfDefault) ? ", default" : "")};
  // The direction is taken from the width: a bar at (26,3)-(27,12) is one column wide and so
  // vertical.
  if (dynamic_cast<tv::TScrollBar*>(v))
    return {"scroll bar", v->Size.X == 1 ? "vertical" : "horizontal"};
  // This word is the only thing in the rows that tells the list box dialog from the sorted one,
  // whose controls are otherwise the same.
  if (auto* items = dynamic_cast<streams::TStringItemListBase*>(v))
    return {"string item list", items->Sorted ? "sorted" : "unsorted"};
  // The empty details still take up their column, which is why the expected rows of these boxes
  // have two spaces between two bars.
  if (dynamic_cast<streams::TLabelListBoxBase*>(v)) return {"label list box", ""};
  // A class not handled above yields its run-time type name with "?" as details. No table row has
  // such details, so a new kind of control fails the test until it is given a branch here.
  return {typeid(*v).name(), "?"};
}

// Joins the five columns with " | " and keeps the separator of an empty one. A button without
// label and help context thus reads "button "Help" | (25,11)-(35,13) |  | command 9 | ", with a
// space at the end that the expected text needs as well.
std::string Row(tv::TDialog& d, tv::TView* v) {
  auto [kind, details] = KindAndDetails(d, v);
  std::string label;
  if (tv::TLabel* l = LabelOf(d, v)) label = Quoted(l->Text) + " " + Bounds(l->GetBounds());
  // Zero means no help context and is written as nothing, not as "0".
  std::string help = v->HelpCtx != 0 ? std::to_string(v->HelpCtx) : "";
  return kind + " | " + Bounds(v->GetBounds()) + " | " + label + " | " + details + " | " + help;
}

// "input line "~T~itle"": the control's kind and the text of its label.
std::string Named(tv::TDialog& d, tv::TView* v) {
  // Leaves out the bounds, since it only has to identify the selected control within its dialog.
  // Two controls of one kind with the same label text could not be told apart by it.
  return KindAndDetails(d, v).first + " " + Quoted(LabelText(d, v));
}

// The expected state of one dialog. Every field is compared, so a HelpCtx of 0, as in ParamOptDlg,
// demands that the dialog has none. FirstSelected is written the way Named writes it, and Rows the
// way Row does.
struct TDialogTable {
  const char* Key;
  const char* Title;
  int Width, Height;
  uint16_t HelpCtx;
  const char* FirstSelected;
  std::vector<std::string> Rows;
};

// Shared rows.
const std::string Ok = "button \"O~K~\" | ";
const std::string Cancel = "button \"Cancel\" | ";
const std::string Help = "button \"Help\" | ";
// Has to stay word for word what InputDetails produces. Five characters hold "$FFFF" as well as
// "65535", the largest 16-bit number in either notation. Some plain input lines, such as "History
// ~i~d", use the same text.
const std::string HexField = "max length 5; accepts $, 0-9, A-F, a-f";

// Pass false where Enter belongs to another button, as in the dialogs that use ItemButtons.
// EditLabels passes false too, although none of its buttons is the default.
std::string OkAt(const char* bounds, bool isDefault = true) {
  return Ok + bounds + " |  | command 10" + (isDefault ? ", default" : "") + " | 10006";
}
std::string CancelAt(const char* bounds) {
  return Cancel + bounds + " |  | command 11 | 10007";
}
// The space after the last bar is deliberate: Row writes the separator even when there is no help
// context to follow it.
std::string HelpAt(const char* bounds) {
  return Help + bounds + " |  | command 9 | ";
}
// The details come as text so that a caller can add ", default" to the command. The help context
// is always written, so a button that has none cannot be described with this function: 0 would
// give "| 0" where Row gives "| ".
std::string ButtonAt(const char* title, const char* bounds, const char* details, int helpCtx) {
  return "button \"" + std::string(title) + "\" | " + bounds + " |  | " + details + " | " +
         std::to_string(helpCtx);
}
std::string OptionsAt(const char* bounds) {
  return ButtonAt("~O~ptions", bounds, "command 33283", 10096);
}
std::string LabelsAt(const char* bounds) {
  return ButtonAt("~L~abels", bounds, "command 33291", 10146);
}
// Table 2 serves the help context fields and is therefore the default; the command field of
// ButtonOptDlg passes 1. The display has neither a label nor a help context of its own, so both
// columns stay empty.
std::string NameDisplay(const char* bounds, const char* field, int table = 2) {
  return "constant name display | " + std::string(bounds) +
         " |  | for the number input line labelled \"" + field + "\", table " +
         std::to_string(table) + " | ";
}
// The field must be spelled exactly like the label in the file, tildes included. The dialogs
// differ in this: ListDialog has "HelpCt~x~", while ClusterItems has "~H~elpCtx".
std::string ListButton(const char* bounds, const char* field, int table = 2) {
  return "constant list button | " + std::string(bounds) +
         " |  | for the number input line labelled \"" + field + "\", table " +
         std::to_string(table) + " | ";
}
// The bounds, the length and the help context are fixed because the static text, parameter text
// and label dialogs share this field; only its label changes.
std::string TextField(const char* label, const char* labelBounds) {
  return "input line | (3,3)-(44,4) | \"" + std::string(label) + "\" " + labelBounds +
         " | max length 255 | 10132";
}
// "~E~dit" (default), "~I~nsert", "~D~elete".
std::vector<std::string> ItemButtons(const char* edit, const char* insert, const char* del) {
  // Edit is the default button here, so a dialog that includes these rows has to describe its OK
  // button with isDefault set to false, or two defaults would be expected.
  return {ButtonAt("~E~dit", edit, "command 33298, default", 10143),
          ButtonAt("~I~nsert", insert, "command 33299", 10144),
          ButtonAt("~D~elete", del, "command 33300", 10145)};
}

// Appends the parts in the order given. That order is significant, because the result is compared
// with the dialog's controls position by position.
std::vector<std::string> Join(std::initializer_list<std::vector<std::string>> parts) {
  std::vector<std::string> all;
  for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

// The label bounds are a parameter because they follow the text: in these dialogs a label is one
// column wider than its visible letters. "~S~tring" has six, so it ends at 3 + 6 + 1 = 10, and
// "~P~aramtext" has nine and ends at 13.
std::vector<std::string> TextDialog(const char* label, const char* labelBounds) {
  return {TextField(label, labelBounds), OkAt("(3,5)-(13,7)"), CancelAt("(13,5)-(23,7)"),
          HelpAt("(23,5)-(33,7)"), OptionsAt("(33,5)-(44,7)")};
}

// Gives the rows for both list box dialogs; the argument is the word "sorted" or "unsorted" that
// KindAndDetails reports. The scroll bar comes before the list it stands beside, as it does in the
// file.
std::vector<std::string> ListDialog(const char* sorted) {
  return Join(
      {{"scroll bar | (26,3)-(27,12) |  | vertical | ",
        "string item list | (3,3)-(26,12) | \"~S~trings\" (3,2)-(11,3) | " + std::string(sorted) +
            " | 10167"},
       ItemButtons("(28,3)-(38,5)", "(28,5)-(38,7)", "(28,7)-(38,9)"),
       {"radio buttons | (42,3)-(58,6) | \"Scroll~b~ar\" (42,2)-(52,3) | items \"~N~one\", "
        "\"~V~ertical\", \"~H~orizontal\" | 10168",
        "number input line | (42,8)-(55,9) | \"HelpCt~x~\" (42,7)-(50,8) | " + HexField +
            " | 10171",
        NameDisplay("(42,9)-(55,10)", "HelpCt~x~"), ListButton("(55,8)-(58,9)", "HelpCt~x~"),
        "input line | (42,11)-(55,12) | \"~C~olumns\" (42,10)-(50,11) | max length 5; "
        "range 1..32 | 10172",
        OkAt("(3,13)-(13,15)", false), CancelAt("(13,13)-(23,15)"), LabelsAt("(23,13)-(33,15)"),
        OptionsAt("(33,13)-(44,15)"), HelpAt("(44,13)-(54,15)")}});
}

// The string item list, help context and buttons the two cluster dialogs share.
std::vector<std::string> ClusterItems() {
  // These five rows open both cluster dialogs. The push buttons are left to the caller because
  // their places differ: each one the dialogs share stands a line lower in MultiCheckOptDlg, with
  // OK at (28,3) instead of (28,2).
  return {"scroll bar | (26,3)-(27,12) |  | vertical | ",
          "string item list | (3,3)-(26,12) | \"~S~trings\" (3,2)-(11,3) | unsorted | 10141",
          "number input line | (3,14)-(24,15) | \"~H~elpCtx\" (3,13)-(11,14) | " + HexField +
              " | 10142",
          NameDisplay("(3,15)-(24,16)", "~H~elpCtx"), ListButton("(24,14)-(27,15)", "~H~elpCtx")};
}

// The tables are built at the first call, from a running test, when the shared strings above
// already exist. Help contexts in them leave room for the items of a cluster: "~F~lags" in
// ButtonOptDlg starts at 10090 and has four items, which take 10090 to 10093, so the next field
// has 10094. Adding an item to a cluster therefore affects the numbers after it.
const std::vector<TDialogTable>& Tables() {
  static const std::vector<TDialogTable> tables = {
      {"ButtonOptDlg",
       "Edit button",
       50,
       14,
       10088,
       "input line \"~T~itle\"",
       {"input line | (3,3)-(20,4) | \"~T~itle\" (3,2)-(10,3) | max length 30 | 10089",
        "check boxes | (3,6)-(20,10) | \"~F~lags\" (3,5)-(10,6) | items \"bf~D~efault\", "
        "\"bf~L~eftJust\", \"bf~B~roadCast\", \"bf~G~rabFocus\" | 10090",
        "number input line | (26,3)-(45,4) | \"~C~ommand\" (26,2)-(34,3) | " + HexField +
            " | 10094",
        NameDisplay("(26,4)-(45,5)", "~C~ommand", 1), ListButton("(45,3)-(48,4)", "~C~ommand", 1),
        "number input line | (26,7)-(45,8) | \"~H~elpCtx\" (26,6)-(34,7) | " + HexField +
            " | 10095",
        NameDisplay("(26,8)-(45,9)", "~H~elpCtx"), ListButton("(45,7)-(48,8)", "~H~elpCtx"),
        OkAt("(3,11)-(13,13)"), CancelAt("(14,11)-(24,13)"), HelpAt("(25,11)-(35,13)"),
        OptionsAt("(36,11)-(47,13)")}},
      {"StaticOptDlg", "Edit static text", 47, 8, 10133, "input line \"~S~tring\"",
       TextDialog("~S~tring", "(3,2)-(10,3)")},
      {"ParamOptDlg", "Edit parameter text", 47, 8, 0, "input line \"~P~aramtext\"",
       TextDialog("~P~aramtext", "(3,2)-(13,3)")},
      {"LabelOptDlg", "Edit label", 47, 8, 10134, "input line \"~L~abel\"",
       TextDialog("~L~abel", "(3,2)-(9,3)")},
      {"InputOptDlg",
       "Edit inputline",
       34,
       15,
       10161,
       "input line \"Max ~l~ength\"",
       {"input line | (3,3)-(15,4) | \"Max ~l~ength\" (3,2)-(14,3) | max length 5; range 1..255 | "
        "10162",
        "number input line | (3,6)-(15,7) | \"~H~elpCtx\" (3,5)-(11,6) | " + HexField + " | 10163",
        NameDisplay("(3,7)-(15,8)", "~H~elpCtx"), ListButton("(15,6)-(18,7)", "~H~elpCtx"),
        "input line | (3,10)-(15,11) | \"History ~i~d\" (3,9)-(14,10) | " + HexField + " | 10164",
        OkAt("(19,2)-(32,4)"), CancelAt("(19,4)-(32,6)"), HelpAt("(19,6)-(32,8)"),
        LabelsAt("(19,8)-(32,10)"), OptionsAt("(19,10)-(32,12)"),
        ButtonAt("~V~alidator", "(19,12)-(32,14)", "command 33309", 10165)}},
      {"MemoOptDlg",
       "Edit memo",
       40,
       16,
       10197,
       "input line \"~B~uffer size\"",
       {"input line | (3,3)-(25,4) | \"~B~uffer size\" (3,2)-(15,3) | max length 5; range 0..32768 "
        "| 10198",
        "radio buttons | (3,6)-(21,10) | \"~S~crollbar\" (3,5)-(13,6) | items \"~N~one\", "
        "\"~H~orizontal\", \"~V~ertical\", \"Bo~t~h\" | 10199",
        "number input line | (3,12)-(21,13) | \"Help~C~tx\" (3,11)-(11,12) | " + HexField +
            " | 10203",
        ListButton("(21,12)-(24,13)", "Help~C~tx"), NameDisplay("(3,13)-(21,14)", "Help~C~tx"),
        OkAt("(27,3)-(38,5)"), CancelAt("(27,5)-(38,7)"), HelpAt("(27,7)-(38,9)"),
        OptionsAt("(27,9)-(38,11)"), LabelsAt("(27,11)-(38,13)")}},
      {"ClusterOptDlg", "Edit cluster", 41, 19, 10140, "string item list \"~S~trings\"",
       Join({ClusterItems(),
             {OkAt("(28,2)-(39,4)", false), CancelAt("(28,4)-(39,6)"), HelpAt("(28,6)-(39,8)")},
             ItemButtons("(28,8)-(39,10)", "(28,10)-(39,12)", "(28,12)-(39,14)"),
             {LabelsAt("(28,14)-(39,16)"), OptionsAt("(28,16)-(39,18)")}})},
      {"MultiCheckOptDlg", "Edit MultiCheckBoxes", 41, 21, 10190, "string item list \"~S~trings\"",
       Join({ClusterItems(),
             {"input line | (3,18)-(27,19) | \"St~a~tes\" (3,17)-(10,18) | max length 255 | 10196",
              OkAt("(28,3)-(39,5)", false), CancelAt("(28,5)-(39,7)"), HelpAt("(28,7)-(39,9)")},
             ItemButtons("(28,9)-(39,11)", "(28,11)-(39,13)", "(28,13)-(39,15)"),
             {LabelsAt("(28,15)-(39,17)"), OptionsAt("(28,17)-(39,19)")}})},
      {"ListOptDlg", "Edit listbox", 60, 16, 10166, "string item list \"~S~trings\"",
       ListDialog("unsorted")},
      {"SortedListOptDlg", "Edit sorted listbox", 60, 16, 10166, "string item list \"~S~trings\"",
       ListDialog("sorted")},
      {"ViewOptDlg",
       "Edit view options",
       76,
       18,
       10131,
       "check boxes \"~S~tate\"",
       {"check boxes | (3,3)-(20,8) | \"~S~tate\" (3,2)-(9,3) | items \"sfVisible\", "
        "\"sfCursorVis\", \"sfCursorIns\", \"sfShadow\", \"sfDisabled\" | 10097",
        "check boxes | (3,10)-(19,14) | \"~D~rag mode\" (3,9)-(13,10) | items \"dmLimitLoX\", "
        "\"dmLimitLoY\", \"dmLimitHiX\", \"dmLimitHiY\" | 10102",
        "check boxes | (21,3)-(36,8) | \"~G~row mode\" (21,2)-(31,3) | items \"gfGrowLoX\", "
        "\"gfGrowLoY\", \"gfGrowHiX\", \"gfGrowHiY\", \"gfGrowRel\" | 10106",
        "check boxes | (37,3)-(54,10) | \"~E~ventMask\" (37,2)-(47,3) | items \"evMouseDown\", "
        "\"evMouseUp\", \"evMouseMove\", \"evMouseAuto\", \"evKeyDown\", \"evCommand\", "
        "\"evBroadCast\" | 10111",
        "check boxes | (55,3)-(74,16) | \"~O~ptions\" (55,2)-(63,3) | items \"ofSelectable\", "
        "\"ofTopSelect\", \"ofFirstClick\", \"ofFramed\", \"ofPreProcess\", \"ofPostProcess\", "
        "\"ofBuffered\", \"ofTileable\", \"ofCenterX\", \"ofCenterY\", \"ofValidate\", "
        "\"ofTabInto\", \"ofVersion20\" | 10118",
        OkAt("(20,14)-(30,16)"), CancelAt("(32,14)-(42,16)"), HelpAt("(43,14)-(53,16)")}},
      {"SelValDlg",
       "Select validator",
       46,
       10,
       0,
       "radio buttons \"~T~ype\"",
       {"radio buttons | (3,3)-(31,8) | \"~T~ype\" (3,2)-(8,3) | items \"~N~one\", "
        "\"T~F~ilterValidator\", \"T~R~angeValidator\", \"TString~L~ookupValidator\", "
        "\"TPX~P~ictureValidator\" | 10175",
        OkAt("(33,2)-(43,4)"), CancelAt("(33,4)-(43,6)"), HelpAt("(33,6)-(43,8)")}},
      {"FilterValOptDlg",
       "Edit filter validator",
       53,
       8,
       10180,
       "input line \"~S~et\"",
       {"input line | (3,3)-(50,4) | \"~S~et\" (3,2)-(7,3) | max length 255 | 10181",
        OkAt("(16,5)-(26,7)"), CancelAt("(28,5)-(38,7)"), HelpAt("(40,5)-(50,7)")}},
      {"RangeValOptDlg",
       "Edit range validator",
       34,
       9,
       10185,
       "input line \"Mi~n~imum:\"",
       {"input line | (12,3)-(19,4) | \"Mi~n~imum:\" (3,3)-(12,4) | max length 10; range "
        "-2147483648..2147483647 | 10186",
        "input line | (12,5)-(19,6) | \"Ma~x~imum:\" (3,5)-(12,6) | max length 10; range "
        "-2147483648..2147483647 | 10187",
        OkAt("(21,2)-(31,4)"), CancelAt("(21,4)-(31,6)"), HelpAt("(21,6)-(31,8)")}},
      {"PictureValOptDlg",
       "Edit picture validator",
       53,
       9,
       10182,
       "input line \"~P~icture\"",
       {"input line | (3,3)-(50,4) | \"~P~icture\" (3,2)-(11,3) | max length 255 | 10183",
        "check boxes | (3,4)-(18,5) |  | items \"~A~uto fill\" | 10184", OkAt("(16,6)-(26,8)"),
        CancelAt("(28,6)-(38,8)"), HelpAt("(40,6)-(50,8)")}},
      {"StrLookUpValOptDlg", "Edit lookup validator", 60, 15, 10188,
       "string item list \"~S~trings\"",
       Join({{"scroll bar | (45,3)-(46,11) |  | vertical | ",
              "string item list | (3,3)-(45,11) | \"~S~trings\" (3,2)-(11,3) | sorted | 10189",
              OkAt("(48,2)-(58,4)", false), CancelAt("(48,4)-(58,6)"), HelpAt("(48,6)-(58,8)")},
             ItemButtons("(48,8)-(58,10)", "(48,10)-(58,12)", "(48,12)-(58,14)")})},
      {"EditSItem",
       "Edit string item",
       42,
       8,
       10147,
       "input line \"~S~tring\"",
       {"input line | (3,3)-(39,4) | \"~S~tring\" (3,2)-(10,3) | max length 255 | 10148",
        ButtonAt("~A~fter", "(5,5)-(15,7)", "command 33296, default", 10149),
        ButtonAt("~B~efore", "(16,5)-(26,7)", "command 33297", 10150), CancelAt("(27,5)-(37,7)")}},
      {"EditLabels",
       "Edit labels",
       60,
       13,
       10135,
       "label list box \"~A~vailable labels\"",
       {"scroll bar | (23,3)-(24,9) |  | vertical | ",
        "label list box | (3,3)-(23,9) | \"~A~vailable labels\" (3,2)-(20,3) |  | 10136",
        ButtonAt("~L~ink", "(25,4)-(35,6)", "command 33536", 10137),
        ButtonAt("~U~nlink", "(25,6)-(35,8)", "command 33537", 10138),
        "scroll bar | (57,3)-(58,9) |  | vertical | ",
        "label list box | (37,3)-(57,9) | \"Linke~d~ labels\" (37,2)-(51,3) |  | 10139",
        OkAt("(19,10)-(29,12)", false), CancelAt("(31,10)-(41,12)")}},
      {"DialogOptDlg",
       "Edit dialog",
       51,
       14,
       10151,
       "input line \"~T~itle\"",
       {"input line | (3,3)-(48,4) | \"~T~itle\" (3,2)-(9,3) | max length 79 | 10152",
        "number input line | (20,6)-(45,7) | \"~H~elpCtx\" (20,5)-(28,6) | " + HexField +
            " | 10153",
        NameDisplay("(20,7)-(45,8)", "~H~elpCtx"), ListButton("(45,6)-(48,7)", "~H~elpCtx"),
        "check boxes | (3,6)-(16,10) | \"~F~lags\" (3,5)-(9,6) | items \"wf~M~ove\", "
        "\"wf~G~row\", \"wf~C~lose\", \"wf~Z~oom\" | 10154",
        "radio buttons | (18,9)-(48,10) | \"~P~alette\" (18,8)-(26,9) | items \"~B~lue\", "
        "\"Cya~n~\", \"Gra~y~\" | 10158",
        OkAt("(1,11)-(13,13)"), CancelAt("(13,11)-(25,13)"), OptionsAt("(25,11)-(37,13)"),
        HelpAt("(37,11)-(49,13)")}},
      {"TabOrderDlg",
       "Edit tab order",
       33,
       9,
       10173,
       "input line \"Tab number:\"",
       {"input line | (14,4)-(19,5) | \"Tab number:\" (2,4)-(14,5) | max length 3; range 1..255 | "
        "10174",
        OkAt("(21,2)-(31,4)"), CancelAt("(21,4)-(31,6)"), HelpAt("(21,6)-(31,8)")}},
      {"DlgWrSrcOptDlg",
       "Dialog source generation",
       47,
       11,
       0,
       "check boxes \"~O~ptions\"",
       {"check boxes | (3,3)-(31,6) | \"~O~ptions\" (3,2)-(11,3) | items \"~I~nherited Methods\", "
        "\"~R~egistration Record\", \"Set~D~ata/GetData Record\" | 10279",
        "input line | (3,8)-(31,9) | \"Obj~t~ype\" (3,7)-(11,8) | " + HexField + " | 10282",
        ButtonAt("~G~enerate", "(32,3)-(44,5)", "command 10, default", 10283),
        CancelAt("(32,5)-(44,7)"), HelpAt("(32,7)-(44,9)")}},
  };
  return tables;
}

// Gives each test the program's resource file and a way to take one dialog out of it by key.
class DesignerDialogLayouts : public ::testing::Test {
 protected:
  // A fatal failure here keeps the test body from running, so Load can use File without checking
  // it. Error carries the reason into the message.
  void SetUp() override {
    File = test_support::ProgramFile(Error);
    ASSERT_NE(File, nullptr) << Error;
  }

  // Reads one dialog and hands it to the caller, who owns it. The result is null when the key
  // yields no object or an object that is not a dialog; in the second case obj still owns the
  // object and frees it on return.
  std::unique_ptr<tv::TDialog> Load(std::string_view key) {
    auto obj = File->Get(key);
    EXPECT_EQ(File->Stream().Status, tv::stOk) << key;
    // A Turbo Vision stream keeps its error until it is reset, and the stream is shared by all the
    // keys. Without this, one bad dialog would make the following ones fail as well.
    File->Stream().Reset();
    auto* d = dynamic_cast<tv::TDialog*>(obj.get());
    // Ownership is given up only after the cast has succeeded. Releasing earlier would leak an
    // object of another class, and not releasing at all would delete the dialog twice.
    if (d != nullptr) obj.release();
    return std::unique_ptr<tv::TDialog>(d);
  }

  // Borrowed from ProgramFile: the fixture never deletes it.
  resfile::TResourceFile* File = nullptr;
  std::string Error;
};

// Compares the dialog's own fields first, then turns its controls into rows and compares them with
// the table in one step. A failed ASSERT ends the whole test, so the dialogs after it in the table
// are not examined in that run.
TEST_F(DesignerDialogLayouts, EveryDialogStandsInTheFileAsItsTableSays) {
  for (const TDialogTable& t : Tables()) {
    SCOPED_TRACE(t.Key);
    std::unique_ptr<tv::TDialog> d = Load(t.Key);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->Title, t.Title);
    // The casts are needed because braces do not allow an int to be narrowed to a 16-bit
    // coordinate. The outer parentheses keep the comma inside the braces from splitting the
    // macro's arguments.
    EXPECT_EQ(d->Size, (tv::TPoint{int16_t(t.Width), int16_t(t.Height)}));
    EXPECT_EQ(d->HelpCtx, t.HelpCtx);
    // Centred, visible with a shadow, movable and closable, gray, no number.
    EXPECT_EQ(d->Options, 0x1343);
    // The bits in sfRunTimeOnly are masked out before the comparison; the rest must be exactly
    // visible and shadow.
    EXPECT_EQ(d->State & ~tv::sfRunTimeOnly, tv::sfVisible | tv::sfShadow);
    EXPECT_EQ(d->Flags, tv::wfMove | tv::wfClose);
    EXPECT_EQ(d->Palette, tv::dpGrayDialog);
    EXPECT_EQ(d->Number, tv::wnNoNumber);

    // The frame first, then the controls in the order of the data record;
    // labels stand beside the control they name.
    ASSERT_FALSE(d->Subviews().empty());
    // Subviews holds the view inserted last at its front, so the frame, which goes in first, is at
    // the back. The check for an empty list has to come before this, since back() needs at least
    // one element.
    EXPECT_EQ(d->Subviews().back(), static_cast<tv::TView*>(d->Frame));
    std::vector<std::string> rows;
    size_t labels = 0;
    // Walking backwards restores the order of insertion, which is the order of the table rows.
    for (auto it = d->Subviews().rbegin(); it != d->Subviews().rend(); ++it) {
      tv::TView* v = *it;
      if (v == static_cast<tv::TView*>(d->Frame)) continue;
      // A label gets no row of its own because it appears in the row of the control it names. It
      // is counted, so that a label linked to nothing in the table does not go unnoticed.
      if (dynamic_cast<tv::TLabel*>(v) != nullptr) {
        ++labels;
        continue;
      }
      rows.push_back(Row(*d, v));
    }
    // Comparing whole vectors also catches a missing, an extra or a moved control.
    EXPECT_EQ(rows, t.Rows);
    size_t labelled = 0;
    // A bar followed by a quote occurs only where the label column is filled: a button's title has
    // no bar before it, and item texts follow "items " or a comma. Each labelled row thus adds 1
    // and the others 0, which makes 4 for ButtonOptDlg: title, flags, command and help context.
    for (const std::string& row : t.Rows) labelled += row.find(" | \"") != std::string::npos;
    EXPECT_EQ(labels, labelled) << "labels that name no listed control";

    // Named follows this pointer, so a dialog without a selected control has to stop the test
    // here.
    ASSERT_NE(d->Current, nullptr);
    EXPECT_EQ(Named(*d, d->Current), t.FirstSelected);
  }
}

}  // namespace

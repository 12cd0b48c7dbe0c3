// The constant editor, the constant entry dialog and loading a table from
// Pascal source.
#include "constants/ui/const_editor.hpp"

#include <algorithm>
#include <utility>
#include <vector>

#include "app/services/services.hpp"
#include "constants/source_scanner.hpp"
#include "constants/ui/number_field.hpp"
#include "sourcegen/literals.hpp"
#include "streams/dialog_style.hpp"
#include "streams/program_ids.hpp"
#include "tv/button.hpp"
#include "tv/desktop.hpp"
#include "tv/label.hpp"
#include "tv/msgbox.hpp"
#include "tv/program.hpp"
#include "tv/scroll_bar.hpp"
#include "tv/validator.hpp"

namespace korm::constants {

using streams::Add;
using streams::AddButton;
using streams::NewDialog;

namespace {

// Runs view modally on the desktop (on the program when it has none) and
// takes it out again; the caller keeps owning it.
uint16_t ExecOnDesktop(tv::TView* view) {
  // With no application there is no group to run the view in, so the answer is the same as for a
  // dismissed dialog and callers need no extra case.
  tv::TProgram* app = tv::TProgram::Application;
  if (app == nullptr) return tv::cmCancel;
  tv::TGroup* group = app->Desktop != nullptr ? static_cast<tv::TGroup*>(app->Desktop) : app;
  uint16_t result = group->ExecView(view);
  // The owner is looked up again after the modal run, and Delete is called only if the view is
  // still in a group. The caller's smart pointer destroys the view later, and no group may still
  // point to it then.
  if (view->Owner != nullptr) view->Owner->Delete(view);
  return result;
}

// True when the identifier field holds an identifier; otherwise says so and
// focuses the field, which keeps its text to be mended.
bool CheckIdentifierField(tv::TInputLine& line) {
  // Generated source writes the name where the number would stand.
  if (sourcegen::IsIdentifier(line.Data)) return true;
  // A leading \x03 centres the line in a Turbo Vision message box.
  tv::MessageBox("\x03\"%s\" is not an identifier.", {line.Data}, tv::mfError | tv::mfOKButton);
  line.Select();
  return false;
}

// The input lines of a group from the bottom subview to the top one: the
// order in which they were inserted, and so the order of the data record.
std::vector<tv::TInputLine*> InputLines(const tv::TGroup& group) {
  std::vector<tv::TInputLine*> lines;
  const auto& views = group.Subviews();
  for (auto it = views.rbegin(); it != views.rend(); ++it)
    if (auto* line = dynamic_cast<tv::TInputLine*>(*it)) lines.push_back(line);
  return lines;
}

}  // namespace

// --- TConstListBox ----------------------------------------------------------------

std::string TConstListBox::GetText(int item, int maxLen) {
  // Without a table the list shows blank lines. The test on maxLen also protects the cast below,
  // where a negative width would turn into a huge size_t.
  if (TablePtr == nullptr || item < 0 || item >= TablePtr->Count() || maxLen <= 0) return {};
  return ListLine(*TablePtr, TablePtr->At(item), size_t(maxLen), false);
}

// The table is borrowed, not owned. Null is allowed and empties the list.
void TConstListBox::SetTable(TConstantTable* table) {
  TablePtr = table;
  TableChanged(0);
}

// Has to run after every change to the table, because the list keeps its own item count. The range
// is set before the focus so that item is judged against the new count.
void TConstListBox::TableChanged(int item) {
  SetRange(TablePtr != nullptr ? TablePtr->Count() : 0);
  FocusItemNum(item);
  DrawView();
}

// --- TConstEditDialog -------------------------------------------------------------

TConstListBox* TConstEditDialog::List() const {
  // Gives null when ConstList is unset or is a view of another class, so callers test the result.
  // EditTable uses this to turn down a loaded dialog that has no constant list.
  return dynamic_cast<TConstListBox*>(ConstList);
}

// The dialog and its list each hold the pointer, so both are changed here together.
void TConstEditDialog::SetTable(TConstantTable* table) {
  Table = table;
  if (TConstListBox* list = List()) list->SetTable(table);
}

// The base class goes first, so the code below acts only on what it left in the event. An event it
// has cleared matches neither branch.
void TConstEditDialog::HandleEvent(tv::TEvent& event) {
  TConstEditDialogBase::HandleEvent(event);
  if (event.What == tv::evCommand) {
    switch (event.Message.Command) {
      case ids::cmConstEdit:
        // Cleared before the call because EditFocused runs a modal dialog with its own event loop.
        // The command counts as handled however that dialog ends.
        ClearEvent(event);
        EditFocused();
        break;
      case ids::cmConstNew:
        ClearEvent(event);
        NewConstant();
        break;
      case ids::cmConstDelete:
        ClearEvent(event);
        DeleteFocused();
        break;
      case ids::cmConstDeleteAll:
        ClearEvent(event);
        DeleteAll();
        break;
      default:
        break;
    }
  } else if (event.What == tv::evBroadcast && event.Message.Command == tv::cmListItemSelected &&
             event.Message.InfoPtr != nullptr && event.Message.InfoPtr == ConstList) {
    // Selecting an item in the list does the same as the Edit command. The sender is compared with
    // ConstList so that the broadcast of another list does not open the dialog.
    ClearEvent(event);
    EditFocused();
  }
}

// Both strings go in as the starting text and are overwritten only when OK was given and both
// checks passed. After a cancel they are unchanged and the result is false.
bool TConstEditDialog::RunItemDialog(std::string& value, std::string& name) {
  std::unique_ptr<tv::TDialog> dialog = app::Services().LoadResourceAs<tv::TDialog>("EditCItemDlg");
  // A loaded dialog with fewer than two input lines would make lines[1] run past the vector, so
  // the dialog built in code takes its place. Both must have the value line inserted before the
  // name line.
  if (dialog == nullptr || InputLines(*dialog).size() < 2) dialog = BuildConstItemDialog();
  std::vector<tv::TInputLine*> lines = InputLines(*dialog);
  lines[0]->SetText(value);
  lines[1]->SetText(name);
  // A value that is no number, or a name that is no identifier, is refused;
  // the dialog stays with what was typed.
  do {
    // The two checks after OK are joined by a short-circuit: a bad value is reported by itself,
    // and the name is looked at only once the value is a number.
    if (ExecOnDesktop(dialog.get()) != tv::cmOk) return false;
  } while (!CheckNumberField(*lines[0]) || !CheckIdentifierField(*lines[1]));
  value = lines[0]->Data;
  name = lines[1]->Data;
  return true;
}

// Table must not be null here; EditFocused and NewConstant test it first. When Add refuses the
// constant the list is left alone, otherwise the focus moves to wherever the table put the value.
void TConstEditDialog::InsertConstant(const std::string& value, const std::string& name) {
  uint16_t number = 0;
  NumberFieldValue(value, number);  // RunItemDialog took only a number
  if (!Table->Add(number, name)) return;
  if (TConstListBox* list = List()) list->TableChanged(Table->IndexOfValue(number));
}

// An edit is a removal followed by an insertion, so a changed value finds its own place in the
// table.
void TConstEditDialog::EditFocused() {
  TConstListBox* list = List();
  if (Table == nullptr || list == nullptr || Table->Count() == 0) return;
  // The test for an empty table above is needed here too: the bounds would be 0 and -1, and
  // std::clamp is undefined when the upper one is smaller.
  const int index = std::clamp<int>(list->Focused, 0, Table->Count() - 1);
  // A copy, because AtFree below removes the entry while its value and name may still be needed to
  // put it back.
  const TConstant old = Table->At(index);
  std::string value = std::to_string(old.Value);
  std::string name = old.Name;
  if (!RunItemDialog(value, name)) return;
  Table->AtFree(index);
  // Counted after the removal. With five constants this is 4; a successful insertion makes it 5,
  // and a count that is still 4 means the new constant was refused.
  const int16_t count = Table->Count();
  InsertConstant(value, name);
  // A table that took nothing keeps the constant that was edited.
  if (Table->Count() == count) {
    Table->Add(old.Value, old.Name);
    list->TableChanged(index);
  }
}

void TConstEditDialog::NewConstant() {
  if (Table == nullptr) return;
  std::string value = "0", name;
  if (RunItemDialog(value, name)) InsertConstant(value, name);
}

void TConstEditDialog::DeleteFocused() {
  TConstListBox* list = List();
  if (Table == nullptr || list == nullptr || Table->Count() == 0) return;
  const int index = std::clamp<int>(list->Focused, 0, Table->Count() - 1);
  Table->AtFree(index);
  // The same index now stands for the constant that followed the deleted one: after deleting item
  // 2 of four, the former item 3 has the focus.
  list->TableChanged(index);
}

void TConstEditDialog::DeleteAll() {
  if (Table == nullptr) return;
  // Both No and Cancel leave the table as it is.
  if (app::Services().Message(ids::msgDeleteAllConstants, app::mfConfirmYesNoCancel) != tv::cmYes)
    return;
  // Only the contents go. The table object stays, so the pointers in the dialog and the list
  // remain valid.
  Table->FreeAll();
  if (TConstListBox* list = List()) list->TableChanged(0);
}

// --- the dialogs in code ------------------------------------------------------------

std::unique_ptr<TConstEditDialog> BuildConstEditDialog() {
  auto d = NewDialog<TConstEditDialog>(60, 18, "Edit constants", 10261);
  auto* bar = Add<tv::TScrollBar>(*d, tv::TRect(44, 3, 45, 16));
  // The list covers columns 3 to 43 and the scroll bar column 44, since the right edge of a
  // rectangle is exclusive. The bar is created first because the list takes it as an argument.
  auto* list = Add<TConstListBox>(*d, tv::TRect(3, 3, 44, 16), 1, bar);
  list->HelpCtx = 10262;
  Add<tv::TLabel>(*d, tv::TRect(3, 2, 15, 3), "~C~onstants", list);
  AddButton(*d, tv::TRect(47, 3, 57, 5), "O~K~", tv::cmOk, tv::bfNormal, 10006);
  // Edit is the default button, so Enter edits a constant instead of closing the dialog.
  AddButton(*d, tv::TRect(47, 5, 57, 7), "~E~dit", ids::cmConstEdit, tv::bfDefault, 10263);
  AddButton(*d, tv::TRect(47, 7, 57, 9), "~N~ew", ids::cmConstNew, tv::bfNormal, 10264);
  AddButton(*d, tv::TRect(47, 9, 57, 11), "~D~elete", ids::cmConstDelete, tv::bfNormal, 10265);
  AddButton(*d, tv::TRect(47, 11, 57, 13), "Del ~A~ll", ids::cmConstDeleteAll, tv::bfNormal, 10266);
  AddButton(*d, tv::TRect(47, 13, 57, 15), "Help", tv::cmHelp, tv::bfNormal, 0);
  // Without this, List() gives null and neither the table nor the list's selection broadcast
  // reaches its target.
  d->ConstList = list;
  d->SetCurrent(list, tv::TSelectMode::Normal);
  return d;
}

std::unique_ptr<tv::TDialog> BuildConstItemDialog() {
  auto d = NewDialog<tv::TDialog>(46, 10, "Edit constant", 10267);
  // Inserted before the name line, as RunItemDialog expects. Five characters are enough for both
  // 65535 and $FFFF. The filter limits the characters but not their order, so CheckNumberField
  // still has to judge the whole text.
  auto* value =
      Add<tv::TInputLine>(*d, tv::TRect(3, 3, 12, 4), 5,
                          std::make_unique<tv::TFilterValidator>("$0123456789ABCDEFabcdef"));
  value->HelpCtx = 10268;
  value->Data.assign(1, '0');
  Add<tv::TLabel>(*d, tv::TRect(3, 2, 9, 3), "~V~alue", value);
  auto* name = Add<tv::TInputLine>(*d, tv::TRect(3, 6, 35, 7), 30);
  name->HelpCtx = 10269;
  Add<tv::TLabel>(*d, tv::TRect(3, 5, 15, 6), "~I~dentifier", name);
  AddButton(*d, tv::TRect(6, 7, 16, 9), "O~K~", tv::cmOk, tv::bfDefault, 10006);
  AddButton(*d, tv::TRect(18, 7, 28, 9), "Cancel", tv::cmCancel, tv::bfNormal, 10007);
  AddButton(*d, tv::TRect(30, 7, 40, 9), "Help", tv::cmHelp, tv::bfNormal, 0);
  d->SetCurrent(value, tv::TSelectMode::Normal);
  return d;
}

// --- the operations the resource manager calls --------------------------------------

uint16_t EditTable(TConstantTables& tables, TTableKind kind) {
  if (tv::TProgram::Application == nullptr) return tv::cmCancel;
  // A reference to the slot in tables, so a default table made here belongs to tables and outlives
  // the dialog.
  std::unique_ptr<TConstantTable>& table = tables.Table(kind);
  if (table == nullptr) table = MakeDefaultTable(kind);
  std::unique_ptr<TConstEditDialog> dialog =
      app::Services().LoadResourceAs<TConstEditDialog>("ConstEdDlg");
  if (dialog == nullptr || dialog->List() == nullptr) dialog = BuildConstEditDialog();
  // The dialog works on the table itself and not on a copy, so each change takes effect at once.
  dialog->SetTable(table.get());
  uint16_t result = ExecOnDesktop(dialog.get());
  dialog->SetTable(nullptr);
  // Set whatever the result is, because closing with cmCancel does not take back changes already
  // made.
  tables.Modified = true;
  return result;
}

uint16_t LoadHistoryId(TTableKind kind) {
  switch (kind) {
    case TTableKind::Commands:
      return 110;
    case TTableKind::HelpCtxs:
      return 112;
    case TTableKind::KeyCodes:
      return 111;
  }
  // Reached only by a value outside the enumerators, which shares the history of the command
  // constants.
  return 110;
}

// True means that a file was chosen. It does not tell whether loading it worked.
bool LoadTableFromSource(TConstantTables& tables, TTableKind kind) {
  std::string fileName;
  app::Services().SelectFile(fileName, "Load Constants", "*.PAS", hcLoadConstants,
                             LoadHistoryId(kind), false);
  if (fileName.empty()) return false;
  LoadTableFromFile(tables, kind, fileName);
  return true;
}

// Returns the number of constants added, which may be 0, or -1 when the file could not be opened.
// In that case Modified is left alone.
int LoadTableFromFile(TConstantTables& tables, TTableKind kind, const std::string& fileName) {
  std::unique_ptr<TConstantTable>& table = tables.Table(kind);
  if (table == nullptr) table = MakeDefaultTable(kind);
  app::TServices& services = app::Services();
  services.ShowStatus(tv::FormatStr(services.MessageText(ids::msgLoading), {fileName}));
  TScanResult scan = ScanSource(fileName, *table, TableInfo(kind).Prefix);
  // Cleared before the outcome is looked at, so the loading text does not stay on the status line
  // behind an error message.
  services.ClearStatus();
  if (!scan.Opened) {
    services.Message(ids::msgFileNotFound, app::mfErrorOk);
    return -1;
  }
  tables.Modified = true;
  return scan.Added;
}

}  // namespace korm::constants

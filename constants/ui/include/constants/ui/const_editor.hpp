// The constant editor ("ConstEdDlg"): a list of one table's constants with
// buttons to edit, add and delete them; the constant entry dialog
// ("EditCItemDlg"); and loading a table from a Pascal source file. These run
// on the program's services (app::Services: resources, the file dialog,
// message boxes and the status line).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "constants/constant_file.hpp"
#include "constants/default_tables.hpp"
#include "streams/control_records.hpp"
#include "streams/dialog_records.hpp"
#include "tv/input_line.hpp"

namespace korm::constants {

// 65014: the constant list. It shows a table lent to it (SetTable) as
// ListLine in decimal; the List field of its record stays as it was read.
class TConstListBox : public streams::TConstListBoxBase {
 public:
  using TConstListBoxBase::TConstListBoxBase;
  std::string GetText(int item, int maxLen) override;
  // table is not owned and must outlive the list (or be replaced first); null
  // shows nothing.
  void SetTable(TConstantTable* table);
  // Call after the table changed: the range follows its count and item is
  // focused (clamped).
  void TableChanged(int item);
  TConstantTable* Table() const { return TablePtr; }

 private:
  TConstantTable* TablePtr = nullptr;
};

// 65015: the constant editor. ~E~dit (the default, also a double click or
// Enter on the list), ~N~ew, ~D~elete and Del ~A~ll work on the table lent by
// SetTable; O~K~ or Esc close it.
class TConstEditDialog : public streams::TConstEditDialogBase {
 public:
  using TConstEditDialogBase::TConstEditDialogBase;
  void HandleEvent(tv::TEvent& event) override;
  // table is not owned; it is changed in place while the dialog runs.
  void SetTable(TConstantTable* table);

  // The four operations (the buttons' commands).
  void EditFocused();
  void NewConstant();
  void DeleteFocused();
  void DeleteAll();
  // The constant list when it is one of ours; null otherwise.
  TConstListBox* List() const;

 private:
  // Runs the entry dialog with value and name preset; false when cancelled.
  bool RunItemDialog(std::string& value, std::string& name);
  // Converts value as the scanner does (a text that is no number gives 0),
  // inserts the constant at its sorted place and focuses it.
  void InsertConstant(const std::string& value, const std::string& name);
  TConstantTable* Table = nullptr;
};

// The two dialogs as the program's resources hold them, built in code: used
// when the resources give none.
std::unique_ptr<TConstEditDialog> BuildConstEditDialog();
std::unique_ptr<tv::TDialog> BuildConstItemDialog();

// Runs the constant editor on the table of the kind (made from the built-in
// table when it is missing) and sets Modified when it closes. Returns the
// command that closed it; cmCancel when no program runs.
uint16_t EditTable(TConstantTables& tables, TTableKind kind);

// "Load ~C~ommand file..." and its two siblings: asks for a Pascal source file
// ("Load Constants", "*.PAS", help context 10287, history 110 commands, 112
// help contexts, 111 key codes), then LoadTableFromFile. False when cancelled.
bool LoadTableFromSource(TConstantTables& tables, TTableKind kind);
// Shows "Loading %s." while the file is scanned into the table of the kind
// and sets Modified. A file that cannot be opened is reported ("File not
// found") and changes nothing. Returns the number of constants added, -1 when
// the file could not be opened.
int LoadTableFromFile(TConstantTables& tables, TTableKind kind, const std::string& fileName);

// The history list of the file dialog for loading a table of the kind.
uint16_t LoadHistoryId(TTableKind kind);
inline constexpr uint16_t hcLoadConstants = 10287;

}  // namespace korm::constants

// The string list designer: the window "StringEditDlg" that edits one string
// list resource as a table of strings sorted by key, its list, the dialogs
// that edit one string ("EditStrDlg", "NewStrDlg"), and its undo actions.
//
// The window and the string dialogs keep the records of their stream bases:
// 65040 the dialog record and the subview index of the list, 65041 the list
// box record, 65042 the dialog record.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "designers/common/designer_window.hpp"
#include "designers/string_list/string_table.hpp"
#include "streams/control_records.hpp"
#include "streams/dialog_records.hpp"
#include "streams/program_ids.hpp"
#include "undo/undo_stack.hpp"

namespace tv {
class TInputLine;
}

namespace korm::designers {

// The designer's own commands.
enum : uint16_t {
  cmStrEdit = 33024,
  cmStrNext = 33027,
  cmStrPrev = 33028,
  cmStrOptimize = 33029,
};
using ids::cmLocalMenu;
// Its key commands, which the program's resources name too.
using ids::cmStrDelete;
using ids::cmStrNew;

// The history list of the string list source files.
inline constexpr uint16_t hiWriteObjectToSource = 113;

class TStringEditDialog;

// The list of the window: each row is the key right-aligned in six columns,
// "│ " and the string. Ins asks for a new string, Del deletes the focused one,
// and choosing a row (double click) presses the default button (Edit).
class TStringListBox : public streams::TStringListBoxBase {
 public:
  using TStringListBoxBase::TStringListBoxBase;

  std::string GetText(int item, int maxLen) override;
  void HandleEvent(tv::TEvent& event) override;
  void SelectItem(int item) override;

  // Shows entries (lent; the window owns them) with the focus on row focus,
  // clamped to the rows there are.
  void ShowEntries(TStringEntryCollection* entries, int focus);
  TStringEntryCollection* Entries() const;
};

// One change to the table, for undo and redo: an inserted, a deleted or an
// edited (replaced) entry. The action holds its entries by value, so whatever
// it took out of the table lives on in it.
class TStringUndoAction : public undo::TUndoAction {
 public:
  enum TKind : uint8_t { akInsert = 1, akDelete = 2, akEdit = 3 };

  // For akEdit, entry is the entry as it was and replacing the one that
  // replaced it; the other kinds use entry only.
  TStringUndoAction(TKind kind, TStringEditDialog& owner, TStringEntry entry,
                    TStringEntry replacing = {});

  void Undo() override;
  void Redo() override;

  TKind Kind;
  TStringEditDialog* Owner;  // the window whose table changed; not owned
  TStringEntry Entry;
  TStringEntry Replacing;
  bool Undone = false;
};

// The transfer record of the string dialogs.
struct TStringEntryRec {
  TStringEditDialog* Window = nullptr;
  TStringEntryCollection* Entries = nullptr;
  // The entry being edited; -1 for a new string.
  int Index = -1;
};

// "EditStrDlg" and "NewStrDlg": edits the entry Index of the table, or a new
// one. OK, "~D~one", "~N~ext", "~P~rev" and Shift+Up/Down commit what is
// typed; a key that another entry has is refused (message 16394) and the
// dialog stays. Next/Prev and Shift+Down/Up then go on with the next or
// previous row. The program's undo command ends the dialog as Cancel does.
class TStringEntryDialog : public streams::TStringEntryDialogBase {
 public:
  using TStringEntryDialogBase::TStringEntryDialogBase;

  void HandleEvent(tv::TEvent& event) override;
  uint16_t DataSize() override { return sizeof(TStringEntryRec); }
  void GetData(void* rec) override;
  void SetData(const void* rec) override;

  // Takes the key and string typed into the table; false (after the message)
  // when the key belongs to another entry.
  bool Commit();
  // Moves the window's list by delta rows and loads that row.
  void MoveBy(int delta);

  // The key field and the string field: the dialog's first and second input
  // line in tab order; null when the dialog has none.
  tv::TInputLine* KeyField() const;
  tv::TInputLine* TextField() const;

  TStringEntryCollection* Entries = nullptr;  // the window's; not owned
  TStringEditDialog* Window = nullptr;        // not owned
  std::optional<TStringEntry> Entry;          // the entry edited; none for a new one
  int Index = -1;

 private:
  void Load(int index);
};

// The designer window.
class TStringEditDialog : public TDesignerWindow<streams::TStringEditDialogBase> {
 public:
  using TDesignerWindow::TDesignerWindow;
  explicit TStringEditDialog(tv::TStream& s);
  ~TStringEditDialog() override;

  void HandleEvent(tv::TEvent& event) override;
  void SetState(uint16_t aState, bool enable) override;
  // cmOk: refused (with a message) when the table does not fit one string
  // list record. cmCancel: asks when the table was changed.
  bool Valid(uint16_t command) override;

  // The record is TDesignerRec. SetData reads the stored string list
  // from Source (none: an empty table) and takes the resource key; GetData
  // hands back a new string list maker in Result (null when the table does
  // not fit), owned by the caller.
  void SetData(const void* rec) override;
  void GetData(void* rec) override;

  // The commands.
  void NewString();
  void EditString();
  void DeleteString();
  void Optimize();
  void CopyRange(bool cut);
  void Paste();
  void WriteToResourceFile();
  void WriteToSourceFile();

  // Table changes that undo and redo make; each shows the table again with
  // the focus on the entry's row and marks the window modified.
  void InsertEntry(const TStringEntry& entry);
  void RemoveEntry(uint16_t key);

  // Shows the table in the list with the focus on row focus.
  void ShowEntries(int focus);
  TStringListBox* StringList() const { return dynamic_cast<TStringListBox*>(List); }
  // The string list to store, or null after the message saying why it
  // cannot be made.
  std::unique_ptr<tv::TStrListMaker> MakeResult();

  std::unique_ptr<TStringEntryCollection> Entries = NewStringTable();

 private:
  void ClearHistory();
  void ReadTable(tv::TStream& s);
  // Runs the string entry dialog stored under key on the entry at index (-1:
  // a new one); an accepted dialog marks the window modified.
  void RunEntryDialog(std::string_view key, int index);
};

tv::TStreamRec& StringEditDialogRec();   // 65040
tv::TStreamRec& StringListBoxRec();      // 65041
tv::TStreamRec& StringEntryDialogRec();  // 65042

// Puts the designer's classes in force for 65040, 65041 and 65042 (after
// RegisterKormTypes) and plugs the designer into the resource manager for
// string lists.
void RegisterStringListDesigner();

}  // namespace korm::designers

// The clipboard dialog ("ClipBrdDlg"): lists the clipboard entries that pass a
// filter, lets the user delete entries and choose one. Both classes keep the
// records of their stream bases (65061 list box, 65062 dialog + list index).
#pragma once

#include <cstdint>
#include <vector>

#include "app/services/clipboard.hpp"
#include "streams/control_records.hpp"
#include "streams/dialog_records.hpp"
#include "streams/program_ids.hpp"

namespace korm::app {

class TClipboardList : public streams::TClipboardListBoxBase {
 public:
  using TClipboardListBoxBase::TClipboardListBoxBase;

  // Lists the entries of the clipboard that pass filter, in clipboard order,
  // focusing the entry chosen last time when it is listed.
  void Build(const TClipboardFilter& filter);
  // "%-20s- %-20s" of the class name (at most 15 characters) and description.
  std::string GetText(int item, int maxLen) override;
  // Enter or a double click presses the default button.
  void SelectItem(int item) override;
  // The clipboard index of the focused entry, or -1 for an empty list.
  int FocusedEntry() const;
  // Frees the focused entry from the clipboard and drops it from the list.
  void DeleteFocused();
  int EntryCount() const { return int(Entries.size()); }

 private:
  std::vector<int> Entries;  // clipboard indexes, in clipboard order
};

// The dialog's data record.
struct TClipboardDialogRec {
  const TClipboardFilter* Filter = nullptr;  // in
  int Chosen = -1;                           // out: clipboard index chosen with OK
};

class TClipboardDialog : public streams::TClipboardDialogBase {
 public:
  using TClipboardDialogBase::TClipboardDialogBase;

  // OK on an empty list ends as Cancel; "~D~elete" and Del delete the entry.
  void HandleEvent(tv::TEvent& event) override;
  uint16_t DataSize() override { return sizeof(TClipboardDialogRec); }
  void SetData(const void* rec) override;
  void GetData(void* rec) override;

  // The list subview; null when the stored dialog names none.
  TClipboardList* ClipList() const { return dynamic_cast<TClipboardList*>(List); }
};

tv::TStreamRec& ClipboardListRec();
tv::TStreamRec& ClipboardDialogRec();

// Runs "ClipBrdDlg" with filter: the chosen entry, or null when the dialog
// was cancelled or nothing passes the filter. The entry belongs to the
// clipboard; its description is the key that Paste proposes.
TClipboardEntry* SelectClipboardEntry(const TClipboardFilter& filter);

}  // namespace korm::app

// Undo and redo of the status line designer's changes.
#include "designers/status_line/status_undo.hpp"

#include <utility>

#include "designers/status_line/status_designer.hpp"

namespace korm::designers::status_line {

// Insert and delete are mirror images: undoing one does what redoing the other does. An edit needs
// no direction because its exchange reverses itself, and a move swaps its two indexes.
void TStatusUndoAction::Apply(bool undo) {
  switch (Kind) {
    case akInsert:
      undo ? Take() : Put();
      break;
    case akDelete:
      undo ? Put() : Take();
      break;
    case akEdit:
      Exchange();
      break;
    case akMove:
      undo ? Move(ToIndex, Index) : Move(Index, ToIndex);
      break;
  }
  Undone = undo;
}

// ---- definitions ----

TStatusDefUndoAction::TStatusDefUndoAction(TStatusActionKind kind, TStatusEditDialog& dialog,
                                           int index, int count)
    : TStatusUndoAction(kind, dialog, index), Count(count) {}

// The action owns the definitions from here until Put hands them back, so the two must alternate.
void TStatusDefUndoAction::Take() {
  Removed = Dialog->TakeDefs(Index, Count);
}

void TStatusDefUndoAction::Put() {
  Dialog->PutDefs(Index, std::move(Removed));
}

// Swapping leaves the replaced values in the action for the next call. If it holds 10 and 20 while
// the definition has 10 and 50, undo puts 20 back and keeps 50 for redo.
void TStatusDefUndoAction::Exchange() {
  if (tv::TStatusDef* def = Dialog->DefAt(Index)) {
    std::swap(def->Min, Min);
    std::swap(def->Max, Max);
  }
  // The list row is one past the chain index, because row 0 is the header.
  Dialog->DefsChanged(Index + 1);
}

// The target index counts in the chain without the moved element. In A B C D, moving 1 to 3 gives
// A C D B; moving 3 to 1 restores it.
void TStatusDefUndoAction::Move(int from, int to) {
  Dialog->PutDefs(to, Dialog->TakeDefs(from, 1));
}

// ---- items ----

TStatusItemUndoAction::TStatusItemUndoAction(TStatusActionKind kind, TStatusEditDialog& dialog,
                                             int defIndex, int index)
    : TStatusUndoAction(kind, dialog, index), DefIndex(defIndex) {}

void TStatusItemUndoAction::Take() {
  Removed = Dialog->TakeItem(DefIndex, Index);
}

void TStatusItemUndoAction::Put() {
  Dialog->PutItem(DefIndex, Index, std::move(Removed));
}

void TStatusItemUndoAction::Exchange() {
  // The items list must show this definition before ItemsChanged focuses a row in it.
  Dialog->FocusDef(DefIndex);
  tv::TStatusItem* item = Dialog->ItemAt(DefIndex, Index);
  if (item != nullptr && Before != nullptr) {
    // Just the three values change places; the item itself stays linked in its chain.
    std::swap(item->Text, Before->Text);
    std::swap(item->KeyCode, Before->KeyCode);
    std::swap(item->Command, Before->Command);
  }
  Dialog->ItemsChanged(Index);
}

void TStatusItemUndoAction::Move(int from, int to) {
  Dialog->PutItem(DefIndex, to, Dialog->TakeItem(DefIndex, from));
}

}  // namespace korm::designers::status_line

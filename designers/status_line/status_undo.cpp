// Undo and redo of the status line designer's changes.
#include "designers/status_line/status_undo.hpp"

#include <utility>

#include "designers/status_line/status_designer.hpp"

namespace korm::designers::status_line {

// ---- definitions ----

TStatusDefUndoAction::TStatusDefUndoAction(TStatusActionKind kind, TStatusEditDialog& dialog,
                                           int index, int count)
    : Kind(kind), Dialog(&dialog), Index(index), Count(count) {}

void TStatusDefUndoAction::Take() {
  Removed = Dialog->TakeDefs(Index, Count);
}

void TStatusDefUndoAction::Put() {
  Dialog->PutDefs(Index, std::move(Removed));
}

void TStatusDefUndoAction::Exchange() {
  if (tv::TStatusDef* def = Dialog->DefAt(Index)) {
    std::swap(def->Min, Min);
    std::swap(def->Max, Max);
  }
  Dialog->DefsChanged(Index + 1);
}

void TStatusDefUndoAction::Undo() {
  switch (Kind) {
    case akInsert:
      Take();
      break;
    case akDelete:
      Put();
      break;
    case akEdit:
      Exchange();
      break;
    case akMove:
      Dialog->PutDefs(Index, Dialog->TakeDefs(ToIndex, 1));
      break;
  }
  Undone = true;
}

void TStatusDefUndoAction::Redo() {
  switch (Kind) {
    case akInsert:
      Put();
      break;
    case akDelete:
      Take();
      break;
    case akEdit:
      Exchange();
      break;
    case akMove:
      Dialog->PutDefs(ToIndex, Dialog->TakeDefs(Index, 1));
      break;
  }
  Undone = false;
}

// ---- items ----

TStatusItemUndoAction::TStatusItemUndoAction(TStatusActionKind kind, TStatusEditDialog& dialog,
                                             int defIndex, int index)
    : Kind(kind), Dialog(&dialog), DefIndex(defIndex), Index(index) {}

void TStatusItemUndoAction::Take() {
  Removed = Dialog->TakeItem(DefIndex, Index);
}

void TStatusItemUndoAction::Put() {
  Dialog->PutItem(DefIndex, Index, std::move(Removed));
}

void TStatusItemUndoAction::Exchange() {
  Dialog->FocusDef(DefIndex);
  tv::TStatusItem* item = Dialog->ItemAt(DefIndex, Index);
  if (item != nullptr && Before != nullptr) {
    std::swap(item->Text, Before->Text);
    std::swap(item->KeyCode, Before->KeyCode);
    std::swap(item->Command, Before->Command);
  }
  Dialog->ItemsChanged(Index);
}

void TStatusItemUndoAction::Undo() {
  switch (Kind) {
    case akInsert:
      Take();
      break;
    case akDelete:
      Put();
      break;
    case akEdit:
      Exchange();
      break;
    case akMove:
      Dialog->PutItem(DefIndex, Index, Dialog->TakeItem(DefIndex, ToIndex));
      break;
  }
  Undone = true;
}

void TStatusItemUndoAction::Redo() {
  switch (Kind) {
    case akInsert:
      Put();
      break;
    case akDelete:
      Take();
      break;
    case akEdit:
      Exchange();
      break;
    case akMove:
      Dialog->PutItem(DefIndex, ToIndex, Dialog->TakeItem(DefIndex, Index));
      break;
  }
  Undone = false;
}

}  // namespace korm::designers::status_line

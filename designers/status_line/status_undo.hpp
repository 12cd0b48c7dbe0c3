// The undo actions of the status line designer: one for a change of the
// definitions, one for a change of the items of one definition. Both record
// positions as chain indexes (definition n stands in row n + 1 of the
// definitions list, item n in row n of the items list); undo and redo run in
// stack order, so the chains stand as they did when the action was made.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "tv/status_line.hpp"
#include "undo/undo_stack.hpp"

namespace korm::designers::status_line {

class TStatusEditDialog;

enum TStatusActionKind : uint8_t { akInsert = 1, akDelete = 2, akEdit = 3, akMove = 4 };

// Insert: Count definitions (pasted ones, or a new one) from Index. Delete:
// Count definitions that stood from Index. Edit: the definition at Index,
// Min and Max the values it had before (exchanged on each undo and redo).
// Move: the definition went from Index to ToIndex.
class TStatusDefUndoAction : public undo::TUndoAction {
 public:
  TStatusDefUndoAction(TStatusActionKind kind, TStatusEditDialog& dialog, int index, int count = 1);

  void Undo() override;
  void Redo() override;

  TStatusActionKind Kind;
  TStatusEditDialog* Dialog;  // not owned; the dialog frees its history first
  int Index;
  int Count;
  int ToIndex = 0;
  uint16_t Min = 0;
  uint16_t Max = 0;
  // The definitions out of the chain: those of a delete that is not undone
  // and of an insert that is; null otherwise.
  std::unique_ptr<tv::TStatusDef> Removed;
  bool Undone = false;

 private:
  void Take();
  void Put();
  void Exchange();
};

// The same for the items of the definition at DefIndex; an edit keeps a copy
// of the item as it was (Before), exchanged with the item on each undo and
// redo.
class TStatusItemUndoAction : public undo::TUndoAction {
 public:
  TStatusItemUndoAction(TStatusActionKind kind, TStatusEditDialog& dialog, int defIndex, int index);

  void Undo() override;
  void Redo() override;

  TStatusActionKind Kind;
  TStatusEditDialog* Dialog;  // not owned
  int DefIndex;
  int Index;
  int ToIndex = 0;
  std::unique_ptr<tv::TStatusItem> Before;  // edit: the values before
  std::unique_ptr<tv::TStatusItem> Removed;
  bool Undone = false;

 private:
  void Take();
  void Put();
  void Exchange();
};

}  // namespace korm::designers::status_line

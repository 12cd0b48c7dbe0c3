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

// What both actions share: the kind, the position and the order of undo and
// redo (an insert is undone by taking out what it put in, a delete by putting
// back what it took, an edit by exchanging the values again, a move by moving
// back). Each action says how it takes, puts, exchanges and moves.
class TStatusUndoAction : public undo::TUndoAction {
 public:
  TStatusUndoAction(TStatusActionKind kind, TStatusEditDialog& dialog, int index)
      : Kind(kind), Dialog(&dialog), Index(index) {}

  void Undo() override { Apply(true); }
  void Redo() override { Apply(false); }

  TStatusActionKind Kind;
  TStatusEditDialog* Dialog;  // not owned; the dialog frees its history first
  int Index;
  int ToIndex = 0;
  bool Undone = false;

 protected:
  virtual void Take() = 0;
  virtual void Put() = 0;
  virtual void Exchange() = 0;
  virtual void Move(int from, int to) = 0;

 private:
  void Apply(bool undo);
};

// Insert: Count definitions (pasted ones, or a new one) from Index. Delete:
// Count definitions that stood from Index. Edit: the definition at Index,
// Min and Max the values it had before (exchanged on each undo and redo).
// Move: the definition went from Index to ToIndex.
class TStatusDefUndoAction : public TStatusUndoAction {
 public:
  TStatusDefUndoAction(TStatusActionKind kind, TStatusEditDialog& dialog, int index, int count = 1);

  int Count;
  uint16_t Min = 0;
  uint16_t Max = 0;
  // The definitions out of the chain: those of a delete that is not undone
  // and of an insert that is; null otherwise.
  std::unique_ptr<tv::TStatusDef> Removed;

 private:
  void Take() override;
  void Put() override;
  void Exchange() override;
  void Move(int from, int to) override;
};

// The same for the items of the definition at DefIndex; an edit keeps a copy
// of the item as it was (Before), exchanged with the item on each undo and
// redo.
class TStatusItemUndoAction : public TStatusUndoAction {
 public:
  TStatusItemUndoAction(TStatusActionKind kind, TStatusEditDialog& dialog, int defIndex, int index);

  int DefIndex;
  std::unique_ptr<tv::TStatusItem> Before;  // edit: the values before
  std::unique_ptr<tv::TStatusItem> Removed;

 private:
  void Take() override;
  void Put() override;
  void Exchange() override;
  void Move(int from, int to) override;
};

}  // namespace korm::designers::status_line

// The program's one undo mechanism: an undo and a redo stack of actions that
// know how to reverse and re-apply a change. Which history is current follows
// the focused window: resource manager windows swap their own pair in while
// they are selected, designers start with an empty history and give the
// previous one back when they close.
#pragma once

#include <cstdint>
#include <memory>

#include "tv/objects.hpp"

namespace korm::undo {

// The Edit menu's "~R~edo" (tv::cmUndo, 27, is "~U~ndo").
inline constexpr uint16_t cmRedo = 28;

// An action owns the actions below it on its stack (Next).
class TUndoAction : public tv::TObject {
 public:
  // Frees the actions below without recursing once per action.
  ~TUndoAction() override;

  virtual void Undo() = 0;
  virtual void Redo() = 0;

  std::unique_ptr<TUndoAction> Next;
};

// A stack is its top action (null when empty).
using TUndoList = std::unique_ptr<TUndoAction>;

struct TUndoStacks {
  TUndoList UndoTop;
  TUndoList RedoTop;
  // The most actions kept on the undo stack.
  int UndoDepth = 100;
};

// The process-wide stacks.
TUndoStacks& UndoStacks();

// Puts action on the undo stack (null is ignored), clears the redo stack and
// cuts the undo stack to UndoDepth.
void PushUndo(std::unique_ptr<TUndoAction> action);
// Keeps the top n actions of the undo stack and frees the rest.
void SetUndoDepth(int n);
// Reverses the top undo action and moves it to the redo stack.
void UndoLast();
// Re-applies the top redo action and moves it back to the undo stack.
void RedoLast();
// Enables cmUndo and cmRedo exactly when their stacks hold an action (only
// while a program runs).
void UpdateUndoCommands();
// A designer starts: saved receives the undo stack, the redo stack is freed,
// and both stacks are empty.
void TakeUndoList(TUndoList& saved);
// A designer ends: its actions are freed and saved is the undo stack again,
// with an empty redo stack.
void RestoreUndoList(TUndoList saved);
// Exchanges the current pair of stacks with a window's own pair.
void ExchangeUndoHistory(TUndoList& savedUndo, TUndoList& savedRedo);

// The number of actions in a stack.
int CountActions(const TUndoAction* top);

}  // namespace korm::undo

// The undo and redo stacks and their operations.
#include "undo/undo_stack.hpp"

#include <utility>

#include "tv/commands.hpp"
#include "tv/program.hpp"
#include "tv/view.hpp"

namespace korm::undo {

namespace {

// The undo and redo histories are linked lists in which each action owns the one below it, and
// undoing or redoing moves the top action from one list to the other. FreeList takes a list apart
// in a loop, because plain destruction would recurse once per action. Only RestoreUndoList
// refreshes the menu commands; after the other operations the caller has to call
// UpdateUndoCommands.
void FreeList(TUndoList& top) {
  TUndoList rest = std::move(top);
  while (rest != nullptr) {
    // Next is detached before the reset, so the destructor finds nothing below and does not
    // recurse.
    TUndoList next = std::move(rest->Next);
    rest.reset();
    rest = std::move(next);
  }
}

}  // namespace

TUndoAction::~TUndoAction() {
  FreeList(Next);
}

TUndoStacks& UndoStacks() {
  static TUndoStacks stacks;
  return stacks;
}

void PushUndo(std::unique_ptr<TUndoAction> action) {
  if (action == nullptr) return;
  TUndoStacks& st = UndoStacks();
  action->Next = std::move(st.UndoTop);
  st.UndoTop = std::move(action);
  FreeList(st.RedoTop);
  SetUndoDepth(st.UndoDepth);
}

void SetUndoDepth(int n) {
  TUndoStacks& st = UndoStacks();
  st.UndoDepth = n;
  if (n <= 0) {
    FreeList(st.UndoTop);
    return;
  }
  TUndoAction* a = st.UndoTop.get();
  // The loop stops at the n-th action. With n = 2 it takes one step, and all below the second
  // action is freed; a shorter stack ends in null and stays whole.
  for (int i = 1; a != nullptr && i < n; ++i) a = a->Next.get();
  if (a != nullptr) FreeList(a->Next);
}

void UndoLast() {
  TUndoStacks& st = UndoStacks();
  if (st.UndoTop == nullptr) return;
  // The action runs while still on top, so Undo must not change this stack, or the wrong action
  // would be moved.
  st.UndoTop->Undo();
  TUndoList a = std::move(st.UndoTop);
  st.UndoTop = std::move(a->Next);
  // Next was emptied into UndoTop just before; in the reverse order the remaining undo actions
  // would be lost.
  a->Next = std::move(st.RedoTop);
  st.RedoTop = std::move(a);
}

void RedoLast() {
  TUndoStacks& st = UndoStacks();
  if (st.RedoTop == nullptr) return;
  st.RedoTop->Redo();
  TUndoList a = std::move(st.RedoTop);
  st.RedoTop = std::move(a->Next);
  a->Next = std::move(st.UndoTop);
  st.UndoTop = std::move(a);
}

void UpdateUndoCommands() {
  if (tv::TProgram::Application == nullptr) return;
  const TUndoStacks& st = UndoStacks();
  if (st.UndoTop != nullptr)
    tv::TView::EnableCommand(tv::cmUndo);
  else
    tv::TView::DisableCommand(tv::cmUndo);
  if (st.RedoTop != nullptr)
    tv::TView::EnableCommand(cmRedo);
  else
    tv::TView::DisableCommand(cmRedo);
}

void TakeUndoList(TUndoList& saved) {
  TUndoStacks& st = UndoStacks();
  saved = std::move(st.UndoTop);
  FreeList(st.RedoTop);
}

void RestoreUndoList(TUndoList saved) {
  TUndoStacks& st = UndoStacks();
  FreeList(st.UndoTop);
  FreeList(st.RedoTop);
  st.UndoTop = std::move(saved);
  UpdateUndoCommands();
}

void ExchangeUndoHistory(TUndoList& savedUndo, TUndoList& savedRedo) {
  TUndoStacks& st = UndoStacks();
  // A second call with the same pair reverses the exchange.
  std::swap(st.UndoTop, savedUndo);
  std::swap(st.RedoTop, savedRedo);
}

int CountActions(const TUndoAction* top) {
  int n = 0;
  for (; top != nullptr; top = top->Next.get()) ++n;
  return n;
}

}  // namespace korm::undo

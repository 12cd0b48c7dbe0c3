// The menu designer's undo actions.
#include "designers/menu/menu_undo.hpp"

#include <utility>

#include "designers/menu/menu_edit_dialog.hpp"

namespace korm::designers::menu {

// Keeps the menu designer's item changes reversible by moving items between the designed menu and
// the action that recorded them. Undo and Redo both lead to Apply, which wraps the change in the
// owner's BeginRestore and EndRestore and picks a step by Kind. Inserts and deletes pass a chain
// between Menu and Held, while edits, moves and the clearing of the whole menu are exchanges, so
// the same code runs in both directions. The actions name items by pointer, so an item taken out
// must stay alive in Held.
tv::TMenuItem* PutChain(tv::TMenu& menu, tv::TMenuItem* pred,
                        std::unique_ptr<tv::TMenuItem> chain) {
  tv::TMenuItem* first = chain.get();
  menu.InsertAfter(pred, std::move(chain));
  if (pred == nullptr && first != nullptr) menu.Default = first;
  return first;
}

// Appends through link, which points at the empty end of the new chain. With A, B, C in the menu,
// first A and count 2, it returns A, B and leaves C.
std::unique_ptr<tv::TMenuItem> TakeChain(tv::TMenu& menu, tv::TMenuItem* first, int count) {
  std::unique_ptr<tv::TMenuItem> head;
  std::unique_ptr<tv::TMenuItem>* link = &head;
  tv::TMenuItem* p = first;
  for (int i = 0; i < count && p != nullptr; ++i) {
    // Read before Unlink takes p out of the menu, because p may not lead to its follower
    // afterwards.
    tv::TMenuItem* next = p->Next.get();
    *link = menu.Unlink(p);
    // Nothing was unlinked, so there is no Next to append to; the items taken so far are still
    // returned.
    if (*link == nullptr) break;
    link = &(*link)->Next;
    p = next;
  }
  return head;
}

// ---- item actions ----

TMenuUndoAction::TMenuUndoAction(TKind kind, TMenuEditDialog& owner, tv::TMenuItem* item,
                                 tv::TMenu* menu, tv::TMenuItem* pred, int count)
    : Kind(kind), Owner(&owner), Item(item), Menu(menu), Pred(pred), Count(count) {}

std::unique_ptr<TMenuUndoAction> TMenuUndoAction::Edit(TMenuEditDialog& owner,
                                                       tv::TMenuItem& item) {
  auto action = std::make_unique<TMenuUndoAction>(akEdit, owner, &item, nullptr, nullptr);
  action->Name = item.Name;
  // Stored under the same condition as ExchangeFields uses it: an item with command 0 is a
  // submenu.
  if (item.Command != 0) action->Param = item.Param;
  action->Command = item.Command;
  action->KeyCode = item.KeyCode;
  action->HelpCtx = item.HelpCtx;
  return action;
}

void TMenuUndoAction::ExchangeFields() {
  std::swap(Item->Name, Name);
  std::swap(Item->Command, Command);
  std::swap(Item->KeyCode, KeyCode);
  std::swap(Item->HelpCtx, HelpCtx);
  // A submenu item keeps its submenu.
  if (Item->Command != 0) std::swap(Item->Param, Param);
}

// Notes the item's present place before relinking it and keeps that as the place for the next
// call. An item moved from behind A to behind C goes back behind A, and Pred becomes C for the
// redo.
void TMenuUndoAction::MoveBack() {
  tv::TMenu* root = Owner->DesignedMenu();
  tv::TMenu* now = root != nullptr ? MenuOf(*root, Item) : nullptr;
  if (now == nullptr) return;
  tv::TMenuItem* nowPred = now->Predecessor(Item);
  PutChain(*Menu, Pred, now->Unlink(Item));
  Menu = now;
  Pred = nowPred;
}

void TMenuUndoAction::Apply(bool undo) {
  Owner->BeginRestore();
  const void* focus = Item;
  switch (Kind) {
    case akInsert:
    case akDelete:
      // Undoing an insert and redoing a delete take the items out; the other
      // two put them back.
      if ((Kind == akInsert) == undo) {
        Held = TakeChain(*Menu, Item, Kind == akInsert ? Count : 1);
        // Item is no longer in the menu, so the focus falls to the item before it, or to none at
        // the front.
        focus = Pred != nullptr ? static_cast<const void*>(Pred) : nullptr;
      } else {
        PutChain(*Menu, Pred, std::move(Held));
      }
      break;
    case akEdit:
      ExchangeFields();
      break;
    case akMove:
      MoveBack();
      break;
  }
  Undone = undo;
  Owner->EndRestore(focus);
}

void TMenuUndoAction::Undo() {
  Apply(true);
}

void TMenuUndoAction::Redo() {
  Apply(false);
}

// ---- clearing the whole menu ----

TMenuClearUndoAction::TMenuClearUndoAction(TMenuEditDialog& owner,
                                           std::unique_ptr<tv::TMenu> former)
    : Owner(&owner), Held(std::move(former)) {}

void TMenuClearUndoAction::Exchange() {
  // The menu that goes is kept rather than freed: the actions recorded on it
  // still name it.
  Owner->BeginRestore();
  Held = Owner->ReplaceMenu(std::move(Held));
  Owner->EndRestore(nullptr);
}

void TMenuClearUndoAction::Undo() {
  Exchange();
  Undone = true;
}

void TMenuClearUndoAction::Redo() {
  Exchange();
  Undone = false;
}

}  // namespace korm::designers::menu

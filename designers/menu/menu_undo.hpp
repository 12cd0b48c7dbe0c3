// The menu designer's undo actions and the chain operations they share with
// the designer's own edits.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "tv/menu.hpp"
#include "undo/undo_stack.hpp"

namespace korm::designers::menu {

class TMenuEditDialog;

// Links chain in after pred in menu, or at its front when pred is null, where
// its first item also becomes the menu's default item. Returns that first
// item.
tv::TMenuItem* PutChain(tv::TMenu& menu, tv::TMenuItem* pred, std::unique_ptr<tv::TMenuItem> chain);
// Unlinks count items of menu from first on and hands them over as a chain;
// a default item among them moves on as TMenu::Unlink moves it.
std::unique_ptr<tv::TMenuItem> TakeChain(tv::TMenu& menu, tv::TMenuItem* first, int count);

// One change to the items. The place of a change is a menu and the item
// before the change's items in it (null: the front of the menu).
//   akInsert  Count items from Item were put at the place
//   akDelete  Item was taken from the place
//   akEdit    Item's fields were changed; the snapshot holds the others
//   akMove    Item was moved here from the place
// A delete action that is not undone, and an insert action that is undone,
// hold the items taken out and free them with the action.
class TMenuUndoAction : public undo::TUndoAction {
 public:
  enum TKind : uint8_t { akInsert = 1, akDelete = 2, akEdit = 3, akMove = 4 };

  TMenuUndoAction(TKind kind, TMenuEditDialog& owner, tv::TMenuItem* item, tv::TMenu* menu,
                  tv::TMenuItem* pred, int count = 1);
  // An edit action with a snapshot of item as it is now.
  static std::unique_ptr<TMenuUndoAction> Edit(TMenuEditDialog& owner, tv::TMenuItem& item);

  void Undo() override;
  void Redo() override;

  TKind Kind;
  TMenuEditDialog* Owner;  // not owned
  tv::TMenuItem* Item;
  tv::TMenu* Menu;
  tv::TMenuItem* Pred;
  int Count;
  bool Undone = false;
  // The items taken out while the action holds them.
  std::unique_ptr<tv::TMenuItem> Held;
  // akEdit: the other values of the item.
  std::string Name, Param;
  uint16_t Command = 0, KeyCode = 0, HelpCtx = 0;

 private:
  void Apply(bool undo);
  void ExchangeFields();
  void MoveBack();
};

// Deleting the whole menu: the action holds the former menu while it is not
// undone, and the empty menu that replaced it while it is.
class TMenuClearUndoAction : public undo::TUndoAction {
 public:
  TMenuClearUndoAction(TMenuEditDialog& owner, std::unique_ptr<tv::TMenu> former);

  void Undo() override;
  void Redo() override;

  TMenuEditDialog* Owner;  // not owned
  std::unique_ptr<tv::TMenu> Held;
  bool Undone = false;

 private:
  void Exchange();
};

}  // namespace korm::designers::menu

// The menu designer: the window "MenuEdDlg" that edits one menu bar or popup
// menu in three views at once (the live bar, the item tree and the item
// fields), the operations on its items and the result it hands back.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "designers/common/designer_window.hpp"
#include "designers/menu/design_menu_bar.hpp"
#include "designers/menu/menu_tree_view.hpp"
#include "streams/dialog_records.hpp"

namespace korm::designers::menu {

// 65020: the dialog record and the subview index of the tree.
//
// Transfer data: designers::TDesignerRec. SetData loads the stored menu from
// Source (positioned after its ObjType word; none: a new, empty menu bar) and
// takes the key; a damaged record is reported and the designer then ends at
// once with cmCancel, changing nothing. GetData hands back a new TMenuBar or,
// in popup view, a TMenuPopup (a TMenuBox for a menu stored as one), owned by
// the caller.
class TMenuEditDialog : public TDesignerWindow<streams::TMenuEditDialogBase> {
 public:
  using TDesignerWindow::TDesignerWindow;
  explicit TMenuEditDialog(tv::TStream& s);
  ~TMenuEditDialog() override;

  // The modal run with an undo history of its own, as TDesignerWindow's, and
  // with the popup entry renamed and the fields off while it lasts; cmCancel
  // at once when the stored menu was damaged.
  uint16_t Execute() override;
  void HandleEvent(tv::TEvent& event) override;
  // cmCancel asks first when the menu was changed.
  bool Valid(uint16_t command) override;
  void SetState(uint16_t aState, bool enable) override;
  // The dialog palette with six entries more for the live bar, which lead to
  // the application's menu colours.
  tv::TPalette GetPalette() const override;

  void SetData(const void* rec) override;
  void GetData(void* rec) override;

  // The operations. Those that change the items commit the fields first and
  // mark the designer modified.
  void AskNewItem();
  void NewMenuItem();
  void NewSeparator();
  void NewSubMenu();
  // which: 0 File, 1 Edit, 2 Window, 3 Help.
  void InsertStandardMenu(int which);
  // Puts chain at target (a node of the tree; the root or null: the front of
  // the root menu). At a submenu item the user is asked In or After, unless
  // answer (cmYes In, cmNo After) is given. On success chain is taken, its
  // first item focused, and with record an insert action pushed; otherwise
  // (cancelled, or nested deeper than a stored menu may be) chain stays.
  bool InsertChain(std::unique_ptr<tv::TMenuItem>& chain, void* target, bool record,
                   std::optional<uint16_t> answer = std::nullopt);
  void DeleteCurrent();
  void StartMove();
  void FinishMove();
  void CancelMove();
  void CopyToClipboard(bool cut);
  void PasteFromClipboard();
  void TogglePopupView();
  void TryMenu();
  void WriteToResourceFile();
  void WriteToSourceFile();
  // Writes the fields into the focused item (and records that as an edit).
  void CommitCurrent();

  // The result as GetData hands it back; null after a message when it could
  // not be made.
  std::unique_ptr<tv::TMenuView> MakeResult();

  // Undo and redo: the change runs with the fields' commits held back, then
  // the tree focuses focus (a node; one not in the tree focuses the root),
  // the bar redraws and the designer counts as modified.
  void BeginRestore() { Restoring = true; }
  void EndRestore(const void* focus);
  // Replaces the designed menu; returns the one it had.
  std::unique_ptr<tv::TMenu> ReplaceMenu(std::unique_ptr<tv::TMenu> menu);

  tv::TMenu* DesignedMenu() const;
  TMenuTreeView* TreeView() const { return dynamic_cast<TMenuTreeView*>(Tree); }

  TDesignMenuBar* Bar = nullptr;  // a subview; null before SetData
  uint16_t NextCommand = 99;
  uint16_t StoredType = 40;
  bool Moving = false;
  // Set by the fields when a commit changed the item.
  bool CommitChanged = false;
  bool LoadFailed = false;
  // While moving: the item taken out and where it was.
  std::unique_ptr<tv::TMenuItem> MovedItem;
  tv::TMenu* MovedMenu = nullptr;
  tv::TMenuItem* MovedPred = nullptr;

 private:
  void Commit(tv::TMenuItem* item);
  void ShowConstViews(tv::TView* field, bool show);
  void SetMoveCommands(bool enable);
  void InsertNew(std::unique_ptr<tv::TMenuItem> chain);
  // The place to put the moved item back: its former place while that is
  // still in the tree, else the front of the menu.
  void FormerPlace(tv::TMenu*& menu, tv::TMenuItem*& pred);
  void RenamePopupEntry(bool popup);
  bool Restoring = false;
};

tv::TStreamRec& MenuEditDialogRec();  // 65020
tv::TStreamRec& MenuItemFieldRec();   // 65021
tv::TStreamRec& MenuTreeViewRec();    // 65024

// Puts the designer's classes in force for 65020, 65021 and 65024 (after
// RegisterKormTypes and the constants' registrations) and plugs the
// designer into the resource manager for menus.
void RegisterMenuDesigner();

}  // namespace korm::designers::menu

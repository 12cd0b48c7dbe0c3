// The menu designer window: opening, the item operations, the clipboard,
// trying, popup view, the result and writing it out.
#include "designers/menu/menu_edit_dialog.hpp"

#include <array>
#include <string>
#include <utility>

#include "app/services/commands.hpp"
#include "app/services/services.hpp"
#include "designers/common/designer_registry.hpp"
#include "designers/common/designer_services.hpp"
#include "designers/common/local_menu.hpp"
#include "designers/common/resource_kind.hpp"
#include "designers/common/write_to_file.hpp"
#include "designers/menu/menu_commands.hpp"
#include "designers/menu/menu_item_field.hpp"
#include "designers/menu/menu_undo.hpp"
#include "designers/menu/standard_menus.hpp"
#include "sourcegen/menu_writer.hpp"
#include "streams/object_types.hpp"
#include "streams/program_collections.hpp"
#include "tv/dialog.hpp"
#include "tv/frame.hpp"
#include "tv/keys.hpp"
#include "tv/msgbox.hpp"
#include "tv/program.hpp"
#include "tv/view_registration.hpp"

namespace korm::designers::menu {

namespace {

// The object types SetData accepts: 40 is a menu bar, 41 a menu box and 43 a popup, as MakeResult
// writes them.
bool IsMenuType(uint16_t type) {
  return type == 40 || type == 41 || type == 43;
}

// Counts the items linked by Next and does not go down into submenus, so a submenu with ten
// entries counts as one.
int CountChain(const tv::TMenuItem* first) {
  int n = 0;
  for (const tv::TMenuItem* p = first; p; p = p->Next.get()) ++n;
  return n;
}

}  // namespace

TMenuEditDialog::TMenuEditDialog(tv::TStream& s) : TDesignerWindow(s) {}

TMenuEditDialog::~TMenuEditDialog() {
  // The designer's actions name its items: they go before the items do.
  OwnUndo.Release();
  // The tree lets go of the menu before the bar frees it.
  if (TMenuTreeView* tree = TreeView()) tree->Root = nullptr;
}

// One string per palette kind, built on first use and kept; a kind outside 0 to 2 uses the first.
// The live bar refers to the six added entries as 0x21 to 0x26, so they must follow a base palette
// of exactly 32 entries.
tv::TPalette TMenuEditDialog::GetPalette() const {
  static std::array<std::string, 3> palettes;
  const size_t kind = size_t(Palette >= 0 && Palette < 3 ? Palette : 0);
  std::string& p = palettes[kind];
  if (p.empty()) p = std::string(TMenuEditDialogBase::GetPalette()) + "\x02\x03\x04\x05\x06\x07";
  return p;
}

// Null only while there is no bar, that is before SetData has run.
tv::TMenu* TMenuEditDialog::DesignedMenu() const {
  return Bar != nullptr ? Bar->DesignedMenu() : nullptr;
}

// ---- opening and closing ----

void TMenuEditDialog::SetData(const void* rec) {
  const designers::TDesignerRec r = designers::ReadDesignerRec(rec);
  // NewMenuItem counts up before it uses the number, so the first new item gets command 100.
  NextCommand = 99;
  ResourceKey = designers::RecordKey(r);
  // A menu without a stored record is treated as a bar.
  StoredType = 40;
  LoadFailed = false;
  std::unique_ptr<TDesignMenuBar> bar;
  if (r.Source != nullptr) {
    tv::TStream& s = *r.Source;
    // The stream stands behind the record's type word. Going back two bytes lets the type be read
    // here and leaves the position where the bar's constructor begins to read.
    s.Seek(s.GetPos() - 2);
    StoredType = s.ReadWord();
    // Whatever menu class was stored, the live bar reads its record.
    bar = std::make_unique<TDesignMenuBar>(s);
    // A bad type is only noticed after the read, so both failures end here. The stream is reset
    // for its other users, and LoadFailed makes Execute return at once; an empty bar is still made
    // below, so the window is complete.
    if (s.Status != tv::stOk || !IsMenuType(StoredType)) {
      s.Reset();
      app::Services().Error("\x03The stored menu " + ResourceKey.value_or("") +
                            " is damaged and cannot be edited.");
      LoadFailed = true;
      bar.reset();
    }
  }
  if (bar == nullptr) bar = std::make_unique<TDesignMenuBar>(tv::TRect(1, 1, 79, 2), nullptr);
  // A loaded bar arrives with its recorded bounds, which need not fit this window. Nothing is
  // lost: the header as read is kept in the bar's Stored.
  bar->SetBounds(tv::TRect(1, 1, 79, 2));
  // A second SetData replaces the bar: it is taken out of the group first and then freed, together
  // with its menu.
  if (Bar != nullptr) {
    Delete(Bar);
    delete Bar;
  }
  Bar = bar.release();
  InsertBefore(Bar, Frame);
  if (TMenuTreeView* tree = TreeView()) {
    tree->RootText = ResourceKey.value_or("Menu");
    tree->SetRoot(Bar->DesignedMenu());
  }
  // Wrapping moves the designed menu into the "Popup" item without copying it, so the root just
  // given to the tree stays valid.
  if (StoredType == 41 || StoredType == 43) Bar->SetPopupView(true);
  Modified = false;
}

// The modal loop runs inside OwnUndo. The local menu entry is renamed to suit the current view for
// the length of the run and put back afterwards, because that menu belongs to the services and is
// not this window's.
uint16_t TMenuEditDialog::Execute() {
  if (LoadFailed) return tv::cmCancel;
  return OwnUndo.Run([this] {
    if (Bar != nullptr && Bar->PopupView()) RenamePopupEntry(true);
    tv::Message(this, tv::evBroadcast, cmFieldsOff, nullptr);
    tv::Message(this, tv::evBroadcast, tv::cmCommandSetChanged, nullptr);
    const uint16_t result = TMenuEditDialogBase::Execute();
    RenamePopupEntry(false);
    return result;
  });
}

// Only "Yes" lets a changed menu be abandoned; both "No" and "Cancel" keep the window open. An
// unchanged one closes without a question.
bool TMenuEditDialog::Valid(uint16_t command) {
  if (command == tv::cmCancel) {
    if (!Modified) return true;
    return app::Services().Message(ids::msgLoseChanges, tv::mfWarning | tv::mfYesButton |
                                                            tv::mfNoButton | tv::mfCancelButton) ==
           tv::cmYes;
  }
  return TMenuEditDialogBase::Valid(command);
}

// Copy, cut, paste and the write commands follow the selection, so they are off while another
// window is the selected one.
void TMenuEditDialog::SetState(uint16_t aState, bool enable) {
  TMenuEditDialogBase::SetState(aState, enable);
  if ((aState & tv::sfSelected) != 0) {
    SetCmdState(tv::TCommandSet{tv::cmCopy, tv::cmCut, tv::cmPaste}, enable);
    designers::SetWriteCommands(enable);
  }
}

void TMenuEditDialog::GetData(void* rec) {
  PutDesignerResult(rec, MakeResult());
}

// The menu is written to the swap stream and read back, which gives the caller a separate standard
// view with its own items while the live bar stays in the window. Null means there is no bar or
// the round trip failed.
std::unique_ptr<tv::TMenuView> TMenuEditDialog::MakeResult() {
  if (Bar == nullptr) return nullptr;
  tv::TStream& swap = DesignerSwapStream();
  swap.Reset();
  swap.Seek(0);
  if (!Bar->PopupView()) {
    // The bar on screen is written itself, so its header is saved here, changed for the record and
    // restored right after Put, whether or not the write succeeded.
    const TViewHeader live = TViewHeader::Of(*Bar);
    // A menu bar read from a file keeps the header it was read with.
    if (Bar->Stored && StoredType == 40) {
      Bar->Stored->ApplyTo(*Bar);
    } else {
      // A new menu, or one loaded as a box or popup and switched to bar view, is stored as one row
      // of 80 columns at the top left.
      Bar->Origin = {0, 0};
      Bar->Size = {80, 1};
    }
    {
      // The live bar's class is registered under type 40 only inside this block. The Get further
      // down therefore builds the class normally registered there, not another designer bar.
      tv::TSubstitution liveBar{&DesignMenuBarRec()};
      swap.Put(Bar);
    }
    live.ApplyTo(*Bar);
  } else {
    // The view is sized from the items; it shows the designed menu without
    // owning it.
    const tv::TRect space(0, 0, 0x7FFF, 0x7FFF);
    std::unique_ptr<tv::TMenuBox> popup;
    // Only a menu loaded as a box is stored as a box. A new one, or a bar switched to popup view,
    // becomes a popup.
    if (StoredType == 41)
      popup = std::make_unique<tv::TMenuBox>(space, Bar->DesignedMenu(), nullptr);
    else
      popup = std::make_unique<tv::TMenuPopup>(space, Bar->DesignedMenu());
    // The recorded header is used again only if it came from a box or popup; a bar's header would
    // give a popup the wrong options. The size stays the computed one, as the items may have
    // changed since loading.
    if (Bar->Stored && (StoredType == 41 || StoredType == 43)) {
      const tv::TPoint size = popup->Size;
      Bar->Stored->ApplyTo(*popup);
      popup->Size = size;
    }
    swap.Put(popup.get());
  }
  std::unique_ptr<tv::TObject> obj;
  if (swap.Status == tv::stOk) {
    swap.Seek(0);
    obj = swap.Get();
  }
  // The cast comes before the release, so an object of another class is still freed by obj on the
  // error path.
  auto* view = dynamic_cast<tv::TMenuView*>(obj.get());
  if (swap.Status != tv::stOk || view == nullptr) {
    swap.Reset();
    app::MessageBoxText(ids::msgOutOfMemory, app::mfErrorOk);
    return nullptr;
  }
  obj.release();
  return std::unique_ptr<tv::TMenuView>(view);
}

// ---- events ----

void TMenuEditDialog::HandleEvent(tv::TEvent& event) {
  // Events pass in three steps: what must be caught before the base class is handled first, then
  // the base class runs, then the remaining broadcasts and commands are served. The local menu
  // stays shut during a move.
  if (!Moving && LocalMenuOnRightClick(*this, event, app::lmMenu)) return;
  // The tree's broadcast is taken here and sent on by Commit, so that a snapshot for undo exists
  // before the fields see it.
  if (event.What == tv::evBroadcast && event.Message.Command == cmCommitItem) {
    Commit(static_cast<tv::TMenuItem*>(event.Message.InfoPtr));
    ClearEvent(event);
    return;
  }
  if (event.What == tv::evCommand) {
    switch (event.Message.Command) {
      case tv::cmOk:
        // During a move OK means "put it here". The broadcast comes back to this method and ends
        // in FinishMove; clearing the event keeps the window from closing.
        if (Moving) {
          tv::Message(this, tv::evBroadcast, cmFinishMove, this);
          ClearEvent(event);
          return;
        }
        // The fields are taken over before the base class sees OK and may end the dialog.
        CommitCurrent();
        break;
      case tv::cmCancel:
        // Cancel first gives up a running move; it takes a second Cancel to leave the window.
        if (Moving) {
          CancelMove();
          ClearEvent(event);
          return;
        }
        break;
      case tv::cmMenu:
        ClearEvent(event);
        TryMenu();
        return;
      default:
        break;
    }
  }
  TMenuEditDialogBase::HandleEvent(event);

  if (event.What == tv::evBroadcast) {
    switch (event.Message.Command) {
      case cmHighlightChanged:
        // In popup view the trial can highlight the "Popup" item, which wraps the menu and has no
        // line in the tree. Such items are passed over.
        if (TMenuTreeView* tree = TreeView(); tree != nullptr && event.Message.InfoPtr != nullptr &&
                                              tree->LineOf(event.Message.InfoPtr) >= 0)
          tree->FocusNode(event.Message.InfoPtr);
        break;
      case cmFieldShown:
      case cmFieldHidden:
        ShowConstViews(static_cast<tv::TView*>(event.Message.InfoPtr),
                       event.Message.Command == cmFieldShown);
        break;
      case cmFinishMove:
        if (Moving) FinishMove();
        break;
      case tv::cmOutlineItemSelected:
        // The tree keeps Enter and double clicks for itself; during a move
        // they put the item at its focused node, as OK does.
        if (Moving && event.Message.InfoPtr == TreeView()) FinishMove();
        break;
      case tv::cmReleasedFocus:
        // What was typed into a field counts once the field is left, so
        // that an undo right after it finds the edit recorded.
        if (dynamic_cast<TMenuItemField*>(static_cast<tv::TView*>(event.Message.InfoPtr)))
          CommitCurrent();
        break;
      default:
        break;
    }
    return;
  }
  if (event.What != tv::evCommand) return;
  TMenuTreeView* tree = TreeView();
  // Read after the base class has run. Copy, cut and paste act on items only when the tree is
  // current; otherwise the event is left uncleared.
  const bool treeFocused = tree != nullptr && Current == tree;
  switch (event.Message.Command) {
    case cmMenuNew:
      AskNewItem();
      break;
    case cmNewMenuItem:
      NewMenuItem();
      break;
    case cmNewSeparator:
      NewSeparator();
      break;
    case cmNewSubMenu:
      NewSubMenu();
      break;
    case cmStdFileMenu:
    case cmStdEditMenu:
    case cmStdWindowMenu:
    case cmStdHelpMenu:
      // The four commands must be consecutive and in the order of TStandardMenu: the file menu
      // gives 0 and the help menu 3.
      InsertStandardMenu(event.Message.Command - cmStdFileMenu);
      break;
    case cmMenuDelete:
      DeleteCurrent();
      break;
    case cmMenuMove:
      StartMove();
      break;
    case cmViewAsPopup:
      TogglePopupView();
      break;
    case app::cmWriteResource:
      WriteToResourceFile();
      break;
    case app::cmWriteSource:
      WriteToSourceFile();
      break;
    case ids::cmLocalMenu:
      ExecLocalMenu(app::lmMenu, MakeGlobal({10, 6}));
      break;
    case tv::cmCopy:
    case tv::cmCut:
      if (!treeFocused) return;
      CopyToClipboard(event.Message.Command == tv::cmCut);
      break;
    case tv::cmPaste:
      if (!treeFocused) return;
      PasteFromClipboard();
      break;
    // The queries are answered by clearing the event alone. With an empty menu the one for cut and
    // copy stays uncleared, as there is nothing to take.
    case app::cmQueryClipboard:
      break;
    case app::cmQueryCutCopy:
      if (DesignedMenu() == nullptr || DesignedMenu()->Items == nullptr) return;
      break;
    default:
      return;
  }
  ClearEvent(event);
}

// Lets the fields write into item and records the change as one undo step. While an undo is
// restoring, it does nothing, since the fields may still hold values from before the undo.
void TMenuEditDialog::Commit(tv::TMenuItem* item) {
  if (item == nullptr || Restoring) return;
  // The snapshot is taken before the fields write into the item.
  std::unique_ptr<TMenuUndoAction> action = TMenuUndoAction::Edit(*this, *item);
  CommitChanged = false;
  tv::TEvent e;
  e.What = tv::evBroadcast;
  e.Message.Command = cmCommitItem;
  e.Message.InfoPtr = item;
  // The base handler is called directly: sent through this class, the broadcast would be caught
  // and lead back into Commit without end.
  TMenuEditDialogBase::HandleEvent(e);
  // Without a change the snapshot is simply freed, so moving through the tree leaves no empty undo
  // steps.
  if (!CommitChanged) return;
  undo::PushUndo(std::move(action));
  Modified = true;
  if (Bar != nullptr) Bar->DrawView();
  if (TMenuTreeView* tree = TreeView()) tree->Refresh();
}

void TMenuEditDialog::CommitCurrent() {
  TMenuTreeView* tree = TreeView();
  if (tree != nullptr && tree->Foc != 0) Commit(tree->CurrentItem());
}

// Names and list buttons are tied to their field by Link and appear or vanish with it.
void TMenuEditDialog::ShowConstViews(tv::TView* field, bool show) {
  if (field == nullptr) return;
  ForEach([&](tv::TView* v) {
    auto* name = dynamic_cast<streams::TConstNameViewBase*>(v);
    auto* button = dynamic_cast<streams::TConstListButtonBase*>(v);
    if ((name != nullptr && name->Link == field) || (button != nullptr && button->Link == field)) {
      if (show)
        v->Show();
      else
        v->Hide();
    }
  });
}

// The focus moves while Restoring is still set, so that the commit caused by leaving the old item
// is ignored. An undo also counts as a modification.
void TMenuEditDialog::EndRestore(const void* focus) {
  if (TMenuTreeView* tree = TreeView()) tree->FocusNode(focus);
  Restoring = false;
  if (Bar != nullptr) Bar->DrawView();
  tv::Message(this, tv::evBroadcast, cmMenuChanged, nullptr);
  Modified = true;
}

std::unique_ptr<tv::TMenu> TMenuEditDialog::ReplaceMenu(std::unique_ptr<tv::TMenu> menu) {
  if (Bar == nullptr) return nullptr;
  // The old menu is taken out first, so SetDesignedMenu frees only the empty one left in its
  // place. The caller receives the old menu whole and can keep it for undo; until SetRoot runs,
  // the tree still points into it.
  std::unique_ptr<tv::TMenu> old = Bar->TakeDesignedMenu();
  Bar->SetDesignedMenu(std::move(menu));
  if (TMenuTreeView* tree = TreeView()) tree->SetRoot(Bar->DesignedMenu());
  tv::Message(this, tv::evBroadcast, cmRootChanged, Bar->DesignedMenu());
  tv::Message(this, tv::evBroadcast, cmFieldsOff, nullptr);
  return old;
}

// ---- inserting ----

bool TMenuEditDialog::InsertChain(std::unique_ptr<tv::TMenuItem>& chain, void* target, bool record,
                                  std::optional<uint16_t> answer) {
  tv::TMenu* root = DesignedMenu();
  TMenuTreeView* tree = TreeView();
  if (root == nullptr || chain == nullptr) return false;
  // The root as target, like no target, means the front of the top-level menu: pred stays null.
  if (target == root) target = nullptr;
  tv::TMenu* menu = root;
  tv::TMenuItem* pred = nullptr;
  if (target != nullptr) {
    auto* item = static_cast<tv::TMenuItem*>(target);
    // "No" places the chain behind the item, "Yes" at the front of its submenu. The question
    // arises only for submenus, and a given answer replaces the dialog.
    uint16_t where = tv::cmNo;
    if (item->IsSubMenu()) {
      where = answer ? *answer : ExecuteResourceDialog("WhereToInsDlg", nullptr);
      // On this and the other early returns chain has not been moved from, so the caller still
      // owns it. FinishMove depends on that to keep holding its item.
      if (where != tv::cmYes && where != tv::cmNo) return false;
    }
    if (where == tv::cmYes) {
      if (item->SubMenu == nullptr) item->SubMenu = std::make_unique<tv::TMenu>();
      menu = item->SubMenu.get();
    } else {
      menu = MenuOf(*root, item);
      pred = item;
    }
  }
  if (menu == nullptr) return false;
  // The depth the chain brings along is added to the level of the target menu, so a deep submenu
  // can be refused where a plain item would fit.
  if (LevelOf(*root, menu) + NestingOf(chain.get()) > tv::MaxMenuDepth) {
    app::Services().Error(tv::FormatStr("\x03Menus cannot be nested more than %d levels deep.",
                                        {int32_t(tv::MaxMenuDepth)}));
    return false;
  }
  // Counted before linking, because afterwards the last item leads on to those behind it: three
  // items put before two would count as five.
  const int count = CountChain(chain.get());
  tv::TMenuItem* first = PutChain(*menu, pred, std::move(chain));
  // FinishMove passes false and records a move of its own; otherwise one move would take two undo
  // steps.
  if (record)
    undo::PushUndo(std::make_unique<TMenuUndoAction>(TMenuUndoAction::akInsert, *this, first, menu,
                                                     pred, count));
  if (tree != nullptr) tree->FocusNode(first);
  if (Bar != nullptr) Bar->DrawView();
  tv::Message(this, tv::evBroadcast, cmMenuChanged, nullptr);
  return true;
}

// Pending field input is committed first, so its undo step comes before the insertion's. If the
// insertion is refused, the chain is freed here, and the menu counts as modified all the same.
void TMenuEditDialog::InsertNew(std::unique_ptr<tv::TMenuItem> chain) {
  CommitCurrent();
  TMenuTreeView* tree = TreeView();
  InsertChain(chain, tree != nullptr ? tree->Current : nullptr, true);
  Modified = true;
}

void TMenuEditDialog::AskNewItem() {
  uint16_t type = 0;
  // The choice 0, 1 or 2 picks the command, and anything larger falls back to a plain item. The
  // command is posted, so it goes through HandleEvent like one from the menu.
  if (ExecuteResourceDialog("NewMItemDlg", &type) == tv::cmOk) {
    static constexpr uint16_t commands[] = {cmNewMenuItem, cmNewSeparator, cmNewSubMenu};
    PostCommand(commands[type < 3 ? type : 0]);
  }
  Modified = true;
}

void TMenuEditDialog::NewMenuItem() {
  // Command 0 would make no item at all.
  if (++NextCommand == 0) NextCommand = 1;
  InsertNew(tv::NewItem("Item", "", 0, NextCommand, 0));
}

void TMenuEditDialog::NewSeparator() {
  InsertNew(tv::NewLine());
}

void TMenuEditDialog::NewSubMenu() {
  InsertNew(tv::NewSubMenu("Submenu", 0, std::make_unique<tv::TMenu>()));
}

void TMenuEditDialog::InsertStandardMenu(int which) {
  if (which < smFile || which > smHelp) return;
  InsertNew(StandardMenu(TStandardMenu(which)));
}

// ---- deleting and moving ----

void TMenuEditDialog::DeleteCurrent() {
  TMenuTreeView* tree = TreeView();
  tv::TMenu* root = DesignedMenu();
  if (tree == nullptr || root == nullptr) return;
  tv::TMenuItem* item = tree->CurrentItem();
  // The root line has no item, so deleting there means the whole menu, after a confirmation. The
  // former menu goes to the undo action, which can bring it back.
  if (item == nullptr) {
    if (tv::MessageBox("\x03"
                       "Are you sure you want to delete the whole menubar?",
                       tv::mfConfirmation | tv::mfYesButton | tv::mfNoButton |
                           tv::mfCancelButton) != tv::cmYes)
      return;
    std::unique_ptr<tv::TMenu> former = ReplaceMenu(std::make_unique<tv::TMenu>());
    undo::PushUndo(std::make_unique<TMenuClearUndoAction>(*this, std::move(former)));
    NextCommand = 100;
    if (Bar != nullptr) Bar->DrawView();
    Modified = true;
    return;
  }
  // Typed text is written into the item before it goes, so an undo brings back the item as last
  // edited.
  CommitCurrent();
  tv::TMenu* menu = MenuOf(*root, item);
  if (menu == nullptr) return;
  // The predecessor is the item's place for undo and can be found only while the item is still
  // linked; null means it was first.
  tv::TMenuItem* pred = menu->Predecessor(item);
  tree->Focused(std::max(tree->Foc - 1, 0));
  auto action =
      std::make_unique<TMenuUndoAction>(TMenuUndoAction::akDelete, *this, item, menu, pred);
  // The action owns the deleted item from here on, which keeps the pointers in earlier undo steps
  // valid.
  action->Held = menu->Unlink(item);
  undo::PushUndo(std::move(action));
  Modified = true;
  tree->Refresh();
  if (Bar != nullptr) Bar->DrawView();
  tv::Message(this, tv::evBroadcast, cmMenuChanged, nullptr);
  // The fields are told what is focused now, or switched off when the focus has reached the root.
  if (tree->CurrentItem() != nullptr)
    tv::Message(this, tv::evBroadcast, cmItemFocused, tree->CurrentItem());
  else
    tv::Message(this, tv::evBroadcast, cmFieldsOff, nullptr);
}

// New, delete and move are off while an item is held, so a second item cannot be picked up.
void TMenuEditDialog::SetMoveCommands(bool enable) {
  SetCmdState(tv::TCommandSet{cmMenuNew, cmMenuDelete, cmMenuMove}, enable);
}

void TMenuEditDialog::StartMove() {
  TMenuTreeView* tree = TreeView();
  tv::TMenu* root = DesignedMenu();
  tv::TMenuItem* item = tree != nullptr ? tree->CurrentItem() : nullptr;
  if (Moving || item == nullptr || root == nullptr) return;
  CommitCurrent();
  // Menu and predecessor are remembered for CancelMove and for the undo of the finished move.
  MovedMenu = MenuOf(*root, item);
  if (MovedMenu == nullptr) return;
  MovedPred = MovedMenu->Predecessor(item);
  tree->Focused(std::max(tree->Foc - 1, 0));
  // The item now belongs to no menu, and MovedItem holds it until FinishMove or CancelMove. No
  // undo step is made yet; the finished move is recorded as a whole.
  MovedItem = MovedMenu->Unlink(item);
  Moving = true;
  SetMoveCommands(false);
  Modified = true;
  tree->Refresh();
  if (Bar != nullptr) Bar->DrawView();
  tv::Message(this, tv::evBroadcast, cmMenuChanged, nullptr);
}

// Gives the place the item was taken from, or the front of the root menu when that menu or
// predecessor is no longer in the tree.
void TMenuEditDialog::FormerPlace(tv::TMenu*& menu, tv::TMenuItem*& pred) {
  tv::TMenu* root = DesignedMenu();
  menu = MovedMenu;
  pred = MovedPred;
  // An undo while moving may have taken the former place out of the tree.
  if (root == nullptr || menu == nullptr || LevelOf(*root, menu) < 0 ||
      (pred != nullptr && !menu->Contains(pred))) {
    menu = root;
    pred = nullptr;
  }
}

void TMenuEditDialog::FinishMove() {
  TMenuTreeView* tree = TreeView();
  // InsertChain empties MovedItem when it succeeds, so the plain pointer needed for the undo step
  // is taken beforehand.
  tv::TMenuItem* item = MovedItem.get();
  tv::TMenu* menu;
  tv::TMenuItem* pred;
  FormerPlace(menu, pred);
  // Cancelled (or refused): the move goes on and the item stays held.
  if (!InsertChain(MovedItem, tree != nullptr ? tree->Current : nullptr, false)) return;
  undo::PushUndo(
      std::make_unique<TMenuUndoAction>(TMenuUndoAction::akMove, *this, item, menu, pred));
  Moving = false;
  SetMoveCommands(true);
}

// Puts the item back without an undo step and without a depth check. Modified stays set from the
// start of the move.
void TMenuEditDialog::CancelMove() {
  if (!Moving || MovedItem == nullptr) return;
  tv::TMenu* menu;
  tv::TMenuItem* pred;
  FormerPlace(menu, pred);
  tv::TMenuItem* item = PutChain(*menu, pred, std::move(MovedItem));
  Moving = false;
  SetMoveCommands(true);
  if (TMenuTreeView* tree = TreeView()) tree->FocusNode(item);
  if (Bar != nullptr) Bar->DrawView();
  tv::Message(this, tv::evBroadcast, cmItemFocused, item);
}

// ---- clipboard ----

void TMenuEditDialog::CopyToClipboard(bool cut) {
  tv::TMenu* root = DesignedMenu();
  TMenuTreeView* tree = TreeView();
  if (root == nullptr || tree == nullptr) return;
  CommitCurrent();
  std::string description = "Menu items";
  if (app::Services().InputBox("Description", "~D~escription", description, 30) != tv::cmOk) return;
  // With the root focused the whole menu is copied; otherwise the one item, wrapped in a menu so
  // that both cases make the same kind of entry.
  tv::TMenuItem* item = tree->CurrentItem();
  std::unique_ptr<tv::TMenu> copy =
      item != nullptr ? tv::NewMenu(tv::CopyMenuItem(*item)) : tv::CopyMenu(root);
  app::Services().AddToClipboard(std::make_unique<streams::TMenuItemsClipEntry>(std::move(copy)),
                                 description);
  // The cut part is posted as an ordinary delete, so it has its own undo step and, for the whole
  // menu, still asks first.
  if (cut) PostCommand(cmMenuDelete);
}

void TMenuEditDialog::PasteFromClipboard() {
  std::optional<app::TPasteChoice> chosen =
      app::Services().SelectClipboardEntry(PasteTypes(rkMenu));
  auto* entry =
      chosen ? dynamic_cast<const streams::TMenuItemsClipEntry*>(chosen->Object) : nullptr;
  if (entry == nullptr || entry->Menu == nullptr || entry->Menu->Items == nullptr) return;
  // The entry's items are copied, so the clipboard keeps them and they can be pasted again.
  InsertNew(tv::CopyMenuItems(entry->Menu->Items.get()));
}

// ---- trying, popup view, local menu ----

void TMenuEditDialog::TryMenu() {
  TMenuTreeView* tree = TreeView();
  // Focusing the tree makes a field lose the focus, which commits its text, so the trial shows
  // what was just typed.
  if (tree != nullptr) tree->Focus();
  if (Bar != nullptr) Bar->Trial();
}

void TMenuEditDialog::TogglePopupView() {
  if (Bar == nullptr) return;
  Bar->SetPopupView(!Bar->PopupView());
  RenamePopupEntry(Bar->PopupView());
}

// The entry names the view it would switch to, not the one shown. If the entry or the text is not
// found, the old name stays.
void TMenuEditDialog::RenamePopupEntry(bool popup) {
  tv::TMenuPopup* local = app::Services().LocalMenu(app::lmMenu);
  if (local == nullptr || local->GetMenu() == nullptr) return;
  tv::TMenuItem* entry = tv::FindCommand(*local->GetMenu(), cmViewAsPopup);
  std::string text = app::Services().MessageText(popup ? msgViewAsMenuBar : msgViewAsPopup);
  if (entry != nullptr && !text.empty()) entry->Name = text;
}

// ---- writing out ----

void TMenuEditDialog::WriteToResourceFile() {
  std::string key = ResourceKey.value_or("Menu");
  if (app::Services().InputBox("Resource Key", "~K~ey", key, 30) != tv::cmOk) return;
  const std::string name = AskResourceFileName();
  // Without a file name nothing is written. The commit follows the questions, so giving up here
  // leaves the fields uncommitted.
  if (name.empty()) return;
  CommitCurrent();
  std::unique_ptr<tv::TMenuView> result = MakeResult();
  if (result != nullptr) StoreIntoFile(*result, key, name);
}

void TMenuEditDialog::WriteToSourceFile() {
  const std::string key = ResourceKey.value_or("Menu");
  CommitCurrent();
  // The result is built before the file is asked for; the writer below uses it and key by
  // reference, so both must outlive the call.
  std::unique_ptr<tv::TMenuView> result = MakeResult();
  if (result == nullptr) return;
  AskAndWriteSourceFile("*.MNU", hiWriteObjectToSource,
                        [&](sourcegen::TSourceWriter& out, const sourcegen::TSourceTables& tables) {
                          sourcegen::WriteMenu(out, *result, key, sourcegen::gpCode, tables);
                        });
}

// ---- registration ----

tv::TStreamRec& MenuEditDialogRec() {
  static tv::TStreamRec rec = tv::MakeViewStreamRec<TMenuEditDialog>(streams::otMenuEditDialog);
  return rec;
}

tv::TStreamRec& MenuItemFieldRec() {
  static tv::TStreamRec rec = tv::MakeViewStreamRec<TMenuItemField>(streams::otMenuItemField);
  return rec;
}

tv::TStreamRec& MenuTreeViewRec() {
  static tv::TStreamRec rec = tv::MakeViewStreamRec<TMenuTreeView>(streams::otMenuTreeView);
  return rec;
}

// The window and its special views get their stream records before the designer is announced,
// because "MenuEdDlg" is a stored dialog made of these classes.
void RegisterMenuDesigner() {
  tv::ReplaceRegistration(MenuEditDialogRec());
  tv::ReplaceRegistration(MenuItemFieldRec());
  tv::ReplaceRegistration(MenuTreeViewRec());
  RegisterDesigner(rkMenu, ResourceDesigner("MenuEdDlg"));
}

}  // namespace korm::designers::menu

// The status line designer window: its commands, moves, clipboard, test and
// writing out.
#include "designers/status_line/status_designer.hpp"

#include <algorithm>
#include <optional>
#include <utility>

#include "app/services/commands.hpp"
#include "app/services/services.hpp"
#include "designers/common/designer_registry.hpp"
#include "designers/common/designer_services.hpp"
#include "designers/common/local_menu.hpp"
#include "designers/common/resource_kind.hpp"
#include "designers/common/write_to_file.hpp"
#include "designers/status_line/status_commands.hpp"
#include "designers/status_line/status_dialogs.hpp"
#include "designers/status_line/status_undo.hpp"
#include "sourcegen/status_line_writer.hpp"
#include "streams/object_types.hpp"
#include "streams/program_collections.hpp"
#include "tv/desktop.hpp"
#include "tv/menu_view.hpp"
#include "tv/msgbox.hpp"
#include "tv/view_registration.hpp"

namespace korm::designers::status_line {

namespace {

// The list commands, disabled while something is moved.
const tv::TCommandSet& ListCommands() {
  static const tv::TCommandSet commands{cmStatTest, cmStatMove, cmStatDelete, cmStatNew,
                                        cmStatEdit};
  // The one shared set is built on the first call, and SetMoving switches it as a whole.
  return commands;
}

// Runs the dialog of class D stored under key over rec; true after OK (rec
// then holds what was typed).
template <class D, class R>
bool RunDialog(std::string_view key, R& rec) {
  auto* app = tv::TProgram::Application;
  if (app == nullptr || app->Desktop == nullptr) return false;
  // Each run loads a fresh dialog, which is freed on return.
  std::unique_ptr<D> dialog = app::Services().LoadResourceAs<D>(key);
  if (dialog == nullptr) return false;
  dialog->SetData(&rec);
  // After anything but OK, rec is left as the caller filled it, so callers simply return and
  // change nothing.
  if (app->Desktop->ExecView(dialog.get()) != tv::cmOk) return false;
  dialog->GetData(&rec);
  return true;
}

}  // namespace

TStatusEditDialog::TStatusEditDialog(tv::TStream& s) : TDesignerWindow(s) {}

// During a move the designer's own undo history is parked in MoveUndo and MoveRedo. It is
// exchanged back first, so that Release works on the real history.
TStatusEditDialog::~TStatusEditDialog() {
  // The designer's actions refer to this window: they go before it does.
  if (Moving != TMoving::None) undo::ExchangeUndoHistory(MoveUndo, MoveRedo);
  OwnUndo.Release();
  // The lists let go of the line before it goes.
  if (TStatusItemList* items = Items()) items->Def = nullptr;
  if (TStatusDefList* defs = Defs()) defs->Line = nullptr;
}

// ---- data ----

void TStatusEditDialog::SetData(const void* rec) {
  const TDesignerRec r = ReadDesignerRec(rec);
  ResourceKey = RecordKey(r);
  bool damaged = false;
  // Without a source this is a new resource, and the empty line made below is used.
  if (r.Source != nullptr) {
    Line = std::make_unique<TDesignStatusLine>(*r.Source);
    // The constructor does the reading, so the status only tells something after it. The error is
    // reset for the next user of the stream.
    damaged = r.Source->Status != tv::stOk;
    if (damaged) r.Source->Reset();
  }
  if (Line == nullptr || damaged)
    Line = std::make_unique<TDesignStatusLine>(LastLineBounds(), nullptr);
  // The stored position is replaced by the last line of the present screen: with 80 by 25, Origin
  // becomes (0, 24) and Size (80, 1).
  const tv::TRect bounds = LastLineBounds();
  Line->Origin = bounds.A;
  Line->Size = bounds.B - bounds.A;
  // The items list starts empty because row 0 of the definitions list is the header, which has no
  // definition.
  if (TStatusItemList* items = Items()) items->ShowDef(nullptr, 0);
  if (TStatusDefList* defs = Defs()) defs->ShowLine(Line.get(), 0);
  // Loading is not a change. This also lets the cancel posted below for a damaged line pass Valid
  // without a question.
  Modified = false;
  if (damaged) {
    // The stored resource stays as it is; the designer closes without a change.
    app::Services().Error("\x03This status line is damaged and cannot be edited.");
    // Posted rather than carried out here, so that the window closes through the normal event path
    // after SetData has returned.
    tv::TEvent close;
    close.What = tv::evCommand;
    close.Message.Command = tv::cmCancel;
    PutEvent(close);
  }
}

void TStatusEditDialog::GetData(void* rec) {
  PutDesignerResult(rec, MakeResult());
}

// Returns null without a word when there is no line, and with a message when the copy failed.
// Callers have to accept null in both cases.
std::unique_ptr<tv::TStatusLine> TStatusEditDialog::MakeResult() {
  if (Line == nullptr) return nullptr;
  std::unique_ptr<tv::TStatusLine> copy = StandardCopy(*Line, DesignerSwapStream());
  if (copy == nullptr) app::Services().Message(ids::msgOutOfMemory, app::mfErrorOk);
  return copy;
}

bool TStatusEditDialog::Valid(uint16_t command) {
  // The element being moved is out of the line at this time, so a result taken now would lack it.
  if (command == tv::cmOk && Moving != TMoving::None) return false;
  // Decided here without the base class: unchanged work closes at once, and otherwise only a Yes
  // does. No and Cancel both keep the window open.
  if (command == tv::cmCancel) {
    if (Modified)
      return app::Services().Message(ids::msgLoseChanges, app::mfConfirmYesNoCancel) == tv::cmYes;
    return true;
  }
  return TStatusEditDialogBase::Valid(command);
}

void TStatusEditDialog::SetState(uint16_t aState, bool enable) {
  TStatusEditDialogBase::SetState(aState, enable);
  // The clipboard and writing commands follow the selection: enabled when this window becomes
  // selected, disabled when it is left.
  if ((aState & tv::sfSelected) != 0) {
    SetCmdState(tv::TCommandSet{tv::cmCopy, tv::cmCut, tv::cmPaste}, enable);
    designers::SetWriteCommands(enable);
  }
}

// ---- events ----

tv::TListViewer* TStatusEditDialog::ActiveList() const {
  // A focused list is the active one. When the focus is on something else, such as a button, the
  // list used last counts, but the items list only while it can be selected.
  if (Current != nullptr && (Current == DefList || Current == ItemList))
    return static_cast<tv::TListViewer*>(Current);
  if (LastList == ItemList && ItemList != nullptr && (ItemList->Options & tv::ofSelectable))
    return ItemList;
  return DefList;
}

void TStatusEditDialog::HandleEvent(tv::TEvent& event) {
  // Noted before the event is handled, since the handling may take the focus off the list that a
  // command is meant for.
  if (Current != nullptr && (Current == DefList || Current == ItemList))
    LastList = static_cast<tv::TListViewer*>(Current);
  if (Moving == TMoving::None && LocalMenuOnRightClick(*this, event, app::lmStatus)) return;
  if (Moving != TMoving::None) {
    // OK, Enter and a double click put the moved element after the focused
    // row; Cancel and Esc put it back.
    const bool command = event.What == tv::evCommand;
    const uint16_t c = event.Message.Command;
    if ((command && c == tv::cmOk) || (event.What == tv::evBroadcast && c == tv::cmDefault)) {
      // Cleared so that this OK ends the move and does not go on to the dialog handling below.
      ClearEvent(event);
      FinishMove();
      return;
    }
    if (command && (c == tv::cmCancel || c == tv::cmClose)) {
      ClearEvent(event);
      CancelMove();
      return;
    }
    // Nor is the local menu offered.
    if ((command && c == ids::cmLocalMenu) ||
        (event.What == tv::evMouseDown && (event.Mouse.Buttons & tv::mbRightButton) != 0)) {
      ClearEvent(event);
      return;
    }
  }
  TStatusEditDialogBase::HandleEvent(event);
  if (event.What == tv::evBroadcast) {
    // Either broadcast makes the items list follow the definitions list. It is not cleared, so
    // other views still receive it.
    if (event.Message.Command == cmStatDefFocused || event.Message.Command == cmStatHeaderFocused)
      ShowFocusedDef(event.Message.Command == cmStatHeaderFocused);
    return;
  }
  if (event.What != tv::evCommand) return;
  // The clipboard holds definitions, never single items, so its commands work only from the
  // definitions list and not during a move.
  const bool inDefs = ActiveList() == DefList && Moving == TMoving::None;
  switch (event.Message.Command) {
    case cmStatEdit:
    case cmStatNew:
    case cmStatDelete:
    case cmStatMove:
      // A refused command returns with the event uncleared, as do the other early returns in this
      // switch; only a handled one reaches the ClearEvent at the end.
      if (!RunListCommand(event.Message.Command)) return;
      break;
    case tv::cmCopy:
    case tv::cmCut:
      if (!inDefs) return;
      CopyDefs(event.Message.Command == tv::cmCut);
      break;
    case tv::cmPaste:
      if (!inDefs) return;
      PasteDefs();
      break;
    // The two queries do no work. Whether the event comes back cleared is the whole answer:
    // pasting needs the definitions list, and cutting or copying also needs at least one
    // definition.
    case app::cmQueryClipboard:
      if (!inDefs) return;
      break;
    case app::cmQueryCutCopy:
      if (!inDefs || Line == nullptr || Line->Defs == nullptr) return;
      break;
    case cmStatTest:
      Test();
      break;
    case app::cmWriteResource:
      WriteToResourceFile();
      break;
    case app::cmWriteSource:
      WriteToSourceFile();
      break;
    case ids::cmLocalMenu:
      // From the keyboard there is no mouse position, so a fixed spot within the window is used.
      LocalMenu(MakeGlobal({10, 6}));
      break;
    default:
      return;
  }
  ClearEvent(event);
}

bool TStatusEditDialog::RunListCommand(uint16_t command) {
  if (Moving != TMoving::None) return false;
  // The same four commands serve both lists, and the active list decides which of them is changed.
  const bool defs = ActiveList() == DefList;
  switch (command) {
    case cmStatEdit:
      defs ? EditDef() : EditItem();
      break;
    case cmStatNew:
      defs ? NewDef() : NewItem();
      break;
    case cmStatDelete:
      defs ? DeleteDef() : DeleteItem();
      break;
    case cmStatMove:
      StartMove();
      break;
    default:
      return false;
  }
  return true;
}

void TStatusEditDialog::ShowFocusedDef(bool header) {
  TStatusItemList* items = Items();
  TStatusDefList* defs = Defs();
  if (items == nullptr || defs == nullptr) return;
  tv::TStatusDef* def = header ? nullptr : defs->FocusedDef();
  // The items list cannot be focused without a definition.
  if (def == nullptr && Current == items) defs->Select();
  // The same definition keeps its focused item when it is announced again; another one starts at
  // its first item.
  items->ShowDef(def, def == items->Def ? items->Focused : 0);
}

void TStatusEditDialog::LocalMenu(tv::TPoint where) {
  if (Moving == TMoving::None) ExecLocalMenu(app::lmStatus, where);
}

// ---- changes ----

tv::TStatusDef* TStatusEditDialog::DefAt(int index) {
  // Indexes count definitions from 0, while list rows count the header as row 0, so definition 2
  // is on row 3. An index past the end gives null.
  return Line != nullptr ? ChainAt(Line->Defs.get(), index) : nullptr;
}

tv::TStatusItem* TStatusEditDialog::ItemAt(int defIndex, int index) {
  tv::TStatusDef* def = DefAt(defIndex);
  return def != nullptr ? ChainAt(def->Items.get(), index) : nullptr;
}

// This and the three methods below change the line by position and push no undo action of their
// own.
std::unique_ptr<tv::TStatusDef> TStatusEditDialog::TakeDefs(int index, int count) {
  if (Line == nullptr) return nullptr;
  std::unique_ptr<tv::TStatusDef> taken = ChainTake(Line->Defs, index, count);
  // Turns the definition index into its row; after the removal that row shows the definition that
  // followed.
  DefsChanged(index + 1);
  return taken;
}

void TStatusEditDialog::PutDefs(int index, std::unique_ptr<tv::TStatusDef> defs) {
  if (Line == nullptr) return;
  ChainInsert(Line->Defs, index, std::move(defs));
  DefsChanged(index + 1);
}

std::unique_ptr<tv::TStatusItem> TStatusEditDialog::TakeItem(int defIndex, int index) {
  // The definition is focused first, so that the items list shows it and the recount in
  // ItemsChanged applies to the right chain.
  FocusDef(defIndex);
  tv::TStatusDef* def = DefAt(defIndex);
  if (def == nullptr) return nullptr;
  std::unique_ptr<tv::TStatusItem> taken = ChainTake(def->Items, index);
  ItemsChanged(index);
  return taken;
}

void TStatusEditDialog::PutItem(int defIndex, int index, std::unique_ptr<tv::TStatusItem> item) {
  // Focused first for the same reason as in TakeItem.
  FocusDef(defIndex);
  tv::TStatusDef* def = DefAt(defIndex);
  if (def == nullptr) return;
  ChainInsert(def->Items, index, std::move(item));
  ItemsChanged(index);
}

// Takes a list row, not a definition index. Everything that alters the definitions has to come
// through here, since the chain changes without the list knowing.
void TStatusEditDialog::DefsChanged(int row) {
  Modified = true;
  if (TStatusDefList* defs = Defs()) defs->Recount(row);
}

// For items, row and index are the same, because the items list has no header row.
void TStatusEditDialog::ItemsChanged(int row) {
  Modified = true;
  if (TStatusItemList* items = Items()) items->Recount(row);
}

void TStatusEditDialog::FocusDef(int index) {
  if (TStatusDefList* defs = Defs()) defs->FocusItemNum(index + 1);
}

// ---- definitions ----

void TStatusEditDialog::NewDef() {
  TStatusDefList* defs = Defs();
  if (defs == nullptr || Line == nullptr) return;
  TStatusDefRec rec;
  if (!RunDialog<TStatusDefDialog>("StatDefEdDlg", rec)) return;
  // With row 3 focused, After inserts at index 3 and Before at index 2. On the header, Before
  // would give -1 and is raised to 0.
  const int row = defs->Focused;
  // After: behind the focused row's definition (first on the header row), and
  // focused. Before: in front of the focused definition, the focus staying.
  const int index = rec.Insert == icBefore ? std::max(row - 1, 0) : row;
  ChainInsert(Line->Defs, index, tv::NewStatusDef(rec.Min, rec.Max, nullptr));
  // The action stores a position rather than a pointer, so it must match the index used for the
  // insertion.
  undo::PushUndo(std::make_unique<TStatusDefUndoAction>(akInsert, *this, index));
  DefsChanged(rec.Insert == icBefore ? row : row + 1);
}

void TStatusEditDialog::EditDef() {
  TStatusDefList* defs = Defs();
  tv::TStatusDef* def = defs != nullptr ? defs->FocusedDef() : nullptr;
  if (def == nullptr) return;
  const int row = defs->Focused;
  // Filled with the old range before the dialog runs, because the fields are overwritten
  // afterwards. On Cancel the action is simply dropped.
  auto action = std::make_unique<TStatusDefUndoAction>(akEdit, *this, row - 1);
  action->Min = def->Min;
  action->Max = def->Max;
  TStatusDefRec rec;
  rec.Def = def;
  if (!RunDialog<TStatusDefDialog>("StatDefEdDlg", rec)) return;
  def->Min = rec.Min;
  def->Max = rec.Max;
  undo::PushUndo(std::move(action));
  DefsChanged(row);
}

void TStatusEditDialog::DeleteDef() {
  TStatusDefList* defs = Defs();
  if (defs == nullptr || Line == nullptr || Line->Defs == nullptr) return;
  // On the header row the first definition goes.
  const int row = defs->Focused;
  const int index = row == 0 ? 0 : row - 1;
  auto action = std::make_unique<TStatusDefUndoAction>(akDelete, *this, index);
  // The action now owns the definition with its items, so an undo can put the same one back.
  action->Removed = ChainTake(Line->Defs, index);
  undo::PushUndo(std::move(action));
  DefsChanged(row);
}

// ---- items ----

void TStatusEditDialog::NewItem() {
  TStatusItemList* items = Items();
  TStatusDefList* defs = Defs();
  // On the header row no definition is shown, so there is nothing to add an item to.
  if (items == nullptr || defs == nullptr || items->Def == nullptr) return;
  TStatusItemRec rec;
  if (!RunDialog<TStatusItemDialog>("StatItemEdDlg", rec)) return;
  // An empty list counts as row -1, so both After (-1 + 1) and Before (raised to 0) insert at
  // index 0. With row 1 focused, After gives 2 and Before 1.
  const int row = items->Range > 0 ? items->Focused : -1;
  const int index = rec.Insert == icBefore ? std::max(row, 0) : row + 1;
  ChainInsert(items->Def->Items, index, tv::NewStatusKey(rec.Text, rec.KeyCode, rec.Command));
  // The items shown belong to the focused definition, whose index is its row less the header.
  undo::PushUndo(
      std::make_unique<TStatusItemUndoAction>(akInsert, *this, defs->Focused - 1, index));
  ItemsChanged(rec.Insert == icBefore ? std::max(row, 0) : index);
}

void TStatusEditDialog::EditItem() {
  TStatusItemList* items = Items();
  TStatusDefList* defs = Defs();
  tv::TStatusItem* item = items != nullptr ? items->FocusedItem() : nullptr;
  if (item == nullptr || defs == nullptr) return;
  const int row = items->Focused;
  auto action = std::make_unique<TStatusItemUndoAction>(akEdit, *this, defs->Focused - 1, row);
  // A separate item keeps the old text, key and command, since the edit below changes the item in
  // place.
  action->Before = tv::NewStatusKey(item->Text, item->KeyCode, item->Command);
  TStatusItemRec rec;
  rec.Item = item;
  if (!RunDialog<TStatusItemDialog>("StatItemEdDlg", rec)) return;
  item->Command = rec.Command;
  item->KeyCode = rec.KeyCode;
  if (rec.Text != item->Text) item->Text = rec.Text;
  undo::PushUndo(std::move(action));
  ItemsChanged(row);
}

void TStatusEditDialog::DeleteItem() {
  TStatusItemList* items = Items();
  TStatusDefList* defs = Defs();
  if (items == nullptr || defs == nullptr || items->FocusedItem() == nullptr) return;
  const int row = items->Focused;
  auto action = std::make_unique<TStatusItemUndoAction>(akDelete, *this, defs->Focused - 1, row);
  // The item moves into the action, which keeps it for an undo.
  action->Removed = ChainTake(items->Def->Items, row);
  undo::PushUndo(std::move(action));
  ItemsChanged(row);
}

// ---- moving ----

void TStatusEditDialog::SetMoving(TMoving moving) {
  // Only entering or leaving the moving state counts; setting the state it already has exchanges
  // nothing.
  const bool start = Moving == TMoving::None && moving != TMoving::None;
  const bool end = Moving != TMoving::None && moving == TMoving::None;
  Moving = moving;
  if (TStatusDefList* defs = Defs()) defs->Moving = moving == TMoving::Def;
  if (TStatusItemList* items = Items()) items->Moving = moving == TMoving::Item;
  if (start || end) {
    // One exchange serves both ends: at the start it parks the designer's history, and at the end
    // it brings it back. An unpaired call would leave the wrong history in force.
    undo::ExchangeUndoHistory(MoveUndo, MoveRedo);
    // Here end is the enable flag: false at the start disables the list commands, true at the end
    // enables them.
    SetCmdState(ListCommands(), end);
  }
}

void TStatusEditDialog::StartMove() {
  if (Moving != TMoving::None || Line == nullptr) return;
  if (ActiveList() == DefList) {
    TStatusDefList* defs = Defs();
    if (defs == nullptr || defs->FocusedDef() == nullptr) return;
    const int row = defs->Focused;
    // The index before the removal, which CancelMove needs to restore the old order and FinishMove
    // to record the move.
    MoveFrom = row - 1;
    // From here until the move ends, the window holds the definition and the line lacks it.
    MovingDef = ChainTake(Line->Defs, MoveFrom);
    SetMoving(TMoving::Def);
    DefsChanged(row);
  } else {
    TStatusItemList* items = Items();
    if (items == nullptr || items->FocusedItem() == nullptr) return;
    const int row = items->Focused;
    MoveFrom = row;
    // Held in MovingItem in the same way until FinishMove or CancelMove links it in again.
    MovingItem = ChainTake(items->Def->Items, row);
    SetMoving(TMoving::Item);
    ItemsChanged(row);
  }
}

void TStatusEditDialog::FinishMove() {
  if (Moving == TMoving::Def) {
    TStatusDefList* defs = Defs();
    // After the focused row's definition; after the header row, first.
    const int to = defs != nullptr ? defs->Focused : 0;
    // The target is counted in the chain without the moved definition. Of A, B, C, A is taken from
    // index 0; with C focused on row 2 it goes in at index 2, giving B, C, A.
    ChainInsert(Line->Defs, to, std::move(MovingDef));
    // Must come before PushUndo: it brings the designer's history back, and the action would
    // otherwise land in the temporary one.
    SetMoving(TMoving::None);
    auto action = std::make_unique<TStatusDefUndoAction>(akMove, *this, MoveFrom);
    action->ToIndex = to;
    undo::PushUndo(std::move(action));
    DefsChanged(to + 1);
  } else if (Moving == TMoving::Item) {
    TStatusItemList* items = Items();
    TStatusDefList* defs = Defs();
    // Returns with the item still held and the move still on, so nothing is lost.
    if (items == nullptr || defs == nullptr || items->Def == nullptr) return;
    // Behind the focused item, or at index 0 when the moved item was the only one.
    const int to = items->Range > 0 ? items->Focused + 1 : 0;
    ChainInsert(items->Def->Items, to, std::move(MovingItem));
    SetMoving(TMoving::None);
    auto action =
        std::make_unique<TStatusItemUndoAction>(akMove, *this, defs->Focused - 1, MoveFrom);
    // Like MoveFrom, this is an index in the chain, but counted with the moved item taken out.
    action->ToIndex = to;
    undo::PushUndo(std::move(action));
    ItemsChanged(to);
  }
}

// Puts the element back at the index it was taken from. The order is then the old one, so no undo
// action is pushed.
void TStatusEditDialog::CancelMove() {
  if (Moving == TMoving::Def) {
    ChainInsert(Line->Defs, MoveFrom, std::move(MovingDef));
    SetMoving(TMoving::None);
    DefsChanged(MoveFrom + 1);
  } else if (Moving == TMoving::Item) {
    TStatusItemList* items = Items();
    if (items == nullptr || items->Def == nullptr) return;
    ChainInsert(items->Def->Items, MoveFrom, std::move(MovingItem));
    SetMoving(TMoving::None);
    ItemsChanged(MoveFrom);
  }
}

// ---- clipboard ----

void TStatusEditDialog::CopyDefs(bool cut) {
  TStatusDefList* defs = Defs();
  if (defs == nullptr || Line == nullptr || Line->Defs == nullptr) return;
  std::string description = "StatusDefs";
  if (app::Services().InputBox("Description", "~D~escription", description, 30) != tv::cmOk) return;
  // The header row stands for every definition.
  const int row = defs->Focused;
  // Null on the header row, which decides below between one definition and the whole chain.
  tv::TStatusDef* focused = defs->FocusedDef();
  std::unique_ptr<tv::TStatusDef> copy =
      focused != nullptr ? tv::CopyStatusDef(*focused) : tv::CopyStatusDefs(Line->Defs.get());
  // The clipboard receives a copy, which leaves the originals free to pass into the undo action on
  // a cut.
  app::Services().AddToClipboard(std::make_unique<streams::TStatusDefsClipEntry>(std::move(copy)),
                                 description);
  if (!cut) return;
  // What was copied goes: the focused definition, or all of them.
  const int index = focused != nullptr ? row - 1 : 0;
  // Counted before the chain is taken. On the header with three definitions this gives index 0 and
  // count 3; on row 2 it gives index 1 and count 1.
  const int count = focused != nullptr ? 1 : ChainCount(Line->Defs.get());
  auto action = std::make_unique<TStatusDefUndoAction>(akDelete, *this, index, count);
  action->Removed = ChainTake(Line->Defs, index, count);
  undo::PushUndo(std::move(action));
  DefsChanged(row);
}

void TStatusEditDialog::PasteDefs() {
  TStatusDefList* defs = Defs();
  if (defs == nullptr || Line == nullptr) return;
  std::optional<app::TPasteChoice> chosen =
      app::Services().SelectClipboardEntry(PasteTypes(rkStatusLine));
  // A cancelled choice and an entry of another type both end up as null here.
  const auto* entry =
      chosen ? dynamic_cast<const streams::TStatusDefsClipEntry*>(chosen->Object) : nullptr;
  if (entry == nullptr || entry->Defs == nullptr) return;
  // After the focused definition; on the header row, first.
  const int index = defs->Focused;
  // A copy goes in, so the entry can be pasted again. With row 2 focused and three definitions in
  // the entry, they take indexes 2 to 4, and the count of 3 lets one undo remove them all.
  const int count = ChainInsert(Line->Defs, index, tv::CopyStatusDefs(entry->Defs.get()));
  undo::PushUndo(std::make_unique<TStatusDefUndoAction>(akInsert, *this, index, count));
  DefsChanged(index + 1);
}

// ---- test and writing out ----

void TStatusEditDialog::Test() {
  auto* app = tv::TProgram::Application;
  if (app == nullptr || app->Desktop == nullptr || Line == nullptr) return;
  std::unique_ptr<TStatusTestDialog> dialog =
      app::Services().LoadResourceAs<TStatusTestDialog>("HelpCtxDlg");
  // Checked before the swap, so that a dialog that cannot be loaded leaves the application's
  // status line untouched.
  if (dialog == nullptr) return;
  // Declared after the dialog and therefore destroyed before it. Leaving the method in any way
  // puts the application's own line back.
  TStatusLineSwap swap(*app, *Line);
  app->Desktop->ExecView(dialog.get());
}

void TStatusEditDialog::WriteToResourceFile() {
  std::string key = "StatusLine";
  if (app::Services().InputBox("Resource Key", "~I~d", key, 30) != tv::cmOk) return;
  // An empty name means that no file was chosen, and nothing is written.
  const std::string name = AskResourceFileName();
  if (name.empty()) return;
  // What is stored is a standard status line, not the designer's class, so the file can be read
  // without the designer.
  std::unique_ptr<tv::TStatusLine> copy = MakeResult();
  if (copy == nullptr) return;
  StoreIntoFile(*copy, key, name);
}

void TStatusEditDialog::WriteToSourceFile() {
  if (Line == nullptr) return;
  const std::string key = ResourceKey.value_or("Status");
  // The callback borrows key and this window's Line, so it has to run before the method returns.
  AskAndWriteSourceFile("*.STA", hiWriteObjectToSource,
                        [&](sourcegen::TSourceWriter& out, const sourcegen::TSourceTables& tables) {
                          sourcegen::WriteStatusLine(out, *Line, key, sourcegen::gpCode, tables);
                        });
}

// ---- registration ----

tv::TStreamRec& StatusEditDialogRec() {
  // Static, so the record stays at one address for as long as the registry refers to it.
  static tv::TStreamRec rec = tv::MakeViewStreamRec<TStatusEditDialog>(streams::otStatusEditDialog);
  return rec;
}

void RegisterStatusLineDesigner() {
  // The designer's classes take over the registered types, so that loading the "StatEdDlg"
  // resource creates these windows and lists with their behaviour.
  tv::ReplaceRegistration(StatusEditDialogRec());
  tv::ReplaceRegistration(StatusDefListRec());
  tv::ReplaceRegistration(StatusItemListRec());
  tv::ReplaceRegistration(StatusItemDialogRec());
  tv::ReplaceRegistration(StatusDefDialogRec());
  tv::ReplaceRegistration(StatusTestDialogRec());
  RegisterDesigner(rkStatusLine, ResourceDesigner("StatEdDlg"));
}

}  // namespace korm::designers::status_line

// The status line designer: the window "StatEdDlg" (TStatusEditDialog) that
// edits one status line resource as its definitions (help context ranges)
// and the items of each, tests it as the application's status line and
// writes it out.
//
// The window keeps the record of its stream base (65030: the dialog record
// and the subview indexes of the two lists).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "designers/common/designer_window.hpp"
#include "designers/status_line/design_status_line.hpp"
#include "designers/status_line/status_lists.hpp"
#include "streams/dialog_records.hpp"
#include "undo/undo_stack.hpp"

namespace korm::designers::status_line {

class TStatusEditDialog : public TDesignerWindow<streams::TStatusEditDialogBase> {
 public:
  using TDesignerWindow::TDesignerWindow;
  explicit TStatusEditDialog(tv::TStream& s);
  ~TStatusEditDialog() override;

  void HandleEvent(tv::TEvent& event) override;
  void SetState(uint16_t aState, bool enable) override;
  // cmOk is refused while something is moved; cmCancel asks when the line
  // was changed.
  bool Valid(uint16_t command) override;

  // The record is the resource manager's designer record. SetData reads the
  // stored status line from Source (whatever its type; none: an empty line)
  // onto the screen's last line and takes the key; GetData hands back a
  // standard TStatusLine in Result (null when it could not be made), owned by
  // the caller.
  void SetData(const void* rec) override;
  void GetData(void* rec) override;

  // The commands. The list commands act on the list that has the focus, or
  // had it last when a button took it.
  void NewDef();
  void EditDef();
  void DeleteDef();
  void NewItem();
  void EditItem();
  void DeleteItem();
  void StartMove();
  void FinishMove();
  void CancelMove();
  void CopyDefs(bool cut);
  void PasteDefs();
  void Test();
  void WriteToResourceFile();
  void WriteToSourceFile();
  void LocalMenu(tv::TPoint where);

  // The changes that the commands, undo and redo make. Each shows the lists
  // again with the focus on the element's row and marks the line modified.
  // Definitions by chain index, items by chain index within the definition
  // at defIndex.
  std::unique_ptr<tv::TStatusDef> TakeDefs(int index, int count);
  void PutDefs(int index, std::unique_ptr<tv::TStatusDef> defs);
  std::unique_ptr<tv::TStatusItem> TakeItem(int defIndex, int index);
  void PutItem(int defIndex, int index, std::unique_ptr<tv::TStatusItem> item);
  // Values of an element changed: redraw with the focus on its row.
  void DefsChanged(int row);
  void ItemsChanged(int row);
  // Focuses the definition at index, so that the items list shows it.
  void FocusDef(int index);
  tv::TStatusDef* DefAt(int index);
  tv::TStatusItem* ItemAt(int defIndex, int index);

  // A standard copy of the designed line (after a message when it cannot be
  // made).
  std::unique_ptr<tv::TStatusLine> MakeResult();

  TStatusDefList* Defs() const { return dynamic_cast<TStatusDefList*>(DefList); }
  TStatusItemList* Items() const { return dynamic_cast<TStatusItemList*>(ItemList); }

  std::unique_ptr<TDesignStatusLine> Line;

 private:
  enum class TMoving { None, Def, Item };

  // The list the list commands act on: the focused one, else the one
  // focused last.
  tv::TListViewer* ActiveList() const;
  bool RunListCommand(uint16_t command);
  void SetMoving(TMoving moving);
  void ShowFocusedDef(bool header);

  TMoving Moving = TMoving::None;
  std::unique_ptr<tv::TStatusDef> MovingDef;
  std::unique_ptr<tv::TStatusItem> MovingItem;
  int MoveFrom = 0;
  // The history in force before a move: put aside so that no undo or redo
  // changes the chain under the moved element.
  undo::TUndoList MoveUndo;
  undo::TUndoList MoveRedo;
  tv::TListViewer* LastList = nullptr;
};

tv::TStreamRec& StatusEditDialogRec();  // 65030

// Puts the designer's classes in force for 65030 to 65035 (after the
// program's stream types are registered) and plugs the designer into the
// resource manager for status lines.
void RegisterStatusLineDesigner();

}  // namespace korm::designers::status_line

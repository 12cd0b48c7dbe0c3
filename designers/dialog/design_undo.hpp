// The dialog designer's undo actions: a control moved or resized, inserted,
// deleted, or changed by its option dialog. Each refers to one control of
// the window (a designed dialog or the subview designer's window) that was
// open when it was recorded; the designer's history is disposed before the
// window is.
#pragma once

#include <memory>

#include "tv/objects.hpp"
#include "tv/stream.hpp"
#include "undo/undo_stack.hpp"

namespace korm::designers::dialog {

class TDesignControl;
class TDesignSurface;

// Holds the control's bounds before a move; undo and redo exchange them with
// the current ones, which are put back exactly (TDesignControl::PlaceAt).
class TMoveUndo : public undo::TUndoAction {
 public:
  TMoveUndo(TDesignControl& control, const tv::TRect& before);
  void Undo() override { Exchange(); }
  void Redo() override { Exchange(); }

  TDesignControl* Control;  // not owned
  tv::TRect Bounds;

 private:
  void Exchange();
};

// A control inserted into the window. Undo takes it out (the action owns it
// then), redo puts it back (the window owns it again).
class TInsertUndo : public undo::TUndoAction {
 public:
  TInsertUndo(TDesignSurface& surface, TDesignControl& control);
  // Frees the control while the action owns it.
  ~TInsertUndo() override;
  void Undo() override { Remove(); }
  void Redo() override { Reinsert(); }

  TDesignSurface* Surface;  // not owned
  TDesignControl* Control;  // owned while OwnsControl
  bool OwnsControl = false;

 protected:
  void Remove();
  void Reinsert();
};

// A control deleted from the window: made by performing the removal.
class TDeleteUndo : public TInsertUndo {
 public:
  TDeleteUndo(TDesignSurface& surface, TDesignControl& control);
  void Undo() override { Reinsert(); }
  void Redo() override { Remove(); }
};

// The attributes of a control before an option dialog changed them; undo
// and redo exchange them with the current ones. Made before the option
// dialog runs, pushed only when it was accepted.
class TOptionsUndo : public undo::TUndoAction {
 public:
  explicit TOptionsUndo(TDesignControl& control);
  void Undo() override { Exchange(); }
  void Redo() override { Exchange(); }

  TDesignControl* Control;  // not owned
  std::unique_ptr<tv::TMemoryStream> Snapshot;

 private:
  void Exchange();
};

// The control's attribute snapshot, written with the design-time classes in
// force (it may hold objects: a validator, scroll bars, a collection).
std::unique_ptr<tv::TMemoryStream> TakeSnapshot(const TDesignControl& control);
void RestoreSnapshot(TDesignControl& control, tv::TMemoryStream& snapshot);

}  // namespace korm::designers::dialog

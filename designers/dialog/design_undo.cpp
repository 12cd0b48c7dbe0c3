// The dialog designer's undo actions.
#include "designers/dialog/design_undo.hpp"

#include "designers/dialog/design_control.hpp"
#include "designers/dialog/design_controls.hpp"
#include "designers/dialog/design_surface.hpp"

namespace korm::designers::dialog {

// Each action keeps the other state of one control and trades it with the live one. For bounds and
// option changes the trade is symmetric, so one routine serves both undo and redo. Insertion and
// deletion instead pass the control between window and action, so their removals and reinsertions
// must alternate.
TMoveUndo::TMoveUndo(TDesignControl& control, const tv::TRect& before)
    : Control(&control), Bounds(before) {}

void TMoveUndo::Exchange() {
  const tv::TRect current = Control->View().GetBounds();
  Control->PlaceAt(Bounds);
  Bounds = current;
}

TInsertUndo::TInsertUndo(TDesignSurface& surface, TDesignControl& control)
    : Surface(&surface), Control(&control) {}

TInsertUndo::~TInsertUndo() {
  if (OwnsControl) delete &Control->View();
}

void TInsertUndo::Remove() {
  Surface->RemoveControl(*Control);
  OwnsControl = true;
}

void TInsertUndo::Reinsert() {
  Surface->ReinsertControl(*Control);
  OwnsControl = false;
}

TDeleteUndo::TDeleteUndo(TDesignSurface& surface, TDesignControl& control)
    : TInsertUndo(surface, control) {
  // The removal happens during construction, so the action already owns the control before it
  // reaches any history.
  Remove();
}

TOptionsUndo::TOptionsUndo(TDesignControl& control)
    : Control(&control), Snapshot(TakeSnapshot(control)) {}

void TOptionsUndo::Exchange() {
  // Saved before the old attributes overwrite them; otherwise the next exchange would have nothing
  // different to bring back.
  std::unique_ptr<tv::TMemoryStream> current = TakeSnapshot(*Control);
  RestoreSnapshot(*Control, *Snapshot);
  Snapshot = std::move(current);
}

std::unique_ptr<tv::TMemoryStream> TakeSnapshot(const TDesignControl& control) {
  auto s = std::make_unique<tv::TMemoryStream>(0, 64);
  auto designTime = DesignTimeClasses();
  control.SaveAttributes(*s);
  return s;
}

void RestoreSnapshot(TDesignControl& control, tv::TMemoryStream& snapshot) {
  auto designTime = DesignTimeClasses();
  // Writing left the position at the end, so reading has to start over from 0.
  snapshot.Seek(0);
  control.RestoreAttributes(snapshot);
  if (snapshot.Status != tv::stOk) snapshot.Reset();
}

}  // namespace korm::designers::dialog

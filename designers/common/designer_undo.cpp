// The program's undo history put aside for a designer's run.
#include "designers/common/designer_undo.hpp"

#include <utility>

namespace korm::designers {

uint16_t TDesignerUndo::Run(const std::function<uint16_t()>& execute) {
  undo::TakeUndoList(Outer);
  Taken = true;
  const uint16_t result = execute();
  Taken = false;
  undo::RestoreUndoList(std::move(Outer));
  return result;
}

void TDesignerUndo::Release() {
  if (!Taken) return;
  Taken = false;
  undo::RestoreUndoList(std::move(Outer));
}

}  // namespace korm::designers

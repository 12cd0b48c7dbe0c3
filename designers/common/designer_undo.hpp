// A designer's run keeps an undo history of its own: the program's history is
// put aside while the designer runs modally and given back when it ends.
#pragma once

#include <cstdint>
#include <functional>

#include "undo/undo_stack.hpp"

namespace korm::designers {

class TDesignerUndo {
 public:
  // Runs execute (the designer's modal run) with empty undo and redo stacks
  // and returns its command; the designer's actions are freed afterwards and
  // the program's undo stack is back.
  uint16_t Run(const std::function<uint16_t()>& execute);
  // For the designer's destructor: a designer freed during its run gives the
  // program's history back (freeing its own actions, which refer to it)
  // first; nothing otherwise.
  void Release();

 private:
  // The program's undo stack while Taken.
  undo::TUndoList Outer;
  bool Taken = false;
};

}  // namespace korm::designers

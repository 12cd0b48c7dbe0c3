// The part every designer window that the resource manager runs in a window
// of its own shares: the modal run with an undo history of its own, the
// TDesignerRec as its data record, the key it edits and whether it changed.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "designers/common/designer_registry.hpp"
#include "designers/common/designer_undo.hpp"

namespace korm::designers {

// Base is the window's stream base (a TDialog).
template <class Base>
class TDesignerWindow : public Base {
 public:
  using Base::Base;

  // The modal run, with an undo history of its own: the history in force is
  // kept aside when the run starts (the window is then already the selected
  // one) and given back when it ends, before the window leaves the desktop,
  // so that whoever stores the result records its own action in its own
  // history.
  uint16_t Execute() override {
    return OwnUndo.Run([this] { return Base::Execute(); });
  }
  // The record is the resource manager's TDesignerRec.
  uint16_t DataSize() override { return sizeof(TDesignerRec); }

  // The key of the resource edited; none for a new one.
  std::optional<std::string> ResourceKey;
  bool Modified = false;

 protected:
  // The window's destructor calls OwnUndo.Release() before anything the
  // designer's actions refer to goes.
  TDesignerUndo OwnUndo;
};

}  // namespace korm::designers

// The resource manager's undo action: it keeps the other state of one
// resource key, either the stored bytes of an object or nothing (the key
// absent), and exchanges it with the key's current state on undo and redo.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "resfile/resource_file.hpp"
#include "undo/undo_stack.hpp"

namespace korm::undo {

// Objects of this size or more are never copied into one block of memory.
inline constexpr int32_t MaxUndoImage = 65520;

// The window whose container an action changes; told after every swap.
class TResourceUndoHost {
 public:
  virtual ~TResourceUndoHost() = default;
  // The container was changed under key: the window shows its list again and
  // counts as modified.
  virtual void ResourceRestored(std::string_view key) = 0;
};

// What the actions need of the program shell. The defaults show the texts in
// message boxes, write nothing to a status line and take the system's
// available memory as the largest free block.
struct TUndoServices {
  // Warning box with OK for text 16422 or 16423.
  std::function<void(uint16_t number)> Warning;
  // The status message, shown until the next key press or mouse event.
  std::function<void(const std::string& text)> ShowStatus;
  // The largest block of memory that can be had, in bytes.
  std::function<int64_t()> MaxAvail;
};
TUndoServices& UndoServices();

class TResourceUndo : public TUndoAction {
 public:
  // The action for a change about to be made to key: with the image of the
  // stored object when the key is present, none when the change creates it.
  // Null (after message 16423 or 16422) when the image cannot be kept; the
  // change then goes ahead without an undo action.
  static std::unique_ptr<TResourceUndo> Init(resfile::TResourceFile& resFile, std::string_view key,
                                             TResourceUndoHost* manager);

  void Undo() override;
  void Redo() override;

  resfile::TResourceFile* ResFile = nullptr;  // not owned
  resfile::TResourceItem Entry;               // the entry the image was taken of
  // The stored bytes of the object, ObjType included (Entry.Size bytes);
  // nothing when the key was absent.
  std::optional<std::vector<uint8_t>> Image;
  std::string KeyStr;
  TResourceUndoHost* Manager = nullptr;  // not owned
  // False until the action was undone once; chooses the status message.
  bool Redone = false;

 private:
  TResourceUndo() = default;
  bool TakeImage(const resfile::TResourceItem& entry);
  void Swap();
};

}  // namespace korm::undo

// The designers the resource manager hands resources to, one per kind of
// resource, and the data record they run with. A designer plugs itself in
// with RegisterDesigner; a kind without a designer shows the resource's info
// dialog on Edit instead.
//
// Protocol. The window executes the designer modally after SetData with a
// TDesignerRec and, when it ends with cmOk, takes the new object from the
// record that GetData fills, stores it under the key (after pushing an undo
// action for the key) and frees it.
//   Dialogs (kind 0): the designer is the stored dialog itself, read from the
//   container (or copied through the swap stream) while the designer's
//   design-time registrations are in force; a new dialog starts from an empty
//   designer. Record: {Source = null, Key = the key or null, Result}.
//   Subviews, menus, status lines, string lists (kinds 1..4): the designer is
//   a window of its own, normally loaded from the program's resources
//   ("SubEditDlg", "MenuEdDlg", "StatEdDlg", "StringEditDlg"). Record:
//   {Source = the container's stream just after the stored ObjType word,
//   Key = the entry's key} when editing, {null, null} when creating.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "tv/registry.hpp"
#include "tv/stream.hpp"
#include "tv/view.hpp"

namespace korm::resfile {

struct TDesignerRec {
  // Kinds 1..4, editing: the stored object's record follows (after its
  // ObjType word). Not owned.
  tv::TStream* Source = nullptr;
  // The resource's key; null for a new resource. Not owned.
  const std::string* Key = nullptr;
  // Out: the edited object. The window owns and frees it.
  tv::TObject* Result = nullptr;
};

struct TDesignerPlugin {
  // Kind 0: the dialog designer's design-time registrations, in force while
  // the returned guard lives.
  std::function<std::unique_ptr<tv::TSubstitution>()> DesignTime;
  // Kind 0: a new, empty dialog designer. Kinds 1..4: the designer window.
  // Null stops the edit (the shell has reported why).
  std::function<std::unique_ptr<tv::TView>()> MakeDesigner;
};

// Puts plugin in force for kind (0..4), replacing an earlier one.
void RegisterDesigner(int kind, TDesignerPlugin plugin);
void UnregisterDesigner(int kind);
// The plugin of kind, or null while that kind has no designer.
const TDesignerPlugin* FindDesigner(int kind);

// The key of the designer window in the program's resources for kinds 1..4.
std::string_view DesignerResourceKey(int kind);
// A plugin for kinds 1..4 whose designer is loaded from the program's
// resources under DesignerResourceKey(kind).
TDesignerPlugin ResourceDesigner(int kind);

}  // namespace korm::resfile

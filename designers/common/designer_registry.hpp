// The protocol between the resource manager and the designers: the designer
// of each kind of resource and the data record it runs with.
//
// How a designer plugs in. Its folder (designers/<kind>/) builds its library
// with korm_add_designer(<library> <install function> <sources>) in its
// CMakeLists.txt; the install function puts the designer's stream classes in
// force and calls RegisterDesigner once for its kind. The program runs every
// install function after its own stream types are registered
// (InstallDesigners), so nothing outside the designer's folder changes. A kind
// without a designer shows the resource's info dialog on Edit instead. The
// designer reaches the shell through app::Services(), runs its local menu
// with local_menu.hpp, copies and pastes the clipboard forms of
// clipboard_forms.hpp, and takes commands, help contexts and message numbers
// from korm::ids (streams/program_ids.hpp); its tests build on
// tests/designers/designer_fixture.hpp.
//
// Protocol. The resource manager executes the designer modally after SetData
// with a TDesignerRec and, when it ends with cmOk, takes the new object from
// the record that GetData fills, stores it under the key (after pushing an
// undo action for the key) and frees it.
//   A plugin with DesignTime (dialogs): the designer is the stored object
//   itself, read from the container (or copied through the swap stream) while
//   the design-time registrations are in force; a new resource starts from an
//   empty designer. Record: {Source = null, Key = the key or null, Result}.
//   Other plugins (subviews, menus, status lines, string lists): the designer
//   is a window of its own, normally loaded from the program's resources ("SubEditDlg",
//   "MenuEdDlg", "StatEdDlg", "StringEditDlg"). Record: {Source = the
//   container's stream just after the stored ObjType word, Key = the entry's
//   key} when editing, {null, null} when creating.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "designers/common/resource_kind.hpp"
#include "tv/registry.hpp"
#include "tv/stream.hpp"
#include "tv/view.hpp"

namespace korm::designers {

struct TDesignerRec {
  // Editing a kind other than rkDialog: the stored object's record follows
  // (after its ObjType word). Not owned.
  tv::TStream* Source = nullptr;
  // The resource's key; null for a new resource. Not owned.
  const std::string* Key = nullptr;
  // Out: the edited object. The resource manager owns and frees it.
  tv::TObject* Result = nullptr;
};

// The record a designer's SetData is given (copied: it need not be aligned).
TDesignerRec ReadDesignerRec(const void* rec);
// The key of the resource a record edits; none for a new resource.
std::optional<std::string> RecordKey(const TDesignerRec& rec);
// A designer's GetData: hands result over to the caller in the record's
// Result field, its other fields as they were.
void PutDesignerResult(void* rec, std::unique_ptr<tv::TObject> result);

struct TDesignerPlugin {
  // Set: the stored object is its own designer, read while the design-time
  // registrations are in force (as long as the returned guard lives).
  std::function<std::unique_ptr<tv::TSubstitution>()> DesignTime;
  // With DesignTime: a new, empty designer. Otherwise: the designer window.
  // Null stops the edit (the shell has reported why).
  std::function<std::unique_ptr<tv::TView>()> MakeDesigner;
  // When not 0: the ObjType the result is stored under, whatever class the
  // designer hands back (a string list maker is stored as the string list
  // that loads it, 52).
  uint16_t StoredType = 0;
};

// Puts plugin in force for kind, replacing an earlier one; rkNone is ignored.
void RegisterDesigner(TResourceKind kind, TDesignerPlugin plugin);
void UnregisterDesigner(TResourceKind kind);
// The plugin of kind, or null while that kind has no designer.
const TDesignerPlugin* FindDesigner(TResourceKind kind);

// A plugin whose designer window is loaded from the program's resources under
// key (a missing key is reported by the shell).
TDesignerPlugin ResourceDesigner(std::string_view key);

}  // namespace korm::designers

// The default services of the resource manager.
#include "manager/manager_services.hpp"

#include <sys/stat.h>

#include <typeinfo>

#include "manager/resource_info_dialog.hpp"
#include "manager/resource_manager.hpp"
#include "tv/msgbox.hpp"
#include "tv/registry.hpp"

namespace korm::manager {

namespace {

// Fills the table of callbacks through which the manager reaches its surroundings, using plain
// Turbo Vision boxes and in-process objects. ManagerServices builds the table on first use and
// hands out one shared reference, so a member replaced through it changes what later callers get.
// Numbered messages take their wording from BuiltInMessage, and dialogs come from BuiltInResource.
// The clipboard and the swap stream are function statics outside the table, so they keep their
// contents when ResetManagerServices refills it.
struct TBuiltInText {
  uint16_t Number;
  std::string_view Text;
};

// A leading byte 3 centres the line in Turbo Vision. Where a hex digit follows, as in "Are" or
// "File", the literal is split, because the escape would otherwise swallow it: \x03F is the single
// character 0x3F.
constexpr TBuiltInText builtInTexts[] = {
    {16385, "Saving %s."},
    {16388, "\x03Invalid file name."},
    {16390,
     "\x03"
     "Are you sure you want to delete resource %s?"},
    {16393, "\x03Not enough memory to complete operation."},
    {16395,
     "\x03Stream registration error. This resource contains this unregistered object type: %d"},
    {16402, "\x03The resource key must be unique."},
    {16403, "\x03This is an unknown resource type."},
    {16404, "Couldnot find resource:\r%s"},
    {16416,
     "\x03"
     "File not found"},
    {16417, "\x03This file doesn't contain Turbo Vision Resources."},
    {16421, "%s has been modified. Save?"},
    {16422, "\x03This action cannot be undone, because of the shortage of memory."},
    {16423, "\x03This action cannot be undone, because this resource is \r\nlarger, than 64kB."},
    {16426, "Writing constant file..."},
    {16431, "\x03Invalid constant file"},
};

std::unique_ptr<tv::TObject> BuiltInResource(std::string_view key) {
  if (key == "InfoDlg") return MakeResourceInfoDlg();
  if (key == "SelectFilterDlg") return MakeSelectFilterDlg();
  if (key == "WhatToEditDlg") return MakeWhatToEditDlg();
  if (key == "ResMngDlg") return MakeResourceManager();
  return nullptr;
}

// Compares the exact dynamic class, so an object of a derived class does not match its base's
// number. Numbers without a registered record are passed over. The object must not be null, since
// typeid dereferences it.
bool ClassIn(const tv::TObject* object, std::span<const uint16_t> types) {
  if (types.empty()) return true;
  for (uint16_t t : types)
    if (const tv::TStreamRec* rec = tv::TRegistry::Global().Find(t))
      if (rec->VMTLink != nullptr && *rec->VMTLink == typeid(*object)) return true;
  return false;
}

TManagerServices Defaults() {
  TManagerServices s;
  s.Message = [](uint16_t number, uint16_t flags, std::vector<tv::TFormatArg> params) {
    return tv::MessageBox(BuiltInMessage(number), std::span<const tv::TFormatArg>(params), flags);
  };
  s.MessageText = [](uint16_t number) { return std::string(BuiltInMessage(number)); };
  s.Error = [](const std::string& text) { tv::MessageBox(text, tv::mfError | tv::mfOKButton); };
  s.InputBox = [](std::string_view title, std::string_view label, std::string& text,
                  uint8_t limit) { return tv::InputBox(title, label, text, limit); };
  s.LoadResource = BuiltInResource;
  s.SelectFile = [](std::string& name, std::string_view, std::string_view, uint16_t, uint16_t,
                    bool) -> uint16_t {
    // The name is emptied as well, so a caller that checks only the name also sees a cancel.
    name.clear();
    return tv::cmCancel;
  };
  s.FileExists = [](const std::string& name) {
    struct stat st;
    return ::stat(name.c_str(), &st) == 0;
  };
  s.ShowStatus = [](const std::string&) {};
  s.ClearStatus = [] {};
  s.AddToClipboard = [](std::unique_ptr<tv::TObject> object, std::string description) {
    DefaultClipboard().Insert({std::move(object), std::move(description)});
  };
  s.SelectClipboardEntry = [](std::span<const uint16_t> types) -> std::optional<TPasteChoice> {
    // Without the clipboard dialog the newest entry that fits is taken.
    auto& clip = DefaultClipboard();
    // Runs backwards from the last entry; an empty clipboard starts at -1 and falls through to
    // nothing.
    for (int i = clip.Count() - 1; i >= 0; --i) {
      const auto& entry = clip.At(i);
      if (entry.Object != nullptr && ClassIn(entry.Object.get(), types))
        return TPasteChoice{entry.Object.get(), entry.Description};
    }
    return std::nullopt;
  };
  s.AddRecentFile = [](const std::string&) {};
  s.SwapStream = []() -> tv::TStream& {
    static tv::TMemoryStream swap(0, 2048);
    return swap;
  };
  s.OutOfMemory = [] { tv::MessageBox(BuiltInMessage(16393), tv::mfError | tv::mfOKButton); };
  s.StoreConstants = [] { return true; };
  s.DefaultTable = [](constants::TTableKind kind) { return constants::MakeDefaultTable(kind); };
  s.ConstantsCommand = [](TResourceManager&, uint16_t) {};
  s.Sourcer = [](TResourceManager&) {};
  s.Activated = [](TResourceManager*) {};
  return s;
}

}  // namespace

// An unknown number gives an empty view. The views point at string literals, so they stay valid
// for the whole run.
std::string_view BuiltInMessage(uint16_t number) {
  for (const TBuiltInText& t : builtInTexts)
    if (t.Number == number) return t.Text;
  return {};
}

TManagerServices& ManagerServices() {
  static TManagerServices services = Defaults();
  return services;
}

void ResetManagerServices() {
  // Assigns into the existing object, so references obtained earlier stay valid and see the
  // defaults.
  ManagerServices() = Defaults();
}

streams::TClipboardCollection& DefaultClipboard() {
  static streams::TClipboardCollection clipboard;
  return clipboard;
}

}  // namespace korm::manager

// The designers by kind of resource.
#include "resfile/manager/designer_registry.hpp"

#include <array>
#include <optional>

#include "resfile/manager/manager_services.hpp"

namespace korm::resfile {

namespace {

// Holds one optional designer plugin per resource kind 0 to 4 in a static table that the register,
// unregister and find functions share, built on first use so that registration works even during
// static initialization.
std::array<std::optional<TDesignerPlugin>, 5>& Designers() {
  static std::array<std::optional<TDesignerPlugin>, 5> designers;
  return designers;
}

}  // namespace

void RegisterDesigner(int kind, TDesignerPlugin plugin) {
  if (kind >= 0 && kind < 5) Designers()[size_t(kind)] = std::move(plugin);
}

void UnregisterDesigner(int kind) {
  if (kind >= 0 && kind < 5) Designers()[size_t(kind)].reset();
}

// The pointer leads into the table itself, so registering or unregistering that kind changes or
// ends what it points to.
const TDesignerPlugin* FindDesigner(int kind) {
  if (kind < 0 || kind >= 5 || !Designers()[size_t(kind)]) return nullptr;
  return &*Designers()[size_t(kind)];
}

std::string_view DesignerResourceKey(int kind) {
  switch (kind) {
    case 1:
      return "SubEditDlg";
    case 2:
      return "MenuEdDlg";
    case 3:
      return "StatEdDlg";
    case 4:
      return "StringEditDlg";
    default:
      return {};
  }
}

TDesignerPlugin ResourceDesigner(int kind) {
  TDesignerPlugin plugin;
  std::string key(DesignerResourceKey(kind));
  plugin.MakeDesigner = [key]() -> std::unique_ptr<tv::TView> {
    std::unique_ptr<tv::TObject> obj = ManagerServices().LoadResource(key);
    // Ownership moves only once the object proves to be a view; anything else is freed by obj and
    // yields null.
    if (auto* view = dynamic_cast<tv::TView*>(obj.get())) {
      obj.release();
      return std::unique_ptr<tv::TView>(view);
    }
    return nullptr;
  };
  return plugin;
}

}  // namespace korm::resfile

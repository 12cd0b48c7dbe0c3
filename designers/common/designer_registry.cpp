// The designers by kind of resource.
#include "designers/common/designer_registry.hpp"

#include <array>
#include <cstring>
#include <optional>
#include <string>

#include "app/services/services.hpp"

namespace korm::designers {

namespace {

// Keeps at most one designer plugin for each kind of resource and moves the designers' data record
// in and out of untyped memory. The table is built on first use, so registering does not depend on
// the order of static initialization. Kinds outside its range are ignored when registering and
// have no designer when looked up.
std::array<std::optional<TDesignerPlugin>, ResourceKindCount>& Designers() {
  static std::array<std::optional<TDesignerPlugin>, ResourceKindCount> designers;
  return designers;
}

bool HasDesigners(TResourceKind kind) {
  return kind >= 0 && kind < ResourceKindCount;
}

}  // namespace

TDesignerRec ReadDesignerRec(const void* rec) {
  TDesignerRec r;
  std::memcpy(&r, rec, sizeof r);
  return r;
}

void PutDesignerResult(void* rec, std::unique_ptr<tv::TObject> result) {
  TDesignerRec r = ReadDesignerRec(rec);
  r.Result = result.release();
  std::memcpy(rec, &r, sizeof r);
}

std::optional<std::string> RecordKey(const TDesignerRec& rec) {
  if (rec.Key == nullptr) return std::nullopt;
  return *rec.Key;
}

void RegisterDesigner(TResourceKind kind, TDesignerPlugin plugin) {
  if (HasDesigners(kind)) Designers()[size_t(kind)] = std::move(plugin);
}

void UnregisterDesigner(TResourceKind kind) {
  if (HasDesigners(kind)) Designers()[size_t(kind)].reset();
}

const TDesignerPlugin* FindDesigner(TResourceKind kind) {
  if (!HasDesigners(kind) || !Designers()[size_t(kind)]) return nullptr;
  // Points into the table itself, so the plugin changes under the caller if the kind is registered
  // again or unregistered.
  return &*Designers()[size_t(kind)];
}

TDesignerPlugin ResourceDesigner(std::string_view key) {
  TDesignerPlugin plugin;
  // The function keeps its own string, because the text behind key may be gone when it is called.
  plugin.MakeDesigner = [key = std::string(key)] {
    return app::Services().LoadResourceAs<tv::TView>(key);
  };
  return plugin;
}

}  // namespace korm::designers

// The dialog designer's side of kormres check: which objects it reads, and
// the known reasons why a dialog comes back changed.
#include "tools/kormres/check_design.hpp"

#include "designers/dialog/design_controls.hpp"
#include "designers/dialog/design_dialog.hpp"
#include "tv/dialog.hpp"

namespace korm::kormres {

namespace {

constexpr uint16_t otDialog = 10;

std::unique_ptr<tv::TObject> Read(const std::vector<uint8_t>& stored, bool design) {
  tv::TMemoryStream in;
  in.Assign(stored);
  std::unique_ptr<tv::TSubstitution> designTime;
  if (design) designTime = designers::dialog::DesignTimeClasses();
  std::unique_ptr<tv::TObject> obj = in.Get();
  return in.Status == tv::stOk ? std::move(obj) : nullptr;
}

}  // namespace

std::unique_ptr<tv::TSubstitution> DesignTimeFor(const std::vector<uint8_t>& stored) {
  if (stored.size() < 2 || (stored[0] | stored[1] << 8) != otDialog) return nullptr;
  return designers::dialog::DesignTimeClasses();
}

std::string DesignDifference(const std::vector<uint8_t>& stored) {
  std::unique_ptr<tv::TObject> standard = Read(stored, false);
  std::unique_ptr<tv::TObject> design = Read(stored, true);
  auto* a = dynamic_cast<tv::TGroup*>(standard.get());
  auto* b = dynamic_cast<tv::TGroup*>(design.get());
  if (a == nullptr || b == nullptr || a->Count() != b->Count()) return {};
  if (a->Current == nullptr && b->Current != nullptr)
    return " (no current subview: the designer selects tab number 1)";
  // The designer centres a centred control when it opens the dialog.
  for (int i = 1; i <= a->Count(); ++i) {
    const tv::TView* v = a->At(i);
    if ((v->Options & tv::ofCentered) != 0 && v->Origin != b->At(i)->Origin)
      return " (subview " + std::to_string(i) + " is centred, its stored origin is off centre)";
  }
  return {};
}

}  // namespace korm::kormres

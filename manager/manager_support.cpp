// The helpers the resource manager's files share.
#include "manager/manager_support.hpp"

#include <algorithm>
#include <cstring>
#include <vector>

#include "streams/program_ids.hpp"
#include "tv/desktop.hpp"
#include "tv/program.hpp"

namespace korm::manager::detail {

// Wraps the steps the manager repeats around files and dialogs: making an empty container, running
// a view modally, asking for a value or a file, and turning failures into messages. Questions and
// reports go through Services(), and AskChoice runs its dialog through ExecModal. Cancelled
// questions come back as an empty optional or an empty name.
std::unique_ptr<resfile::TResourceFile> EmptyContainer() {
  auto rf = resfile::TResourceFile::Init(std::make_unique<tv::TMemoryStream>(0, 1024));
  // In Turbo Vision, Flush writes only when Modified is set, so the flag must come first.
  rf->Modified = true;
  rf->Flush();
  return rf;
}

uint16_t ExecModal(tv::TView& view) {
  tv::TProgram* app = tv::TProgram::Application;
  if (app == nullptr) return tv::cmCancel;
  // Without a desktop the program itself, also a group, runs the view. The cast gives both
  // branches a common type.
  tv::TGroup* where = app->Desktop != nullptr ? static_cast<tv::TGroup*>(app->Desktop) : app;
  return where->ExecView(&view);
}

std::optional<uint16_t> AskChoice(std::string_view key, uint16_t value) {
  std::unique_ptr<tv::TObject> obj = Services().LoadResource(key);
  auto* view = dynamic_cast<tv::TView*>(obj.get());
  if (view == nullptr) return std::nullopt;
  // At least four zeroed bytes, so copying the two-byte value stays in bounds even when the view
  // reports a size of 0.
  std::vector<uint8_t> rec(std::max<size_t>(view->DataSize(), 4), 0);
  std::memcpy(rec.data(), &value, 2);
  view->SetData(rec.data());
  if (ExecModal(*view) != tv::cmOk) return std::nullopt;
  view->GetData(rec.data());
  std::memcpy(&value, rec.data(), 2);
  return value;
}

std::string SelectExistingFile(std::string_view title, std::string_view wildcard, uint16_t helpCtx,
                               uint16_t historyId) {
  std::string name;
  Services().SelectFile(name, title, wildcard, helpCtx, historyId, false);
  // The command returned by the dialog is not consulted; an empty name alone means that nothing
  // was chosen.
  if (name.empty() || Services().FileExists(name)) return name;
  Services().Message(ids::msgFileNotFound, app::mfErrorOk);
  return {};
}

void ReportFileResult(const resfile::TFileResult& r, const std::string& what) {
  if (r.Ok()) return;
  if (int n = r.MessageNumber(); n != 0)
    Services().Message(uint16_t(n), app::mfErrorOk);
  else
    Services().Error(what + ": " + r.Detail);
}

void ReportRefusedKey(const std::string& key) {
  if (key.empty())
    Services().Error(
        "\x03"
        "A resource key cannot be empty.");
  else
    Services().Message(ids::msgKeyNotUnique, app::mfErrorOk);
}

void ReportReadFailure(tv::TStream& s, const std::string& key) {
  // Both values are copied before Reset, which clears them.
  const int16_t status = s.Status;
  const int16_t info = s.ErrorInfo;
  s.Reset();
  // Here the error info is the type number. It is widened through uint16_t so that large numbers
  // print unsigned: -444 is shown as 65092.
  if (status == tv::stGetError)
    Services().Message(ids::msgUnregisteredType, app::mfErrorOk, {int32_t(uint16_t(info))});
  else
    Services().Error("The resource " + key + " is damaged and cannot be read.");
}

}  // namespace korm::manager::detail

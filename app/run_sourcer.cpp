// The Sourcer's dialog sequence.
#include "app/run_sourcer.hpp"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <optional>
#include <vector>

#include "app/services/services.hpp"
#include "constants/constant_table.hpp"
#include "designers/dialog/dialog_write_out.hpp"
#include "sourcegen/output_file.hpp"
#include "sourcegen/sourcer.hpp"
#include "sourcegen/string_list_writer.hpp"
#include "streams/program_ids.hpp"
#include "tv/dialog.hpp"
#include "tv/format_str.hpp"
#include "tv/input_line.hpp"
#include "tv/program.hpp"

namespace korm::app {

namespace {

using sourcegen::TSourcerChoice;

// Runs a dialog of the program's resources on a data record preset from the
// dialog itself; the record after OK, nothing after Cancel (or when the
// dialog is missing, which LoadResource has reported).
std::optional<std::vector<uint8_t>> RunOptions(
    std::string_view key, const std::function<void(tv::TDialog&)>& prepare = nullptr) {
  auto dialog = Services().LoadResourceAs<tv::TDialog>(key);
  if (dialog == nullptr || tv::TProgram::Application == nullptr) return std::nullopt;
  if (prepare) prepare(*dialog);
  std::vector<uint8_t> data(dialog->DataSize() + size_t(2));
  dialog->GetData(data.data());
  if (tv::TProgram::Application->ExecuteDialog(std::move(dialog), data.data()) == tv::cmCancel)
    return std::nullopt;
  return data;
}

uint16_t WordAt(const std::vector<uint8_t>& data, size_t at) {
  uint16_t w = 0;
  if (at + 2 <= data.size()) std::memcpy(&w, data.data() + at, 2);
  return w;
}

// The choice of a group of radio buttons that is the dialog's only data.
std::optional<uint16_t> RunChoice(std::string_view key) {
  std::optional<std::vector<uint8_t>> data = RunOptions(key);
  if (!data) return std::nullopt;
  return WordAt(*data, 0);
}

// "DialogSourcerDlg": its check boxes (a Word) are the options 0x04, 0x08,
// 0x10 and 0x20; its input line (a length byte and 5 characters) the first
// ObjType, decimal or hexadecimal after "$".
bool AskDialogOptions(sourcegen::TSourcerRequest& request) {
  // A first ObjType that is no number is refused as in the dialog designer's
  // source options: the dialog stays with the text typed.
  std::optional<std::vector<uint8_t>> data = RunOptions("DialogSourcerDlg", [](tv::TDialog& d) {
    for (tv::TView* v : d.Subviews())
      if (auto* line = dynamic_cast<tv::TInputLine*>(v))
        designers::dialog::CheckObjTypeField(*line);
  });
  if (!data) return false;
  request.Options = uint16_t((WordAt(*data, 0) & 0x0F) << 2);
  std::string first;
  if (data->size() > 2)
    first.assign(reinterpret_cast<const char*>(data->data() + 3),
                 std::min<size_t>((*data)[2], data->size() - 3));
  if (std::optional<uint16_t> objType = designers::dialog::ObjTypeValue(first))
    request.FirstObjType = *objType;
  return true;
}

// Asks for the options of the chosen output; false after Cancel.
bool AskOptions(sourcegen::TSourcerRequest& request) {
  static constexpr uint16_t keyChoices[] = {sourcegen::skHelpCtxNames, sourcegen::skDecimal,
                                            sourcegen::skHexadecimal};
  switch (request.Choice) {
    case TSourcerChoice::Dialogs:
      return AskDialogOptions(request);
    case TSourcerChoice::StringTables: {
      std::optional<uint16_t> what = RunChoice("GenStrOptDlg");
      if (what) request.Options = keyChoices[std::min<uint16_t>(*what, 2)];
      return what.has_value();
    }
    case TSourcerChoice::Constants: {
      std::optional<uint16_t> which = RunChoice("GenConstUnitDlg");
      if (which) request.Tables = sourcegen::TConstantChoice(std::min<uint16_t>(*which, 3));
      return which.has_value();
    }
    default:
      return true;
  }
}

// Tells which resources the output left out because they cannot be read;
// nothing when it holds them all.
void ReportLeftOut(const sourcegen::TLeftOut& keys) {
  if (keys.empty()) return;
  constexpr size_t shown = 5;
  std::string list;
  for (size_t i = 0; i < std::min(keys.size(), shown); ++i) list += (i == 0 ? "" : ", ") + keys[i];
  if (keys.size() > shown) list += ", ...";
  Services().Error(
      tv::FormatStr("\x03The source leaves out %d resource(s) that cannot be read: %s.",
                    {int32_t(std::min<size_t>(keys.size(), INT32_MAX)), list}));
}

void ReportWriteError(const std::string& name) {
  Services().Error(tv::FormatStr("\x03%s could not be written.", {name}));
}

}  // namespace

void RunSourcer(resfile::TResourceFile& rf, const constants::TConstantTables& tables,
                const std::string& resFileName) {
  std::optional<uint16_t> choice = RunChoice("SourcerDlg");
  if (!choice) return;
  sourcegen::TSourcerRequest request;
  request.Choice = TSourcerChoice(std::min<uint16_t>(*choice, 7));
  std::string name;
  // The output replaces the whole file, and the file list shows the user's
  // own Pascal sources: an existing one is replaced only after the question.
  Services().SelectFile(name, "Create Source", "*.PAS", ids::hcCreateSource, ids::hiCreateSource,
                        true);
  if (name.empty()) return;
  // The source would take the place of the resources it is made from.
  if (sourcegen::IsSameFile(name, resFileName)) {
    Services().Error(
        tv::FormatStr("\x03%s is the resource file itself: the source was not written.", {name}));
    return;
  }
  std::unique_ptr<sourcegen::TSourceWriter> out = sourcegen::TSourceWriter::Create(name);
  if (out->Stream().Status != tv::stOk) {
    ReportWriteError(name);
    return;
  }
  // Cancel in an option dialog writes nothing: an existing file keeps its text.
  if (!AskOptions(request)) {
    out->Discard();
    return;
  }
  const sourcegen::TLeftOut leftOut = sourcegen::WriteSourcerOutput(
      *out, rf, resFileName, name, request, sourcegen::TSourceTables::Of(tables));
  if (!out->Close())
    ReportWriteError(name);
  else
    ReportLeftOut(leftOut);
}

}  // namespace korm::app

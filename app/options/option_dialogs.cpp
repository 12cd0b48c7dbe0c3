// Running an option dialog with its record.
#include "app/options/option_dialogs.hpp"

#include <memory>

#include "tv/dialog.hpp"
#include "tv/ownership.hpp"
#include "tv/program.hpp"

namespace korm::app {

// Runs a stored dialog modally over the caller's record, turning a missing program, a missing
// resource or an object that is no dialog into cmCancel.
uint16_t ExecuteOptionDialog(TStateHost& host, std::string_view key, TDialogRecord& rec) {
  tv::TProgram* program = host.Program();
  if (program == nullptr) return tv::cmCancel;
  auto dialog = tv::DowncastOwned<tv::TDialog>(host.LoadResource(key));
  if (dialog == nullptr) return tv::cmCancel;
  // The dialog gets a bare pointer, so the record must hold all DataSize bytes beforehand.
  rec.Grow(dialog->DataSize());
  return program->ExecuteDialog(std::move(dialog), rec.Data());
}

}  // namespace korm::app

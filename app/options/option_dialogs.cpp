// Running an option dialog with its record.
#include "app/options/option_dialogs.hpp"

#include <memory>

#include "tv/dialog.hpp"
#include "tv/program.hpp"

namespace korm::app {

uint16_t ExecuteOptionDialog(TStateHost& host, std::string_view key, TDialogRecord& rec) {
  tv::TProgram* program = host.Program();
  if (program == nullptr) return tv::cmCancel;
  std::unique_ptr<tv::TObject> object = host.LoadResource(key);
  auto* dialog = dynamic_cast<tv::TDialog*>(object.get());
  if (dialog == nullptr) return tv::cmCancel;
  object.release();
  rec.Grow(dialog->DataSize());
  return program->ExecuteDialog(dialog, rec.Data());
}

}  // namespace korm::app

// The services the designer windows share.
#include "designers/common/designer_services.hpp"

#include <memory>

#include "app/services/shell.hpp"
#include "constants/ui/active_tables.hpp"
#include "resfile/file_operations.hpp"
#include "tv/dialog.hpp"
#include "tv/msgbox.hpp"
#include "tv/program.hpp"

namespace korm::designers {

namespace {
constexpr uint16_t msgOutOfMemory = 16393;
}  // namespace

void PostCommand(uint16_t command) {
  if (tv::TProgram::Application == nullptr) return;
  tv::TEvent e;
  e.What = tv::evCommand;
  e.Message.Command = command;
  tv::TProgram::Application->PutEvent(e);
}

uint16_t ExecuteResourceDialog(std::string_view key, void* data) {
  auto dialog = app::LoadResourceAs<tv::TDialog>(key, false);
  if (dialog == nullptr || tv::TProgram::Application == nullptr) return tv::cmCancel;
  return tv::TProgram::Application->ExecuteDialog(dialog.release(), data);
}

tv::TStream& DesignerSwapStream() {
  if (app::Shell().SwapStream != nullptr) return *app::Shell().SwapStream;
  static tv::TMemoryStream own;
  return own;
}

bool PutInResourceFile(const std::string& fileName, const std::string& key,
                       std::span<const uint8_t> image) {
  std::unique_ptr<resfile::TResourceFile> rf;
  resfile::TFileResult opened = resfile::LoadFile(fileName, rf);
  if (opened.Error == resfile::TFileError::FileNotFound) {
    rf = resfile::TResourceFile::Init(std::make_unique<tv::TMemoryStream>());
  } else if (!opened) {
    if (opened.MessageNumber() != 0)
      app::MessageBoxText(uint16_t(opened.MessageNumber()), app::mfErrorOk);
    else
      tv::MessageBox("\x03" + opened.Detail, tv::mfError | tv::mfOKButton);
    return false;
  }
  if (rf == nullptr || !rf->PutBuffer(image.data(), key, image.size())) {
    app::MessageBoxText(msgOutOfMemory, app::mfErrorOk);
    return false;
  }
  resfile::TFileResult saved = resfile::Save(*rf, fileName);
  if (!saved) {
    tv::MessageBox(tv::FormatStr("\x03%s could not be written: %s", {fileName, saved.Detail}),
                   tv::mfError | tv::mfOKButton);
    return false;
  }
  return true;
}

void WriteSourceFile(
    const std::string& fileName,
    const std::function<void(sourcegen::TSourceWriter&, const sourcegen::TSourceTables&)>& write) {
  using constants::TableInForce;
  using constants::TTableKind;
  const sourcegen::TSourceTables tables{TableInForce(TTableKind::Commands),
                                        TableInForce(TTableKind::HelpCtxs),
                                        TableInForce(TTableKind::KeyCodes)};
  std::unique_ptr<sourcegen::TSourceWriter> out = sourcegen::TSourceWriter::Create(fileName);
  if (out->Stream().Status == tv::stOk) write(*out, tables);
  if (!out->Close())
    tv::MessageBox(tv::FormatStr("\x03%s could not be written.", {fileName}),
                   tv::mfError | tv::mfOKButton);
}

}  // namespace korm::designers

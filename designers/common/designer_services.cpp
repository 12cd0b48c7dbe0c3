// The services the designer windows share.
#include "designers/common/designer_services.hpp"

#include <memory>

#include "app/services/services.hpp"
#include "constants/ui/active_tables.hpp"
#include "resfile/file_operations.hpp"
#include "resfile/find_block.hpp"
#include "streams/program_ids.hpp"
#include "tv/dialog.hpp"
#include "tv/msgbox.hpp"
#include "tv/program.hpp"

namespace korm::designers {

// Gives the designer windows their common way to the running program and its services: commands
// are queued as events, stored dialogs are loaded and run, and objects are written out. Resource
// output goes through PutInResourceFile, which loads or starts the file, refuses one whose
// contents a block would replace, adds the entry and only then saves. Source output asks for a
// name and passes a writer and the constant tables to the caller's function. A cancelled file
// dialog shows as an empty name, and failed writing ends in a message.
void PostCommand(uint16_t command) {
  if (tv::TProgram::Application == nullptr) return;
  tv::TEvent e;
  e.What = tv::evCommand;
  e.Message.Command = command;
  tv::TProgram::Application->PutEvent(e);
}

uint16_t ExecuteResourceDialog(std::string_view key, void* data) {
  auto dialog = app::Services().LoadResourceAs<tv::TDialog>(key);
  if (dialog == nullptr || tv::TProgram::Application == nullptr) return tv::cmCancel;
  return tv::TProgram::Application->ExecuteDialog(std::move(dialog), data);
}

tv::TStream& DesignerSwapStream() {
  return app::Services().SwapStream();
}

bool BlockWouldReplaceFile(const std::string& fileName) {
  tv::TBufStream s(fileName, tv::stOpenRead, 1024);
  // A file that does not open and an empty one both give false: there are no readable bytes that a
  // block could displace.
  if (s.Status != tv::stOk || s.GetSize() == 0) return false;
  const resfile::TBlockSearch search = resfile::SearchBlock(resfile::ResourceKind, s);
  return !search.Found && search.Base == 0 && !search.AtFileEnd;
}

bool PutInResourceFile(const std::string& fileName, const std::string& key,
                       std::span<const uint8_t> image) {
  std::unique_ptr<resfile::TResourceFile> rf;
  resfile::TFileResult opened = resfile::LoadFile(fileName, rf);
  if (opened.Error == resfile::TFileError::FileNotFound) {
    // A missing file starts as an empty resource file over a memory stream; nothing goes to
    // fileName before Save below.
    rf = resfile::TResourceFile::Init(std::make_unique<tv::TMemoryStream>());
  } else if (!opened) {
    // Without a message number the error's Detail is the only text to show. The leading \x03
    // centres it, as Turbo Vision's static text reads that character.
    if (opened.MessageNumber() != 0)
      app::Services().Message(uint16_t(opened.MessageNumber()), app::mfErrorOk);
    else
      app::Services().Error("\x03" + opened.Detail);
    return false;
  } else if (rf != nullptr && !rf->HasBlock() && BlockWouldReplaceFile(fileName)) {
    app::Services().Error("\x03" + fileName +
                          " is no resource file: writing into it would replace its contents. "
                          "Nothing was written.");
    return false;
  }
  // A null rf gets past the checks above, since LoadFile may report no error, so it is caught here
  // together with a failed PutBuffer.
  if (rf == nullptr || !rf->PutBuffer(image.data(), key, image.size())) {
    app::Services().OutOfMemory();
    return false;
  }
  resfile::TFileResult saved = resfile::Save(*rf, fileName);
  if (!saved) {
    app::Services().Error(
        tv::FormatStr("\x03%s could not be written: %s", {fileName, saved.Detail}));
    return false;
  }
  return true;
}

std::string AskResourceFileName() {
  std::string name;
  app::Services().SelectFile(name, "Write Object To Res File", "*.RES", ids::hcWriteObjectToRes,
                             ids::hiWriteObjectToRes, false);
  return name;
}

std::string AskSourceFileName(std::string_view wildCard, uint16_t historyId) {
  std::string name;
  // The source file is written anew as a whole: an existing one is replaced
  // only after the overwrite question.
  app::Services().SelectFile(name, "Write Object To Source File", wildCard,
                             ids::hcWriteObjectToSource, historyId, true);
  return name;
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
  // A stream that did not open skips write, but Close runs either way and its result alone decides
  // about the message.
  if (out->Stream().Status == tv::stOk) write(*out, tables);
  if (!out->Close())
    app::Services().Error(tv::FormatStr("\x03%s could not be written.", {fileName}));
}

void AskAndWriteSourceFile(
    std::string_view wildCard, uint16_t historyId,
    const std::function<void(sourcegen::TSourceWriter&, const sourcegen::TSourceTables&)>& write) {
  const std::string name = AskSourceFileName(wildCard, historyId);
  if (!name.empty()) WriteSourceFile(name, write);
}

}  // namespace korm::designers

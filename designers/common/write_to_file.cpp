// One object into another resource file.
#include "designers/common/write_to_file.hpp"

#include <memory>

#include "app/services/commands.hpp"
#include "app/services/services.hpp"
#include "designers/common/designer_services.hpp"
#include "tv/stream.hpp"
#include "tv/view.hpp"

namespace korm::designers {

// Writes an object into a memory stream and hands the bytes to PutInResourceFile, which does the
// file work; a stream error is reported as lack of memory before the target file is touched. The
// two write commands are switched together.
bool StoreIntoFile(const tv::TObject& obj, const std::string& key, const std::string& fileName) {
  tv::TMemoryStream image;
  image.Put(&obj);
  if (image.Status != tv::stOk) {
    app::Services().OutOfMemory();
    return false;
  }
  return PutInResourceFile(fileName, key, image.Bytes());
}

void SetWriteCommands(bool enable) {
  tv::TView::SetCmdState(tv::TCommandSet{app::cmWriteResource, app::cmWriteSource}, enable);
}

}  // namespace korm::designers

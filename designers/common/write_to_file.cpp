// One object into another resource file.
#include "designers/common/write_to_file.hpp"

#include <memory>

#include "app/services/shell.hpp"
#include "resfile/file_operations.hpp"
#include "tv/format_str.hpp"
#include "tv/msgbox.hpp"

namespace korm::designers {

namespace {

constexpr uint16_t msgOutOfMemory = 16393;

}  // namespace

bool StoreIntoFile(const tv::TObject& obj, const std::string& key, const std::string& fileName) {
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
  if (rf == nullptr || !rf->Put(&obj, key)) {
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

}  // namespace korm::designers

// Files of the program and the file-name dialog: finding the program's own
// files along the search path, file existence, and SelectFile over the
// program's file dialog ("FileDlg").
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "streams/dialog_records.hpp"

namespace korm::app {

// Paths longer than this are refused ("Invalid file name."), never cut.
inline constexpr size_t MaxPathLength = 255;

// The directory part of the fully expanded path, ending in "/"; "./" of the
// current directory when the path has none.
std::string DirectoryOf(const std::string& path);

// Searches name in the current directory, then in the program's directory
// and along PATH (the program's directory joins PATH when it is not in it);
// the full path of the first match, or empty.
std::string FindProgramFile(std::string_view name);
// The same with the program's directory and PATH given.
std::string FindProgramFile(std::string_view name, const std::string& homeDir,
                            const std::string& path);

// True when the file's attributes can be read.
bool FileExists(const std::string& name);

// The data record of the program's file dialog.
struct TFileDlgData {
  std::string Title;  // at most 30 characters
  uint16_t HelpCtx = 0;
  uint16_t HistoryId = 0;
  std::string Name;  // in: the wild card; out: the chosen full path
};

// The program's file dialog ("FileDlg", ObjType 65052): the framework's file
// dialog, whose data record also carries its title, help context and history
// list, and whose messages are texts of the message list.
class TProgramFileDialog : public streams::TFileDialogBase {
 public:
  using TFileDialogBase::TFileDialogBase;
  explicit TProgramFileDialog(tv::TStream& s);

  uint16_t DataSize() override { return sizeof(TFileDlgData); }
  void GetData(void* rec) override;
  void SetData(const void* rec) override;
  void ShowError(std::string_view text) override;
};

tv::TStreamRec& ProgramFileDialogRec();

// Runs the file dialog titled title over the files matching wildCard. Returns
// cmCancel (name empty) when it was cancelled or "FileDlg" is missing; with
// confirmOverwrite and an existing file, asks "File %s already exists." and
// returns the answer unless it is Yes (name empty then); otherwise name is the
// chosen full path and the result 0.
uint16_t SelectFile(std::string& name, std::string_view title, std::string_view wildCard,
                    uint16_t helpCtx, uint16_t historyId, bool confirmOverwrite);

}  // namespace korm::app

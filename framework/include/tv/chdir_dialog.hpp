// The change-directory dialog: a directory name with history, the directory
// tree, and OK, which makes the named directory the process's current one.
//
// Change-directory dialog record (ObjType 67): the dialog record, then the
// subview indexes (Word each) of the directory input line, the directory list
// box, the OK button and the Chdir button. A loaded dialog shows the current
// directory when it first runs.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "tv/button.hpp"
#include "tv/dialog.hpp"
#include "tv/dir_list.hpp"
#include "tv/input_line.hpp"

namespace tv {

enum : uint16_t {
  cdNormal = 0x0000,
  cdNoLoadDir = 0x0001,   // the tree is made when the dialog first runs
  cdHelpButton = 0x0002,  // adds "Help" (cmHelp)
};

// The texts of the dialog's messages, for a program that has its own.
struct TChDirTexts {
  std::string InvalidDirectory = "Invalid directory.";
};

class TChDirDialog : public TDialog {
 public:
  TChDirDialog(uint16_t options, uint16_t histId);
  explicit TChDirDialog(TStream& s);
  void Store(TStream& s) const override;

  // cmChDir moves the tree to the focused line, cmRevert back to the current
  // directory; both put the directory into the input line.
  void HandleEvent(TEvent& event) override;
  // On cmOk changes the current directory to the input line's; a directory
  // that cannot be entered is reported and the dialog stays.
  bool Valid(uint16_t command) override;
  // Shows the current directory first when that was not done yet.
  uint16_t Execute() override;

  // The dialog has no data record.
  uint16_t DataSize() override { return 0; }
  void GetData(void*) override {}
  void SetData(const void*) override {}

  // Puts the current directory into the input line and the tree.
  void SetUpDialog();
  // Shows a message (an error box with OK); a program may show its own.
  virtual void ShowError(std::string_view text);

  TChDirTexts Texts;
  // Subviews, never null in a complete dialog.
  TInputLine* DirInput = nullptr;
  TDirListBox* DirList = nullptr;
  TButton* OkButton = nullptr;
  TButton* ChDirButton = nullptr;

 protected:
  // Shows directory in the tree and the input line.
  void ShowDirectory(const std::string& directory);
  bool IsSetUp = false;
};

extern TStreamRec RChDirDialog;

}  // namespace tv

// The change-directory dialog: its layout, moving through the tree and
// changing the current directory on OK.
#include "tv/chdir_dialog.hpp"

#include <unistd.h>

#include "tv/file_list.hpp"
#include "tv/history.hpp"
#include "tv/label.hpp"
#include "tv/msgbox.hpp"
#include "tv/scroll_bar.hpp"

namespace tv {

namespace {

// A directory as the input line shows it: without the trailing "/" except
// for the root.
std::string Shown(const std::string& directory) {
  // "/usr/" becomes "/usr", while "/" has size 1 and stays whole.
  if (directory.size() > 1 && directory.back() == '/')
    return directory.substr(0, directory.size() - 1);
  return directory;
}

}  // namespace

// Builds the controls in their insertion order, then fills them from the current directory unless
// cdNoLoadDir is given. With that option the directory is first read in Execute.
TChDirDialog::TChDirDialog(uint16_t options, uint16_t histId)
    : TDialog(TRect(0, 0, 52, 18), "Change Directory") {
  Options |= ofCentered;

  // The length limit is the one Valid checks again after expanding the path, since a short
  // relative name can grow beyond it.
  DirInput = new TInputLine(TRect(3, 3, 36, 4), MaxPathLength);
  Insert(DirInput);
  Insert(new TLabel(TRect(2, 2, 19, 3), "~D~irectory name", DirInput));
  Insert(new THistory(TRect(36, 3, 39, 4), DirInput, histId));

  auto* scrollBar = new TScrollBar(TRect(37, 6, 38, 16));
  Insert(scrollBar);
  DirList = new TDirListBox(TRect(3, 6, 37, 16), scrollBar);
  Insert(DirList);
  Insert(new TLabel(TRect(2, 5, 19, 6), "Directory ~t~ree", DirList));

  OkButton = new TButton(TRect(40, 6, 50, 8), "O~K~", cmOk, bfDefault);
  Insert(OkButton);
  ChDirButton = new TButton(TRect(40, 9, 50, 11), "~C~hdir", cmChDir, bfNormal);
  Insert(ChDirButton);
  Insert(new TButton(TRect(40, 12, 50, 14), "~R~evert", cmRevert, bfNormal));
  if (options & cdHelpButton) Insert(new TButton(TRect(40, 15, 50, 17), "Help", cmHelp, bfNormal));

  SelectNext(false);
  if ((options & cdNoLoadDir) == 0) SetUpDialog();
}

TChDirDialog::TChDirDialog(TStream& s) : TDialog(s) {
  // The links were written as subview indexes, so the group must already be loaded by TDialog.
  // They are read in the order Store writes them. An index that leads to a view of another type
  // gives null, which the code using DirInput and DirList checks for.
  DirInput = dynamic_cast<TInputLine*>(At(s.ReadWord()));
  DirList = dynamic_cast<TDirListBox*>(At(s.ReadWord()));
  OkButton = dynamic_cast<TButton*>(At(s.ReadWord()));
  ChDirButton = dynamic_cast<TButton*>(At(s.ReadWord()));
}

void TChDirDialog::Store(TStream& s) const {
  TDialog::Store(s);
  s.WriteWord(uint16_t(IndexOf(DirInput)));
  s.WriteWord(uint16_t(IndexOf(DirList)));
  s.WriteWord(uint16_t(IndexOf(OkButton)));
  s.WriteWord(uint16_t(IndexOf(ChDirButton)));
}

void TChDirDialog::ShowError(std::string_view text) {
  MessageBox(text, mfError | mfOKButton);
}

void TChDirDialog::ShowDirectory(const std::string& directory) {
  if (DirList != nullptr) DirList->NewDirectory(directory);
  if (DirInput != nullptr) {
    DirInput->SetText(Shown(directory));
    DirInput->DrawView();
  }
}

void TChDirDialog::SetUpDialog() {
  // Marks the work as done, so that Execute does not read the directory a second time.
  IsSetUp = true;
  ShowDirectory(CurrentDirectory());
}

uint16_t TChDirDialog::Execute() {
  if (!IsSetUp) SetUpDialog();
  return TDialog::Execute();
}

void TChDirDialog::HandleEvent(TEvent& event) {
  // The dialog and its controls see the event first; what is left may be a command from the Chdir
  // or Revert button.
  TDialog::HandleEvent(event);
  if (event.What != evCommand) return;
  std::string directory;
  switch (event.Message.Command) {
    case cmRevert:
      directory = CurrentDirectory();
      break;
    case cmChDir: {
      const TDirEntry* entry = DirList != nullptr ? DirList->FocusedEntry() : nullptr;
      // Without a focused entry the command stays uncleared and the display unchanged.
      if (entry == nullptr) return;
      directory = entry->Directory;
      break;
    }
    default:
      return;
  }
  // Both commands only change what is shown. The process's own directory stays as it is until OK,
  // which is why Revert can go back to it.
  ShowDirectory(directory);
  if (DirList != nullptr) DirList->Select();
  ClearEvent(event);
}

bool TChDirDialog::Valid(uint16_t command) {
  if (!TDialog::Valid(command)) return false;
  // Only OK changes the directory; other commands, such as cancelling, need no valid path.
  if (command != cmOk) return true;
  std::string_view text = DirInput != nullptr ? std::string_view(DirInput->Data) : "";
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  // A relative name is resolved against the current directory, and a trailing slash is dropped
  // before the length is measured.
  const std::string path = Shown(FExpand(text, CurrentDirectory()));
  // The change itself serves as the test: if it succeeds the dialog may close with the new
  // directory in force, and if it fails the dialog stays open.
  if (path.size() > MaxPathLength || ::chdir(path.c_str()) != 0) {
    ShowError(Texts.InvalidDirectory);
    return false;
  }
  return true;
}

TStreamRec RChDirDialog = MakeViewStreamRec<TChDirDialog>(67);

}  // namespace tv

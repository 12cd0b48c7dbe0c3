// The file dialog: a name field with history, the listing of a directory for
// a wild card, a pane about the focused entry, and the buttons that end it.
// Typing a directory or a mask into the name field and pressing Enter moves
// there instead of ending the dialog.
//
// File name input line record (ObjType 60): the input line record.
// File information pane record (ObjType 63): the view record.
// File dialog record (ObjType 64): the dialog record, then
//   WildCard  string record: the masks, separated by ";"
//   FileName  Word  subview index of the name input line
//   FileList  Word  subview index of the file list
// The directory is the current one when the dialog is made or loaded; a
// loaded dialog reads its listing when it first runs.
//
// Data record (TFileDialogRec): the chosen file's full path as a length byte
// and 255 characters (empty when the path would be longer). Setting it puts
// the text into the name field; a mask (a text with "*" or "?") or a
// directory is taken over at once as the new directory and wild card.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "tv/dialog.hpp"
#include "tv/file_list.hpp"
#include "tv/history.hpp"
#include "tv/input_line.hpp"

namespace tv {

// The options of a file dialog: which buttons it has, and whether it reads the
// directory when it is made (fdNoLoadDir: it reads it when it first runs, so a
// dialog made to be stored carries no listing).
enum : uint16_t {
  fdOKButton = 0x0001,       // "O~K~", cmFileOpen
  fdOpenButton = 0x0002,     // "~O~pen", cmFileOpen
  fdReplaceButton = 0x0004,  // "~R~eplace", cmFileReplace
  fdClearButton = 0x0008,    // "~C~lear", cmFileClear
  fdHelpButton = 0x0010,     // "Help", cmHelp
  fdNoLoadDir = 0x0100,
};

struct TFileDialogRec {
  uint8_t Length = 0;
  char Name[MaxPathLength] = {};
};

// The name field: while it does not have the focus it shows the focused entry
// of the list (a directory as "name/" and the wild card).
class TFileInputLine : public TInputLine {
 public:
  TFileInputLine(const TRect& bounds, int maxLen);
  explicit TFileInputLine(TStream& s);
  void HandleEvent(TEvent& event) override;
};

// Two lines: the directory with the wild card, and the name, size, date and
// time of the focused entry.
class TFileInfoPane : public TView {
 public:
  explicit TFileInfoPane(const TRect& bounds);
  explicit TFileInfoPane(TStream& s);
  void Draw() override;
  TPalette GetPalette() const override;
  void HandleEvent(TEvent& event) override;

  TSearchRec File;  // a copy of the focused entry (empty name: none)
};

// The texts of the dialog's messages, for a program that has its own.
struct TFileDialogTexts {
  std::string InvalidName = "Invalid file name.";
  std::string InvalidDirectory = "Invalid drive or directory.";
  std::string TooManyFiles = "Too many files.";
};

class TFileDialog : public TDialog {
 public:
  // wildCard: the masks ("*.RES", "*.PAS;*.INC"); inputName: the name field's
  // label ("~N~ame"); options: fd* bits; histId: the name field's history.
  TFileDialog(std::string_view wildCard, std::string_view title, std::string_view inputName,
              uint16_t options, uint16_t histId);
  explicit TFileDialog(TStream& s);
  void Store(TStream& s) const override;

  void HandleEvent(TEvent& event) override;
  // Refuses to end on a name that is not a usable file: a directory or a mask
  // is entered instead (cmFileInit only takes it over), a name that is too
  // long or whose directory does not exist is reported.
  bool Valid(uint16_t command) override;
  // Reads the listing first when it was not read yet.
  uint16_t Execute() override;

  uint16_t DataSize() override;
  void GetData(void* rec) override;
  void SetData(const void* rec) override;

  // The full path of what the name field holds: relative to Directory, with
  // the wild card's extension added to a name without one (when there is a
  // single mask with a plain extension and no such file exists), and the
  // wild card itself when no name is given.
  std::string GetFileName() const;
  // Puts text into the name field; a mask or a directory is taken over as by
  // Enter (cmFileInit). False when it was refused.
  bool SetName(std::string_view text);
  // Lists Directory for WildCard again.
  void ReadDirectory();

  // Shows a message of the dialog (an error box with OK); a program may show
  // its own.
  virtual void ShowError(std::string_view text);

  std::string WildCard;
  std::string Directory;  // absolute, ending in "/"
  TFileDialogTexts Texts;
  // Subviews, never null in a complete dialog.
  TFileInputLine* FileName = nullptr;
  TFileList* FileList = nullptr;
  // The name field's history icon (found by its link when loaded); may be null.
  THistory* History = nullptr;

 protected:
  // Takes over a directory and wild card after a check; false and a message
  // when the directory cannot be listed or the path is too long.
  bool ChangeTo(const std::string& directory, std::string_view wildCard, bool selectList);
  bool DirectoryRead = false;

 private:
  enum class TNameKind { File, Moved, Refused };
  // What the name field names: a file to end with, or a directory or mask
  // that was entered (or refused with a message).
  TNameKind TakeName(uint16_t command);
  void FindHistory();
};

extern TStreamRec RFileInputLine;
extern TStreamRec RFileInfoPane;
extern TStreamRec RFileDialog;

}  // namespace tv

// The file dialog: its layout, the name field that follows the list, the
// information pane, and how a typed name becomes a file, a directory or a mask.
#include "tv/file_dialog.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <ctime>
#include <vector>

#include "tv/button.hpp"
#include "tv/label.hpp"
#include "tv/msgbox.hpp"
#include "tv/scroll_bar.hpp"

namespace tv {

namespace {

bool FileExists(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0;
}

// Read permission lets the directory be listed, and search permission lets its entries be
// examined; ChangeTo needs both.
bool Readable(const std::string& dir) {
  return IsDirectory(dir) && ::access(dir.c_str(), R_OK | X_OK) == 0;
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

// The plain extension (".RES") of a wild card that is a single mask, or empty.
std::string DefaultExtension(std::string_view wildCard) {
  // "*.cpp" gives ".cpp", while "*.c;*.h" gives nothing because no single extension could be
  // chosen. A lone trailing dot, a wild extension such as ".*" and a dot that belongs to a
  // directory name also give nothing.
  if (wildCard.find(';') != std::string_view::npos) return {};
  size_t dot = wildCard.rfind('.');
  if (dot == std::string_view::npos) return {};
  std::string_view ext = wildCard.substr(dot);
  if (ext.size() < 2 || IsWild(ext) || ext.find('/') != std::string_view::npos) return {};
  return std::string(ext);
}

// A name the dialog may hand out: a plain name in an existing directory.
bool ValidFileName(const std::string& path) {
  if (path.size() > MaxPathLength) return false;
  // Without a slash, rfind returns npos and slash + 1 wraps to 0, so dir is empty and the whole
  // path is the name. Otherwise dir keeps its trailing slash.
  size_t slash = path.rfind('/');
  std::string dir = path.substr(0, slash + 1);
  std::string_view name = std::string_view(path).substr(slash + 1);
  if (name.empty() || name == "." || name == ".." || IsWild(name)) return false;
  for (unsigned char c : name)
    if (c < ' ') return false;
  return IsDirectory(dir);
}

}  // namespace

// ---- the name field ----

TFileInputLine::TFileInputLine(const TRect& bounds, int maxLen) : TInputLine(bounds, maxLen) {
  EventMask |= evBroadcast;
}

TFileInputLine::TFileInputLine(TStream& s) : TInputLine(s) {}

void TFileInputLine::HandleEvent(TEvent& event) {
  TInputLine::HandleEvent(event);
  // The field follows the list only while it isn't selected itself, so moving through the list
  // can't overwrite a name being typed.
  if (event.What != evBroadcast || event.Message.Command != cmFileFocused ||
      (State & sfSelected) != 0 || event.Message.InfoPtr == nullptr)
    return;
  const auto* rec = static_cast<const TSearchRec*>(event.Message.InfoPtr);
  auto* dialog = dynamic_cast<TFileDialog*>(Owner);
  const std::string wildCard = dialog != nullptr ? dialog->WildCard : std::string();
  if (rec->Name.empty())
    SetText(wildCard);
  else if (rec->IsDirectory())
    SetText(rec->Name + "/" + wildCard);
  else
    SetText(rec->Name);
}

// ---- the information pane ----

TFileInfoPane::TFileInfoPane(const TRect& bounds) : TView(bounds) {
  EventMask |= evBroadcast;
}

TFileInfoPane::TFileInfoPane(TStream& s) : TView(s) {}

TPalette TFileInfoPane::GetPalette() const {
  return TPalette("\x1E", 1);
}

void TFileInfoPane::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  if (event.What == evBroadcast && event.Message.Command == cmFileFocused &&
      event.Message.InfoPtr != nullptr) {
    // The record is copied, so later redraws don't depend on the sender's pointer still being
    // valid.
    File = *static_cast<const TSearchRec*>(event.Message.InfoPtr);
    DrawView();
  }
}

void TFileInfoPane::Draw() {
  static constexpr const char* months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                           "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  const uint8_t color = uint8_t(GetColor(1));
  const int width = Size.X;
  TDrawBuffer b;

  b.MoveChar(0, ' ', color, width);
  if (auto* dialog = dynamic_cast<TFileDialog*>(Owner)) {
    std::string path = dialog->Directory + dialog->WildCard;
    // One cell stays free on each side. A path that is too long loses its start, since the end
    // tells more: at width 58, room is 56, and a 70-character path becomes ".." plus its last 54
    // characters.
    const int room = std::max(width - 2, 0);
    if (int(path.size()) > room && room > 2)
      path = ".." + path.substr(path.size() - size_t(room - 2));
    b.MoveStr(1, path, color, room);
  }
  WriteLine(0, 0, width, 1, b);

  b.MoveChar(0, ' ', color, width);
  if (!File.Name.empty()) {
    // Right part: size (or "Directory"), date and time, 30 cells.
    std::string name = File.Name + (File.IsDirectory() ? "/" : "");
    // At width 58 the name gets 26 cells, columns 1 to 26, and the 30-cell right part starts at 58
    // - 1 - 30 = 27. The size field's nine cells are a minimum: a longer size moves the start
    // left, over the end of the name.
    b.MoveStr(1, name, color, std::max(width - 32, 0));
    char right[64];
    std::string size = File.IsDirectory() ? "Directory" : std::to_string(File.Size);
    time_t t = time_t(File.Time);
    struct tm tm {};
    if (localtime_r(&t, &tm) != nullptr) {
      std::snprintf(right, sizeof right, "%9s  %s %2d, %04d  %02d:%02d", size.c_str(),
                    months[std::clamp(tm.tm_mon, 0, 11)], tm.tm_mday, tm.tm_year + 1900, tm.tm_hour,
                    tm.tm_min);
    } else {
      std::snprintf(right, sizeof right, "%9s", size.c_str());
    }
    const int len = int(std::strlen(right));
    b.MoveStr(std::max(width - 1 - len, 0), right, color);
  }
  WriteLine(0, 1, width, 1, b);

  b.MoveChar(0, ' ', color, width);
  if (Size.Y > 2) WriteLine(0, 2, width, Size.Y - 2, b);
}

// ---- the dialog ----

TFileDialog::TFileDialog(std::string_view wildCard, std::string_view title,
                         std::string_view inputName, uint16_t options, uint16_t histId)
    : TDialog(TRect(0, 0, 60, 19), title), WildCard(wildCard), Directory(CurrentDirectory()) {
  Options |= ofCentered;

  // The field has to exist before the label and the history button, which are both given a pointer
  // to it.
  FileName = new TFileInputLine(TRect(3, 3, 43, 4), MaxPathLength);
  FileName->SetText(WildCard);
  Insert(FileName);
  Insert(new TLabel(TRect(2, 2, 3 + CStrLen(inputName), 3), inputName, FileName));
  History = new THistory(TRect(43, 3, 46, 4), FileName, histId);
  Insert(History);

  auto* scrollBar = new TScrollBar(TRect(3, 14, 46, 15));
  Insert(scrollBar);
  FileList = new TFileList(TRect(3, 6, 46, 14), scrollBar);
  Insert(FileList);
  Insert(new TLabel(TRect(2, 5, 9, 6), "~F~iles", FileList));

  struct TButtonDef {
    const char* Title;
    uint16_t Command;
  };
  std::vector<TButtonDef> buttons;
  if (options & fdOpenButton) buttons.push_back({"~O~pen", cmFileOpen});
  if (options & fdOKButton) buttons.push_back({"O~K~", cmFileOpen});
  if (options & fdReplaceButton) buttons.push_back({"~R~eplace", cmFileReplace});
  if (options & fdClearButton) buttons.push_back({"~C~lear", cmFileClear});
  buttons.push_back({"Cancel", cmCancel});
  if (options & fdHelpButton) buttons.push_back({"Help", cmHelp});
  // The buttons are two rows high and must end above the information pane at row 16. Four with
  // step 3 start at 3, 6, 9 and 12 and end at 14; a fifth would reach 17. With step 2, even all
  // six end at 15.
  const int step = buttons.size() <= 4 ? 3 : 2;
  int y = 3;
  bool haveDefault = false;
  for (const TButtonDef& d : buttons) {
    uint8_t flags = bfNormal;
    // The first button that accepts a name becomes the default. Clear, Cancel and Help are passed
    // over, so a dialog with only those has no default button.
    if (!haveDefault && d.Command != cmCancel && d.Command != cmHelp && d.Command != cmFileClear) {
      flags = bfDefault;
      haveDefault = true;
    }
    Insert(new TButton(TRect(47, y, 58, y + 2), d.Title, d.Command, flags));
    y += step;
  }

  Insert(new TFileInfoPane(TRect(1, 16, 59, 18)));
  SelectNext(false);
  // With fdNoLoadDir the listing is put off until Execute, or until a name set beforehand changes
  // the directory or mask.
  if ((options & fdNoLoadDir) == 0) ReadDirectory();
}

// The reads must keep the order in which Store writes. The directory isn't stored, so a loaded
// dialog starts in the current one. An index that leads to a view of another type gives a null
// pointer, which is why other methods test FileName and FileList.
TFileDialog::TFileDialog(TStream& s) : TDialog(s), Directory(CurrentDirectory()) {
  WildCard = s.ReadStr();
  FileName = dynamic_cast<TFileInputLine*>(At(s.ReadWord()));
  FileList = dynamic_cast<TFileList*>(At(s.ReadWord()));
  FindHistory();
}

void TFileDialog::Store(TStream& s) const {
  TDialog::Store(s);
  s.WriteStr(WildCard);
  // Views are stored as positions within the dialog, because pointers would mean nothing after
  // loading.
  s.WriteWord(uint16_t(IndexOf(FileName)));
  s.WriteWord(uint16_t(IndexOf(FileList)));
}

void TFileDialog::FindHistory() {
  History = nullptr;
  if (FileName == nullptr) return;
  // The history button isn't stored by Store but recognized by its link to the name field. The
  // cast below relies on this test letting only a THistory through; when none matches, History
  // stays null.
  TView* v = FirstThat([this](TView* p) {
    auto* h = dynamic_cast<THistory*>(p);
    return h != nullptr && h->Link == FileName;
  });
  History = static_cast<THistory*>(v);
}

void TFileDialog::ShowError(std::string_view text) {
  MessageBox(text, mfError | mfOKButton);
}

void TFileDialog::ReadDirectory() {
  // Set even when there is no list or the read fails, so Execute doesn't try again. A failed read
  // is reported only when the list has reached its maximum size; other failures pass without a
  // message.
  DirectoryRead = true;
  if (FileList == nullptr) return;
  if (!FileList->ReadDirectory(Directory, WildCard) && FileList->Files() != nullptr &&
      FileList->Files()->Count() >= MaxCollectionSize)
    ShowError(Texts.TooManyFiles);
}

uint16_t TFileDialog::Execute() {
  if (!DirectoryRead) ReadDirectory();
  return TDialog::Execute();
}

// Turns the field's text into a full path relative to Directory. With the mask "*.cpp", "main"
// becomes "main.cpp" unless a file "main" exists, and a name that already has a dot is left alone.
std::string TFileDialog::GetFileName() const {
  std::string_view text = FileName != nullptr ? Trim(FileName->Data) : std::string_view();
  std::string path = FExpand(text, Directory);
  if (path.back() == '/') {
    // The mask is added after a directory that doesn't exist, so TakeName sees a wild name and
    // ChangeTo reports the directory as invalid.
    if (!IsDirectory(path)) path += WildCard;
    return path;
  }
  std::string_view name = std::string_view(path).substr(path.rfind('/') + 1);
  if (name.find('.') == std::string_view::npos && !IsWild(name) && !FileExists(path))
    path += DefaultExtension(WildCard);
  return path;
}

// Both checks come before any member changes, so a refusal leaves the directory, mask and list as
// they were. The length check counts the mask too, because the two are joined into one path
// elsewhere.
bool TFileDialog::ChangeTo(const std::string& directory, std::string_view wildCard,
                           bool selectList) {
  std::string dir = directory;
  if (dir.empty() || dir.back() != '/') dir += '/';
  if (dir.size() + wildCard.size() > MaxPathLength) {
    ShowError(Texts.InvalidName);
    return false;
  }
  if (!Readable(dir)) {
    ShowError(Texts.InvalidDirectory);
    return false;
  }
  Directory = dir;
  WildCard = std::string(wildCard);
  if (selectList && FileList != nullptr) FileList->Select();
  ReadDirectory();
  return true;
}

// The order of the tests decides the meaning: a wild last part is a new mask, an existing
// directory is entered with the current mask, and only then can the text be a file name. Each
// refusal has already shown its message. With cmFileInit the focus doesn't move to the list.
TFileDialog::TNameKind TFileDialog::TakeName(uint16_t command) {
  const std::string path = GetFileName();
  if (path.size() > MaxPathLength) {
    ShowError(Texts.InvalidName);
    return TNameKind::Refused;
  }
  const size_t slash = path.rfind('/');
  std::string_view name = std::string_view(path).substr(slash + 1);
  if (IsWild(name))
    return ChangeTo(path.substr(0, slash + 1), name, command != cmFileInit) ? TNameKind::Moved
                                                                            : TNameKind::Refused;
  if (IsDirectory(path))
    return ChangeTo(path, WildCard, command != cmFileInit) ? TNameKind::Moved : TNameKind::Refused;
  if (ValidFileName(path)) return TNameKind::File;
  ShowError(Texts.InvalidName);
  return TNameKind::Refused;
}

bool TFileDialog::Valid(uint16_t command) {
  if (!TDialog::Valid(command)) return false;
  // Only the commands that end the dialog with a name look at it.
  switch (command) {
    case cmValid:
    case cmCancel:
    case cmClose:
    case cmFileClear:
    case cmReleasedFocus:
      return true;
    default:
      break;
  }
  // This call can have side effects: a mask or directory changes the listing and returns false,
  // which keeps the dialog open for another choice.
  return TakeName(command) == TNameKind::File;
}

// A plain name is only placed in the field and gives true without being checked; Valid does that
// later. A mask or directory takes effect at once, and false means it was refused or there is no
// name field.
bool TFileDialog::SetName(std::string_view text) {
  if (FileName == nullptr) return false;
  FileName->SetText(text);
  const std::string path = GetFileName();
  if (!IsWild(std::string_view(path).substr(path.rfind('/') + 1)) && !IsDirectory(path))
    return true;
  const TNameKind kind = TakeName(cmFileInit);
  // The name field shows the wild card in force, also when the list took
  // the focus from it.
  FileName->SetText(WildCard);
  return kind != TNameKind::Refused;
}

void TFileDialog::HandleEvent(TEvent& event) {
  TDialog::HandleEvent(event);
  if (event.What == evCommand) {
    switch (event.Message.Command) {
      case cmFileOpen:
      case cmFileReplace:
      case cmFileClear:
        // When the dialog isn't modal, the command is left uncleared for other handlers.
        if (State & sfModal) {
          EndModal(event.Message.Command);
          ClearEvent(event);
        }
        break;
      default:
        break;
    }
  } else if (event.What == evBroadcast && event.Message.Command == cmFileDoubleClicked) {
    // A double click does what Enter does: the default button.
    TEvent post;
    post.What = evBroadcast;
    post.Message.Command = cmDefault;
    PutEvent(post);
    ClearEvent(event);
  }
}

uint16_t TFileDialog::DataSize() {
  return sizeof(TFileDialogRec);
}

void TFileDialog::GetData(void* rec) {
  TFileDialogRec r;
  const std::string path = GetFileName();
  // A path that does not fit is handed out as none rather than cut.
  if (path.size() <= MaxPathLength) {
    // The length is stored in one byte, so MaxPathLength must not exceed 255.
    r.Length = uint8_t(path.size());
    std::memcpy(r.Name, path.data(), path.size());
  }
  std::memcpy(rec, &r, sizeof r);
}

void TFileDialog::SetData(const void* rec) {
  TFileDialogRec r;
  std::memcpy(&r, rec, sizeof r);
  // Length is capped before the view is made, so a damaged record can't make it run past
  // MaxPathLength characters. The name is taken by length and needs no terminating zero.
  SetName(std::string_view(r.Name, std::min<size_t>(r.Length, MaxPathLength)));
  if (FileName != nullptr) FileName->Select();
}

TStreamRec RFileInputLine = MakeViewStreamRec<TFileInputLine>(60);
TStreamRec RFileInfoPane = MakeViewStreamRec<TFileInfoPane>(63);
TStreamRec RFileDialog = MakeViewStreamRec<TFileDialog>(64);

}  // namespace tv

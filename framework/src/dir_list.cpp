// The directory tree: building its lines from the path and the subdirectories,
// and the list box that shows it.
#include "tv/dir_list.hpp"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <vector>

#include "tv/chdir_dialog.hpp"
#include "tv/group.hpp"

namespace tv {

namespace {

// Tree lines of code page 437.
constexpr const char* kLastParent = "\xC0\xC4\xC2";  // └─┬
constexpr const char* kLastLeaf = "\xC0\xC4\xC4";    // └──
constexpr const char* kMidLeaf = "\xC3\xC4\xC4";     // ├──

// Names that differ only in case fall through to an exact comparison, so the order is fully
// determined: "Src" comes before "src".
bool LessNoCase(const std::string& a, const std::string& b) {
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    auto up = [](unsigned char c) { return (c >= 'a' && c <= 'z') ? c - 'a' + 'A' : c; };
    const int x = up(uint8_t(a[i])), y = up(uint8_t(b[i]));
    if (x != y) return x < y;
  }
  return a.size() != b.size() ? a.size() < b.size() : a < b;
}

// The directory must end in "/", because names are appended to it directly. One that cannot be
// opened gives an empty list, the same as one without subdirectories.
std::vector<std::string> Subdirectories(const std::string& directory) {
  std::vector<std::string> names;
  DIR* dir = ::opendir(directory.c_str());
  if (dir == nullptr) return names;
  while (dirent* e = ::readdir(dir)) {
    std::string name = e->d_name;
    if (name.empty() || name.front() == '.' || name.size() > 255) continue;
    struct stat st;
    std::string path = directory + name;
    // stat follows symbolic links, so a link to a directory is listed too, while a dangling link
    // fails and is left out.
    if (::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) names.push_back(std::move(name));
  }
  ::closedir(dir);
  std::sort(names.begin(), names.end(), LessNoCase);
  return names;
}

}  // namespace

// The two strings are read in the order in which PutItem writes them.
TDirEntry TDirCollection::GetItem(TStream& s) {
  TDirEntry e;
  e.DisplayText = s.ReadStr();
  e.Directory = s.ReadStr();
  return e;
}

void TDirCollection::PutItem(TStream& s, const TDirEntry& item) const {
  s.WriteStr(item.DisplayText);
  s.WriteStr(item.Directory);
}

// Replaces the contents of dirs and returns the index of the line of directory itself. For
// "/usr/lib/" the lines are "/", "usr" and "lib" with the paths "/", "/usr/" and "/usr/lib/", the
// result is 2, and the children follow, indented by 4.
int BuildDirectoryTree(const std::string& directory, TDirCollection& dirs) {
  dirs.FreeAll();
  std::vector<std::string> parts;
  // Starting at 1 skips the leading slash. Empty parts, as from a doubled slash, are dropped.
  for (size_t at = 1; at < directory.size();) {
    size_t end = directory.find('/', at);
    if (end == std::string::npos) end = directory.size();
    if (end > at) parts.push_back(directory.substr(at, end - at));
    at = end + 1;
  }
  const std::vector<std::string> children = Subdirectories(directory);

  dirs.Insert({"/", "/"});
  std::string path = "/";
  for (size_t i = 0; i < parts.size(); ++i) {
    path += parts[i] + "/";
    const bool last = i + 1 == parts.size();
    std::string line(2 * i, ' ');
    // Only a parent with something below it gets the branch that leads down, so the last part of a
    // childless path is drawn as a leaf.
    line += (last && children.empty()) ? kLastLeaf : kLastParent;
    dirs.Insert({line + parts[i], path});
  }
  // Taken before the children are added, while the last line is still the current directory.
  const int current = dirs.Count() - 1;
  const std::string indent(2 * parts.size(), ' ');
  for (size_t i = 0; i < children.size(); ++i) {
    const bool last = i + 1 == children.size();
    if (!dirs.Insert(
            {indent + (last ? kLastLeaf : kMidLeaf) + children[i], path + children[i] + "/"}))
      break;
  }
  return current;
}

TDirListBox::TDirListBox(const TRect& bounds, TScrollBar* scrollBar)
    : TListBox(bounds, 1, scrollBar) {}

TDirListBox::TDirListBox(TStream& s) : TListBox(s) {}

void TDirListBox::Store(TStream& s) const {
  StoreEmpty(s);
}

TDirCollection* TDirListBox::Dirs() const {
  return dynamic_cast<TDirCollection*>(List());
}

const TDirEntry* TDirListBox::FocusedEntry() const {
  TDirCollection* dirs = Dirs();
  // Range is set apart from the list, so the focus is checked against both before the entry is
  // used. The pointer refers into the list and must not outlive its contents.
  if (dirs == nullptr || Focused < 0 || Focused >= dirs->Count() || Focused >= Range)
    return nullptr;
  return &dirs->At(Focused);
}

std::string TDirListBox::GetText(int item, int maxLen) {
  TDirCollection* dirs = Dirs();
  if (dirs == nullptr || item < 0 || item >= dirs->Count()) return {};
  return dirs->At(item).DisplayText.substr(0, size_t(std::max(maxLen, 0)));
}

void TDirListBox::HandleEvent(TEvent& event) {
  // The list viewer's mouse loop ends on the release, so a double click is
  // noted at the press; it selects the item once.
  const bool doubleClick =
      event.What == evMouseDown && event.Mouse.Double && event.Mouse.Wheel == mwNone;
  // Cleared before the base class runs, since that may already call SelectItem. The flag then
  // stops the double click from posting a second command.
  ItemSelected = false;
  TListBox::HandleEvent(event);
  if (doubleClick && !ItemSelected && Focused < Range) SelectItem(Focused);
}

void TDirListBox::SelectItem(int) {
  ItemSelected = true;
  // Posted, not sent: the dialog replaces this list's contents.
  TEvent e;
  e.What = evCommand;
  e.Message.Command = cmChDir;
  // The sender goes along with the command, so its receiver can tell which list it came from.
  e.Message.InfoPtr = this;
  PutEvent(e);
}

// The dialog's ChDirButton is made the default when this list gains the focus and gives that up
// when the list loses it.
void TDirListBox::SetState(uint16_t aState, bool enable) {
  TListBox::SetState(aState, enable);
  if (aState & sfFocused)
    if (auto* dialog = dynamic_cast<TChDirDialog*>(Owner))
      if (dialog->ChDirButton != nullptr) dialog->ChDirButton->MakeDefault(enable);
}

// The tree is built in full before it replaces the old list, and its count is read before release
// gives up the pointer. The range has to be set before the current directory can be focused.
void TDirListBox::NewDirectory(const std::string& directory) {
  auto dirs = std::make_unique<TDirCollection>();
  Dir = directory;
  Cur = BuildDirectoryTree(directory, *dirs);
  const int count = dirs->Count();
  TakeList(dirs.release(), true);
  TopItem = 0;
  SetRange(count);
  FocusItemNum(Cur);
}

TStreamRec RDirCollection = MakeStreamRec<TDirCollection>(65);
TStreamRec RDirListBox = MakeViewStreamRec<TDirListBox>(66);

}  // namespace tv

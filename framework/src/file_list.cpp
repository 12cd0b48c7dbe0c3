// The file dialog's listing: reading a directory, the order of its entries,
// the two-column list with its search by typing, and the path helpers.
#include "tv/file_list.hpp"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <vector>

#include "tv/group.hpp"
#include "tv/keys.hpp"

namespace tv {

namespace {

// Lists a directory for a file dialog and keeps the listing in order. ReadDirectoryEntries fills a
// TFileCollection with what passes the wild card, and Compare ranks the entries.
// TFileList::ReadDirectory hands that collection to the list box, resets the search and focuses
// the first item, which broadcasts its record to the owner. From then on HandleEvent lets the base
// list box act first and treats the remaining keys as a name prefix to look for. The path helpers
// stand apart from the list; directory names passed to the reader must end in a slash, as FExpand
// can keep and CurrentDirectory adds.
uint8_t Upper(uint8_t c) {
  return (c >= 'a' && c <= 'z') ? uint8_t(c - 'a' + 'A') : c;
}

// Letters compare by their upper-case form and as unsigned bytes, so bytes above 0x7F sort after
// ASCII. When one text is a prefix of the other, the shorter comes first: "read" sorts before
// "README".
int CompareNoCase(std::string_view a, std::string_view b) {
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    const uint8_t x = Upper(uint8_t(a[i])), y = Upper(uint8_t(b[i]));
    if (x != y) return x < y ? -1 : 1;
  }
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  return 0;
}

// ".." first, then directories, then files.
int Rank(const TSearchRec& r) {
  if (r.IsDirectory()) return r.Name == ".." ? 0 : 1;
  return 2;
}

// Matches without recursion by remembering the last star and the name position it was tried from.
// With name "abcab" and mask "*ab", the first "ab" uses up the mask too early, so the star takes
// one more character at a time until the final "ab" fits. Only the latest star needs retrying.
bool GlobMatch(std::string_view name, std::string_view mask) {
  size_t n = 0, m = 0;
  size_t starMask = std::string_view::npos, starName = 0;
  while (n < name.size()) {
    if (m < mask.size() && mask[m] == '*') {
      starMask = m++;
      starName = n;
    } else if (m < mask.size() &&
               (mask[m] == '?' || Upper(uint8_t(mask[m])) == Upper(uint8_t(name[n])))) {
      ++m;
      ++n;
    } else if (starMask != std::string_view::npos) {
      // The mismatch goes back to just after the star, which now swallows one more character of
      // the name.
      m = starMask + 1;
      n = ++starName;
    } else {
      return false;
    }
  }
  while (m < mask.size() && mask[m] == '*') ++m;
  // The name is used up here; trailing stars match nothing, but any other mask character left over
  // is a failure.
  return m == mask.size();
}

// The masks of a wild card, without blanks around them.
std::vector<std::string_view> Masks(std::string_view wildCard) {
  // The views point into wildCard, so its text must outlive the result. "*.cpp; *.hpp" gives two
  // masks, and blank pieces between semicolons are dropped.
  std::vector<std::string_view> masks;
  while (!wildCard.empty()) {
    size_t end = wildCard.find(';');
    std::string_view mask = wildCard.substr(0, end);
    while (!mask.empty() && mask.front() == ' ') mask.remove_prefix(1);
    while (!mask.empty() && mask.back() == ' ') mask.remove_suffix(1);
    if (!mask.empty()) masks.push_back(mask);
    if (end == std::string_view::npos) break;
    wildCard.remove_prefix(end + 1);
  }
  return masks;
}

// Stream records hold 32-bit numbers: a size of 5000000000 is stored as 2147483647, and a negative
// time as 0.
int32_t Clamp32(int64_t v) {
  return int32_t(std::clamp<int64_t>(v, 0, INT32_MAX));
}

}  // namespace

// ---- path helpers ----

bool MatchesWildCard(std::string_view name, std::string_view wildCard) {
  // A name without a dot also matches a mask ending in ".*" with that ending removed. "Makefile"
  // fails "*.*" at first, then passes as "*". A wild card that holds no masks matches nothing.
  const bool dotless = name.find('.') == std::string_view::npos;
  for (std::string_view mask : Masks(wildCard)) {
    if (GlobMatch(name, mask)) return true;
    if (dotless && mask.size() >= 2 && mask.substr(mask.size() - 2) == ".*" &&
        GlobMatch(name, mask.substr(0, mask.size() - 2)))
      return true;
  }
  return false;
}

bool IsWild(std::string_view text) {
  return text.find_first_of("*?") != std::string_view::npos;
}

// Works on the text alone and never asks the file system, so links are not resolved and the path
// need not exist. "../b/./c" with base "/x/y" becomes "/x/y/../b/./c" and then "/x/b/c".
std::string FExpand(std::string_view path, std::string_view base) {
  std::string full;
  if (!path.empty() && path.front() == '/') {
    full = std::string(path);
  } else {
    full = std::string(base);
    if (full.empty() || full.back() != '/') full += '/';
    full += path;
  }
  // Splitting loses a final slash, so it is noted first and put back at the end.
  const bool trailing = full.back() == '/';
  std::vector<std::string_view> parts;
  std::string_view rest = full;
  while (!rest.empty()) {
    size_t end = rest.find('/');
    std::string_view seg = rest.substr(0, end);
    if (seg == "..") {
      // At the root there is nothing to pop, so a surplus ".." is ignored and "/../a" gives "/a".
      if (!parts.empty()) parts.pop_back();
    } else if (!seg.empty() && seg != ".") {
      parts.push_back(seg);
    }
    if (end == std::string_view::npos) break;
    rest.remove_prefix(end + 1);
  }
  std::string result;
  for (std::string_view seg : parts) {
    result += '/';
    result += seg;
  }
  // With no segments left the result is the root, a single slash and not two.
  if (result.empty() || trailing) result += '/';
  return result;
}

bool IsDirectory(const std::string& path) {
  struct stat st;
  // stat follows links, so a link to a directory counts as one.
  return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string CurrentDirectory() {
  std::vector<char> buf(PATH_MAX + 1);
  // If the working directory cannot be read, the root stands in for it and callers still get a
  // usable path.
  if (::getcwd(buf.data(), buf.size()) == nullptr) return "/";
  std::string dir(buf.data());
  if (dir.empty() || dir.back() != '/') dir += '/';
  return dir;
}

// ---- the collection ----

int TFileCollection::Compare(const TSearchRec* const& a, const TSearchRec* const& b) const {
  // Rank decides before the name, so a directory "zoo" comes ahead of a file "abc".
  const int ra = Rank(*a), rb = Rank(*b);
  if (ra != rb) return ra < rb ? -1 : 1;
  const int c = CompareNoCase(a->Name, b->Name);
  // Names that differ only in case, such as "Makefile" and "makefile", are told apart by
  // CompareStrings and so still get an order of their own.
  return c != 0 ? c : CompareStrings(a->Name, b->Name);
}

// The fields must be read in the order PutItem writes them: attribute, time, size, name.
TSearchRec TFileCollection::GetItem(TStream& s) {
  TSearchRec r;
  r.Attr = s.ReadByte();
  r.Time = s.ReadLong();
  r.Size = s.ReadLong();
  r.Name = s.ReadStr();
  return r;
}

void TFileCollection::PutItem(TStream& s, const TSearchRec& item) const {
  s.WriteByte(item.Attr);
  s.WriteLong(Clamp32(item.Time));
  s.WriteLong(Clamp32(item.Size));
  s.WriteStr(item.Name);
}

// The result is false both when the directory cannot be opened, leaving the collection empty, and
// when it holds too many entries, leaving a partial list. The directory must end in a slash
// because names are appended to it directly.
bool ReadDirectoryEntries(const std::string& directory, std::string_view wildCard,
                          TFileCollection& files) {
  files.FreeAll();
  DIR* dir = ::opendir(directory.c_str());
  if (dir == nullptr) return false;
  // Dot names stay out unless some mask itself begins with a dot, as ".*" does. This applies to
  // directories as well as files.
  bool showHidden = false;
  for (std::string_view mask : Masks(wildCard))
    if (mask.front() == '.') showHidden = true;
  bool complete = true;
  while (dirent* e = ::readdir(dir)) {
    std::string_view name = e->d_name;
    if (name == ".") continue;
    if (name == "..") {
      // The root has no parent to go to, so its ".." is left out.
      if (directory == "/") continue;
    } else if (name.front() == '.' && !showHidden) {
      continue;
    }
    // Names longer than a string record holds cannot be handed out.
    if (name.size() > 255) continue;
    std::string path = directory + std::string(name);
    struct stat st;
    // stat looks through links; lstat is the fallback that keeps a link whose target is gone,
    // listed as a file. An entry that fails both has vanished or is out of reach.
    if (::stat(path.c_str(), &st) != 0 && ::lstat(path.c_str(), &st) != 0) continue;
    TSearchRec r;
    r.Name = std::string(name);
    r.Time = st.st_mtime;
    r.Size = st.st_size;
    // Directories skip the wild card so the user can still move through the tree while the files
    // are filtered.
    if (S_ISDIR(st.st_mode)) {
      r.Attr = faDirectory;
      r.Size = 0;
    } else if (!MatchesWildCard(name, wildCard)) {
      continue;
    }
    // Tested after the filters, so entries that would not be listed anyway cannot make the listing
    // count as incomplete.
    if (files.Count() >= MaxCollectionSize) {
      complete = false;
      break;
    }
    files.Insert(std::move(r));
  }
  ::closedir(dir);
  return complete;
}

// ---- the list ----

TFileList::TFileList(const TRect& bounds, TScrollBar* scrollBar)
    : TSortedListBox(bounds, 2, scrollBar) {}

TFileList::TFileList(TStream& s) : TSortedListBox(s) {}

// The listing is not saved with the view; it has to be read again with ReadDirectory after
// loading.
void TFileList::Store(TStream& s) const {
  StoreEmpty(s);
}

TFileCollection* TFileList::Files() const {
  return dynamic_cast<TFileCollection*>(List());
}

const TSearchRec* TFileList::FocusedEntry() const {
  TFileCollection* files = Files();
  // Checks the collection and Range separately, since the list and the range are set in separate
  // steps.
  if (files == nullptr || Focused < 0 || Focused >= files->Count() || Focused >= Range)
    return nullptr;
  return &files->At(Focused);
}

std::string TFileList::GetText(int item, int maxLen) {
  TFileCollection* files = Files();
  if (files == nullptr || item < 0 || item >= files->Count()) return {};
  const TSearchRec& r = files->At(item);
  std::string text = r.Name;
  if (r.IsDirectory()) text += '/';
  return text.substr(0, size_t(std::max(maxLen, 0)));
}

void TFileList::FocusItem(int item) {
  TSortedListBox::FocusItem(item);
  // The broadcast always carries a record: with nothing focused it is this blank one, static so
  // that the pointer stays valid.
  static const TSearchRec none;
  const TSearchRec* r = FocusedEntry();
  if (Owner != nullptr)
    Message(Owner, evBroadcast, cmFileFocused, const_cast<TSearchRec*>(r != nullptr ? r : &none));
}

// The index is not used; the receiver gets the list itself and can ask it for the focused entry.
void TFileList::SelectItem(int) {
  ItemSelected = true;
  if (Owner != nullptr) Message(Owner, evBroadcast, cmFileDoubleClicked, this);
}

bool TFileList::ReadDirectory(const std::string& directory, std::string_view wildCard) {
  auto files = std::make_unique<TFileCollection>();
  const bool complete = ReadDirectoryEntries(directory, wildCard, *files);
  // Taken before release(), after which files no longer points to the collection.
  const int count = files->Count();
  TakeList(files.release(), true);
  Search.clear();
  Focused = 0;
  TopItem = 0;
  SetRange(count);
  // Runs even for an empty directory, so the owner is told to replace the entry it showed before.
  FocusItem(0);
  return complete;
}

void TFileList::HandleEvent(TEvent& event) {
  const int old = Focused;
  // The list viewer's mouse loop ends on the release, so a double click is
  // noted at the press; it selects the item once.
  const bool doubleClick =
      event.What == evMouseDown && event.Mouse.Double && event.Mouse.Wheel == mwNone;
  // Cleared before the base handler runs, so a selection made inside it is seen below and not
  // repeated.
  ItemSelected = false;
  // The search below replaces the sorted list box's, which knows only strings.
  TListBox::HandleEvent(event);
  if (doubleClick && !ItemSelected && Focused < Range) SelectItem(Focused);
  // Moving the focus by other means starts a new search.
  if (Focused != old) Search.clear();
  if (event.What != evKeyDown) return;
  TFileCollection* files = Files();
  const uint8_t ch = event.KeyDown.CharCode();
  std::string key;
  if (event.KeyDown.KeyCode == kbBack) {
    if (Search.empty()) return;
    // Backspace searches again with one character less, so the focus may move back to an earlier
    // entry.
    key = Search.substr(0, Search.size() - 1);
  } else if (ch >= ' ' && ch != 0x7F) {
    key = Search + char(ch);
  } else {
    return;
  }
  if (files != nullptr) {
    for (int i = 0; i < files->Count() && i < Range; ++i) {
      const std::string& name = files->At(i).Name;
      if (name.size() >= key.size() &&
          CompareNoCase(std::string_view(name).substr(0, key.size()), key) == 0) {
        // The first match in list order wins. A key that matches nothing leaves Search as it was,
        // so a mistyped letter is not kept.
        Search = key;
        if (i != Focused) FocusItem(i);
        break;
      }
    }
  }
  const int rows = Rows();
  // Puts the cursor after the typed prefix. With 8 rows and the focus 10 items below the top, it
  // lands in the second column on row 2, shifted right by the search length.
  const int rel = std::max(0, Focused - TopItem);
  SetCursor((rel / rows) * ColWidth() + 1 + int(Search.size()), rel % rows);
  ClearEvent(event);
}

TStreamRec RFileCollection = MakeStreamRec<TFileCollection>(61);
TStreamRec RFileList = MakeViewStreamRec<TFileList>(62);

}  // namespace tv

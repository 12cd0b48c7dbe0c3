// Finding the program's files, and the file-name dialog.
#include "app/services/program_files.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <vector>

#include "app/services/shell.hpp"
#include "streams/object_types.hpp"
#include "streams/program_ids.hpp"
#include "tv/frame.hpp"
#include "tv/msgbox.hpp"
#include "tv/program.hpp"

namespace korm::app {

namespace {

// Locates the program's files and asks the user for file names. The search tries the current
// directory, the home directory and the directories of PATH in turn and returns the first hit as
// an absolute path. SelectFile runs the file dialog on a record: SetData presets title, help,
// history and name from it, and GetData returns the name. The result is then checked for length
// and, on request, for an existing file before the caller gets it.
std::string CurrentDir() {
  char buf[PATH_MAX];
  if (getcwd(buf, sizeof buf) == nullptr) return "./";
  std::string dir = buf;
  if (dir.empty() || dir.back() != '/') dir += '/';
  return dir;
}

bool IsRegularFile(const std::string& path) {
  struct stat st;
  // stat follows symbolic links, so a link counts as what it points to; only directories are
  // turned down among the things that exist.
  return stat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

std::string WithSlash(std::string dir) {
  if (dir.empty() || dir.back() != '/') dir += '/';
  return dir;
}

// Makes path absolute against base and folds "." and ".." without touching the
// file system.
std::string Expand(const std::string& path, const std::string& base) {
  std::string full = !path.empty() && path[0] == '/' ? path : base + path;
  std::vector<std::string> parts;
  size_t i = 0;
  // With base "/home/u/" the path "../x//y/." gives home, u, then drops u and adds x and y:
  // "/home/x/y". Empty parts and "." are skipped, and ".." at the root has no effect. Since links
  // are not resolved, ".." after a link removes the link's own name.
  while (i <= full.size()) {
    size_t j = full.find('/', i);
    if (j == std::string::npos) j = full.size();
    std::string part = full.substr(i, j - i);
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    i = j + 1;
  }
  std::string out;
  for (const auto& p : parts) out += "/" + p;
  return out.empty() ? "/" : out;
}

}  // namespace

std::string DirectoryOf(const std::string& path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return CurrentDir();
  // The cut keeps its slash, so "/x" yields the root "/" and not an empty path, which would be
  // taken as the current directory.
  return WithSlash(Expand(path.substr(0, slash + 1), CurrentDir()));
}

std::string FindProgramFile(std::string_view name, const std::string& homeDir,
                            const std::string& path) {
  std::vector<std::string> dirs;
  std::string home = homeDir.empty() ? CurrentDir() : homeDir;
  // The program's directory joins the search path unless the path names it.
  bool listed = false;
  std::vector<std::string> pathDirs;
  size_t i = 0;
  while (i <= path.size()) {
    size_t j = path.find(':', i);
    if (j == std::string::npos) j = path.size();
    std::string d = path.substr(i, j - i);
    // Empty elements of the path, as in "a::b", are skipped; the current directory is searched
    // first in any case.
    if (!d.empty()) {
      // Both sides get a slash so that "/opt/k" and "/opt/k/" compare equal. The comparison is of
      // text only.
      if (WithSlash(d) == WithSlash(home)) listed = true;
      pathDirs.push_back(WithSlash(d));
    }
    i = j + 1;
  }
  dirs.push_back(CurrentDir());
  // A home directory that the path names keeps its place there. With home "/opt/k" and path
  // "/usr/bin:/opt/k" the order is the current directory, "/usr/bin/", "/opt/k/"; with path
  // "/usr/bin" home comes before it.
  if (!listed) dirs.push_back(WithSlash(home));
  dirs.insert(dirs.end(), pathDirs.begin(), pathDirs.end());
  for (const std::string& d : dirs) {
    std::string candidate = d + std::string(name);
    // A relative path element would give a relative hit; made absolute, it still holds after a
    // change of directory.
    if (IsRegularFile(candidate)) return Expand(candidate, CurrentDir());
  }
  return {};
}

std::string FindProgramFile(std::string_view name) {
  const char* path = std::getenv("PATH");
  return FindProgramFile(name, Shell().HomeDir, path != nullptr ? path : "");
}

bool FileExists(const std::string& name) {
  struct stat st;
  // Unlike the search above, this counts a directory as existing.
  return !name.empty() && stat(name.c_str(), &st) == 0;
}

// ---- the file dialog ----

TProgramFileDialog::TProgramFileDialog(tv::TStream& s) : TFileDialogBase(s) {
  Texts.InvalidName = MessageText(ids::msgInvalidFileName);
  Texts.InvalidDirectory = MessageText(ids::msgInvalidDirectory);
  Texts.TooManyFiles = MessageText(ids::msgTooManyFiles);
}

void TProgramFileDialog::SetData(const void* rec) {
  const auto* r = static_cast<const TFileDlgData*>(rec);
  Title = r->Title.substr(0, 30);
  HelpCtx = r->HelpCtx;
  // The stored dialog may come without a history list or a frame, so both are tested before use.
  if (History != nullptr) History->HistoryId = r->HistoryId;
  SetName(r->Name);
  // The frame shows the title, so it is redrawn after the change.
  if (Frame != nullptr) Frame->DrawView();
}

void TProgramFileDialog::GetData(void* rec) {
  auto* r = static_cast<TFileDlgData*>(rec);
  r->Name = GetFileName();
}

void TProgramFileDialog::ShowError(std::string_view text) {
  tv::MessageBox(text, mfErrorOk);
}

tv::TStreamRec& ProgramFileDialogRec() {
  static tv::TStreamRec rec = tv::MakeViewStreamRec<TProgramFileDialog>(streams::otFileDialog);
  return rec;
}

uint16_t SelectFile(std::string& name, std::string_view title, std::string_view wildCard,
                    uint16_t helpCtx, uint16_t historyId, bool confirmOverwrite) {
  // Cleared first, so that name stays empty on every path that returns without a choice;
  // RunSourcer tests only that. Success returns 0, not cmOk.
  name.clear();
  tv::TProgram* app = tv::TProgram::Application;
  auto dialog = LoadResourceAs<TProgramFileDialog>("FileDlg", false);
  if (dialog == nullptr || app == nullptr) return tv::cmCancel;
  TFileDlgData rec;
  rec.Title = std::string(title.substr(0, 30));
  rec.HelpCtx = helpCtx;
  rec.HistoryId = historyId;
  rec.Name = std::string(wildCard);
  uint16_t result = app->ExecuteDialog(std::move(dialog), &rec);
  if (result == tv::cmCancel) return tv::cmCancel;
  if (rec.Name.empty() || rec.Name.size() > MaxPathLength) {
    // The dialog refuses such names; a path that grew past the limit on
    // the way is refused here rather than cut.
    MessageBoxText(ids::msgInvalidFileName, mfErrorOk);
    return tv::cmCancel;
  }
  if (confirmOverwrite && FileExists(rec.Name)) {
    // Without a slash rfind gives npos, and adding 1 wraps to 0, so the whole name is shown.
    std::string base = rec.Name.substr(rec.Name.rfind('/') + 1);
    uint16_t answer =
        MessageBoxText(ids::msgFileExists, uint16_t(tv::mfWarning | tv::mfYesNoCancel), {base});
    // No and Cancel both end here with their own codes, which lets a caller tell them apart.
    if (answer != tv::cmYes) return answer;
  }
  name = rec.Name;
  return 0;
}

}  // namespace korm::app

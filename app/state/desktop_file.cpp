// Reading and writing KORM.DSK.
#include "app/state/desktop_file.hpp"

#include "tv/history.hpp"

namespace korm::app {

namespace {

// Saves and restores the session as one stream: signature, history lists, recent files, window
// names, end mark. LoadDesktop keeps what it read before a failure, and ReadDesktop hands that
// part to the host even when it also reports the file as invalid. The history lists take effect
// during the load itself, not afterwards.
constexpr uint8_t endMark = 0xFF;

}  // namespace

void StoreDesktop(tv::TStream& s, const TRecentFiles* recentFiles,
                  const std::vector<std::string>& windows) {
  WriteSignature(s, DesktopSignature);
  tv::StoreHistory(s);
  s.Put(recentFiles);
  for (const std::string& name : windows)
    if (!name.empty() && name.size() <= MaxDesktopName) s.WriteStr(name);
  s.WriteByte(endMark);
}

bool LoadDesktop(tv::TStream& s, std::unique_ptr<TRecentFiles>& recentFiles,
                 std::vector<std::string>& windows) {
  if (!ReadSignature(s, DesktopSignature)) return false;
  tv::LoadHistory(s);
  if (s.Status != tv::stOk) return false;
  // An object that failed part way is dropped, so the caller sees either a complete list or null.
  recentFiles = s.GetAs<TRecentFiles>();
  if (s.Status != tv::stOk) recentFiles.reset();
  while (s.Status == tv::stOk) {
    // The length is read by itself because 255 here ends the list: a byte of 8 means eight
    // characters follow, FFh means stop.
    uint8_t length = s.ReadByte();
    if (s.Status != tv::stOk || length == endMark) break;
    std::string name(length, '\0');
    s.Read(name.data(), name.size());
    if (s.Status == tv::stOk && !name.empty()) windows.push_back(std::move(name));
  }
  // Still stOk only if the loop ended at the mark; a file cut off before it gives false.
  return s.Status == tv::stOk;
}

TStateResult ReadDesktop(TStateHost& host, const TOptions& options) {
  TStateResult result;
  const std::string path = StateFilePath(options.DesktopFileDir, host.HomeDir(), DesktopFileName);
  if (!StateFileExists(path)) return result;
  std::unique_ptr<TRecentFiles> recentFiles;
  std::vector<std::string> windows;
  {
    tv::TBufStream s(path, tv::stOpenRead, 2048);
    if (!LoadDesktop(s, recentFiles, windows)) result.Message = msgInvalidDesktop;
  }
  // Null means no list was read, and the host keeps the one it has.
  if (recentFiles != nullptr) host.RecentFiles() = std::move(recentFiles);
  for (const std::string& name : windows) host.ReopenResourceFile(name);
  return result;
}

TStateResult WriteDesktop(TStateHost& host, const TOptions& options) {
  TStateResult result;
  const std::string path = StateFilePath(options.DesktopFileDir, host.HomeDir(), DesktopFileName);
  if (path.empty()) return result;
  const std::vector<std::string> windows = host.ResourceFileNames();
  const TRecentFiles* recentFiles = host.RecentFiles().get();
  result.Error =
      WriteStateFile(path, [&](tv::TStream& s) { StoreDesktop(s, recentFiles, windows); });
  return result;
}

}  // namespace korm::app

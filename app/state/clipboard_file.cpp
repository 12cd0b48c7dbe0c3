// Reading and writing KORM.CLP.
#include "app/state/clipboard_file.hpp"

namespace korm::app {

// Carries the clipboard between the host and its file, behind a signature that is checked before
// the collection is read. After ReadClipboard the host has a clipboard even when the file was
// absent or unreadable; WriteClipboard leaves it without one.
void StoreClipboard(tv::TStream& s, const TClipboard& clipboard) {
  WriteSignature(s, ClipboardSignature);
  s.Put(&clipboard);
}

std::unique_ptr<TClipboard> LoadClipboard(tv::TStream& s) {
  if (!ReadSignature(s, ClipboardSignature)) return nullptr;
  std::unique_ptr<TClipboard> clipboard = s.GetAs<TClipboard>();
  // Tested after reading, so an object from a stream that failed is freed, not returned.
  if (s.Status != tv::stOk) return nullptr;
  return clipboard;
}

TStateResult ReadClipboard(TStateHost& host, const TOptions& options) {
  TStateResult result;
  std::unique_ptr<TClipboard>& clipboard = host.Clipboard();
  clipboard.reset();
  const std::string path =
      StateFilePath(options.ClipboardFileDir, host.HomeDir(), ClipboardFileName);
  if (StateFileExists(path)) {
    tv::TBufStream s(path, tv::stOpenRead, 2048);
    clipboard = LoadClipboard(s);
    if (clipboard == nullptr) result.Message = msgInvalidClipboard;
  }
  if (clipboard == nullptr) clipboard = std::make_unique<TClipboard>(5, 1);
  // WriteClipboard tests this flag, so a run without changes leaves the file alone.
  clipboard->Modified = false;
  return result;
}

TStateResult WriteClipboard(TStateHost& host, const TOptions& options) {
  TStateResult result;
  std::unique_ptr<TClipboard>& clipboard = host.Clipboard();
  const std::string path =
      StateFilePath(options.ClipboardFileDir, host.HomeDir(), ClipboardFileName);
  if (clipboard != nullptr && !path.empty() && clipboard->Modified)
    result.Error = WriteStateFile(path, [&](tv::TStream& s) { StoreClipboard(s, *clipboard); });
  // Freed even when the write failed; the outcome is kept in result.Error.
  clipboard.reset();
  return result;
}

}  // namespace korm::app

// Undo and redo of whole resources: a stored object image or its absence,
// exchanged with the key's current state.
#include "undo/resource_undo.hpp"

#include <fstream>
#include <limits>
#include <sstream>

#include "tv/format_str.hpp"
#include "tv/msgbox.hpp"

namespace korm::undo {

namespace {

int64_t MemAvailable() {
  std::ifstream in("/proc/meminfo");
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("MemAvailable:", 0) != 0) continue;
    std::istringstream fields(line.substr(13));
    int64_t kb = 0;
    if (fields >> kb) return kb * 1024;
  }
  return std::numeric_limits<int64_t>::max();
}

void DefaultWarning(uint16_t number) {
  const char* text =
      number == 16423
          ? "\x03This action cannot be undone, because this resource is \r\n\x03larger, "
            "than 64kB."
          : "\x03This action cannot be undone, because of the shortage of memory.";
  tv::MessageBox(text, tv::mfWarning | tv::mfOKButton);
}

}  // namespace

TUndoServices& UndoServices() {
  static TUndoServices services{DefaultWarning, [](const std::string&) {}, MemAvailable};
  return services;
}

std::unique_ptr<TResourceUndo> TResourceUndo::Init(resfile::TResourceFile& resFile,
                                                   std::string_view key,
                                                   TResourceUndoHost* manager) {
  std::unique_ptr<TResourceUndo> action(new TResourceUndo);
  action->ResFile = &resFile;
  action->Manager = manager;
  action->KeyStr = std::string(key);
  if (const resfile::TResourceItem* entry = resFile.Find(key)) {
    action->Entry = *entry;
    if (!action->TakeImage(action->Entry)) return nullptr;
  }
  return action;
}

bool TResourceUndo::TakeImage(const resfile::TResourceItem& entry) {
  Image.reset();
  TUndoServices& services = UndoServices();
  if (entry.Size >= MaxUndoImage) {
    if (services.Warning) services.Warning(16423);
    return false;
  }
  if (services.MaxAvail && entry.Size >= services.MaxAvail()) {
    if (services.Warning) services.Warning(16422);
    return false;
  }
  // An entry of length 0 still stands for a present key: its image is empty,
  // not absent, so that undo brings the key back instead of deleting it.
  if (entry.Size == 0) {
    Image.emplace();
    return true;
  }
  std::optional<std::vector<uint8_t>> bytes = ResFile->StoredBytes(entry);
  if (!bytes) {
    ResFile->Stream().Reset();
    return false;
  }
  Image = std::move(bytes);
  return true;
}

void TResourceUndo::Swap() {
  std::optional<resfile::TResourceItem> cur;
  if (const resfile::TResourceItem* e = ResFile->Find(KeyStr)) cur = *e;
  const char* format;
  if (Image) {
    ResFile->PutBuffer(Image->data(), KeyStr, Image->size());
    if (cur)
      format =
          Redone ? "The edition of object %s is redone." : "The edition of object %s is undone.";
    else
      format =
          Redone ? "The creation of object %s is redone." : "The deletion of object %s is undone.";
  } else {
    ResFile->Delete(KeyStr);
    format =
        Redone ? "The deletion of object %s is redone." : "The creation of object %s is undone.";
  }
  // The window lets go of entries the change freed before anything is drawn.
  if (Manager != nullptr) Manager->ResourceRestored(KeyStr);
  if (UndoServices().ShowStatus) UndoServices().ShowStatus(tv::FormatStr(format, {KeyStr}));
  if (cur) {
    // On failure Image stays empty and the next swap deletes the key.
    TakeImage(*cur);
    Entry = *cur;
  } else {
    Image.reset();
  }
}

void TResourceUndo::Undo() {
  Swap();
  Redone = true;
}

void TResourceUndo::Redo() {
  Swap();
  Redone = false;
}

}  // namespace korm::undo

// Running one of the Options menu's dialogs from the program's resources with
// a data record.
#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "app/state/state_host.hpp"

namespace korm::app {

// A data record of fixed fields; it grows to whatever the loaded dialog
// transfers, so that a dialog with more controls reads zeros, never beyond.
class TDialogRecord {
 public:
  explicit TDialogRecord(size_t size = 2) : Bytes(size, 0) {}

  uint16_t Word(size_t offset) const {
    uint16_t v = 0;
    std::memcpy(&v, Bytes.data() + offset, sizeof v);
    return v;
  }
  void PutWord(size_t offset, uint16_t v) { std::memcpy(Bytes.data() + offset, &v, sizeof v); }
  void Grow(size_t size) {
    if (size > Bytes.size()) Bytes.resize(size, 0);
  }
  uint8_t* Data() { return Bytes.data(); }
  const uint8_t* Data() const { return Bytes.data(); }
  size_t Size() const { return Bytes.size(); }

 private:
  std::vector<uint8_t> Bytes;
};

// Loads the dialog stored under key, runs it on the desktop with rec as its
// data and frees it; rec holds the dialog's data afterwards unless it was
// cancelled. cmCancel when there is no program or no such dialog.
uint16_t ExecuteOptionDialog(TStateHost& host, std::string_view key, TDialogRecord& rec);

}  // namespace korm::app

// The resource info dialog ("InfoDlg"): key, stored type number, size and
// position of one resource; OK renames and retypes it.
//
// Record (ObjType 65092): the dialog record. Its views are found by what
// they are: the first input line is the key (30 characters), the second the
// type (5 characters: decimal, or hexadecimal after "$"), and the static
// texts whose text holds "Size" and "Position" show those values.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "resfile/resource_file.hpp"
#include "streams/dialog_records.hpp"

namespace korm::manager {

struct TResourceInfoRec {
  resfile::TResourceFile* ResFile = nullptr;  // not owned
  // In: the entry shown. Out (after Apply): the entry under its new key.
  resfile::TResourceItem* Entry = nullptr;
};

// The type text as a number: decimal, or hexadecimal after a leading "$"; an
// empty text is 0. Nothing for anything else or a value beyond 65535.
std::optional<uint16_t> ParseTypeNumber(std::string_view text);

class TResourceInfoDlg : public streams::TResourceInfoDialogBase {
 public:
  TResourceInfoDlg(const tv::TRect& bounds, std::string_view title);
  explicit TResourceInfoDlg(tv::TStream& s);

  uint16_t DataSize() override { return sizeof(TResourceInfoRec); }
  void SetData(const void* rec) override;
  void GetData(void* rec) override;
  // OK is refused, with a message, for an empty key, a key another resource
  // has, and a type that is no number.
  bool Valid(uint16_t command) override;

  // After OK: renames the entry (also to its own key) and writes the type.
  // Returns the entry under the new key (null when the old one is gone).
  resfile::TResourceItem* Apply();

  tv::TInputLine* KeyLine = nullptr;
  tv::TInputLine* TypeLine = nullptr;
  tv::TStaticText* SizeText = nullptr;
  tv::TStaticText* PosText = nullptr;

 private:
  void FindViews();
  void ShowValues();

  resfile::TResourceFile* ResFile = nullptr;
  resfile::TResourceItem* Entry = nullptr;
  std::string SizeFormat = "Size     : %d";
  std::string PosFormat = "Position : %d";
};

tv::TStreamRec& ResourceInfoDlgRec();

}  // namespace korm::manager

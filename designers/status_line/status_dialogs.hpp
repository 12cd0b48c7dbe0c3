// The dialogs of the status line designer: "StatDefEdDlg" for one definition,
// "StatItemEdDlg" for one item, and "HelpCtxDlg", which runs while the
// designed line is tested. Each keeps the record of its stream base (65034,
// 65033, 65035).
#pragma once

#include <cstdint>
#include <string>

#include "streams/dialog_records.hpp"
#include "tv/status_line.hpp"

namespace korm::designers::status_line {

// Where a new element goes relative to the focused one.
enum TInsertChoice : uint16_t { icAfter = 0, icBefore = 1 };

// The record of "StatDefEdDlg". In: Def, the definition edited (null for a
// new one). Out, after OK: Min, Max and, for a new one, Insert.
struct TStatusDefRec {
  const tv::TStatusDef* Def = nullptr;
  uint16_t Min = 0;
  uint16_t Max = 0;
  uint16_t Insert = icAfter;
};

// Min and max in decimal (empty for a new definition). Editing, the insert
// buttons show no choice and cannot be focused. OK is refused, with a
// message, while a field holds no number.
class TStatusDefDialog : public streams::TStatusDefDialogBase {
 public:
  using TStatusDefDialogBase::TStatusDefDialogBase;

  uint16_t DataSize() override { return sizeof(TStatusDefRec); }
  void SetData(const void* rec) override;
  void GetData(void* rec) override;
  bool Valid(uint16_t command) override;
};

// The record of "StatItemEdDlg". In: Item, the item edited (null for a new
// one). Out, after OK: the values and, for a new one, Insert.
struct TStatusItemRec {
  const tv::TStatusItem* Item = nullptr;
  uint16_t Command = 0;
  uint16_t KeyCode = 0;
  std::string Text;
  uint16_t Insert = icAfter;
};

// The command in decimal and the key code as "$" and four hexadecimal digits
// (empty for a new item), the text. Editing, the insert buttons and their
// label are hidden and the text field takes their room.
class TStatusItemDialog : public streams::TStatusItemDialogBase {
 public:
  using TStatusItemDialogBase::TStatusItemDialogBase;

  uint16_t DataSize() override { return sizeof(TStatusItemRec); }
  void SetData(const void* rec) override;
  void GetData(void* rec) override;
  bool Valid(uint16_t command) override;
};

// Its help context is the number typed in its field, read each time it is
// asked (0 while the field holds none), so the tested status line shows the
// definition that covers it.
class TStatusTestDialog : public streams::TStatusTestDialogBase {
 public:
  using TStatusTestDialogBase::TStatusTestDialogBase;

  uint16_t GetHelpCtx() override;
};

tv::TStreamRec& StatusDefDialogRec();   // 65034
tv::TStreamRec& StatusItemDialogRec();  // 65033
tv::TStreamRec& StatusTestDialogRec();  // 65035

}  // namespace korm::designers::status_line

// The two lists of the status line designer: the definitions of the status
// line (help context ranges) and the items of the focused definition.
//
// Both keep the list viewer record of their stream bases (65031, 65032).
// Elements are reached through their chain with a one-entry cache, so that
// drawing consecutive rows walks the chain once; every change of a chain is
// followed by Recount, which drops the cache.
#pragma once

#include <string>

#include "designers/status_line/status_chain.hpp"
#include "streams/control_records.hpp"
#include "tv/status_line.hpp"

namespace korm::designers::status_line {

// Row 0 is the header row "  StatusLine", standing for the whole line; row n
// shows definition n (from 1) as its min and max. Focusing a row broadcasts
// cmStatDefFocused (cmStatHeaderFocused for row 0) to the owner.
class TStatusDefList : public streams::TStatusDefListBase {
 public:
  using TStatusDefListBase::TStatusDefListBase;

  std::string GetText(int item, int maxLen) override;
  void FocusItem(int item) override;
  // A double click presses the default button (Edit).
  void SelectItem(int item) override;
  // Refuses to give up the focus while one of its definitions is moved.
  bool Valid(uint16_t command) override;

  // Shows the definitions of line (lent; null: none) with the focus on row.
  void ShowLine(tv::TStatusLine* line, int row);
  // The chain changed: the range follows it and row gets the focus.
  void Recount(int row);
  // The definition at row (from 1); null for the header row and beyond.
  tv::TStatusDef* DefAt(int row);
  // The definition of the focused row; null on the header row.
  tv::TStatusDef* FocusedDef() { return DefAt(Focused); }

  tv::TStatusLine* Line = nullptr;  // the designer's; not owned
  bool Moving = false;

 private:
  TChainCache<tv::TStatusDef> Cache;
};

// Row n (from 0) shows item n as its command, its key code and its text. Holds
// one definition or none; without one it cannot be focused.
class TStatusItemList : public streams::TStatusItemListBase {
 public:
  using TStatusItemListBase::TStatusItemListBase;

  std::string GetText(int item, int maxLen) override;
  void SelectItem(int item) override;
  bool Valid(uint16_t command) override;

  // Shows the items of def (lent; null: none, and the list is made
  // unselectable) with the focus on row.
  void ShowDef(tv::TStatusDef* def, int row);
  void Recount(int row);
  tv::TStatusItem* ItemAt(int row);
  tv::TStatusItem* FocusedItem() { return ItemAt(Focused); }

  tv::TStatusDef* Def = nullptr;  // lent by the definitions; null when none
  bool Moving = false;

 private:
  TChainCache<tv::TStatusItem> Cache;
};

// The texts of an item's first two columns: the command's name in the
// command table, or its decimal value; the key code's name in the key code
// table, or "$" and four upper-case hexadecimal digits; each at most 30
// characters.
std::string CommandText(uint16_t command);
std::string KeyCodeText(uint16_t keyCode);

tv::TStreamRec& StatusDefListRec();   // 65031
tv::TStreamRec& StatusItemListRec();  // 65032

}  // namespace korm::designers::status_line

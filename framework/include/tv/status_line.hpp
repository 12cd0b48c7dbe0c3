// The status line: definitions that map ranges of help contexts to the keys
// shown and bound on the bottom line, their stored form, and the view.
//
// Status definition list, as stored:
//   count        Integer  number of definitions; 0 or less is the empty list
//   per definition:
//     min, max   Word     inclusive range of help contexts
//     items      Integer  number of items (0 or less: none)
//     per item:  text (string, length 0 = an invisible hot key), key code (Word),
//                command (Word)
// Definitions and items are written in list order.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace tv {

class TStream;

// One key of a definition. An item owns the items after it. An item without
// text is not drawn but its key still fires the command.
struct TStatusItem {
  std::unique_ptr<TStatusItem> Next;
  std::string Text;
  uint16_t KeyCode = 0;
  uint16_t Command = 0;

  TStatusItem() = default;
  TStatusItem(const TStatusItem&) = delete;
  TStatusItem& operator=(const TStatusItem&) = delete;
  ~TStatusItem();
};

// The items in force while the help context lies in Min..Max. A definition
// owns its items and the definitions after it.
struct TStatusDef {
  std::unique_ptr<TStatusDef> Next;
  uint16_t Min = 0;
  uint16_t Max = 0;
  std::unique_ptr<TStatusItem> Items;

  TStatusDef() = default;
  TStatusDef(const TStatusDef&) = delete;
  TStatusDef& operator=(const TStatusDef&) = delete;
  ~TStatusDef();

  bool Covers(uint16_t helpCtx) const { return Min <= helpCtx && helpCtx <= Max; }
};

std::unique_ptr<TStatusDef> NewStatusDef(uint16_t min, uint16_t max,
                                         std::unique_ptr<TStatusItem> items,
                                         std::unique_ptr<TStatusDef> next = nullptr);
std::unique_ptr<TStatusItem> NewStatusKey(std::string_view text, uint16_t keyCode, uint16_t command,
                                          std::unique_ptr<TStatusItem> next = nullptr);

// The first definition in list order that covers helpCtx, or null.
TStatusDef* FindStatusDef(TStatusDef* defs, uint16_t helpCtx);

// Reads a definition list. A damaged list leaves the stream's Status set and
// returns what was read.
std::unique_ptr<TStatusDef> ReadStatusDefList(TStream& s);
void WriteStatusDefList(TStream& s, const TStatusDef* defs);

}  // namespace tv

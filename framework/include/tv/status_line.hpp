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

#include "tv/view.hpp"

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

// Deep copies: a definition with min, max and every item with its text, key
// code and command. CopyStatusDef copies one definition (the copy has no
// Next), CopyStatusDefs the chain from first.
std::unique_ptr<TStatusDef> CopyStatusDef(const TStatusDef& def);
std::unique_ptr<TStatusDef> CopyStatusDefs(const TStatusDef* first);

// The first definition in list order that covers helpCtx, or null.
TStatusDef* FindStatusDef(TStatusDef* defs, uint16_t helpCtx);

// Reads a definition list. A damaged list leaves the stream's Status set and
// returns what was read.
std::unique_ptr<TStatusDef> ReadStatusDefList(TStream& s);
void WriteStatusDefList(TStream& s, const TStatusDef* defs);

// The bottom line (ObjType 42; stored as the view record and the definition
// list). It shows the items of the definition that covers the help context of
// the view that runs at the moment, then the hint for that context after a
// vertical bar. The items' keys fire their commands in the pre-process phase,
// even while their definition shows no text for them.
class TStatusLine : public TView {
 public:
  TStatusLine(const TRect& bounds, std::unique_ptr<TStatusDef> defs);
  explicit TStatusLine(TStream& s);

  void Store(TStream& s) const override;
  void Draw() override;
  TPalette GetPalette() const override;
  // A key of a current item becomes that item's command event in place; a
  // click on an item posts its command on release; the command-set
  // broadcast redraws.
  void HandleEvent(TEvent& event) override;
  // Follows the help context of the running view: finds the definition that
  // covers it and redraws when it changed.
  void Update() override;
  // The text shown after the items for a help context; none by default.
  virtual std::string Hint(uint16_t helpCtx);

  // Puts a new definition list in force (the old one is freed).
  void SetDefs(std::unique_ptr<TStatusDef> defs);
  // The items in force: those of the first definition that covers the help
  // context shown; null when none covers it.
  TStatusItem* CurrentItems() const;
  // The help context whose items are shown.
  uint16_t ShownHelpCtx() const { return Shown; }
  // Shows the items for helpCtx at once; the next Update follows the running
  // view again.
  void ShowHelpCtx(uint16_t helpCtx);

  std::unique_ptr<TStatusDef> Defs;

 private:
  void DrawSelect(const TStatusItem* selected);
  TStatusItem* ItemMouseIsIn(TPoint mouse) const;

  uint16_t Shown = 0;
};

}  // namespace tv

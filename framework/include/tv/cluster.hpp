// Clusters: a column-wise list of items with a mark each, the base of check
// boxes, radio buttons and multi-state check boxes.
//
// Cluster record (ObjType 13, and the start of 14, 15 and 27): the view record,
// then Value (LongInt: the marks), Sel (Integer: the item with the selection
// cursor), EnableMask (LongInt: bit i set when item i can be chosen) and
// Strings (the collection record of a TStringCollection without an ObjType:
// the item texts in display order, then the Duplicates byte). Records of the
// first version (Options & 0x3000 = 0) have Value as a Word, Sel, and no
// EnableMask; they read with EnableMask all ones and gain ofVersion20. The
// writer always writes the current form. After reading, a cluster of at most
// 32 items is selectable exactly when one of its items is enabled.
//
// Data record: Value as a Word (TMultiCheckBoxes: as a LongInt).
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

#include "tv/collection.hpp"
#include "tv/view.hpp"

namespace tv {

class TCluster : public TView {
 public:
  TCluster(const TRect& bounds, std::initializer_list<std::string_view> items);
  explicit TCluster(TStream& s);
  void Store(TStream& s) const override;

  TPalette GetPalette() const override;
  void HandleEvent(TEvent& event) override;
  void SetState(uint16_t aState, bool enable) override;
  // Each item has its own help context: HelpCtx for the first, + n for item n.
  uint16_t GetHelpCtx() override;

  uint16_t DataSize() override;
  void GetData(void* rec) override;
  void SetData(const void* rec) override;

  // True when the item can be chosen (items beyond 31 never can).
  bool ButtonState(int item) const;
  // Enables or disables the items of mask, then makes the cluster selectable
  // exactly when an item is enabled.
  void SetButtonState(uint32_t mask, bool enable);

  // Whether item is marked (check boxes, radio buttons) and which state it
  // shows (multi-state check boxes).
  virtual bool Mark(int item);
  virtual uint8_t MultiMark(int item);
  // Acts on a chosen item.
  virtual void Press(int item);
  // The selection cursor moved to item.
  virtual void MovedTo(int item);

  int Count() const { return Strings->Count(); }

  uint32_t Value = 0;
  int16_t Sel = 0;
  uint32_t EnableMask = 0xFFFFFFFF;
  // The item texts in display order (never null; not kept sorted).
  std::unique_ptr<TStringCollection> Strings;

 protected:
  // Draws the items with icon (5 cells, e.g. " [ ] ") and the mark character
  // of each item's state at its third cell: marker[MultiMark(item)].
  void DrawMultiBox(std::string_view icon, std::string_view marker);
  // Two states: marker's character for marked items, a blank otherwise.
  void DrawBox(std::string_view icon, char marker);
  int Column(int item) const;
  int Row(int item) const;
  // The item under local point p, or -1.
  int FindSel(TPoint p) const;
};

extern TStreamRec RCluster;

}  // namespace tv

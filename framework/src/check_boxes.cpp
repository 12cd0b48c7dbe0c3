// Check boxes and multi-state check boxes: marks, presses and their data.
#include "tv/check_boxes.hpp"

#include <cstring>

namespace tv {

// Supplies the marking and pressing rules for two kinds of cluster, both kept in the shared Value
// field. A plain check box uses one bit per item and toggles it; a multi-state box uses a group of
// bits per item and steps through its states. TCluster calls Mark or MultiMark while drawing and
// Press when an item is chosen.
void TCheckBoxes::Draw() {
  DrawBox(" [ ] ", 'X');
}

bool TCheckBoxes::Mark(int item) {
  return item >= 0 && item < 32 && (Value & (uint32_t(1) << item)) != 0;
}

void TCheckBoxes::Press(int item) {
  if (item >= 0 && item < 32) Value ^= uint32_t(1) << item;
}

TMultiCheckBoxes::TMultiCheckBoxes(const TRect& bounds,
                                   std::initializer_list<std::string_view> items, uint8_t selRange,
                                   uint16_t flags, std::string_view states)
    : TCluster(bounds, items), SelRange(selRange), Flags(flags), States(states.substr(0, 255)) {}

TMultiCheckBoxes::TMultiCheckBoxes(TStream& s) : TCluster(s) {
  SelRange = s.ReadByte();
  Flags = s.ReadWord();
  States = s.ReadStr();
}

void TMultiCheckBoxes::Store(TStream& s) const {
  TCluster::Store(s);
  s.WriteByte(SelRange);
  s.WriteWord(Flags);
  s.WriteStr(States);
}

void TMultiCheckBoxes::Draw() {
  DrawMultiBox(" [ ] ", States);
}

int TMultiCheckBoxes::Shift(int item) const {
  // The high byte of Flags is the number of bits per item and the low byte the mask for one item.
  // With 0x0203, item 3 has its two bits at shift 6.
  int bits = Flags >> 8;
  int shift = item * bits;
  // An item whose bits would not fit in the 32-bit Value has no state: it reads as 0 and ignores
  // presses.
  if (item < 0 || bits == 0 || shift + bits > 32) return -1;
  return shift;
}

uint8_t TMultiCheckBoxes::MultiMark(int item) {
  int shift = Shift(item);
  if (shift < 0) return 0;
  return uint8_t((Value >> shift) & (Flags & 0xFF));
}

void TMultiCheckBoxes::Press(int item) {
  int shift = Shift(item);
  if (shift < 0) return;
  const uint32_t mask = uint32_t(Flags & 0xFF) << shift;
  // Each press counts down and wraps to the top: with SelRange 3 the states run 2, 1, 0, 2.
  int cur = int((Value & mask) >> shift) - 1;
  if (cur >= SelRange || cur < 0) cur = SelRange - 1;
  // Reached with SelRange 0, where the wrap above gives -1.
  if (cur < 0) cur = 0;
  Value = (Value & ~mask) | ((uint32_t(cur) << shift) & mask);
}

uint16_t TMultiCheckBoxes::DataSize() {
  // The whole Value is transferred, unlike the two bytes of the base cluster.
  return 4;
}

void TMultiCheckBoxes::GetData(void* rec) {
  std::memcpy(rec, &Value, 4);
  DrawView();
}

void TMultiCheckBoxes::SetData(const void* rec) {
  std::memcpy(&Value, rec, 4);
  DrawView();
}

TStreamRec RCheckBoxes = MakeViewStreamRec<TCheckBoxes>(15);
TStreamRec RMultiCheckBoxes = MakeViewStreamRec<TMultiCheckBoxes>(27);

}  // namespace tv

// Check boxes, each item on or off, and multi-state check boxes, each item in
// one of several states.
//
// Check boxes record (ObjType 15): the cluster record. Multi-state check boxes
// record (ObjType 27): the cluster record, then SelRange (Byte: the number of
// states), Flags (Word: cf* values, high byte the bits per item, low byte the
// mask of one item's state) and States (string record: the character shown for
// each state).
#pragma once

#include "tv/cluster.hpp"

namespace tv {

class TCheckBoxes : public TCluster {
 public:
  using TCluster::TCluster;
  explicit TCheckBoxes(TStream& s) : TCluster(s) {}

  void Draw() override;
  bool Mark(int item) override;
  void Press(int item) override;
};

enum : uint16_t {
  cfOneBit = 0x0101,
  cfTwoBits = 0x0203,
  cfFourBits = 0x040F,
  cfEightBits = 0x08FF,
};

class TMultiCheckBoxes : public TCluster {
 public:
  TMultiCheckBoxes(const TRect& bounds, std::initializer_list<std::string_view> items,
                   uint8_t selRange, uint16_t flags, std::string_view states);
  explicit TMultiCheckBoxes(TStream& s);
  void Store(TStream& s) const override;

  void Draw() override;
  uint8_t MultiMark(int item) override;
  // Steps the item to its previous state, wrapping to the last one.
  void Press(int item) override;
  uint16_t DataSize() override;
  void GetData(void* rec) override;
  void SetData(const void* rec) override;

  uint8_t SelRange = 0;
  uint16_t Flags = 0;
  std::string States;

 private:
  // Bit position of item's state in Value, or -1 when it does not fit.
  int Shift(int item) const;
};

extern TStreamRec RCheckBoxes;
extern TStreamRec RMultiCheckBoxes;

}  // namespace tv

// Radio buttons: exactly one item of the cluster is chosen; Value is its index.
//
// Radio buttons record (ObjType 14): the cluster record.
#pragma once

#include "tv/cluster.hpp"

namespace tv {

class TRadioButtons : public TCluster {
 public:
  using TCluster::TCluster;
  explicit TRadioButtons(TStream& s) : TCluster(s) {}

  void Draw() override;
  bool Mark(int item) override;
  void MovedTo(int item) override;
  void Press(int item) override;
  void SetData(const void* rec) override;
};

extern TStreamRec RRadioButtons;

}  // namespace tv

// The desktop's background: the whole area filled with one pattern character.
//
// Background record (ObjType 30): the view record, then Pattern (Char).
#pragma once

#include "tv/view.hpp"

namespace tv {

class TBackground : public TView {
 public:
  TBackground(const TRect& bounds, char pattern);
  explicit TBackground(TStream& s);

  void Store(TStream& s) const override;
  void Draw() override;
  TPalette GetPalette() const override;

  char Pattern;
};

}  // namespace tv

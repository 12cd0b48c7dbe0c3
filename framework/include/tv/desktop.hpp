// The desktop: the group of windows between the menu bar and the status line,
// with tiling, cascading and cycling through the windows.
//
// Desktop record (ObjType 31): the group record, then Background (Word:
// subview index of the background) and TileColumnsFirst (Boolean).
#pragma once

#include "tv/group.hpp"

namespace tv {

class TBackground;

class TDesktop : public TGroup {
 public:
  explicit TDesktop(const TRect& bounds);
  explicit TDesktop(TStream& s);

  void Store(TStream& s) const override;

  // Lays the visible tileable windows side by side (Tile) or on top of each
  // other, each one step further down and right (Cascade), inside r.
  void Tile(const TRect& r);
  void Cascade(const TRect& r);
  // Called when the windows do not fit into the rectangle.
  virtual void TileError() {}
  // cmNext brings the bottom window to the top, cmPrev puts the top one at
  // the bottom.
  void HandleEvent(TEvent& event) override;

  // The background subview; null when there is none.
  TBackground* Background = nullptr;
  bool TileColumnsFirst = false;
};

}  // namespace tv

// The scroller: a view that shows a part of a larger virtual area, scrolled by
// Delta and kept inside Limit, and follows its scroll bars.
//
// Scroller record (the start of the outline viewer's): the view record, then
// HScrollBar and VScrollBar (peer references), Delta (Point: the scroll
// offset) and Limit (Point: the size of the virtual area).
#pragma once

#include "tv/scroll_bar.hpp"
#include "tv/view.hpp"

namespace tv {

class TScroller : public TView {
 public:
  // The scroll bars are views of the same owner (or null); not owned.
  TScroller(const TRect& bounds, TScrollBar* hScrollBar, TScrollBar* vScrollBar);
  explicit TScroller(TStream& s);
  void Store(TStream& s) const override;

  TPalette GetPalette() const override;
  void HandleEvent(TEvent& event) override;
  void ChangeBounds(const TRect& bounds) override;
  void SetState(uint16_t aState, bool enable) override;
  // Delta follows the scroll bars; redraws when it changed.
  virtual void ScrollDraw();
  void ScrollTo(int x, int y);
  void SetLimit(int x, int y);

  TScrollBar* HScrollBar = nullptr;
  TScrollBar* VScrollBar = nullptr;
  TPoint Delta;
  TPoint Limit;

 protected:
  int DrawLock = 0;
  bool DrawFlag = false;
  void CheckDraw();
};

}  // namespace tv

// The window frame: border, title, number, close and zoom icons, the resize
// corner and the lines around framed subviews, and the mouse actions on them.
// Stored as the view record (ObjType 2).
#pragma once

#include "tv/view.hpp"

namespace tv {

class TFrame : public TView {
 public:
  explicit TFrame(const TRect& bounds);
  explicit TFrame(TStream& s) : TView(s) {}

  void Draw() override;
  TPalette GetPalette() const override;
  void HandleEvent(TEvent& event) override;
  void SetState(uint16_t aState, bool enable) override;

 private:
  void DragWindow(TEvent& event, uint8_t mode);
  void DrawFramedViews(TDrawBuffer& b, int y, uint8_t attr, const char* lines) const;
};

}  // namespace tv

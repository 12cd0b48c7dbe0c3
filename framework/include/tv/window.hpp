// Windows: a framed group that can be moved, resized, zoomed and closed.
//
// Window record (ObjType 7): the group record, then
//   Flags     Byte     wf* bits
//   ZoomRect  TRect    bounds to go back to when zoomed out
//   Number    Integer  window number, 0 = none
//   Palette   Integer  wp* kind
//   Frame     Word     subview index of the frame
//   Title     string record
#pragma once

#include <string>
#include <string_view>

#include "tv/group.hpp"

namespace tv {

class TFrame;

// The smallest size a window can be given by dragging.
inline constexpr TPoint MinWinSize{16, 6};

class TWindow : public TGroup {
 public:
  TWindow(const TRect& bounds, std::string_view title, int16_t number);
  explicit TWindow(TStream& s);

  void Store(TStream& s) const override;

  // Closes (frees) the window when Valid(cmClose) allows it.
  virtual void Close();
  virtual std::string GetTitle(int maxSize) const;
  TPalette GetPalette() const override;
  void HandleEvent(TEvent& event) override;
  void SetState(uint16_t aState, bool enable) override;
  void SizeLimits(TPoint& min, TPoint& max) override;
  // Toggles between the largest size and ZoomRect.
  virtual void Zoom();

  uint8_t Flags = wfMove | wfGrow | wfClose | wfZoom;
  TRect ZoomRect;
  int16_t Number = wnNoNumber;
  int16_t Palette = wpBlueWindow;
  // The window's frame, a subview; null when the window has none.
  TFrame* Frame = nullptr;
  std::string Title;
};

}  // namespace tv

// Dialogs: gray modal windows that end on OK, Cancel, Yes and No.
//
// Dialog record (ObjType 10): the window record unchanged. A record whose
// Options carry no version bits (Options & 0x3000 == 0) loads with the gray
// palette and ofVersion20 added.
#pragma once

#include "tv/window.hpp"

namespace tv {

class TDialog : public TWindow {
 public:
  TDialog(const TRect& bounds, std::string_view title);
  explicit TDialog(TStream& s);

  TPalette GetPalette() const override;
  // Esc posts cmCancel, Enter broadcasts cmDefault; cmOk, cmCancel, cmYes and
  // cmNo end the modal run.
  void HandleEvent(TEvent& event) override;
  bool Valid(uint16_t command) override;
};

}  // namespace tv

// The push button: a framed title that sends its command when pressed.
//
// Button record (ObjType 12): the view record, then Title (string record, "~"
// around the hot letter), Command (Word), Flags (Byte: bf* bits) and AmDefault
// (Boolean: the button is the default button now). The sfDisabled bit of the
// stored State is not trusted on reading: it follows whether Command is enabled
// in the running program.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "tv/view.hpp"

namespace tv {

enum : uint8_t {
  bfNormal = 0x00,
  bfDefault = 0x01,    // pressed by Enter (cmDefault) unless another button took the role
  bfLeftJust = 0x02,   // title at the left instead of centred
  bfBroadCast = 0x04,  // the command is broadcast to the owner instead of posted
  bfGrabFocus = 0x08,  // a click also selects the button
};

class TButton : public TView {
 public:
  TButton(const TRect& bounds, std::string_view title, uint16_t command, uint8_t flags);
  explicit TButton(TStream& s);
  void Store(TStream& s) const override;

  void Draw() override;
  // Draws the button pressed (down) or released.
  void DrawState(bool down);
  TPalette GetPalette() const override;
  void HandleEvent(TEvent& event) override;
  void SetState(uint16_t aState, bool enable) override;
  // A non-default button that gets the focus takes the default role from the
  // bfDefault button of its owner and gives it back when it loses the focus.
  void MakeDefault(bool enable);
  // Records the owner's history and sends Command.
  virtual void Press();

  std::string Title;
  uint16_t Command = 0;
  uint8_t Flags = 0;
  bool AmDefault = false;
};

extern TStreamRec RButton;

}  // namespace tv

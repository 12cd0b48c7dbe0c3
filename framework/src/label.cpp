// The label: highlight while its control is focused; hot key and click focus
// the control.
#include "tv/label.hpp"

#include "controls_keys.hpp"
#include "tv/group.hpp"

namespace tv {

TLabel::TLabel(const TRect& bounds, std::string_view text, TView* link)
    : TStaticText(bounds, text), Link(link) {
  Options |= ofPreProcess | ofPostProcess;
  EventMask |= evBroadcast;
}

TLabel::TLabel(TStream& s) : TStaticText(s) {
  s.ReadPeer(Link);
}

void TLabel::Store(TStream& s) const {
  TStaticText::Store(s);
  s.WritePeer(Link);
}

TPalette TLabel::GetPalette() const {
  static constexpr char p[] = "\x07\x08\x09\x09";
  return TPalette(p, 4);
}

void TLabel::Draw() {
  uint16_t color = Light ? GetColor(0x0402) : GetColor(0x0301);
  TDrawBuffer b;
  b.MoveChar(0, ' ', uint8_t(color), Size.X);
  b.MoveCStr(1, Text, color);
  WriteLine(0, 0, Size.X, 1, b);
}

void TLabel::FocusLink(TEvent& event) {
  if (Link != nullptr && (Link->Options & ofSelectable) && (Link->State & sfDisabled) == 0)
    Link->Focus();
  ClearEvent(event);
}

void TLabel::HandleEvent(TEvent& event) {
  TStaticText::HandleEvent(event);
  if (event.What == evMouseDown) {
    FocusLink(event);
  } else if (event.What == evKeyDown) {
    bool plain = Owner != nullptr && Owner->Phase == TPhase::PostProcess;
    if (controls::IsHotKey(event, Text, plain)) FocusLink(event);
  } else if (event.What == evBroadcast) {
    uint16_t cmd = event.Message.Command;
    if ((cmd == cmReceivedFocus || cmd == cmReleasedFocus) && Link != nullptr) {
      bool light = (Link->State & sfFocused) != 0;
      if (light != Light) {
        Light = light;
        DrawView();
      }
    }
  }
}

TStreamRec RLabel = MakeViewStreamRec<TLabel>(18);

}  // namespace tv

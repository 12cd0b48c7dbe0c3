// The label: a one-line text that names another control of the dialog; its
// hot key and a click select that control, and it is highlighted while the
// control has the focus.
//
// Label record (ObjType 18): the static text record, then Link (peer
// reference to the labelled control).
#pragma once

#include "tv/static_text.hpp"

namespace tv {

class TLabel : public TStaticText {
 public:
  // link is a view of the same owner, or null; it is not owned.
  TLabel(const TRect& bounds, std::string_view text, TView* link);
  explicit TLabel(TStream& s);
  void Store(TStream& s) const override;

  void Draw() override;
  TPalette GetPalette() const override;
  void HandleEvent(TEvent& event) override;

  TView* Link = nullptr;
  bool Light = false;  // the linked control has the focus

 protected:
  void FocusLink(TEvent& event);
};

extern TStreamRec RLabel;

}  // namespace tv

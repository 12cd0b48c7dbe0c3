// Static text: a text drawn inside the view's bounds, broken into lines at
// carriage returns and between words; a line that starts with character 3 is
// centred.
//
// Static text record (ObjType 17): the view record, then Text (string record;
// control characters are stored as they stand).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tv/view.hpp"

namespace tv {

class TStaticText : public TView {
 public:
  TStaticText(const TRect& bounds, std::string_view text);
  explicit TStaticText(TStream& s);
  void Store(TStream& s) const override;

  void Draw() override;
  TPalette GetPalette() const override;
  // The text as it is shown.
  virtual std::string GetText() const;

  std::string Text;
};

// Breaks text into the lines a static text of the given width shows: at CR
// (with an optional LF after it) and at the last blank before the width; a
// word longer than the width is cut. Centred lines (after character 3) carry
// the flag in the second member.
struct TTextLine {
  std::string Text;
  bool Centred = false;
};
std::vector<TTextLine> BreakText(std::string_view text, int width, int maxLines);

extern TStreamRec RStaticText;

}  // namespace tv

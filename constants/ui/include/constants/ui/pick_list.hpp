// The pick list of a number field: a small window over the field that lists a
// constant table, from which Enter or a double click takes a constant's value.
#pragma once

#include <cstdint>
#include <string>

#include "constants/constant_table.hpp"
#include "tv/input_line.hpp"
#include "tv/list_viewer.hpp"
#include "tv/window.hpp"

namespace korm::constants {

// Where the pick list of an input line with the given bounds opens: from one
// column left of the line and one line above it, 25 columns wide and 9 lines
// high, clipped to the owner's extent, then the bottom edge moved up by one
// line. All in the owner's coordinates.
tv::TRect PickListBounds(const tv::TRect& inputBounds, const tv::TRect& ownerExtent);

// The list of the table's constants (ListLine), hexadecimal or decimal. Enter
// or a double click ends the modal run with cmOk, Esc with cmCancel.
class TConstPickViewer : public tv::TListViewer {
 public:
  // table is not owned and must outlive the viewer.
  TConstPickViewer(const tv::TRect& bounds, tv::TScrollBar* vScrollBar, const TConstantTable& table,
                   bool hex);
  tv::TPalette GetPalette() const override;
  std::string GetText(int item, int maxLen) override;
  void HandleEvent(tv::TEvent& event) override;

  const TConstantTable& Table;
  bool Hex;
};

class TConstPickWindow : public tv::TWindow {
 public:
  TConstPickWindow(const tv::TRect& bounds, const TConstantTable& table, bool hex);
  tv::TPalette GetPalette() const override;
  // The value of the focused constant; false when the table is empty.
  bool Selection(uint16_t& value) const;

  TConstPickViewer* Viewer = nullptr;  // a subview
};

// The text that choosing value puts into a number field: "$" and four
// upper-case hexadecimal digits when hex, else the decimal number.
std::string PickedText(uint16_t value, bool hex);

// Runs the pick list for link (an input line of a group) over table: the
// constant whose value link holds is focused, the window has link's help
// context. On acceptance link's text becomes PickedText(value, hex), cut to
// its MaxLen, and is selected. Returns true when a constant was accepted.
bool RunPickList(tv::TInputLine& link, const TConstantTable& table, bool hex);

}  // namespace korm::constants

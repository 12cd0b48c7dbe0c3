// The pick list window of the number fields.
#include "constants/ui/pick_list.hpp"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "tv/group.hpp"
#include "tv/keys.hpp"

namespace korm::constants {

// Lets the user choose a constant in a small modal window laid over a number field and writes the
// choice back as a decimal or hexadecimal number. RunPickList places the window, focuses the entry
// that fits the typed number and executes it in the field's owner. The viewer ends the modal state
// with cmOk or cmCancel, and only after cmOk is the focused constant read. The viewer refers to
// the caller's table, which must outlive the window.
tv::TRect PickListBounds(const tv::TRect& inputBounds, const tv::TRect& ownerExtent) {
  tv::TRect r;
  r.A.X = int16_t(inputBounds.A.X - 1);
  r.A.Y = int16_t(inputBounds.A.Y - 1);
  r.B.X = int16_t(r.A.X + 25);
  r.B.Y = int16_t(r.A.Y + 9);
  r.Intersect(ownerExtent);
  // Taken off after the clipping, so the window stays clear of the owner's bottom line. In an
  // owner 18 rows high, a field on row 12 gives rows 11 to 20, clipped to 18 and cut to 17, which
  // leaves six rows.
  --r.B.Y;
  return r;
}

std::string PickedText(uint16_t value, bool hex) {
  // The longest results, $FFFF and 65535, need six bytes with the terminator. The value 300 gives
  // $012C or 300.
  char text[8];
  if (hex)
    std::snprintf(text, sizeof text, "$%04X", unsigned(value));
  else
    std::snprintf(text, sizeof text, "%u", unsigned(value));
  return text;
}

// --- TConstPickViewer ---------------------------------------------------------

TConstPickViewer::TConstPickViewer(const tv::TRect& bounds, tv::TScrollBar* vScrollBar,
                                   const TConstantTable& table, bool hex)
    : TListViewer(bounds, 1, nullptr, vScrollBar), Table(table), Hex(hex) {
  SetRange(table.Count());
}

tv::TPalette TConstPickViewer::GetPalette() const {
  // The colours of the framework's history list, whose window this one copies.
  static constexpr char p[] = "\x06\x06\x07\x06\x06";
  return tv::TPalette(p, 5);
}

std::string TConstPickViewer::GetText(int item, int maxLen) {
  if (item < 0 || item >= Table.Count() || maxLen <= 0) return {};
  return ListLine(Table, Table.At(item), size_t(maxLen), Hex);
}

void TConstPickViewer::HandleEvent(tv::TEvent& event) {
  if ((event.What == tv::evMouseDown && event.Mouse.Double) ||
      (event.What == tv::evKeyDown && event.KeyDown.KeyCode == tv::kbEnter)) {
    // A double click first focuses the item under the mouse.
    if (event.What == tv::evMouseDown) TListViewer::HandleEvent(event);
    // The viewer is only a subview; the call is passed up to the window that is being executed.
    EndModal(tv::cmOk);
    ClearEvent(event);
  } else if ((event.What == tv::evKeyDown && event.KeyDown.KeyCode == tv::kbEsc) ||
             (event.What == tv::evCommand && event.Message.Command == tv::cmCancel)) {
    EndModal(tv::cmCancel);
    ClearEvent(event);
  } else {
    TListViewer::HandleEvent(event);
  }
}

// --- TConstPickWindow ---------------------------------------------------------

TConstPickWindow::TConstPickWindow(const tv::TRect& bounds, const TConstantTable& table, bool hex)
    : TWindow(bounds, "", tv::wnNoNumber) {
  // Replaces the default flags, so the window can be closed but not moved, resized or zoomed.
  Flags = tv::wfClose;
  tv::TRect r = GetExtent();
  auto* vBar = new tv::TScrollBar(tv::TRect(r.B.X - 1, r.A.Y + 1, r.B.X, r.B.Y - 1));
  // Lets the scroll bar see keys that the focused list did not use.
  vBar->Options |= tv::ofPostProcess;
  Insert(vBar);
  r.Grow(-1, -1);
  // The window owns the viewer once it is inserted; this pointer is only for access.
  Viewer = new TConstPickViewer(r, vBar, table, hex);
  Insert(Viewer);
}

tv::TPalette TConstPickWindow::GetPalette() const {
  static constexpr char p[] = "\x13\x13\x15\x18\x19\x13\x14";
  return tv::TPalette(p, 7);
}

bool TConstPickWindow::Selection(uint16_t& value) const {
  // In an empty table even item 0 is out of range, so there is no selection and value keeps what
  // it had.
  if (Viewer == nullptr || Viewer->Focused < 0 || Viewer->Focused >= Viewer->Table.Count())
    return false;
  value = Viewer->Table.At(Viewer->Focused).Value;
  return true;
}

bool RunPickList(tv::TInputLine& link, const TConstantTable& table, bool hex) {
  tv::TGroup* owner = link.Owner;
  if (owner == nullptr) return false;
  tv::TRect r = PickListBounds(link.GetBounds(), owner->GetExtent());
  // A window squeezed below its frame and one row of list cannot be used.
  if (r.Width() < 3 || r.Height() < 3) return false;

  auto window = std::make_unique<TConstPickWindow>(r, table, hex);
  window->HelpCtx = link.HelpCtx;
  // The constant typed; a number that no constant has focuses the place where
  // it would stand.
  uint16_t typed = 0;
  ConvertValue(link.Data, typed);
  int index = 0;
  table.Search(typed, index);
  // A number above all constants gives an index one past the end: with 10, 20 and 30 in the table,
  // 99 gives 3, which is cut to 2, the last item.
  window->Viewer->FocusItemNum(std::min<int>(index, table.Count() - 1));

  uint16_t result = owner->ExecView(window.get());
  if (window->Owner != nullptr) window->Owner->Delete(window.get());
  uint16_t value = 0;
  bool accepted = result == tv::cmOk && window->Selection(value);
  if (accepted) link.SetText(PickedText(value, hex));
  link.DrawView();
  return accepted;
}

}  // namespace korm::constants

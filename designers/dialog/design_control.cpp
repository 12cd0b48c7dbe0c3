// The design-time side of the dialog designer's controls.
#include "designers/dialog/design_control.hpp"

#include <algorithm>

#include "designers/dialog/design_commands.hpp"
#include "designers/dialog/design_dialog.hpp"
#include "designers/dialog/design_surface.hpp"
#include "designers/dialog/design_undo.hpp"
#include "designers/dialog/view_options.hpp"
#include "tv/draw_buffer.hpp"
#include "tv/frame.hpp"
#include "tv/keys.hpp"

namespace korm::designers::dialog {

// Gives a dialog's controls their design-time behaviour: the user's attributes are kept in Stored
// while the live view runs with the designer's values. AwakenDesign sets this up through
// BeginDesign, then numbers the control for the tab order and centres it. HandleDesignEvent
// answers the tab broadcasts, moves or resizes the control through Drag and calls the registered
// options handler. SaveAttributes and RestoreAttributes carry Stored through a stream, and
// TFrameClip works out which views cover the window's frame.
TUserValues TUserValues::Of(const tv::TView& v) {
  return {v.Options,  uint16_t(v.State & ~RunTimeStateBits),
          v.HelpCtx,  v.EventMask,
          v.GrowMode, v.DragMode,
          v.Cursor};
}

void TUserValues::PutInto(tv::TView& v) const {
  v.Options = Options;
  // The bits of RunTimeStateBits stay as the live view has them, the others come from the record.
  // Were the mask 0x00F0, a stored 0x0012 and a live 0x0034 would give 0x0032.
  v.State = uint16_t((State & ~RunTimeStateBits) | (v.State & RunTimeStateBits));
  v.HelpCtx = HelpCtx;
  v.EventMask = EventMask;
  v.GrowMode = GrowMode;
  v.DragMode = DragMode;
  v.Cursor = Cursor;
}

TDesignControl* AsDesignControl(tv::TView* v) {
  return dynamic_cast<TDesignControl*>(v);
}

bool StopsAtFrame(const tv::TWindow& window, const tv::TView* child) {
  if (window.Frame == nullptr || child == nullptr) return false;
  const TDesignControl* control = AsDesignControl(const_cast<tv::TView*>(child));
  return control != nullptr && (control->Widened() || control->Attached());
}

bool TFrameClip::CoversFrameOnRow(const tv::TWindow& window, int y) {
  // Rows are expected from top to bottom: a row that is not below the last one starts a new pass
  // and rebuilds Reaching. After row 4, row 5 reuses the list, while row 4 or row 0 collects it
  // again.
  if (y <= LastFrameRow) {
    Reaching.clear();
    for (const tv::TView* v : window.Subviews()) {
      // The walk stops at the frame, because only the views met before it can cover it.
      if (v == window.Frame) break;
      const tv::TRect b = v->GetBounds();
      const bool reaches =
          b.A.X <= 0 || b.A.Y <= 0 || b.B.X >= window.Size.X || b.B.Y >= window.Size.Y;
      if (reaches && (v->State & tv::sfVisible) != 0 && StopsAtFrame(window, v))
        Reaching.push_back(v);
    }
  }
  LastFrameRow = y;
  for (const tv::TView* v : Reaching) {
    const tv::TRect b = v->GetBounds();
    if (y >= b.A.Y && y < b.B.Y) return true;
  }
  return false;
}

const tv::TView* TFrameClip::FrameCellWriter(const tv::TWindow& window, int x, int y) const {
  const tv::TView* frame = window.Frame;
  for (const tv::TView* v : window.Subviews()) {
    if (v == frame) break;
    if ((v->State & tv::sfVisible) == 0 || !v->GetBounds().Contains({int16_t(x), int16_t(y)}))
      continue;
    // The first visible view over the cell decides, and it wins over the frame only when it is in
    // Reaching. CoversFrameOnRow must therefore have filled that list for this pass.
    return std::find(Reaching.begin(), Reaching.end(), v) != Reaching.end() ? v : frame;
  }
  return frame;
}

TDesignSurface* TDesignControl::Surface() const {
  return SurfaceOf(View());
}

std::string TDesignControl::CornerMark() const {
  return "\xD9";
}

void TDesignControl::BeginDesign() {
  tv::TView& v = View();
  Stored = TUserValues::Of(v);
  // The extra column makes room for the corner mark. Stored holds no size, so code that needs the
  // width from the file takes the column off again; a second call would widen the view once more.
  if (Widened()) ++v.Size.X;
  ApplyDesignValues();
}

void TDesignControl::ApplyDesignValues() {
  tv::TView& v = View();
  v.EventMask = DesignEventMask;
  v.DragMode = DesignDragMode;
  if (Attached()) {
    // Attached views keep the user's Options: they are not selectable.
    v.Options = Stored.Options;
    v.GrowMode = 0;
    return;
  }
  v.Options = uint16_t(Stored.Options | DesignOptionBits);
  v.HelpCtx = 0;
  v.GrowMode = Stored.GrowMode;
}

void TDesignControl::AwakenDesign() {
  BeginDesign();
  TDesignSurface* surface = Surface();
  if (surface == nullptr) return;
  // Attached views take no place in the tab order, so they get no number.
  if (!Attached()) TabNumber = surface->AnnounceControl(*this);
  Centre();
}

void TDesignControl::Centre() {
  TDesignSurface* surface = Surface();
  if (surface == nullptr) return;
  // By the width the file gives it, so that a centred text keeps its stored
  // origin.
  tv::TView& v = View();
  const tv::TPoint owner = surface->Window().Size;
  // In a 40-column dialog a text of stored width 10 has Size.X 11. It goes to column (40 - 10) / 2
  // = 15, where the widened size would give 14.
  const int width = v.Size.X - (Widened() ? 1 : 0);
  if (v.Options & tv::ofCenterX) v.Origin.X = int16_t((owner.X - width) / 2);
  if (v.Options & tv::ofCenterY) v.Origin.Y = int16_t((owner.Y - v.Size.Y) / 2);
}

void TDesignControl::StateChanged(uint16_t aState, bool enable) {
  tv::TView& v = View();
  if ((aState & tv::sfFocused) && ShowsTextCursor()) {
    if (enable)
      v.ShowCursor();
    else
      v.HideCursor();
  }
  // The indicator's colour follows the focus and the dragging.
  if (aState & (tv::sfFocused | tv::sfDragging)) v.DrawView();
}

void TDesignControl::SetViewState(uint16_t aState, bool enable) {
  tv::TView& v = View();
  // The qualified call runs the plain TView version, leaving out what the control's own class
  // would do on a state change.
  v.TView::SetState(aState, enable);
  if (aState & (tv::sfSelected | tv::sfActive)) v.DrawView();
  StateChanged(aState, enable);
}

void TDesignControl::FocusChanged(const tv::TView* view) {
  if (view == &View()) View().DrawView();
}

void TDesignControl::FreeOutWith() {
  // The views in OutWith are owned here. Clearing the list afterwards keeps a second call from
  // deleting them again.
  for (tv::TView* v : OutWith) delete v;
  OutWith.clear();
}

// ---- size limits, moving and resizing ----

void TDesignControl::DesignSizeLimits(tv::TPoint& min, tv::TPoint& max) const {
  if (Unlimited) {
    min = {0, 0};
    max = {INT16_MAX, INT16_MAX};
    return;
  }
  const tv::TView& v = View();
  tv::TPoint owner{255, 255};
  if (v.Owner != nullptr) owner = v.Owner->Size;
  const int w = owner.X;
  const int h = owner.Y;
  // While the dialog itself is dragged the controls follow their grow modes
  // unclamped.
  const bool ownerDragged = v.Owner != nullptr && v.Owner->GetState(tv::sfDragging);
  auto set = [](tv::TPoint& p, int x, int y) {
    p.X = int16_t(x);
    p.Y = int16_t(y);
  };
  set(min, 3, 1);
  set(max, ownerDragged ? 255 : w - 2, ownerDragged ? 255 : h - 2);
  switch (SizeRule()) {
    case TSizeRule::Box:
      break;
    case TSizeRule::Button:
      min.Y = 2;
      break;
    case TSizeRule::Text:
      if (!ownerDragged) max.X = int16_t(w - 1);
      break;
    case TSizeRule::Line:
      max.Y = 1;
      break;
    case TSizeRule::ScrollBar:
      set(min, 1, 1);
      break;
    case TSizeRule::HistoryIcon:
      if (!ownerDragged) set(max, 3, 1);
      break;
  }
}

void TDesignControl::PlaceAt(const tv::TRect& bounds) {
  // Locate clamps to the size limits. Unlimited opens them for this one call, so that the bounds
  // are taken as given, even where a drag could not reach them.
  Unlimited = true;
  View().Locate(bounds);
  Unlimited = false;
}

void TDesignControl::Drag(tv::TEvent& event, uint8_t mode) {
  tv::TView& v = View();
  TDesignSurface* surface = Surface();
  if (surface == nullptr) return;
  tv::TWindow& dialog = surface->Window();
  tv::TRect limits = dialog.GetExtent();
  limits.Grow(-1, -1);
  // The indicator column of a text may lie on the frame's column.
  if (Widened()) ++limits.B.X;
  tv::TPoint min, max;
  v.SizeLimits(min, max);
  const tv::TRect before = v.GetBounds();
  v.DragView(event, uint8_t(v.DragMode | mode), limits, min, max);

  // The drag ignores the centring options, so each centred axis is worked out again afterwards.
  // The lock holds back the output until the final place is set.
  dialog.Lock();
  v.DrawView();
  tv::TRect bounds = v.GetBounds();
  const tv::TPoint size = v.Size;
  if (v.Options & tv::ofCenterX) bounds.A.X = int16_t((dialog.Size.X - size.X) / 2);
  if (v.Options & tv::ofCenterY) bounds.A.Y = int16_t((dialog.Size.Y - size.Y) / 2);
  bounds.B = bounds.A + size;
  v.Locate(bounds);
  dialog.Unlock();

  // The comparison comes after the centring, so a plain click, or a drag that ends where it began,
  // leaves no undo record.
  if (v.GetBounds() != before) undo::PushUndo(std::make_unique<TMoveUndo>(*this, before));
}

// ---- attached views ----

void TDesignControl::AlignAttached() {
  const tv::TRect bounds = View().GetBounds();
  for (tv::TView* v : AttachedViews())
    if (TDesignControl* attached = AsDesignControl(v)) attached->AlignTo(bounds);
}

// For a control at (5,2)-(20,3), a history icon goes to (20,2)-(23,3), a one-column view to
// (20,2)-(21,3) and any other view below it to (5,3)-(20,4).
void TDesignControl::AlignTo(const tv::TRect& r) {
  tv::TView& v = View();
  if (SizeRule() == TSizeRule::HistoryIcon)
    v.Locate(tv::TRect(r.B.X, r.A.Y, r.B.X + 3, r.B.Y));
  else if (v.Size.X == 1)
    v.Locate(tv::TRect(r.B.X, r.A.Y, r.B.X + 1, r.B.Y));
  else
    v.Locate(tv::TRect(r.A.X, r.B.Y, r.B.X, r.B.Y + 1));
}

// ---- drawing ----

void TDesignControl::DrawIndicator() {
  tv::TView& v = View();
  if (v.Size.X <= 0 || v.Size.Y <= 0) return;
  TDesignSurface* surface = Surface();
  std::string text;
  if (surface != nullptr && surface->ShowsTabOrder()) {
    if (!Attached()) text = std::to_string(TabNumber);
  } else {
    text = CornerMark();
  }
  // Text wider than the view loses its leading characters: the number 12 shows as 2 in a
  // one-column view.
  if (text.size() > size_t(v.Size.X)) text.erase(0, text.size() - size_t(v.Size.X));
  if (!text.empty()) {
    uint8_t attr = IndicatorNormal;
    if (v.GetState(tv::sfFocused))
      attr = v.GetState(tv::sfDragging) ? IndicatorDragging : IndicatorFocused;
    tv::TDrawBuffer b;
    b.MoveBuf(0, text.data(), attr, int(text.size()));
    const int n = int(text.size());
    v.WriteBuf(v.Size.X - n, v.Size.Y - 1, n, 1, b);
  }
  if ((v.State & tv::sfShadow) && surface != nullptr && surface->Window().Frame != nullptr)
    surface->Window().Frame->DrawView();
}

// ---- events ----

bool TDesignControl::HandleDesignEvent(tv::TEvent& event) {
  tv::TView& v = View();
  if (event.What == tv::evBroadcast) {
    const uint16_t command = event.Message.Command;
    // Focus broadcasts are handled before the test for attached views, so those redraw too. The
    // event stays uncleared because the other controls need to see it.
    if (command == tv::cmReceivedFocus || command == tv::cmReleasedFocus) {
      FocusChanged(static_cast<const tv::TView*>(event.Message.InfoPtr));
      return false;
    }
    if (Attached()) return false;
    const int info = int(event.Message.InfoInt);
    switch (command) {
      case cmTabSelect:
        if (TabNumber != (info & 0xFF)) return false;
        v.Select();
        break;
      case cmTabQuery:
        // A null InfoPtr lets the first control reached answer; otherwise only the view named
        // there does. The number is put in after ClearEvent, so that clearing cannot overwrite it.
        if (event.Message.InfoPtr != nullptr && event.Message.InfoPtr != &v) return false;
        v.ClearEvent(event);
        event.Message.InfoInt = TabNumber;
        return true;
      case cmTabRenumber:
        // The second byte holds the old number and the low byte the new one: 0x0305 turns 3 into
        // 5. Clearing the event below ends the broadcast, so no further control is matched by it.
        if (TabNumber != ((info >> 8) & 0xFF)) return false;
        TabNumber = info & 0xFF;
        break;
      default:
        return false;
    }
    v.ClearEvent(event);
    return true;
  }
  if (Attached()) return false;

  // The basic view handling selects the control on a press.
  v.TView::HandleEvent(event);
  // TView::HandleEvent may clear a press that only selects the control; What has then changed and
  // no drag starts.
  if (event.What == tv::evMouseDown) {
    if (event.Mouse.Double) {
      v.ClearEvent(event);
      TDesignSurface* surface = Surface();
      if (const TOptionsCommand* options = FindOptionsCommand(); options && surface)
        (*options)(*surface, *this);
      return true;
    }
    const tv::TPoint local = v.MakeLocal(event.Mouse.Where);
    // Only the bottom right cell resizes: in a 10 by 2 control that is local (9,1). A press on any
    // other cell moves the control.
    const bool corner = local.X == v.Size.X - 1 && local.Y == v.Size.Y - 1;
    Drag(event, corner ? tv::dmDragGrow : tv::dmDragMove);
    v.ClearEvent(event);
    return true;
  }
  if (event.What == tv::evKeyDown && v.GetState(tv::sfFocused)) {
    if (event.KeyDown.KeyCode == tv::kbEnter) {
      v.ClearEvent(event);
      TDesignSurface* surface = Surface();
      if (const TOptionsCommand* options = FindOptionsCommand(); options && surface)
        (*options)(*surface, *this);
      return true;
    }
    if (event.KeyDown.KeyCode == tv::kbCtrlEnter) {
      Drag(event, tv::dmDragMove | tv::dmDragGrow);
      v.ClearEvent(event);
      return true;
    }
  }
  return false;
}

// ---- the attribute snapshot ----

void TDesignControl::SaveAttributes(tv::TStream& s) const {
  // RestoreAttributes reads back in this order and with these widths, so both must change
  // together. The cursor position is not part of the snapshot.
  s.WriteWord(Stored.Options);
  s.WriteWord(Stored.State);
  s.WriteWord(Stored.HelpCtx);
  s.WriteWord(Stored.EventMask);
  s.WriteByte(Stored.GrowMode);
  s.WriteByte(Stored.DragMode);
}

void TDesignControl::RestoreAttributes(tv::TStream& s) {
  Stored.Options = s.ReadWord();
  Stored.State = s.ReadWord();
  Stored.HelpCtx = s.ReadWord();
  Stored.EventMask = s.ReadWord();
  Stored.GrowMode = s.ReadByte();
  Stored.DragMode = s.ReadByte();
  tv::TView& v = View();
  // This is read before the calls below overwrite the live Options; later a frame that was
  // switched off could not be noticed.
  const bool wasFramed = (v.Options & tv::ofFramed) != 0;
  ApplyLiveState(Stored, v);
  ApplyDesignValues();
  v.DrawView();
  // A frame line that went off stays on the dialog's frame until it redraws.
  if (TDesignSurface* surface = Surface();
      surface && wasFramed && !(v.Options & tv::ofFramed) && surface->Window().Frame)
    surface->Window().Frame->DrawView();
}

}  // namespace korm::designers::dialog

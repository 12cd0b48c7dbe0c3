// What every design-time control of the dialog designer has in common: the
// user's values kept apart from the values it runs with on screen, its tab
// number, its corner or tab indicator, selection, moving and resizing, and
// the views attached to it (scroll bars, history icon).
//
// Field access for the option dialogs and the other commands:
// - Stored holds the user's Options, State, HelpCtx, EventMask, GrowMode and
//   DragMode: read and write them there, never in the live tv::TView fields,
//   which run with the design values (ApplyDesignValues puts them there again
//   after Stored changed; Store writes Stored to the file).
// - The control's own fields (a button's Title, an input line's MaxLen, ...)
//   are the live fields of the standard class and go to the file as they are.
// - TabNumber is 1 .. the dialog's ControlCount for controls, 0 for the
//   attached views; TDesignDialog keeps the numbers dense (the subview
//   designer's one control keeps the number it was made with).
// - Bounds are the live bounds. Static texts, parameter texts and labels are
//   one column wider on screen than in the file (Widened()).
// - AttachedViews() names the scroll bars or the history icon that belong to
//   the control; they follow its bounds (AlignAttached) and leave and return
//   with it when it is removed and re-inserted.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tv/view.hpp"

namespace korm::designers::dialog {

class TDesignSurface;

// The values of a view as the user set them. Cursor is the one the view was
// read or made with: focusing a control on the edit surface moves the live
// cursor, which is no change of the user's.
struct TUserValues {
  uint16_t Options = 0;
  uint16_t State = 0;
  uint16_t HelpCtx = 0;
  uint16_t EventMask = 0;
  uint8_t GrowMode = 0;
  uint8_t DragMode = 0;
  tv::TPoint Cursor;

  // The live values of v, without the run-time State bits.
  static TUserValues Of(const tv::TView& v);
  // Puts the values into v's live fields; v keeps its run-time State bits.
  void PutInto(tv::TView& v) const;
  friend bool operator==(const TUserValues&, const TUserValues&) = default;
};

// The State bits that only the running program sets; they are not the user's.
inline constexpr uint16_t RunTimeStateBits = tv::sfRunTimeOnly | tv::sfDragging | tv::sfModal;

// Live design values of every control.
inline constexpr uint16_t DesignOptionBits =
    0x0037;  // selectable, top select, first click, pre/post
inline constexpr uint16_t DesignEventMask = 0xFF1F;
inline constexpr uint8_t DesignDragMode = 0xF0;

// The fixed attributes of the indicators.
inline constexpr uint8_t IndicatorNormal = 0x70;
inline constexpr uint8_t IndicatorFocused = 0x7F;
inline constexpr uint8_t IndicatorDragging = 0x7A;

// How a control's largest size follows the dialog's size W x H.
enum class TSizeRule : uint8_t {
  Box,         // min 3 x 1, max (W - 2) x (H - 2)
  Button,      // min 3 x 2, max (W - 2) x (H - 2)
  Text,        // min 3 x 1, max (W - 1) x (H - 2)
  Line,        // min 3 x 1, max (W - 2) x 1
  ScrollBar,   // min 1 x 1, max (W - 2) x (H - 2)
  HistoryIcon  // always 3 x 1
};

// The design-time side of a control; the classes of design_controls.hpp
// derive from it and from their standard control class.
class TDesignControl {
 public:
  virtual ~TDesignControl() { FreeOutWith(); }

  virtual tv::TView& View() = 0;
  const tv::TView& View() const { return const_cast<TDesignControl*>(this)->View(); }

  // Scroll bars and history icons: not numbered, not selectable.
  virtual bool Attached() const { return false; }
  // Static texts, parameter texts and labels: one column wider on screen.
  virtual bool Widened() const { return false; }
  virtual TSizeRule SizeRule() const { return TSizeRule::Box; }
  // The corner indicator while tab numbers are hidden.
  virtual std::string CornerMark() const;
  // Static texts, parameter texts and sorted list boxes show the text cursor
  // while they are focused (input lines and memos do by themselves).
  virtual bool ShowsTextCursor() const { return false; }
  // The focus moved to or from view (cmReceivedFocus, cmReleasedFocus):
  // the control redraws when it is that view.
  virtual void FocusChanged(const tv::TView* view);
  // The views attached to this control while it stands in a dialog.
  virtual std::vector<tv::TView*> AttachedViews() const { return {}; }
  // Places every attached view beside the control's bounds.
  void AlignAttached();
  // Places an attached view beside bounds (the owning control's).
  void AlignTo(const tv::TRect& bounds);

  // The window the control stands in; null while it is out of one.
  TDesignSurface* Surface() const;

  // A control that was just built or read: Stored := its live values, then
  // the design values; static texts, parameter texts and labels grow one
  // column.
  void BeginDesign();
  // Puts the design values into the live fields (from Stored).
  void ApplyDesignValues();
  // Moves the control to the centre of its dialog where its Options ask for
  // it (ofCenterX, ofCenterY), by the width the file gives it.
  void Centre();

  // The limits of moving and resizing in the dialog (Part of the common
  // event handling; used by Locate through SizeLimits).
  void DesignSizeLimits(tv::TPoint& min, tv::TPoint& max) const;
  // Re-places the control at exactly bounds, whatever its size limits say:
  // an undone or redone move puts back the bounds it had (a subview wider
  // than its window keeps its width).
  void PlaceAt(const tv::TRect& bounds);
  // Moves and/or resizes the control with the mouse (event is the press) or
  // the keyboard; mode holds dmDragMove and/or dmDragGrow. Records a move
  // undo action when the bounds changed.
  void Drag(tv::TEvent& event, uint8_t mode);

  // The indicator written over the bottom-right corner after drawing.
  void DrawIndicator();

  // The attribute snapshot of the options undo record: writes what an option
  // dialog may change and reads it back. Here the stored attributes (four
  // Words, two Bytes); the classes add their own fields.
  virtual void SaveAttributes(tv::TStream& s) const;
  virtual void RestoreAttributes(tv::TStream& s);

  TUserValues Stored;
  // 1 .. the dialog's control count; 0 for attached views and while unnumbered.
  int TabNumber = 0;

  // While the control is out of its dialog (deleted, or its insertion
  // undone): the attached views that left with it (the control owns them
  // then) and the label that was linked to it.
  std::vector<tv::TView*> OutWith;
  tv::TView* LinkedLabel = nullptr;

 protected:
  TDesignControl() = default;
  TDesignControl(const TDesignControl&) = delete;
  TDesignControl& operator=(const TDesignControl&) = delete;
  // Frees the attached views that are out of the dialog with the control.
  void FreeOutWith();
  void AwakenDesign();
  void StateChanged(uint16_t aState, bool enable);
  // The plain view's state change and redraw, for the classes whose standard
  // SetState changes stored fields (a button's AmDefault, an input line's
  // selection).
  void SetViewState(uint16_t aState, bool enable);
  // The common handling of the design-time controls; true when the event was
  // taken (it is then cleared).
  bool HandleDesignEvent(tv::TEvent& event);
  // Writes the control as the file holds it: the user's values and the file
  // width in, write(s), the design values back.
  template <class Write>
  void StoreAsUser(Write&& write) const;

 private:
  // Set while PlaceAt re-places the control: no size limits then.
  bool Unlimited = false;
};

// The design-time control of v, or null when v is none.
TDesignControl* AsDesignControl(tv::TView* v);

// ---- implementation of the template ----

template <class Write>
void TDesignControl::StoreAsUser(Write&& write) const {
  // Store is const, but the control writes its user's values through its own
  // live fields and puts the design values back at once.
  tv::TView& v = const_cast<TDesignControl*>(this)->View();
  const TUserValues live = TUserValues::Of(v);
  const uint16_t state = v.State;
  Stored.PutInto(v);
  if (Widened()) --v.Size.X;
  write();
  if (Widened()) ++v.Size.X;
  live.PutInto(v);
  v.State = state;
}

}  // namespace korm::designers::dialog

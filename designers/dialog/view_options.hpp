// "Edit view options" (ViewOptDlg): the stored State, DragMode, GrowMode,
// EventMask and Options of a control or of the designed dialog, as five
// check-box clusters.
#pragma once

#include <cstdint>

#include "designers/dialog/design_control.hpp"
#include "tv/view.hpp"

namespace korm::designers::dialog {

// The data record of ViewOptDlg: the value of each cluster, in the order of
// the dialog.
struct TViewOptRec {
  uint16_t State = 0;      // sfVisible, sfCursorVis, sfCursorIns, sfShadow, sfDisabled
  uint16_t DragMode = 0;   // dmLimitLoX .. dmLimitHiY
  uint16_t GrowMode = 0;   // gfGrowLoX .. gfGrowRel
  uint16_t EventMask = 0;  // evMouseDown .. evKeyDown, evCommand, evBroadcast
  uint16_t Options = 0;    // ofSelectable .. ofVersion20
  friend bool operator==(const TViewOptRec&, const TViewOptRec&) = default;
};

// What the dialog shows for the user's values.
TViewOptRec ShowViewOptions(const TUserValues& stored);
// The chosen values written into stored; liveState gives the bits of the
// stored State that the dialog does not show (0xFEF0), and the EventMask
// bits it does not show stay.
void TakeViewOptions(const TViewOptRec& rec, TUserValues& stored, uint16_t liveState);
// The chosen sfCursorVis, sfCursorIns and sfShadow applied to a live view.
void ApplyLiveState(const TUserValues& stored, tv::TView& view);

// Runs ViewOptDlg for control; on OK its stored values change, the live
// State takes the three bits and the live Options follow the stored ones.
// False when it was cancelled or is missing.
bool EditViewOptions(TDesignControl& control);
// The same for the designed dialog (its Stored): only the live State bits
// are applied to the designer window.
bool EditViewOptions(TUserValues& stored, tv::TView& dialog);

}  // namespace korm::designers::dialog

// The view options dialog: its five clusters and the stored fields they edit.
#include "designers/dialog/view_options.hpp"

#include <cstring>

#include "designers/common/designer_services.hpp"

namespace korm::designers::dialog {

namespace {

// The State items 1-4 are the low bits, item 5 is sfDisabled; the other bits
// come from the live State, without those only the running program sets.
constexpr uint16_t StateLowBits = 0x000F;
constexpr uint16_t StateKeptBits = 0xFEF0;
// EventMask items 1-5 are the mouse and key bits, items 6 and 7 evCommand
// and evBroadcast.
constexpr uint16_t EventLowBits = 0x001F;
constexpr uint16_t EventMessageBits = 0x0300;

bool RunViewOptDlg(TUserValues& stored, uint16_t liveState) {
  TViewOptRec rec = ShowViewOptions(stored);
  if (ExecuteResourceDialog("ViewOptDlg", &rec) == tv::cmCancel) return false;
  TakeViewOptions(rec, stored, liveState);
  return true;
}

}  // namespace

TViewOptRec ShowViewOptions(const TUserValues& stored) {
  TViewOptRec rec;
  rec.State =
      uint16_t((stored.State & StateLowBits) | ((stored.State & tv::sfDisabled) ? 0x10 : 0));
  rec.DragMode = uint16_t((stored.DragMode >> 4) & 0x0F);
  rec.GrowMode = uint16_t(stored.GrowMode & 0x1F);
  rec.EventMask =
      uint16_t((stored.EventMask & EventLowBits) | ((stored.EventMask & EventMessageBits) >> 3));
  rec.Options = uint16_t(stored.Options & 0x1FFF);
  return rec;
}

void TakeViewOptions(const TViewOptRec& rec, TUserValues& stored, uint16_t liveState) {
  stored.State = uint16_t((rec.State & StateLowBits) | ((rec.State & 0x10) ? tv::sfDisabled : 0) |
                          (liveState & StateKeptBits & ~RunTimeStateBits));
  stored.DragMode = uint8_t((rec.DragMode & 0x0F) << 4);
  stored.GrowMode = uint8_t(rec.GrowMode);
  stored.EventMask =
      uint16_t((stored.EventMask & ~(EventLowBits | EventMessageBits)) |
               (rec.EventMask & EventLowBits) | ((rec.EventMask << 3) & EventMessageBits));
  stored.Options = rec.Options;
}

void ApplyLiveState(const TUserValues& stored, tv::TView& view) {
  for (uint16_t bit : {tv::sfCursorVis, tv::sfCursorIns, tv::sfShadow})
    if ((view.State & bit) != (stored.State & bit)) view.SetState(bit, (stored.State & bit) != 0);
}

bool EditViewOptions(TDesignControl& control) {
  tv::TView& view = control.View();
  if (!RunViewOptDlg(control.Stored, view.State)) return false;
  ApplyLiveState(control.Stored, view);
  control.ApplyDesignValues();
  view.DrawView();
  return true;
}

bool EditViewOptions(TUserValues& stored, tv::TView& dialog) {
  if (!RunViewOptDlg(stored, dialog.State)) return false;
  ApplyLiveState(stored, dialog);
  return true;
}

}  // namespace korm::designers::dialog

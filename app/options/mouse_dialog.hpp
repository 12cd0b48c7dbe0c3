// The Mouse options dialog ("MouseSettingsDlg"): the double-click speed on a
// scroll bar that takes effect at once, a text to try it on, and the swap of
// the mouse buttons.
#pragma once

#include <cstdint>

#include "app/options/options.hpp"
#include "app/state/state_host.hpp"
#include "streams/control_records.hpp"
#include "streams/dialog_records.hpp"

namespace korm::app {

// 65110: "Fast       Medium      Slow"; every double click inside it switches
// it between its two colours, so that the user can try the speed.
class TDoubleClickText : public streams::TDoubleClickTextBase {
 public:
  using TDoubleClickTextBase::TDoubleClickTextBase;

  void Draw() override;
  // Colour 1 the static text's, colour 2 the selected label's.
  tv::TPalette GetPalette() const override;
  void HandleEvent(tv::TEvent& event) override;

  bool Highlighted = false;
};

// 65111: the dialog keeps its scroll bar at the double-click interval.
class TMouseDialog : public streams::TMouseDialogBase {
 public:
  using TMouseDialogBase::TMouseDialogBase;

  // Once loaded, the scroll bar shows the interval in force.
  void Awaken() override;
  // Every change of the scroll bar becomes the interval in force at once.
  void HandleEvent(tv::TEvent& event) override;
};

// Puts the behaviour classes of the Options dialogs in force for their
// ObjTypes (65110, 65111), after the program's stream types are registered.
void RegisterOptionsDialogs();

// Options/Mouse: runs the dialog with the button swap as its data. OK takes
// the swap over; any other end puts back the interval the dialog started with.
// Returns the command that ended the dialog (cmCancel when it is missing).
uint16_t ExecuteMouseOptions(TStateHost& host, TOptions& options = AppOptions());

}  // namespace korm::app

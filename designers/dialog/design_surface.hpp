// The window that design-time controls stand in: the dialog designer's
// dialog with its numbered controls, or the subview designer's window with
// its one control. The controls, their undo actions, the option dialogs and
// the new-control commands reach their window through this interface only,
// so they work the same on both.
#pragma once

#include <memory>

#include "tv/window.hpp"

namespace korm::designers::dialog {

class TDesignControl;

class TDesignSurface {
 public:
  // The window itself; its subviews are the controls and their attached views.
  virtual tv::TWindow& Window() = 0;
  // Controls show their tab numbers instead of their corner marks.
  virtual bool ShowsTabOrder() const { return false; }
  // A control read into the window announces itself when it awakens; the
  // tab number it gets.
  virtual int AnnounceControl(TDesignControl& control) = 0;
  // Whether one more control may come in; false after the message saying why not.
  virtual bool RoomForControl() = 0;
  // Adds a new control built in code with its bounds and contents as the
  // file would hold them: it takes its design values, comes in at the front
  // and selected, an insert undo action records it, and the window is
  // modified. Views attached to it are inserted by the caller first. Null
  // (the control freed) when it is refused.
  virtual TDesignControl* AddNewControl(std::unique_ptr<tv::TView> view) = 0;
  // Takes control out of the window (not freed), with its attached views;
  // the window is modified.
  virtual void RemoveControl(TDesignControl& control) = 0;
  // Puts a removed control back, selected.
  virtual void ReinsertControl(TDesignControl& control) = 0;
  // An edit of a control (its option dialog) was accepted.
  virtual void MarkModified() = 0;

 protected:
  TDesignSurface() = default;
  ~TDesignSurface() = default;
};

// The surface that v stands in, or null.
inline TDesignSurface* SurfaceOf(const tv::TView& v) {
  return dynamic_cast<TDesignSurface*>(v.Owner);
}

}  // namespace korm::designers::dialog

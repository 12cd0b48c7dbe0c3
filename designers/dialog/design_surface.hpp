// The window that design-time controls stand in: the dialog designer's
// dialog with its numbered controls, or the subview designer's window with
// its one control. The controls, their undo actions, the option dialogs and
// the new-control commands reach their window through this interface only,
// so they work the same on both.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "tv/driver.hpp"
#include "tv/frame.hpp"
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

// ---- drawing at the frame ----
// Texts widened by their indicator column and attached views (scroll bars,
// history icons) may reach the frame of their window; they stop at it, and
// the frame shows through them there. The file keeps their bounds.

// Whether child's writes stop at window's frame.
bool StopsAtFrame(const tv::TWindow& window, const tv::TView* child);

// How a design window passes on the rows its subviews write: the window's
// WriteChild hands each row to Write with pass(writer, y, x, count, cells),
// its own TGroup::WriteChild. The cells on the frame of a view that stops at
// it are dropped; the frame's own cells there are written as that view would
// write them, so the views in front still hide them.
class TFrameClip {
 public:
  template <class Pass>
  void Write(const tv::TWindow& window, const tv::TView* child, int y, int x, int count,
             const tv::TScreenCell* cells, Pass&& pass);

 private:
  // The frame writes its rows from the top: a row at or above the last one
  // starts a new drawing of it, and the views that stop at the frame and
  // reach it are looked up again.
  bool CoversFrameOnRow(const tv::TWindow& window, int y);
  // The view that writes cell (x, y) of the frame: the front-most one of
  // Reaching that covers it when no other view covers it before, otherwise
  // the frame itself.
  const tv::TView* FrameCellWriter(const tv::TWindow& window, int x, int y) const;

  std::vector<const tv::TView*> Reaching;
  int LastFrameRow = INT16_MAX;
};

template <class Pass>
void TFrameClip::Write(const tv::TWindow& window, const tv::TView* child, int y, int x, int count,
                       const tv::TScreenCell* cells, Pass&& pass) {
  const bool frame = child == window.Frame;
  const bool borderRow = y == 0 || y == window.Size.Y - 1;
  const bool onBorder = borderRow || x <= 0 || x + count >= window.Size.X;
  if (!(frame ? CoversFrameOnRow(window, y) : onBorder && StopsAtFrame(window, child))) {
    pass(child, y, x, count, cells);
    return;
  }
  auto writerOf = [&](int cx) -> const tv::TView* {
    if (!borderRow && cx != 0 && cx != window.Size.X - 1) return child;
    return frame ? FrameCellWriter(window, cx, y) : nullptr;
  };
  for (int i = 0; i < count;) {
    const tv::TView* writer = writerOf(x + i);
    int j = i + 1;
    while (j < count && writerOf(x + j) == writer) ++j;
    if (writer != nullptr) pass(writer, y, x + i, j - i, cells + i);
    i = j;
  }
}

// A design window over the window class Base whose subviews' rows pass
// through a TFrameClip.
template <class Base>
class TFrameClipped : public Base {
 public:
  using Base::Base;

 protected:
  void WriteChild(const tv::TView* child, int y, int x, int count,
                  const tv::TScreenCell* cells) override {
    Clip.Write(*this, child, y, x, count, cells,
               [this](const tv::TView* c, int cy, int cx, int n, const tv::TScreenCell* row) {
                 Base::WriteChild(c, cy, cx, n, row);
               });
  }

 private:
  TFrameClip Clip;
};

// The surface that v stands in, or null.
inline TDesignSurface* SurfaceOf(const tv::TView& v) {
  return dynamic_cast<TDesignSurface*>(v.Owner);
}

}  // namespace korm::designers::dialog

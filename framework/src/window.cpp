// Windows: construction, the window record, closing, zooming and the window
// commands that follow the selection.
#include "tv/window.hpp"

#include "tv/frame.hpp"
#include "tv/keys.hpp"

namespace tv {

// Gives a group the behaviour of a framed, titled window. A new window inserts its own frame and
// takes its first bounds as the zoom rectangle. HandleEvent lets the group see each event first
// and then acts on the window commands, the Tab keys and selection by number. SetState ties the
// window commands to the selection, and Zoom swaps between full size and ZoomRect.
TWindow::TWindow(const TRect& bounds, std::string_view title, int16_t number)
    : TGroup(bounds), Number(number), Title(title) {
  State |= sfShadow;
  Options |= ofSelectable | ofTopSelect;
  GrowMode = gfGrowAll | gfGrowRel;
  Frame = new TFrame(GetExtent());
  Insert(Frame);
  ZoomRect = GetBounds();
}

TWindow::TWindow(TStream& s) : TGroup(s) {
  Flags = s.ReadByte();
  ZoomRect = s.ReadRect();
  Number = s.ReadInt();
  Palette = s.ReadInt();
  // The frame was stored among the subviews, so it is looked up by its index and not created
  // again. The cast leaves Frame null if another kind of view stands there.
  Frame = dynamic_cast<TFrame*>(At(s.ReadWord()));
  Title = s.ReadStr();
}

// The order of the fields must match the reading constructor, and the subviews must come first
// because the frame is written as an index into them.
void TWindow::Store(TStream& s) const {
  TGroup::Store(s);
  s.WriteByte(Flags);
  s.WriteRect(ZoomRect);
  s.WriteInt(Number);
  s.WriteInt(Palette);
  s.WriteWord(uint16_t(IndexOf(Frame)));
  s.WriteStr(Title);
}

void TWindow::Close() {
  if (Valid(cmClose)) Destroy(this);
}

std::string TWindow::GetTitle(int) const {
  return Title;
}

TPalette TWindow::GetPalette() const {
  return WindowPalette(Palette);
}

void TWindow::HandleEvent(TEvent& event) {
  TGroup::HandleEvent(event);
  if (event.What == evCommand) {
    void* info = event.Message.InfoPtr;
    switch (event.Message.Command) {
      case cmResize:
        if (Flags & (wfMove | wfGrow)) {
          TRect limits = Owner != nullptr ? Owner->GetExtent() : GetExtent();
          TPoint min, max;
          SizeLimits(min, max);
          DragView(event, DragMode | (Flags & (wfMove | wfGrow)), limits, min, max);
          ClearEvent(event);
        }
        break;
      case cmClose:
        // A close command that carries another window's pointer is left alone; a null pointer
        // means whichever window receives it.
        if ((Flags & wfClose) && (info == nullptr || info == this)) {
          ClearEvent(event);
          if ((State & sfModal) == 0) {
            Close();
          } else {
            // A modal window is still being run by its caller, so it is not destroyed here: a
            // queued cmCancel takes the place of the close.
            TEvent cancel;
            cancel.What = evCommand;
            cancel.Message.Command = cmCancel;
            PutEvent(cancel);
          }
        }
        break;
      case cmZoom:
        if ((Flags & wfZoom) && (info == nullptr || info == this)) {
          Zoom();
          ClearEvent(event);
        }
        break;
      default:
        break;
    }
  } else if (event.What == evKeyDown) {
    if (event.KeyDown.KeyCode == kbTab) {
      FocusNext(false);
      ClearEvent(event);
    } else if (event.KeyDown.KeyCode == kbShiftTab) {
      FocusNext(true);
      ClearEvent(event);
    }
  } else if (event.What == evBroadcast && event.Message.Command == cmSelectWindowNum &&
             event.Message.InfoInt == Number && Number != wnNoNumber && (Options & ofSelectable)) {
    Select();
    ClearEvent(event);
  }
}

void TWindow::SetState(uint16_t aState, bool enable) {
  TGroup::SetState(aState, enable);
  // The nested call passes sfActive, which matches neither test here, so the recursion ends after
  // one step.
  if (aState == sfSelected) SetState(sfActive, enable);
  if (aState == sfSelected || (aState == sfExposed && (State & sfSelected))) {
    TCommandSet commands{cmNext, cmPrev};
    if (Flags & (wfGrow | wfMove)) commands += cmResize;
    if (Flags & wfClose) commands += cmClose;
    if (Flags & wfZoom) commands += cmZoom;
    SetCmdState(commands, enable);
  }
}

void TWindow::SizeLimits(TPoint& min, TPoint& max) {
  TView::SizeLimits(min, max);
  min = MinWinSize;
}

void TWindow::Zoom() {
  TPoint min, max;
  SizeLimits(min, max);
  // ZoomRect is renewed only when leaving a size other than the maximum. With a maximum of 80 by
  // 23, a window at (5,3)-(45,15) goes to (0,0)-(80,23), and the next call brings it back.
  if (Size != max) {
    ZoomRect = GetBounds();
    Locate(TRect(TPoint{0, 0}, max));
  } else {
    Locate(ZoomRect);
  }
}

}  // namespace tv

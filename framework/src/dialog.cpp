// Dialogs: the gray modal window and its keys.
#include "tv/dialog.hpp"

#include "tv/keys.hpp"

namespace tv {

TDialog::TDialog(const TRect& bounds, std::string_view title) : TWindow(bounds, title, wnNoNumber) {
  Options |= ofVersion20;
  GrowMode = 0;
  Flags = wfMove | wfClose;
  Palette = dpGrayDialog;
}

// A stream without version bits gets the gray palette and is marked with the version, so storing
// it again keeps the palette.
TDialog::TDialog(TStream& s) : TWindow(s) {
  if ((Options & ofVersion) == 0) {
    Palette = dpGrayDialog;
    Options |= ofVersion20;
  }
}

TPalette TDialog::GetPalette() const {
  return DialogPalette(Palette);
}

// The window and its controls see the event first, so a control that clears Enter or Esc keeps it
// from the dialog. What is left becomes a new queued event.
void TDialog::HandleEvent(TEvent& event) {
  TWindow::HandleEvent(event);
  if (event.What == evKeyDown && !event.KeyDown.Pasted) {  // pasted text is never a command
    TEvent post;
    if (event.KeyDown.KeyCode == kbEsc) {
      post.What = evCommand;
      post.Message.Command = cmCancel;
    } else if (event.KeyDown.KeyCode == kbEnter) {
      post.What = evBroadcast;
      post.Message.Command = cmDefault;
    } else {
      return;
    }
    PutEvent(post);
    ClearEvent(event);
  } else if (event.What == evCommand) {
    switch (event.Message.Command) {
      case cmOk:
      case cmCancel:
      case cmYes:
      case cmNo:
        // Without the modal state the command stays uncleared, so an owner can still handle it.
        if (State & sfModal) {
          EndModal(event.Message.Command);
          ClearEvent(event);
        }
        break;
      default:
        break;
    }
  }
}

// Cancel skips the subviews' checks, so bad input cannot keep the user in the dialog.
bool TDialog::Valid(uint16_t command) {
  if (command == cmCancel) return true;
  return TGroup::Valid(command);
}

}  // namespace tv

// The help window: its scroll bars and viewer, topic switching with a
// history of the topics shown, and the notice that it went away.
#include "tv/help_window.hpp"

#include "tv/keys.hpp"
#include "tv/program.hpp"
#include "tv/scroll_bar.hpp"

namespace tv {

THelpWindow::THelpWindow(std::unique_ptr<THelpFile> file, uint16_t context)
    : TWindow(TRect(0, 0, 70, 20), "Help", wnNoNumber), File(std::move(file)) {
  Options |= ofCenterX | ofCenterY;
  HelpCtx = hcHelpWindow;

  TRect r = GetExtent();
  auto* vBar = new TScrollBar(TRect(r.B.X - 1, r.A.Y + 1, r.B.X, r.B.Y - 1));
  vBar->Options |= ofPostProcess;
  Insert(vBar);
  auto* hBar = new TScrollBar(TRect(r.A.X + 2, r.B.Y - 1, r.B.X - 2, r.B.Y));
  hBar->Options |= ofPostProcess;
  Insert(hBar);

  r.Grow(-2, -1);
  Viewer = new THelpViewer(r, hBar, vBar, *File, context);
  Viewer->OnFollow = [this](uint16_t target) { ShowTopic(target); };
  Insert(Viewer);
}

THelpWindow::~THelpWindow() {
  // Only the address travels: whoever kept this window compares it and
  // forgets the window, it never reaches through it.
  if (TProgram::Application != nullptr) {
    TEvent closed;
    closed.What = evBroadcast;
    closed.Message.Command = cmHelpClosed;
    closed.Message.InfoPtr = this;
    TProgram::Application->PutEvent(closed);
  }
}

TPalette THelpWindow::GetPalette() const {
  return HelpWindowPalette();
}

void THelpWindow::ShowTopic(uint16_t context) {
  if (context == Viewer->Context()) return;
  History.push_back(Viewer->Context());
  if (History.size() > MaxHistory) History.erase(History.begin());
  Viewer->SwitchToTopic(context);
}

bool THelpWindow::PrevTopic() {
  if (History.empty()) return false;
  const uint16_t previous = History.back();
  History.pop_back();
  Viewer->SwitchToTopic(previous);
  return true;
}

void THelpWindow::HandleEvent(TEvent& event) {
  if (event.What == evKeyDown && event.KeyDown.KeyCode == kbEsc) {
    ClearEvent(event);
    if (State & sfModal)
      EndModal(cmCancel);
    else
      Close();
    return;
  }
  TWindow::HandleEvent(event);
  if ((event.What == evBroadcast || event.What == evCommand) &&
      event.Message.Command == cmHelpPrevTopic) {
    PrevTopic();
    ClearEvent(event);
  } else if (event.What == evBroadcast && event.Message.Command == cmHelpTopic) {
    ShowTopic(uint16_t(event.Message.InfoInt));
    ClearEvent(event);
  }
}

}  // namespace tv

// The program: screen buffer, event fetching, the main loop and the window
// services of the root group.
#include "tv/program.hpp"

#include <algorithm>

#include "tv/desktop.hpp"
#include "tv/dialog.hpp"
#include "tv/keys.hpp"
#include "tv/msgbox.hpp"
#include "tv/palette.hpp"
#include "tv/validator.hpp"
#include "tv/window.hpp"
#include "view_internal.hpp"

namespace tv {

TProgram* TProgram::Application = nullptr;

TProgram::TProgram(TDriver& driver, TClock* clock)
    : TGroup(TRect(TPoint{0, 0}, driver.ScreenSize())),
      Driver(driver),
      OwnClock(clock == nullptr ? std::make_unique<TSystemClock>() : nullptr),
      Queue(driver, clock != nullptr ? *clock : *OwnClock) {
  // Set first, because the hooks installed below reach the program through Application.
  Application = this;
  // The root group has no owner to show or focus it, so its state is set directly.
  State = sfVisible | sfSelected | sfFocused | sfModal | sfExposed;
  Options = 0;
  ScreenCells.assign(size_t(Size.X) * Size.Y, TScreenCell{});
  Palettes[apColor] = std::string(ColorAppPalette());
  Palettes[apBlackWhite] = std::string(BlackWhiteAppPalette());
  Palettes[apMonochrome] = std::string(MonochromeAppPalette());
  InitCommands();
  // While a program runs, validators report in the usual error box.
  ValidatorErrorHook = [](const std::string& message) {
    MessageBox(message, mfError | mfOKButton);
  };
  detail::TheTopView = nullptr;
  detail::Hooks.DeferDelete = [](TView* v) { Application->Graveyard.push_back(v); };
  // Looking ahead takes the event out of the queue, so it is parked in Pending, where the next
  // GetEvent finds it. An event already parked is left alone.
  detail::Hooks.PeekEvent = [] {
    TProgram* app = Application;
    if (app->Pending.What != evNothing) return true;
    TEvent e;
    if (!app->Queue.Get(e, 0)) return false;
    app->Pending = e;
    return true;
  };
  detail::Hooks.GetEvent = [](TEvent& e) { Application->GetEvent(e); };
  detail::Hooks.PutEvent = [](const TEvent& e) { Application->PutEvent(e); };
}

TProgram::~TProgram() {
  // Runs while Application and the hooks are still in place, since a view's destructor may put
  // further views in the Graveyard.
  DeletePending();
  ValidatorErrorHook = nullptr;
  // The hooks dereference Application, so they are removed before it becomes null.
  detail::Hooks = detail::TProgramHooks{};
  detail::TheTopView = nullptr;
  // The subviews go with the group; nobody may reach the program meanwhile.
  Application = nullptr;
  Desktop = nullptr;
  StatusLine = nullptr;
  MenuBar = nullptr;
}

void TProgram::InitViews() {
  if (ViewsMade) return;
  // Set before the views are made, so a nested call, such as a message box opened from
  // InitDesktop, returns instead of making them twice.
  ViewsMade = true;
  InitDesktop();
  InitStatusLine();
  InitMenuBar();
  // A view that already has an owner was inserted by its Init method and must not be inserted
  // again.
  if (Desktop != nullptr && Desktop->Owner == nullptr) Insert(Desktop);
  if (StatusLine != nullptr && StatusLine->Owner == nullptr) Insert(StatusLine);
  if (MenuBar != nullptr && MenuBar->Owner == nullptr) Insert(MenuBar);
}

void TProgram::InitDesktop() {
  // Leaves the top and bottom rows free: on a 25 row screen the desktop gets rows 1 to 23.
  TRect r = GetExtent();
  r.A.Y += 1;
  r.B.Y -= 1;
  Desktop = new TDesktop(r);
}

// ---- the loop ----

uint16_t TProgram::Run() {
  InitViews();
  return Execute();
}

bool TProgram::RunOnce() {
  InitViews();
  TEvent e;
  // Makes GetEvent poll with a timeout of 0, so this call does not wait for input.
  NoWait = true;
  GetEvent(e);
  NoWait = false;
  if (e.What == evNothing) return false;
  HandleEvent(e);
  if (e.What != evNothing) EventError(e);
  return true;
}

// The limit bounds the loop when handling events keeps making new ones. With three events waiting
// and a limit of 10 it handles them and returns 3, if they cause no others.
int TProgram::RunUntilIdle(int limit) {
  int n = 0;
  while (n < limit && RunOnce()) ++n;
  return n;
}

void TProgram::DeletePending() {
  while (!Graveyard.empty()) {
    std::vector<TView*> dead;
    // The list is swapped out first because a destructor may add to the Graveyard, which would
    // upset a loop running over it; the outer loop picks up what was added.
    dead.swap(Graveyard);
    for (TView* v : dead) delete v;
  }
}

bool TProgram::CheckResize() {
  if (!Driver.TakeResize()) return false;
  SetScreenSize(Driver.ScreenSize());
  return true;
}

void TProgram::GetEvent(TEvent& event) {
  DeletePending();
  // A parked event goes before the queue and skips the idle work; clearing What makes sure it is
  // delivered once.
  if (Pending.What != evNothing) {
    event = Pending;
    Pending.What = evNothing;
  } else {
    CheckResize();
    // Idle work and the screen flush wait until the queue is empty, so a burst of events is
    // handled before the screen is sent out once.
    if (!Queue.Get(event, 0)) {
      Idle();
      FlushScreen();
      int timeout = NoWait ? 0 : IdleTimeoutMs();
      if (timeout == 0 || !Queue.Get(event, timeout)) event.What = evNothing;
      // The size may have changed during the wait; flushing here shows the new layout without
      // waiting for the next idle round.
      if (CheckResize()) FlushScreen();
    }
  }
  // The status line sees keys before the other views do, but a mouse press only when FirstThat
  // finds it as the visible view under the mouse. What it does to the event is what the caller
  // gets.
  if (StatusLine != nullptr) {
    bool toStatus = (event.What & evKeyDown) != 0;
    if (event.What & evMouseDown) {
      TPoint where = event.Mouse.Where;
      toStatus = FirstThat([where](TView* v) {
                   return (v->State & sfVisible) && v->MouseInView(where);
                 }) == StatusLine;
    }
    if (toStatus) StatusLine->HandleEvent(event);
  }
}

// There is one slot: a second event put before the next GetEvent replaces the first.
void TProgram::PutEvent(const TEvent& event) {
  Pending = event;
}

void TProgram::HandleEvent(TEvent& event) {
  if (event.What == evKeyDown) {
    // Alt+1 .. Alt+9 select the window with that number.
    uint16_t key = event.KeyDown.KeyCode;
    if ((key & 0xFF) == 0 && key >= kbAlt1 && key <= kbAlt9) {
      // The key's high byte counts up from Alt+1, so Alt+3 gives (0x0200 >> 8) + 1 = 3. The event
      // is cleared only if a window answered; otherwise it goes on to the group.
      int number = ((key - kbAlt1) >> 8) + 1;
      if (MessageInt(Desktop, evBroadcast, cmSelectWindowNum, number)) ClearEvent(event);
    }
  }
  TGroup::HandleEvent(event);
  // Tested after the group has had the event, so a view can take cmQuit for itself and keep the
  // program running.
  if (event.What == evCommand && event.Message.Command == cmQuit) {
    EndModal(cmQuit);
    ClearEvent(event);
  }
}

void TProgram::Idle() {
  if (StatusLine != nullptr) StatusLine->Update();
  if (TakeCommandSetChanged()) Message(this, evBroadcast, cmCommandSetChanged, nullptr);
}

TPalette TProgram::GetPalette() const {
  int i = AppPalette >= apColor && AppPalette <= apMonochrome ? AppPalette : apColor;
  return Palettes[i];
}

// ---- window services ----

TView* TProgram::ValidView(TView* p) {
  if (p == nullptr) return nullptr;
  if (LowMemory()) {
    delete p;
    OutOfMemory();
    return nullptr;
  }
  if (!p->Valid(cmValid)) {
    delete p;
    return nullptr;
  }
  return p;
}

bool TProgram::CanMoveFocus() {
  return Desktop == nullptr || Desktop->Valid(cmReleasedFocus);
}

TWindow* TProgram::InsertWindow(TWindow* window) {
  if (ValidView(window) == nullptr) return nullptr;
  if (Desktop == nullptr || !CanMoveFocus()) {
    // A refused window is deleted here, so after a null result the caller's pointer is dead.
    delete window;
    return nullptr;
  }
  Desktop->Insert(window);
  return window;
}

// Deletes the dialog on each path, whether it was run or refused. The data goes in before the run
// and is copied back only if the result is not cmCancel.
uint16_t TProgram::ExecuteDialog(TDialog* dialog, void* data) {
  uint16_t result = cmCancel;
  if (ValidView(dialog) == nullptr) return result;
  if (data != nullptr) dialog->SetData(data);
  InitViews();
  result = Desktop != nullptr ? Desktop->ExecView(dialog) : ExecView(dialog);
  if (result != cmCancel && data != nullptr) dialog->GetData(data);
  delete dialog;
  return result;
}

// ---- the screen ----

void TProgram::WriteOut(int y, int x, int count, const TScreenCell* cells) {
  if (y < 0 || y >= Size.Y) return;
  // Clips the run to the row and moves the source by the same amount: x = -2 with 5 cells fills
  // columns 0 to 2 from cells[2] on.
  const int from = std::max(x, 0), to = std::min(x + count, int(Size.X));
  if (from >= to) return;
  TScreenCell* row = ScreenCells.data() + size_t(y) * Size.X;
  const TScreenCell* source = cells + (from - x);
  // Cells that already match do not mark the screen dirty, which saves a flush when a view redraws
  // itself unchanged.
  if (!std::equal(source, source + (to - from), row + from)) {
    std::copy(source, source + (to - from), row + from);
    ScreenDirty = true;
  }
}

void TProgram::SetScreenSize(TPoint size) {
  if (size == Size) return;
  // The buffer gets its new size before ChangeBounds, because drawing at the new Size indexes into
  // it.
  ScreenCells.assign(size_t(std::max<int>(size.X, 0)) * std::max<int>(size.Y, 0), TScreenCell{});
  // Set by hand, since a redraw that matches the fresh blank cells would not mark the screen
  // dirty.
  ScreenDirty = true;
  ChangeBounds(TRect(TPoint{0, 0}, size));
  DrawView();
}

void TProgram::PlaceCursor() {
  // The cursor belongs to the focused view at the end of the current chain.
  TView* v = this;
  while (auto* g = dynamic_cast<TGroup*>(v)) {
    if (g->Current == nullptr) break;
    v = g->Current;
  }
  TPoint pos{-1, -1};
  TCursorShape shape = TCursorShape::Hidden;
  const uint16_t need = sfVisible | sfCursorVis | sfFocused;
  if (v != this && (v->State & need) == need && v->GetExtent().Contains(v->Cursor)) {
    TPoint p = v->Cursor;
    bool shown = true;
    // Climbs to the root, turning the position into each owner's coordinates. A cursor at (3, 0)
    // in a view at (5, 2), in a window at (10, 4), on a desktop at (0, 1) ends at (18, 7). It is
    // hidden if a visible sibling in front covers the point or an owner clips it.
    for (TView* w = v; w->Owner != nullptr && shown; w = w->Owner) {
      p = p + w->Origin;
      for (TView* front : w->Owner->Subviews()) {
        if (front == w) break;
        if ((front->State & sfVisible) && front->GetBounds().Contains(p)) shown = false;
      }
      if (!w->Owner->GetExtent().Contains(p) || (w->Owner->State & sfVisible) == 0) shown = false;
    }
    if (shown) {
      pos = p;
      shape = (v->State & sfCursorIns) ? TCursorShape::Block : TCursorShape::Underline;
    }
  }
  if (pos != LastCursorPos || shape != LastCursorShape) {
    Driver.SetCursor(pos, shape);
    LastCursorPos = pos;
    LastCursorShape = shape;
  }
}

void TProgram::FlushScreen() {
  if (ScreenDirty) {
    Driver.Flush(ScreenCells, Size);
    ScreenDirty = false;
  }
  // Done even when no cell changed, since the cursor can move or change shape on its own.
  PlaceCursor();
}

}  // namespace tv

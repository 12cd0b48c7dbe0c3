// The program: the root group that owns the screen buffer, the desktop, the
// menu bar and the status line, fetches events from the driver and runs the
// main loop.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "tv/driver.hpp"
#include "tv/event_queue.hpp"
#include "tv/group.hpp"

namespace tv {

class TDesktop;
class TDialog;
class TWindow;

class TProgram : public TGroup {
 public:
  // The program draws on driver's screen. Without a clock it uses the system's
  // monotonic clock. Only one program exists at a time.
  explicit TProgram(TDriver& driver, TClock* clock = nullptr);
  ~TProgram() override;

  // The program that runs now, or null.
  static TProgram* Application;

  // Creates and inserts the desktop, the status line and the menu bar through
  // the Init* methods. Virtual calls do not reach a derived class from a base
  // constructor, so the most derived constructor calls this; Run, RunOnce and
  // ExecView call it when nobody did.
  void InitViews();
  // Set Desktop, StatusLine and MenuBar; the defaults make a desktop over the
  // rows between the first and the last, and no menu bar or status line.
  virtual void InitDesktop();
  virtual void InitMenuBar() {}
  virtual void InitStatusLine() {}

  // The main loop: runs until cmQuit ends it (and every view agrees).
  uint16_t Run();
  // One step of the loop without waiting: handles one pending event, or runs
  // Idle and shows the screen when there is none. False when nothing was
  // pending.
  bool RunOnce();
  // Steps until no event is pending; returns the number of events handled.
  int RunUntilIdle(int limit = 100000);

  void GetEvent(TEvent& event) override;
  // The next GetEvent returns this event (one event is kept).
  void PutEvent(const TEvent& event) override;
  void HandleEvent(TEvent& event) override;
  // Runs while no input is pending: status line update and the command-set
  // change broadcast.
  virtual void Idle();
  // The longest time (ms) to wait for input when idle; -1: no limit. A program
  // with a clock on the screen wakes for the next second.
  virtual int IdleTimeoutMs() { return -1; }
  TPalette GetPalette() const override;
  virtual void OutOfMemory() {}
  // True while memory is short; the program then refuses new views.
  virtual bool LowMemory() { return false; }
  // p when it may be used; otherwise p is freed and the result is null.
  TView* ValidView(TView* p);
  // Inserts the window into the desktop when it is valid and the focus can
  // move; otherwise frees it. Returns the window or null.
  TWindow* InsertWindow(TWindow* window);
  template <class T>
  T* InsertWindow(std::unique_ptr<T> window) {
    return static_cast<T*>(InsertWindow(static_cast<TWindow*>(window.release())));
  }
  // Runs the dialog on the desktop with data (may be null) and frees it.
  uint16_t ExecuteDialog(TDialog* dialog, void* data);
  uint16_t ExecuteDialog(std::unique_ptr<TDialog> dialog, void* data) {
    return ExecuteDialog(dialog.release(), data);
  }
  bool CanMoveFocus();

  // Shows the screen buffer and the cursor on the driver (only when changed).
  void FlushScreen();
  // Follows a new screen size.
  void SetScreenSize(TPoint size);
  // The event that the next GetEvent returns first (evNothing when none).
  TEvent Pending;

  TDesktop* Desktop = nullptr;
  // The status line and the menu bar are subviews too (null when none).
  TView* StatusLine = nullptr;
  TView* MenuBar = nullptr;
  int AppPalette = apColor;
  // The colour, black-and-white and monochrome palettes; the program may edit
  // them.
  std::string Palettes[3];

  TDriver& Driver;
  TEventQueue& Events() { return Queue; }
  const std::vector<TScreenCell>& Screen() const { return ScreenCells; }

 protected:
  void WriteOut(int y, int x, int count, const TScreenCell* cells) override;

 private:
  void DeletePending();
  void PlaceCursor();
  bool CheckResize();

  std::unique_ptr<TClock> OwnClock;
  TEventQueue Queue;
  std::vector<TScreenCell> ScreenCells;
  bool ScreenDirty = true;
  TPoint LastCursorPos{-1, -1};
  TCursorShape LastCursorShape = TCursorShape::Block;
  bool ViewsMade = false;
  bool NoWait = false;
  std::vector<TView*> Graveyard;
};

}  // namespace tv

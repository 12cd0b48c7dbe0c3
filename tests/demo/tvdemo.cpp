// tvdemo: a small program on the framework and the terminal driver, to try
// windows, a dialog, the menu bar and the status line by hand, and for the
// terminal runs in tests/e2e. An "Events" window shows the last keyboard and
// mouse events as the program received them.
//
// With TVDEMO_CRASH=1 in the environment F12 raises SIGSEGV, to check that a
// crash gives the terminal back.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <memory>
#include <string>

#include "tv/application.hpp"
#include "tv/button.hpp"
#include "tv/commands.hpp"
#include "tv/desktop.hpp"
#include "tv/dialog.hpp"
#include "tv/draw_buffer.hpp"
#include "tv/input_line.hpp"
#include "tv/keys.hpp"
#include "tv/label.hpp"
#include "tv/menu.hpp"
#include "tv/menu_view.hpp"
#include "tv/static_text.hpp"
#include "tv/status_line.hpp"
#include "tv/terminal_driver.hpp"
#include "tv/window.hpp"

namespace {

using namespace tv;

enum : uint16_t {
  cmDemoDialog = 1000,
  cmDemoEvents = 1001,
  cmDemoColours = 1002,
};

// Pads with zeros to at least the given number of digits and never cuts: Hex(2, 2) gives "02",
// while a value needing more digits comes out wider.
std::string Hex(unsigned v, int digits) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%0*X", digits, v);
  return buf;
}

// The last events, newest at the top.
class TEventLog : public TView {
 public:
  // The newest log takes over Instance, so with two Events windows open only the later one
  // receives lines.
  explicit TEventLog(const TRect& bounds) : TView(bounds) {
    GrowMode = gfGrowHiX | gfGrowHiY;
    Instance = this;
  }
  ~TEventLog() override {
    // Closing an older log must not detach a newer one that has since taken over Instance.
    if (Instance == this) Instance = nullptr;
  }

  // The log that is open, or null once its window was closed.
  static TEventLog* Instance;

  void Add(const TEvent& ev) {
    std::string line;
    if (ev.What == evKeyDown) {
      line = "Key " + Hex(ev.KeyDown.KeyCode, 4) + " shift " + Hex(ev.KeyDown.ShiftState, 2);
      if (ev.KeyDown.Pasted) line += " pasted";
    } else {
      // The event code is the index. Mouse codes are single bits, so the names stand at 1, 2, 4
      // and 8 with gaps between; the test against 8 below keeps larger codes from reading past the
      // array.
      static const char* const kWhat[] = {"", "Down", "Up", "", "Move", "", "", "", "Auto"};
      line = std::string("Mouse ") + (ev.What <= 8 ? kWhat[ev.What] : "?") + " " +
             std::to_string(ev.Mouse.Where.X) + "," + std::to_string(ev.Mouse.Where.Y) +
             " buttons " + std::to_string(ev.Mouse.Buttons);
      if (ev.Mouse.Double) line += " double";
      if (ev.Mouse.Wheel == mwUp) line += " wheel up";
      if (ev.Mouse.Wheel == mwDown) line += " wheel down";
    }
    // The newest line goes in front and the oldest drops off the back beyond 50, so Draw can use
    // the row number as the index. DrawView then shows the change at once.
    Lines.push_front(line);
    if (Lines.size() > 50) Lines.pop_back();
    DrawView();
  }
  // Takes finished text for what is no key or mouse event: commands and the result of the dialog.
  void Note(const std::string& text) {
    Lines.push_front(text);
    if (Lines.size() > 50) Lines.pop_back();
    DrawView();
  }

  void Draw() override {
    uint8_t color = GetColor(6) & 0xFF;  // the window's normal text
    for (int y = 0; y < Size.Y; ++y) {
      TDrawBuffer b;
      // The blank fill covers the whole row first, so a short line leaves nothing of a longer one
      // behind and rows past the last entry come out empty.
      b.MoveChar(0, ' ', color, Size.X);
      if (size_t(y) < Lines.size()) b.MoveStr(0, Lines[size_t(y)], color, Size.X);
      WriteLine(0, y, Size.X, 1, b);
    }
  }

 private:
  std::deque<std::string> Lines;
};

TEventLog* TEventLog::Instance = nullptr;

// Every attribute: background down, foreground across.
class TColourChart : public TView {
 public:
  explicit TColourChart(const TRect& bounds) : TView(bounds) {}
  void Draw() override {
    for (int y = 0; y < Size.Y; ++y) {
      TDrawBuffer b;
      for (int x = 0; x < Size.X; ++x) {
        // Each attribute takes two cells, an X and then the last decimal digit of its foreground.
        // At x = 23, y = 2, fg is 11 and bg 2, giving the digit 1 in attribute 0x2B. The masks
        // repeat the chart when the view is larger than 32 by 16.
        int bg = y & 15, fg = (x / 2) & 15;
        b[x] = {uint8_t(x % 2 ? '0' + fg % 10 : 'X'), uint8_t(bg << 4 | fg)};
      }
      WriteLine(0, y, Size.X, 1, b);
    }
  }
};

class TDemoApp : public TApplication {
 public:
  TDemoApp(TDriver& driver, bool crashKey) : TApplication(driver), CrashKey(crashKey) {
    // Called here rather than left to a base constructor, where virtual calls would not yet reach
    // this class's overrides.
    InitViews();
    OpenEvents();
    OpenColours();
  }

  void InitMenuBar() override {
    TRect r = GetExtent();
    r.B.Y = r.A.Y + 1;
    // Each item takes the next one as its last argument, so the nesting is a chain and reads in
    // display order.
    MenuBar = new TMenuBar(
        r,
        NewMenu(NewSubMenu(
            "~F~ile", hcNoContext,
            NewMenu(NewItem(
                "~D~ialog...", "F2", kbF2, cmDemoDialog, hcNoContext,
                NewItem("~E~vents window", "", kbNoKey, cmDemoEvents, hcNoContext,
                        NewItem("~C~olours window", "", kbNoKey, cmDemoColours, hcNoContext,
                                NewLine(NewItem(
                                    "~S~hell", "", kbNoKey, cmDosShell, hcNoContext,
                                    NewItem("E~x~it", "Alt+X", kbAltX, cmQuit, hcNoContext))))))),
            NewSubMenu(
                "~W~indow", hcNoContext,
                NewMenu(NewItem("~T~ile", "", kbNoKey, cmTile, hcNoContext,
                                NewItem("C~a~scade", "", kbNoKey, cmCascade, hcNoContext,
                                        NewItem("~N~ext", "F6", kbF6, cmNext, hcNoContext,
                                                NewItem("~Z~oom", "F5", kbF5, cmZoom, hcNoContext,
                                                        NewItem("~C~lose", "Alt+F3", kbAltF3,
                                                                cmClose, hcNoContext))))))))));
    Insert(MenuBar);
  }

  void InitStatusLine() override {
    TRect r = GetExtent();
    r.A.Y = r.B.Y - 1;
    // The single definition spans help contexts 0 to 0xFFFF, so the same keys show whatever has
    // the focus.
    StatusLine = new TStatusLine(
        r, NewStatusDef(0, 0xFFFF,
                        NewStatusKey("~Alt+X~ Exit", kbAltX, cmQuit,
                                     NewStatusKey("~F2~ Dialog", kbF2, cmDemoDialog,
                                                  NewStatusKey("~F10~ Menu", kbF10, cmMenu,
                                                               NewStatusKey("~Alt+F3~ Close",
                                                                            kbAltF3, cmClose))))));
    Insert(StatusLine);
  }

  void GetEvent(TEvent& event) override {
    // The base call fetches the event first; what follows only records it and leaves it unchanged
    // for HandleEvent.
    TApplication::GetEvent(event);
    if (event.What == evCommand && TEventLog::Instance != nullptr)
      TEventLog::Instance->Note("Command " + std::to_string(event.Message.Command));
    if (event.What == evKeyDown || (event.What & (evMouseDown | evMouseUp | evMouseMove))) {
      if (TEventLog::Instance != nullptr) TEventLog::Instance->Add(event);
      // Comes after Add, so the F12 press is already in the log when the signal is raised.
      if (CrashKey && event.What == evKeyDown && event.KeyDown.KeyCode == kbF12) raise(SIGSEGV);
    }
  }

  void HandleEvent(TEvent& event) override {
    // The base class goes first; a command it has consumed no longer reads as evCommand and stops
    // at the next line.
    TApplication::HandleEvent(event);
    if (event.What != evCommand) return;
    switch (event.Message.Command) {
      case cmDemoDialog:
        RunDialog();
        break;
      case cmDemoEvents:
        OpenEvents();
        break;
      case cmDemoColours:
        OpenColours();
        break;
      default:
        // Leaves an unknown command uncleared, unlike the three handled here.
        return;
    }
    ClearEvent(event);
  }

 private:
  void OpenEvents() {
    auto* w = new TWindow(TRect(1, 1, 45, 15), "Events", 1);
    TRect r = w->GetExtent();
    // Shrinks by one cell on each side so that the view does not cover the window's frame.
    r.Grow(-1, -1);
    w->Insert(new TEventLog(r));
    InsertWindow(w);
  }

  void OpenColours() {
    // 34 by 18 cells leave 32 by 16 inside the frame, just enough to show all 256 attributes once.
    auto* w = new TWindow(TRect(46, 2, 80, 20), "Colours", 2);
    TRect r = w->GetExtent();
    r.Grow(-1, -1);
    w->Insert(new TColourChart(r));
    InsertWindow(w);
  }

  void RunDialog() {
    auto* d = new TDialog(TRect(0, 0, 40, 9), "Demo dialog");
    d->Options |= ofCentered;
    auto* input = new TInputLine(TRect(3, 3, 37, 4), 60);
    d->Insert(input);
    d->Insert(new TLabel(TRect(2, 2, 20, 3), "~N~ame:", input));
    d->Insert(new TButton(TRect(8, 6, 18, 8), "O~K~", cmOk, bfDefault));
    d->Insert(new TButton(TRect(21, 6, 31, 8), "Cancel", cmCancel, bfNormal));
    // Moves the focus on from the last inserted button, round to the input line.
    d->SelectNext(false);
    uint16_t result = Desktop->ExecView(d);
    // Copied before Destroy, because the input line belongs to the dialog and goes with it.
    std::string text = input->Data;
    Destroy(d);
    // Tested only now, as the log may be absent. The text is noted even after a cancel, and any
    // result but cmOk counts as one.
    if (TEventLog::Instance != nullptr)
      TEventLog::Instance->Note(std::string("Dialog ") + (result == cmOk ? "OK" : "cancelled") +
                                ": [" + text + "]");
  }

  bool CrashKey;
};

}  // namespace

int main() {
  std::string error;
  auto driver = TTerminalDriver::Open(error);
  if (!driver) {
    std::fprintf(stderr, "tvdemo: %s\n", error.c_str());
    return 1;
  }
  const char* crash = std::getenv("TVDEMO_CRASH");
  {
    // The inner block destroys the application before the driver it refers to is reset. Only the
    // first character of the variable counts: "1" turns the crash key on, "0" or an empty value
    // does not.
    TDemoApp app(*driver, crash != nullptr && *crash == '1');
    if (!driver->HasColor()) app.AppPalette = apMonochrome;
    app.Run();
  }
  driver.reset();
  return 0;
}

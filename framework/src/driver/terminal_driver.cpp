// The terminal driver: terminal modes, the screen and the input wait, and the
// signal handling that gives the terminal back on every way out.
#include "tv/terminal_driver.hpp"

#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <cwchar>

#include "terminfo.hpp"

#if defined(__linux__)
#include <linux/tiocl.h>
#endif

namespace tv {

namespace {

// What the signal handlers need, prepared before the screen starts. Only
// async-signal-safe calls touch it from a handler: write, read, lseek,
// tcsetattr, dup2, sigaction, sigprocmask, raise.
struct TSignalState {
  // Start sets this last, and Close, AtExit and the fatal handler clear it before they leave the
  // screen, so whichever comes first does the work and a later one skips it.
  volatile sig_atomic_t Active = 0;     // the terminal is in the program's modes
  volatile sig_atomic_t Suspended = 0;  // left for a shell: handlers leave it alone
  // The terminal is not in the program's modes (before the start, after a
  // leave). Entering and leaving alternate, so that the modes that stack
  // (the keyboard protocol, saved private modes) stay balanced.
  volatile sig_atomic_t Left = 1;
  // One resize sets two flags because they have two readers: ResizeWake ends the current
  // WaitEvent, while ResizeSeen stays set until TakeResize asks for the size.
  volatile sig_atomic_t ResizeSeen = 0;
  volatile sig_atomic_t ResizeWake = 0;
  // A handler cannot draw, so OnContinue leaves this for the next WaitEvent or Flush.
  volatile sig_atomic_t RedrawPending = 0;
  int InFd = -1, OutFd = -1;
  // A pipe to itself: a handler writes a byte, so that a signal arriving just before poll() still
  // ends the wait.
  int WakeRead = -1, WakeWrite = -1;
  // It stays -1 when standard error is not a terminal or cannot be held, and HoldStderr then does
  // nothing.
  int HeldFd = -1;                    // standard error while the screen runs
  int RealStderr = -1;                // the original standard error
  volatile sig_atomic_t Holding = 0;  // fd 2 is HeldFd
  termios Saved{}, Raw{};
  // Built once by Start into fixed buffers, because a handler must not allocate memory.
  char Enter[512] = {};
  size_t EnterLen = 0;
  char Reset[512] = {};
  size_t ResetLen = 0;
};

TSignalState g;
bool gDriverExists = false;

constexpr int kFatalSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGSEGV,
                                 SIGBUS, SIGFPE,  SIGILL, SIGABRT};
// Parallel to kFatalSignals: entry i holds the action found for signal i.
struct sigaction gOldFatal[std::size(kFatalSignals)];
struct sigaction gOldTstp, gOldCont, gOldWinch;
bool gHandlersInstalled = false;

// Continues after a partial write: if 4 of 10 bytes went out, the next round sends 6 from p + 4. A
// full non-blocking terminal is waited for in steps of 100 ms; another error gives up the rest.
void WriteAll(int fd, const char* p, size_t n) {
  while (n > 0) {
    ssize_t r = write(fd, p, n);
    if (r < 0) {
      if (errno == EINTR) continue;
      if (errno == EAGAIN) {
        pollfd pfd{fd, POLLOUT, 0};
        poll(&pfd, 1, 100);
        continue;
      }
      return;
    }
    p += r;
    n -= size_t(r);
  }
}

// The result does not matter: when the pipe is full, bytes already wait in it and poll() will
// return anyway.
void Wake() {
  if (g.WakeWrite >= 0) {
    char c = 0;
    [[maybe_unused]] ssize_t r = write(g.WakeWrite, &c, 1);
  }
}

void LeaveScreen() {
  if (g.Left) return;
  // Set before the write, so that a handler interrupting it does not send Reset again and pop the
  // stacked modes twice.
  g.Left = 1;
  WriteAll(g.OutFd, g.Reset, g.ResetLen);
  // TCSADRAIN lets the reset string go out under the old modes before they change.
  tcsetattr(g.InFd, TCSADRAIN, &g.Saved);
}

// The modes are set even when the screen was never left, since repeating that does no harm. The
// Enter string stacks modes and may go out just once for each leave.
void EnterScreen() {
  tcsetattr(g.InFd, TCSADRAIN, &g.Raw);
  if (!g.Left) return;
  g.Left = 0;
  WriteAll(g.OutFd, g.Enter, g.EnterLen);
}

// Puts the original standard error back and writes out what it held.
void ReleaseStderr() {
  if (!g.Holding) return;
  g.Holding = 0;
  // Descriptor 2 must be the real one again before the loop below writes to it.
  dup2(g.RealStderr, 2);
  // Descriptor 2 shared this file's offset, which stands after the last message, so reading has to
  // begin with a rewind.
  lseek(g.HeldFd, 0, SEEK_SET);
  char buf[1024];
  ssize_t r;
  while ((r = read(g.HeldFd, buf, sizeof buf)) > 0) WriteAll(2, buf, size_t(r));
  // Emptied for the next HoldStderr; otherwise the messages of one suspension would be printed
  // again at the next.
  if (ftruncate(g.HeldFd, 0) == 0) lseek(g.HeldFd, 0, SEEK_SET);
}

void HoldStderr() {
  if (g.Holding || g.HeldFd < 0) return;
  if (dup2(g.HeldFd, 2) >= 0) g.Holding = 1;
}

void OnFatalSignal(int sig) {
  if (g.Active) {
    // Cleared first: a different fatal signal during the cleanup finds it 0 and goes straight to
    // raise().
    g.Active = 0;
    if (!g.Suspended) LeaveScreen();
    ReleaseStderr();
  }
  // The handler was installed with SA_RESETHAND and SA_NODEFER: this ends the
  // program the way the signal would have.
  raise(sig);
}

void OnStop(int) {
  // The interrupted code may be about to read errno, so the handlers that return put it back.
  int savedErrno = errno;
  if (g.Active && !g.Suspended) LeaveScreen();
  // Only the default action really stops the process, so it replaces this handler for the one
  // raise() below.
  struct sigaction dfl {
  }, mine{};
  dfl.sa_handler = SIG_DFL;
  sigemptyset(&dfl.sa_mask);
  sigaction(SIGTSTP, &dfl, &mine);
  sigset_t set, old;
  // SIGTSTP is blocked while its own handler runs; without unblocking it the raise would just stay
  // pending.
  sigemptyset(&set);
  sigaddset(&set, SIGTSTP);
  sigprocmask(SIG_UNBLOCK, &set, &old);
  raise(SIGTSTP);  // stopped here until SIGCONT, whose handler takes the screen back
  // The mask comes back before the handler does, so a second SIGTSTP cannot meet the default
  // action with the screen already taken back.
  sigprocmask(SIG_SETMASK, &old, nullptr);
  sigaction(SIGTSTP, &mine, nullptr);
  errno = savedErrno;
}

void OnContinue(int) {
  int savedErrno = errno;
  if (g.Active && !g.Suspended) {
    // After SIGTSTP the screen was left; after a SIGSTOP it was not, but the
    // shell may have changed the terminal's modes meanwhile.
    EnterScreen();
    g.RedrawPending = 1;
    g.ResizeSeen = 1;  // the size may have changed while the program was stopped
    g.ResizeWake = 1;
    Wake();
  }
  errno = savedErrno;
}

void OnResize(int) {
  int savedErrno = errno;
  g.ResizeSeen = 1;
  g.ResizeWake = 1;
  Wake();
  errno = savedErrno;
}

// The old action is stored even when the signal stays ignored, so that RestoreHandlers can put
// back the whole set without asking which ones were replaced.
void Install(int sig, void (*handler)(int), int flags, struct sigaction* old) {
  sigaction(sig, nullptr, old);
  if (old->sa_handler == SIG_IGN) return;  // e.g. nohup: stays ignored
  struct sigaction sa {};
  sa.sa_handler = handler;
  sa.sa_flags = flags;
  sigemptyset(&sa.sa_mask);
  sigaction(sig, &sa, nullptr);
}

void InstallHandlers() {
  for (size_t i = 0; i < std::size(kFatalSignals); ++i)
    Install(kFatalSignals[i], OnFatalSignal, SA_RESETHAND | SA_NODEFER, &gOldFatal[i]);
  // SA_RESTART lets interrupted reads and writes go on. poll() is not restarted, and WaitEvent
  // handles its EINTR itself.
  Install(SIGTSTP, OnStop, SA_RESTART, &gOldTstp);
  Install(SIGCONT, OnContinue, SA_RESTART, &gOldCont);
  Install(SIGWINCH, OnResize, SA_RESTART, &gOldWinch);
  gHandlersInstalled = true;
}

void RestoreHandlers() {
  // The saved actions mean something only after InstallHandlers has filled them.
  if (!gHandlersInstalled) return;
  for (size_t i = 0; i < std::size(kFatalSignals); ++i)
    sigaction(kFatalSignals[i], &gOldFatal[i], nullptr);
  sigaction(SIGTSTP, &gOldTstp, nullptr);
  sigaction(SIGCONT, &gOldCont, nullptr);
  sigaction(SIGWINCH, &gOldWinch, nullptr);
  gHandlersInstalled = false;
}

// Keeps the handled signals away while the driver changes the state they use.
class TSignalBlock {
 public:
  TSignalBlock() {
    sigset_t set;
    sigemptyset(&set);
    // SIGSEGV, SIGBUS, SIGFPE, SIGILL and SIGABRT are left out: a real fault cannot be put off
    // until the block ends.
    for (int s : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGTSTP, SIGCONT, SIGWINCH}) sigaddset(&set, s);
    sigprocmask(SIG_BLOCK, &set, &Old);
  }
  // Restores the earlier mask instead of unblocking, so signals the caller had blocked stay
  // blocked. What arrived meanwhile is delivered here.
  ~TSignalBlock() { sigprocmask(SIG_SETMASK, &Old, nullptr); }

 private:
  sigset_t Old;
};

// Covers a call of exit() while a driver is still open; after Close it finds Active at 0 and does
// nothing.
void AtExit() {
  if (g.Active) {
    g.Active = 0;
    if (!g.Suspended) LeaveScreen();
    ReleaseStderr();
  }
}

// Refuses a string that does not fit instead of cutting it, since half an escape sequence would
// upset the terminal. No terminating zero is stored; the length goes into len.
bool CopyInto(char* dst, size_t cap, size_t& len, const std::string& s) {
  if (s.size() > cap) return false;
  std::memcpy(dst, s.data(), s.size());
  len = s.size();
  return true;
}

int64_t NowMs() {
  timespec ts;
  // The monotonic clock keeps deadlines and the Esc delay right when the system time is changed.
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return int64_t(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

// The Linux console's shift state (TIOCLINUX subcode 6) as kb*Shift bits.
uint8_t ConsoleShiftState(int fd) {
#if defined(__linux__)
  // The same byte carries the subcode in and the shift state out.
  char arg = TIOCL_GETSHIFTSTATE;
  if (ioctl(fd, TIOCLINUX, &arg) != 0) return 0;
  uint8_t s = uint8_t(arg), state = 0;
  if (s & 0x01) state |= kbLeftShift;
  if (s & 0x04) state |= kbCtrlShift;
  if (s & 0x08) state |= kbAltShift;
  return state;
#else
  (void)fd;
  return 0;
#endif
}

void AddTerminfoKeys(TTerminalInput& input, bool console) {
  static const struct {
    const char* Cap;
    TNamedKey Key;
    uint8_t Mods;
  } kKeys[] = {
      {"kcuu1", TNamedKey::Up, 0},       {"kcud1", TNamedKey::Down, 0},
      {"kcub1", TNamedKey::Left, 0},     {"kcuf1", TNamedKey::Right, 0},
      {"khome", TNamedKey::Home, 0},     {"kend", TNamedKey::End, 0},
      {"kpp", TNamedKey::PgUp, 0},       {"knp", TNamedKey::PgDn, 0},
      {"kich1", TNamedKey::Ins, 0},      {"kdch1", TNamedKey::Del, 0},
      {"kcbt", TNamedKey::Tab, tmShift}, {"kent", TNamedKey::Enter, 0},
  };
  // A capability the description lacks gives a string that AddKeyString drops, so no test is
  // needed here. The first entry for a string wins, which makes the order of these loops count.
  for (const auto& k : kKeys) input.AddKeyString(terminfo::String(k.Cap), k.Key, k.Mods);
  // kf1-kf12 plain, then twelve each with Shift, Ctrl, Ctrl+Shift, Alt, Alt+Shift.
  // The Linux console numbers its shifted keys differently; the parser knows them.
  static constexpr uint8_t kGroups[] = {0,     tmShift,        tmCtrl, tmCtrl | tmShift,
                                        tmAlt, tmAlt | tmShift};
  // For example kf13 has (13 - 1) % 12 = 0 and 12 / 12 = 1, which is Shift+F1; kf63 gives 62 % 12
  // = 2 and 62 / 12 = 5, which is Alt+Shift+F3.
  for (int n = 1; n <= (console ? 10 : 63); ++n) {
    std::string cap = "kf" + std::to_string(n);
    input.AddKeyString(terminfo::String(cap.c_str()), TNamedKey(int(TNamedKey::F1) + (n - 1) % 12),
                       kGroups[(n - 1) / 12]);
  }
  // Modified cursor keys of the extended descriptions: kUP5 is Ctrl+Up.
  static const struct {
    const char* Cap;
    TNamedKey Key;
  } kExtended[] = {
      {"kUP", TNamedKey::Up},     {"kDN", TNamedKey::Down},  {"kLFT", TNamedKey::Left},
      {"kRIT", TNamedKey::Right}, {"kHOM", TNamedKey::Home}, {"kEND", TNamedKey::End},
      {"kIC", TNamedKey::Ins},    {"kDC", TNamedKey::Del},   {"kPRV", TNamedKey::PgUp},
      {"kNXT", TNamedKey::PgDn},
  };
  for (const auto& k : kExtended)
    for (int m = 2; m <= 7; ++m) {
      std::string cap = k.Cap + std::to_string(m);
      // The suffix less one is used directly as the tm* bits, so those must keep the values of the
      // xterm modifier scheme: 5 - 1 = 4 is Ctrl.
      input.AddKeyString(terminfo::String(cap.c_str()), k.Key, uint8_t(m - 1));
    }
}

}  // namespace

std::unique_ptr<TTerminalDriver> TTerminalDriver::Open(std::string& error) {
  // Negative descriptors make Start look for the terminal itself.
  return Open(-1, -1, error);
}

std::unique_ptr<TTerminalDriver> TTerminalDriver::Open(int inFd, int outFd, std::string& error) {
  // The handlers work on the one global state g, so two drivers cannot run at once.
  if (gDriverExists) {
    error = "The terminal is already in use.";
    return nullptr;
  }
  std::unique_ptr<TTerminalDriver> d(new TTerminalDriver);
  // On failure the destructor still runs: Close does nothing as Active was not set, and a /dev/tty
  // opened here is closed.
  if (!d->Start(inFd, outFd, error)) return nullptr;
  gDriverExists = true;
  return d;
}

TTerminalDriver::~TTerminalDriver() {
  // Close sends the reset string through the descriptor, so it has to come before close(). An
  // owned descriptor serves both directions and is closed once.
  Close();
  if (OwnFd && InFd >= 0) close(InFd);
}

bool TTerminalDriver::Start(int inFd, int outFd, std::string& error) {
  // Takes the character set from the user's environment; both nl_langinfo and the mbrtowc loop
  // below depend on it.
  std::setlocale(LC_CTYPE, "");
  const char* codeset = nl_langinfo(CODESET);
  Utf8 = codeset && (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0);

  if (inFd >= 0 && outFd >= 0) {
    InFd = inFd;
    OutFd = outFd;
  } else if (isatty(0) && isatty(1)) {
    InFd = 0;
    OutFd = 1;
  } else {
    // Reached when standard input or output is redirected, so the program can run inside a
    // pipeline.
    InFd = OutFd = open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (InFd < 0) {
      error = "There is no terminal to run in.";
      return false;
    }
    OwnFd = true;
  }
  // These are the modes LeaveScreen gives back, so they are read before anything is changed. The
  // call also fails on a descriptor that is not a terminal.
  if (tcgetattr(InFd, &g.Saved) != 0) {
    error = "There is no terminal to run in.";
    return false;
  }

  const char* term = std::getenv("TERM");
  if (term == nullptr || *term == 0 || !terminfo::Load(term, OutFd)) {
    std::fprintf(stderr, "The terminal type \"%s\" is not known; using xterm-256color.\n",
                 term ? term : "");
    // Programs started from here inherit the type that is really in use.
    setenv("TERM", "xterm-256color", 1);
    if (!terminfo::Load("xterm-256color", OutFd)) {
      error = "No description of the terminal type xterm-256color is installed.";
      return false;
    }
    term = "xterm-256color";
  }
  // Compares the first five characters only, so variants such as linux-16color count as the
  // console too.
  Console = std::strncmp(term, "linux", 5) == 0;

  TScreenOptions opt;
  // With setaf present, 8 to 15 colors give Colors8 and 16 or more, such as 256, give Colors16.
  // The console has its own mode whatever the number, once it has 8.
  int colors = terminfo::Number("colors");
  if (colors < 8 || terminfo::String("setaf").empty())
    opt.Colors = TColorMode::Mono;
  else if (Console)
    opt.Colors = TColorMode::LinuxConsole;
  else
    opt.Colors = colors >= 16 ? TColorMode::Colors16 : TColorMode::Colors8;
  if (!Utf8) {
    opt.LineDrawingOn = terminfo::String("smacs");
    opt.LineDrawingOff = terminfo::String("rmacs");
    // Switching to the line-drawing set without a way back would garble the text after it, so one
    // missing string turns off both.
    bool acs = !opt.LineDrawingOn.empty() && !opt.LineDrawingOff.empty();
    opt.Glyphs = LocaleGlyphs(acs ? terminfo::String("acsc") : std::string());
    if (!acs) opt.LineDrawingOn.clear(), opt.LineDrawingOff.clear();
  }
  // A terminal that wraps at once scrolls when its last cell is written. It is harmless where the
  // wrap is delayed (xenl) or absent (no am).
  opt.LastCellSafe = terminfo::Flag("xenl") || !terminfo::Flag("am");
  opt.LinuxCursor = Console;
  Writer = TScreenWriter(opt);

  int escDelay = 25;
  if (const char* e = std::getenv("ESCDELAY"); e && *e) {
    char* end = nullptr;
    long v = std::strtol(e, &end, 10);
    // The whole value must be a number from 0 to 10000: "50" is taken, while "50ms" leaves the 25.
    if (end && *end == 0 && v >= 0 && v <= 10000) escDelay = int(v);
  }
  Input.SetEscDelay(escDelay);
  // Decides whether byte 0x08 is the Backspace key itself or Ctrl+Backspace; see EmitCodepoint.
  Input.SetBackspaceIsDel(terminfo::String("kbs") != "\b");
  Input.SetLinuxConsole(Console);
  AddTerminfoKeys(Input, Console);
  if (!Utf8) {
    std::array<int16_t, 128> map;
    for (int b = 0x80; b < 0x100; ++b) {
      wchar_t wc = 0;
      // A fresh state for every byte, so that one incomplete character cannot affect the next.
      // Bytes that are no character alone become -1 and are dropped by the parser.
      std::mbstate_t st{};
      char c = char(b);
      size_t n = std::mbrtowc(&wc, &c, 1, &st);
      map[b - 0x80] = int16_t(n == 1 ? UnicodeToCp437(char32_t(wc)) : -1);
    }
    Input.SetSingleByteCharset(map);
  }

  // The modes the program asks for, and what undoes them.
  std::string enter = terminfo::String("smcup");
  enter += terminfo::String("smkx");
  // The line-drawing set may first have to be made the alternate set.
  if (!opt.LineDrawingOn.empty()) enter += terminfo::String("enacs");
  enter += "\x1b[?1002h\x1b[?1006h\x1b[?2004h";
  if (!Console) enter += "\x1b[?1036s\x1b[?1036h\x1b[>4;1m\x1b[>1u";
  enter += "\x1b[?25l";
  // This is the one string every way out sends, so a mode added to enter needs its undoing here as
  // well.
  std::string reset = "\x18";  // cancels a sequence that a signal cut in half
  reset += Writer.ResetString();
  if (!Console) reset += "\x1b[<u\x1b[>4m\x1b[?1036r";
  reset += "\x1b[?2004l\x1b[?1006l\x1b[?1002l\x1b[?1000l";
  reset += terminfo::String("rmkx");
  std::string rmcup = terminfo::String("rmcup");
  // Without rmcup there is no other screen to return to, so the cursor goes home and the screen is
  // cleared.
  reset += rmcup.empty() ? std::string("\x1b[H\x1b[2J") : rmcup;
  if (!CopyInto(g.Enter, sizeof g.Enter, g.EnterLen, enter) ||
      !CopyInto(g.Reset, sizeof g.Reset, g.ResetLen, reset)) {
    error = "The terminal's description is too long.";
    terminfo::Unload();
    return false;
  }

  g.Raw = g.Saved;
  // With ICRNL off Enter arrives as CR and stays distinct from LF, which the parser takes as
  // Ctrl+Enter. With IXON off Ctrl+S and Ctrl+Q arrive as keys.
  g.Raw.c_iflag &= ~tcflag_t(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
  g.Raw.c_oflag &= ~tcflag_t(OPOST);
  // ISIG off makes Ctrl+C and Ctrl+Z ordinary keys instead of signals.
  g.Raw.c_lflag &= ~tcflag_t(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
  g.Raw.c_cflag = (g.Raw.c_cflag & ~tcflag_t(CSIZE | PARENB)) | CS8;
  g.Raw.c_cc[VMIN] = 1;
  g.Raw.c_cc[VTIME] = 0;

  int pipeFds[2];
  // Non-blocking at both ends: a handler never hangs on a full pipe, and the emptying loop in
  // WaitEvent ends when nothing is left.
  if (pipe2(pipeFds, O_NONBLOCK | O_CLOEXEC) != 0) {
    error = "The terminal driver cannot start.";
    terminfo::Unload();
    return false;
  }
  g.WakeRead = pipeFds[0];
  g.WakeWrite = pipeFds[1];
  g.InFd = InFd;
  g.OutFd = OutFd;

  // Standard error goes to a file while the screen runs, so that messages do
  // not land in the middle of it; they are written out when the screen ends.
  if (isatty(2)) {
    // Numbers from 3 up, so that the copy cannot take the place of a closed standard descriptor.
    g.RealStderr = fcntl(2, F_DUPFD_CLOEXEC, 3);
    g.HeldFd = memfd_create("stderr", MFD_CLOEXEC);
    if (g.HeldFd < 0) {
      // The copied descriptor keeps the temporary file alive after fclose.
      if (FILE* f = tmpfile()) g.HeldFd = fcntl(fileno(f), F_DUPFD_CLOEXEC, 3), fclose(f);
    }
    // Both are needed to hold and to give back, so with one missing standard error is left as it
    // is.
    if (g.RealStderr < 0 || g.HeldFd < 0) {
      if (g.RealStderr >= 0) close(g.RealStderr);
      if (g.HeldFd >= 0) close(g.HeldFd);
      g.RealStderr = g.HeldFd = -1;
    }
  }

  static bool atExitDone = false;
  // A registration cannot be withdrawn, so a second driver in the same program reuses the first.
  if (!atExitDone) std::atexit(AtExit);
  atExitDone = true;

  {
    // A signal between these steps would see a terminal half taken over; it waits until Active
    // tells the truth.
    TSignalBlock block;
    InstallHandlers();
    g.Suspended = 0;
    g.RedrawPending = 0;
    g.ResizeSeen = 0;
    g.ResizeWake = 0;
    HoldStderr();
    EnterScreen();
    g.Active = 1;
  }
  Active = true;
  Size = QuerySize();
  return true;
}

void TTerminalDriver::Close() {
  if (!Active) return;
  {
    TSignalBlock block;
    if (g.Active) {
      g.Active = 0;
      if (!g.Suspended) LeaveScreen();
    }
    // Comes after the screen is left, so that the held messages land on the normal screen.
    ReleaseStderr();
    RestoreHandlers();
  }
  Active = false;
  terminfo::Unload();
  // Closed after the handlers are gone; a late SIGWINCH could otherwise write into a closed or
  // reused descriptor.
  for (int* fd : {&g.WakeRead, &g.WakeWrite, &g.HeldFd, &g.RealStderr})
    if (*fd >= 0) close(*fd), *fd = -1;
  gDriverExists = false;
}

TPoint TTerminalDriver::QuerySize() const {
  winsize ws{};
  int cols = 0, rows = 0;
  if (ioctl(OutFd, TIOCGWINSZ, &ws) == 0) cols = ws.ws_col, rows = ws.ws_row;
  // A terminal that does not know its size reports zeros; then the description is asked, and last
  // 80 by 25 is assumed. The cap of 4000 keeps both values within int16_t.
  if (cols <= 0 || rows <= 0) {
    cols = terminfo::Number("cols");
    rows = terminfo::Number("lines");
  }
  if (cols <= 0 || rows <= 0) cols = 80, rows = 25;
  return {int16_t(std::min(cols, 4000)), int16_t(std::min(rows, 4000))};
}

TPoint TTerminalDriver::ScreenSize() {
  return Size;
}

void TTerminalDriver::WriteOut() {
  if (!Out.empty()) WriteAll(OutFd, Out.data(), Out.size());
  Out.clear();
}

void TTerminalDriver::Flush(const std::vector<TScreenCell>& cells, TPoint size) {
  if (!Active || Suspended) return;
  if (g.RedrawPending) {
    g.RedrawPending = 0;
    // After a stop the screen may show something else, so a drawing of mere differences would be
    // wrong.
    Writer.Invalidate();
  }
  Writer.Render(cells, size, Size, Out);
  WriteOut();
}

void TTerminalDriver::RedrawNow() {
  Writer.Redraw(Size, Out);
  WriteOut();
}

void TTerminalDriver::SetCursor(TPoint pos, TCursorShape shape) {
  // The writer learns of the new cursor even while the screen is left; just the bytes it produced
  // are thrown away.
  Writer.SetCursor(pos, shape, Out);
  if (Active && !Suspended)
    WriteOut();
  else
    Out.clear();
}

// Returns true with an event, and false on a timeout, a resize, a poll error or when the screen is
// not in use. A negative timeout sets no limit.
bool TTerminalDriver::WaitEvent(TEvent& ev, int timeoutMs) {
  if (!Active || Suspended) return false;
  int64_t deadline = timeoutMs < 0 ? -1 : NowMs() + timeoutMs;
  for (;;) {
    if (g.RedrawPending) {
      g.RedrawPending = 0;
      RedrawNow();
    }
    int64_t now = NowMs();
    // Asked before the resize and deadline checks, so that events already decoded are delivered
    // first.
    if (Input.Poll(ev, now)) return true;
    if (g.ResizeWake) {
      g.ResizeWake = 0;
      // Gives the caller the chance to call TakeResize.
      return false;
    }
    int wait = -1;
    if (deadline >= 0) {
      if (now >= deadline) return false;
      wait = int(deadline - now);
    }
    int esc = Input.TimeoutMs(now);
    // The shorter wait wins: with 500 ms left and an Esc that settles in 25, poll() ends after 25
    // and the next round delivers the key.
    if (esc >= 0 && (wait < 0 || esc < wait)) wait = esc;

    pollfd fds[2] = {{g.WakeRead, POLLIN, 0}, {InFd, POLLIN, 0}};
    // Once the input is gone just the pipe is watched; a hung-up descriptor would make poll()
    // return at once forever.
    int r = poll(fds, InputOpen ? 2 : 1, wait);
    if (r < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (fds[0].revents & POLLIN) {
      char buf[64];
      // The bytes carry nothing; the flags set by the handlers say what happened.
      while (read(g.WakeRead, buf, sizeof buf) > 0) {
      }
    }
    if (InputOpen && (fds[1].revents & (POLLIN | POLLHUP | POLLERR))) {
      char buf[4096];
      ssize_t n = read(InFd, buf, sizeof buf);
      if (n > 0) {
        // Must precede Feed, which decodes at once and mixes this state into the keys.
        if (Console) Input.SetExternalShiftState(ConsoleShiftState(InFd));
        Input.Feed(std::string_view(buf, size_t(n)), NowMs());
      } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
        // The terminal is gone: end as its hang-up signal ends the program.
        raise(SIGHUP);
        // Reached when SIGHUP is ignored, as under nohup: the program goes on without input.
        InputOpen = false;
      }
    }
  }
}

void TTerminalDriver::RequestSize(TPoint size) {
  if (!Active || Suspended || size.X <= 0 || size.Y <= 0) return;
  // Rows come before columns: 80 by 25 is sent as 8;25;80. Size is not touched here; it changes
  // when TakeResize sees the new one.
  Out += "\x1b[8;" + std::to_string(size.Y) + ";" + std::to_string(size.X) + "t";
  WriteOut();
}

bool TTerminalDriver::TakeResize() {
  if (!g.ResizeSeen) return false;
  // Cleared before the query, so a resize that arrives during it sets the flag again.
  g.ResizeSeen = 0;
  TPoint s = QuerySize();
  if (s == Size) return false;
  Size = s;
  Writer.Invalidate();
  return true;
}

void TTerminalDriver::Suspend() {
  if (!Active || Suspended) return;
  TSignalBlock block;
  // Two flags for one state: this one for the handlers, the member for the methods.
  g.Suspended = 1;
  Suspended = true;
  LeaveScreen();
  ReleaseStderr();
}

void TTerminalDriver::Resume() {
  if (!Active || !Suspended) return;
  {
    TSignalBlock block;
    HoldStderr();
    EnterScreen();
    // Cleared once the screen is back, with the signals blocked, so that no handler sees the steps
    // between.
    g.Suspended = 0;
    Suspended = false;
  }
  // SIGWINCH goes to the foreground program, so a resize made during the suspension may not have
  // been reported here.
  if (QuerySize() != Size) {
    g.ResizeSeen = 1;
    g.ResizeWake = 1;
  }
  RedrawNow();
}

}  // namespace tv

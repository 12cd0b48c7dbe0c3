// The terminal driver on a pseudo-terminal: the modes it asks for and gives
// back, output of changed cells, input events, resize, suspend and the held
// back standard error.
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tv/keys.hpp"
#include "tv/terminal_driver.hpp"

namespace tv {
namespace {

// A pseudo-terminal: the driver gets the slave side, the test plays the
// terminal on the master side.
class TPty {
 public:
  // The slave name is only usable after grantpt and unlockpt succeed on the master, hence this
  // order. If an earlier step fails, Slave stays -1 and Ok() reports it. O_NOCTTY keeps either
  // side from becoming the test process's controlling terminal.
  TPty(int cols, int rows) {
    Master = posix_openpt(O_RDWR | O_NOCTTY);
    if (Master < 0 || grantpt(Master) != 0 || unlockpt(Master) != 0) return;
    Slave = open(ptsname(Master), O_RDWR | O_NOCTTY);
    Resize(cols, rows);
  }
  ~TPty() {
    if (Slave >= 0) close(Slave);
    if (Master >= 0) close(Master);
  }
  bool Ok() const { return Slave >= 0; }
  void Resize(int cols, int rows) {
    winsize ws{};
    ws.ws_col = uint16_t(cols);
    ws.ws_row = uint16_t(rows);
    ioctl(Master, TIOCSWINSZ, &ws);
  }
  // What the driver wrote so far.
  std::string Output() {
    std::string out;
    char buf[4096];
    pollfd p{Master, POLLIN, 0};
    // Reading ends after 50 ms without new bytes, so an empty result means silence for that long.
    // Each call also consumes what it returns; the tests call Output() and ignore the result to
    // drop earlier bytes before an exact comparison.
    while (poll(&p, 1, 50) > 0) {
      ssize_t n = read(Master, buf, sizeof buf);
      if (n <= 0) break;
      out.append(buf, size_t(n));
    }
    return out;
  }
  void Type(std::string_view bytes) {
    // A short write fails the test, but ASSERT_EQ only returns from Type; the calling test runs
    // on.
    ASSERT_EQ(write(Master, bytes.data(), bytes.size()), ssize_t(bytes.size()));
  }
  termios Modes() const {
    termios t{};
    tcgetattr(Slave, &t);
    return t;
  }

  int Master = -1, Slave = -1;
};

// Compares the four flag words only; the control characters and line speeds are not looked at.
bool SameModes(const termios& a, const termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
         a.c_lflag == b.c_lflag;
}

class TerminalDriver : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* term = std::getenv("TERM");
    if (term) SavedTerm = term;
    // A fixed TERM makes the expected sequences independent of where the tests run. TearDown puts
    // the old value back, or unsets the variable if SavedTerm is empty.
    setenv("TERM", "xterm-256color", 1);
    ASSERT_TRUE(Pty.Ok());
  }
  void TearDown() override {
    if (SavedTerm.empty())
      unsetenv("TERM");
    else
      setenv("TERM", SavedTerm.c_str(), 1);
  }
  // The slave serves as both input and output. EXPECT_NE reports the driver's error but does not
  // stop the test, so callers still check for null before using the result.
  std::unique_ptr<TTerminalDriver> Open() {
    std::string error;
    auto d = TTerminalDriver::Open(Pty.Slave, Pty.Slave, error);
    EXPECT_NE(d, nullptr) << error;
    return d;
  }

  // The 20 by 6 size is what the 20 * 6 cell vectors in the tests rely on. As a fixture member it
  // outlives a driver held in a test body, so the slave is still open when that driver is
  // destroyed.
  TPty Pty{20, 6};
  std::string SavedTerm;
};

TEST_F(TerminalDriver, TakesTheTerminalAndGivesItBackAsItWas) {
  termios before = Pty.Modes();
  auto d = Open();
  ASSERT_NE(d, nullptr);
  std::string start = Pty.Output();
  // Each string is searched for on its own, so their order is not tested. In the failure message,
  // mode + 1 skips the leading ESC so that it prints as text.
  for (const char* mode : {"\x1b[?1049h", "\x1b[?1002h\x1b[?1006h", "\x1b[?2004h", "\x1b[?1036h",
                           "\x1b[>4;1m", "\x1b[>1u", "\x1b[?25l"})
    EXPECT_NE(start.find(mode), std::string::npos) << mode + 1;
  termios during = Pty.Modes();
  // With these off, bytes arrive without waiting for a line, are not echoed over the screen, and
  // Ctrl+C is input instead of a signal.
  EXPECT_EQ(during.c_lflag & (ICANON | ECHO | ISIG), 0u);
  EXPECT_EQ(d->ScreenSize(), (TPoint{20, 6}));
  EXPECT_TRUE(d->HasColor());
  EXPECT_EQ(d->ColorMode(), TColorMode::Colors16);

  d->Close();
  std::string end = Pty.Output();
  for (const char* mode : {"\x1b[<u", "\x1b[>4m", "\x1b[?2004l", "\x1b[?1006l", "\x1b[?1002l",
                           "\x1b[0 q", "\x1b[?25h", "\x1b[?1049l"})
    EXPECT_NE(end.find(mode), std::string::npos) << mode + 1;
  EXPECT_TRUE(SameModes(Pty.Modes(), before));
}

TEST_F(TerminalDriver, SendsOnlyTheCellThatChanged) {
  auto d = Open();
  ASSERT_NE(d, nullptr);
  Pty.Output();
  std::vector<TScreenCell> cells(20 * 6, TScreenCell{'.', 0x1F});
  d->Flush(cells, {20, 6});
  // 120 cells need at least one byte each, and moves and colours come on top.
  EXPECT_GT(Pty.Output().size(), 120u);
  // Row 1, column 2 counted from zero; the terminal counts from one, so the move is 2;3. No colour
  // is sent because the attribute is already in force.
  cells[1 * 20 + 2].Char = 'X';
  d->Flush(cells, {20, 6});
  EXPECT_EQ(Pty.Output(), "\x1b[2;3HX");
  d->Flush(cells, {20, 6});
  EXPECT_EQ(Pty.Output(), "");
}

TEST_F(TerminalDriver, TypedBytesBecomeEventsAndALoneEscWaitsForTheDelay) {
  auto d = Open();
  ASSERT_NE(d, nullptr);
  TEvent ev;
  EXPECT_FALSE(d->WaitEvent(ev, 20));  // nothing typed: the wait ends with its time-out

  // Two sequences in one write: each WaitEvent hands out one event and the other must stay queued.
  // The mouse report's column 5, row 3 becomes {4, 2}.
  Pty.Type("\x1b[1;5D\x1b[<0;5;3M");
  ASSERT_TRUE(d->WaitEvent(ev, 2000));
  EXPECT_EQ(ev.KeyDown.KeyCode, kbCtrlLeft);
  ASSERT_TRUE(d->WaitEvent(ev, 2000));
  EXPECT_EQ(ev.What, evMouseDown);
  EXPECT_EQ(ev.Mouse.Where, (TPoint{4, 2}));

  Pty.Type("\x1b");
  ASSERT_TRUE(d->WaitEvent(ev, 2000));
  EXPECT_EQ(ev.KeyDown.KeyCode, kbEsc);
}

TEST_F(TerminalDriver, ResizeEndsTheWaitAndIsTakenOnce) {
  auto d = Open();
  ASSERT_NE(d, nullptr);
  EXPECT_FALSE(d->TakeResize());
  Pty.Resize(30, 8);
  raise(SIGWINCH);  // the pty is not this process's terminal, so the kernel does not send it
  TEvent ev;
  // A resize is not an event: the wait returns false and TakeResize tells why.
  EXPECT_FALSE(d->WaitEvent(ev, 2000));
  EXPECT_TRUE(d->TakeResize());
  EXPECT_EQ(d->ScreenSize(), (TPoint{30, 8}));
  EXPECT_FALSE(d->TakeResize());

  Pty.Output();
  // TPoint holds columns first, the sequence wants rows first: {80, 50} becomes 8;50;80.
  d->RequestSize({80, 50});
  EXPECT_EQ(Pty.Output(), "\x1b[8;50;80t");
}

TEST_F(TerminalDriver, SuspendGivesTheTerminalBackAndResumeRedrawsIt) {
  termios before = Pty.Modes();
  auto d = Open();
  ASSERT_NE(d, nullptr);
  std::vector<TScreenCell> cells(20 * 6, TScreenCell{'#', 0x07});
  cells[0].Char = 'Q';
  d->Flush(cells, {20, 6});
  Pty.Output();

  d->Suspend();
  EXPECT_NE(Pty.Output().find("\x1b[?1049l"), std::string::npos);
  EXPECT_TRUE(SameModes(Pty.Modes(), before));
  d->Flush(cells, {20, 6});  // nothing is drawn while the terminal is away
  EXPECT_EQ(Pty.Output(), "");

  d->Resume();
  std::string back = Pty.Output();
  EXPECT_NE(back.find("\x1b[?1049h"), std::string::npos);
  EXPECT_NE(back.find("\x1b[2J"), std::string::npos);
  // The first row comes back without another Flush, so Resume redraws from cells the driver kept.
  EXPECT_NE(back.find("Q###################"), std::string::npos);
  EXPECT_EQ(Pty.Modes().c_lflag & (ICANON | ECHO), 0u);
}

TEST_F(TerminalDriver, ContinueWithoutAStopRedrawsButAsksForNoModeTwice) {
  auto d = Open();
  ASSERT_NE(d, nullptr);
  std::vector<TScreenCell> cells(20 * 6, TScreenCell{'#', 0x07});
  d->Flush(cells, {20, 6});
  Pty.Output();
  raise(SIGCONT);  // as after a SIGSTOP, which no handler sees
  TEvent ev;
  EXPECT_FALSE(d->WaitEvent(ev, 100));
  std::string out = Pty.Output();
  // The cells have not changed since the Flush, so ordinary comparison would send nothing; a full
  // row proves a forced redraw.
  EXPECT_NE(out.find("####################"), std::string::npos);
  // This sequence pushes an entry on the terminal's keyboard mode stack; a second push would
  // outlive the single pop sent on closing. Likewise, saving mode 1036 again would overwrite the
  // user's setting with the driver's.
  EXPECT_EQ(out.find("\x1b[>1u"), std::string::npos);
  EXPECT_EQ(out.find("\x1b[?1036s"), std::string::npos);
}

TEST_F(TerminalDriver, StandardErrorIsHeldBackWhileTheScreenRuns) {
  int savedStderr = dup(2);
  ASSERT_GE(savedStderr, 0);
  dup2(Pty.Slave, 2);
  {
    auto d = Open();
    ASSERT_NE(d, nullptr);
    std::fputs("late words\n", stderr);
    std::fflush(stderr);
    EXPECT_EQ(Pty.Output().find("late words"), std::string::npos);
    d->Close();
    std::string end = Pty.Output();
    size_t leave = end.find("\x1b[?1049l");
    size_t words = end.find("late words");
    // Needed before the order check: npos is the largest size_t, so missing words would pass
    // EXPECT_LT. Coming after the leave sequence, the words land on the normal screen and stay
    // readable.
    EXPECT_NE(words, std::string::npos);
    EXPECT_LT(leave, words);
  }
  dup2(savedStderr, 2);
  close(savedStderr);
}

TEST_F(TerminalDriver, UnknownTerminalTypeFallsBackWithAWarning) {
  setenv("TERM", "no-such-terminal", 1);
  int pipeFds[2];
  ASSERT_EQ(pipe(pipeFds), 0);
  int savedStderr = dup(2);
  dup2(pipeFds[1], 2);
  std::string error;
  auto d = TTerminalDriver::Open(Pty.Slave, Pty.Slave, error);
  std::fflush(stderr);
  dup2(savedStderr, 2);
  close(savedStderr);
  close(pipeFds[1]);
  char buf[256] = {};
  // One byte less than the zero-filled buffer is read, so the text stays terminated.
  ssize_t n = read(pipeFds[0], buf, sizeof buf - 1);
  close(pipeFds[0]);
  ASSERT_NE(d, nullptr) << error;
  EXPECT_GT(n, 0);
  EXPECT_NE(std::string(buf).find("\"no-such-terminal\" is not known; using xterm-256color"),
            std::string::npos);
  EXPECT_STREQ(std::getenv("TERM"), "xterm-256color");
}

TEST_F(TerminalDriver, OnlyOneDriverAtATime) {
  auto d = Open();
  ASSERT_NE(d, nullptr);
  std::string error;
  EXPECT_EQ(TTerminalDriver::Open(Pty.Slave, Pty.Slave, error), nullptr);
  EXPECT_FALSE(error.empty());
  // Destroying the driver, without a call to Close, is enough to let the next one open.
  d.reset();
  EXPECT_NE(Open(), nullptr);
}

}  // namespace
}  // namespace tv

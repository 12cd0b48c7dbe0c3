// The application: tiling, cascading, the DOS shell and suspension.
#include "tv/application.hpp"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tv/desktop.hpp"
#include "tv/keys.hpp"

// Carries out the application-wide commands that TProgram leaves unhandled: arranging the
// desktop's windows, running a shell and stopping the process. DosShell and Suspend keep one
// order: suspend the driver, hand the terminal over, resume the driver and redraw, since whatever
// used the terminal meanwhile may have overwritten the screen.
extern char** environ;

namespace tv {

void TApplication::HandleEvent(TEvent& event) {
  TProgram::HandleEvent(event);
  if (event.What == evCommand) {
    switch (event.Message.Command) {
      case cmTile:
        Tile();
        ClearEvent(event);
        break;
      case cmCascade:
        Cascade();
        ClearEvent(event);
        break;
      case cmDosShell:
        DosShell();
        ClearEvent(event);
        break;
      default:
        break;
    }
  } else if (event.What == evKeyDown && event.KeyDown.KeyCode == kbCtrlZ && !event.KeyDown.Pasted) {
    Suspend();  // Ctrl+Z that no view took
    ClearEvent(event);
  }
}

TRect TApplication::GetTileRect() {
  return Desktop != nullptr ? Desktop->GetExtent() : GetExtent();
}

void TApplication::Tile() {
  if (Desktop != nullptr) Desktop->Tile(GetTileRect());
}

void TApplication::Cascade() {
  if (Desktop != nullptr) Desktop->Cascade(GetTileRect());
}

void TApplication::WriteShellMsg() {
  std::fputs("Type EXIT to return...\r\n", stdout);
}

void TApplication::DosShell() {
  Driver.Suspend();
  WriteShellMsg();
  // The text can sit in the stdio buffer until flushed, and would then appear after the shell's
  // own output.
  std::fflush(stdout);
  RunShell();
  Driver.Resume();
  DrawView();
}

void TApplication::Suspend() {
  Driver.Suspend();
  StopProcess();
  Driver.Resume();
  DrawView();
}

void TApplication::RunShell() {
  // The shell is the one the user's environment names; it is started
  // directly, without a command line that could be reinterpreted.
  const char* shell = std::getenv("SHELL");
  if (shell == nullptr || *shell == '\0') shell = "/bin/sh";
  char* argv[] = {const_cast<char*>(shell), nullptr};
  pid_t pid;
  // After a failed spawn there is no child to wait for; DosShell still resumes the driver.
  if (posix_spawn(&pid, shell, nullptr, nullptr, argv, environ) != 0) return;
  int status;
  // A signal can interrupt the wait, which is repeated so that the driver stays suspended until
  // the shell ends.
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
}

void TApplication::StopProcess() {
  // Execution goes on here once the process is continued, which brings Suspend to its Resume call.
  raise(SIGTSTP);
}

}  // namespace tv

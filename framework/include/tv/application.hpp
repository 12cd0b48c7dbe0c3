// The application: the program with tiling and cascading of the desktop's
// windows, the DOS shell and the suspension of the program.
#pragma once

#include "tv/program.hpp"

namespace tv {

class TApplication : public TProgram {
 public:
  using TProgram::TProgram;

  // cmTile, cmCascade, cmDosShell, and Ctrl+Z (suspend) when no view took it.
  void HandleEvent(TEvent& event) override;
  void Tile();
  void Cascade();
  virtual TRect GetTileRect();
  // Leaves the screen, writes the shell notice, runs the user's shell and
  // comes back.
  virtual void DosShell();
  // The text shown before the shell starts.
  virtual void WriteShellMsg();
  // Stops the process like Ctrl+Z in a shell and returns when it continues.
  virtual void Suspend();

 protected:
  // Runs $SHELL (or /bin/sh) in the foreground and waits for it.
  virtual void RunShell();
  // Stops the process (SIGTSTP) until it continues.
  virtual void StopProcess();
};

}  // namespace tv

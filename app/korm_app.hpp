// The application object: start-up, the main menu's commands, idle-time
// command enabling, and shutdown, and the function that runs the whole
// program.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>

#include "app/options/screen_saver.hpp"
#include "tv/application.hpp"

namespace korm::app {

class TClockView;
class THeapView;

// What a run of the program starts from.
struct TStartOptions {
  // The executable whose resource block holds the program's resources; empty:
  // the running program (/proc/self/exe).
  std::string ExePath;
  // Standard output: the banners and fatal start-up messages go here.
  std::FILE* Out = stdout;
  // The clock of the event loop; null: the system's.
  tv::TClock* Clock = nullptr;
};

// The start-up steps before the screen is taken: the banner, the stream
// types, HomeDir, the program's resources read into memory, the swap stream,
// the message list, the string list writer and KORM.CFG. Fills Shell();
// throws TFatalError when the resources cannot be found. Returns the message
// to show once the desktop is up when KORM.CFG could not be taken over (0:
// none).
uint16_t PrepareShell(const TStartOptions& options);

// Registers every stream type of the program, the shell's own behaviour
// classes in force for their ObjTypes, and the string list reader for 52.
void RegisterProgramTypes();

class TKormApp : public tv::TApplication {
 public:
  // Start-up from TApplication.Init on (PrepareShell ran before and gave
  // configMessage). May throw TFatalError when a main resource is missing.
  TKormApp(tv::TDriver& driver, tv::TClock* clock = nullptr, uint16_t configMessage = 0);
  // Shutdown: local menus, message list, KORM.CLP and KORM.DSK, program
  // resources, swap stream, then the application's views, then the
  // recent-files list. The exit banner is written by RunKormel after the
  // screen was given back.
  ~TKormApp() override;

  void GetEvent(tv::TEvent& event) override;
  void HandleEvent(tv::TEvent& event) override;
  void Idle() override;
  int IdleTimeoutMs() override;
  void InitMenuBar() override;
  void InitStatusLine() override;
  void OutOfMemory() override;
  void WriteShellMsg() override;

  // Opens a resource manager window on name (New: a new, empty file).
  void OpenResourceManager(const std::string& name, bool isNew);

  // The clock and the free-memory display; subviews, null when not made.
  // Each shows while its option is on and the screen is wide enough for it
  // to leave the menu bar's entries uncovered.
  TClockView* ClockView = nullptr;
  THeapView* HeapView = nullptr;
  // The screen saver's trigger: the time of the last event (LastActivity)
  // and whether the saver runs.
  TScreenSaverTrigger Saver;

  // Seconds since midnight, local time.
  static int32_t Now();

 private:
  // Shows or hides an indicator on the menu bar line by its option and the
  // room beside the bar's entries.
  void FitIndicator(tv::TView* view, bool wanted);

 private:
  void About();
  void ShowClipboard();
  void ChangeDir();
  void HelpPrevTopic();
  void SaveOptions();
};

// Opens the terminal (or whatever the factory gives) once the resources are
// found, runs the program and gives the terminal back; the exit banner and
// fatal messages go to options.Out afterwards. Returns the exit code.
using TDriverFactory = std::function<std::unique_ptr<tv::TDriver>(std::string& error)>;
int RunKormel(const TStartOptions& options, const TDriverFactory& openDriver);

// "Kormel v2.11".
std::string Banner();

}  // namespace korm::app

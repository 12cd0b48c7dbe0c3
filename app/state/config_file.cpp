// Reading, applying and writing KORM.CFG.
#include "app/state/config_file.hpp"

#include "tv/event_queue.hpp"
#include "tv/palette.hpp"
#include "tv/program.hpp"

namespace korm::app {

namespace {

// Moves the options between memory, the running program and KORM.CFG. The file is read before the
// screen exists, so its video mode waits in StoredScreenMode until ApplyConfig can compare it with
// the real screen. Saving runs the other way: WriteConfig collects the values in force, then
// streams them. StoreConfig and LoadConfig must keep the same fields in the same order and widths,
// as nothing in the file names a field.
constexpr size_t paletteSize = tv::AppPaletteSize;

// A stored palette in place of a built-in one: at most as long, and the
// entries it lacks stay as they are.
std::string MergePalette(const std::string& stored, const std::string& builtIn) {
  // With 137 built-in entries, a stored palette of 100 keeps its own 0 to 99 and gains the
  // built-in 100 to 136.
  std::string p = stored.substr(0, paletteSize);
  if (p.size() < builtIn.size()) p += builtIn.substr(p.size());
  return p;
}

}  // namespace

void StoreConfig(tv::TStream& s, const TOptions& options) {
  WriteSignature(s, ConfigSignature);
  for (const std::string& palette : options.Palettes) s.WriteStr(palette);
  s.WriteWord(options.ScreenMode);
  s.WriteBool(options.MouseReverse);
  s.WriteWord(options.DoubleDelay);
  s.WriteBool(options.SaverEnabled);
  s.WriteWord(options.SaverDelay);
  s.WriteBool(options.ShowHeap);
  s.WriteBool(options.ShowClock);
  s.WriteBool(options.StoreConstants);
  s.WriteWord(options.ClipboardFileDir);
  s.WriteWord(options.DesktopFileDir);
}

bool LoadConfig(tv::TStream& s, TOptions& options) {
  if (!ReadSignature(s, ConfigSignature)) return false;
  // Fields go into a copy, so a return of false further down leaves the caller's options
  // unchanged.
  TOptions read = options;
  std::array<std::string, 3> palettes;
  for (std::string& palette : palettes) palette = s.ReadStr();
  const uint16_t screenMode = s.ReadWord();
  read.MouseReverse = s.ReadBool();
  read.DoubleDelay = s.ReadWord();
  read.SaverEnabled = s.ReadBool();
  read.SaverDelay = s.ReadWord();
  read.ShowHeap = s.ReadBool();
  read.ShowClock = s.ReadBool();
  read.StoreConstants = s.ReadBool();
  read.ClipboardFileDir = s.ReadWord();
  read.DesktopFileDir = s.ReadWord();
  if (s.Status != tv::stOk) return false;
  // The values are unsigned, so an upper bound is enough: 0, 1 and 2 pass, 3 rejects the whole
  // file.
  if (read.ClipboardFileDir > fdCurrentDir || read.DesktopFileDir > fdCurrentDir) return false;
  for (size_t i = 0; i < palettes.size(); ++i)
    read.Palettes[i] = MergePalette(palettes[i], options.Palettes[i]);
  read.StoredScreenMode = screenMode;
  options = std::move(read);
  return true;
}

TStateResult ReadConfig(TStateHost& host, TOptions& options) {
  // Set before the file is read, so these defaults stand when none is found or LoadConfig rejects
  // it.
  options.SaverDelay = 120;
  options.SaverEnabled = true;
  options.ShowClock = true;
  options.ShowHeap = true;
  TStateResult result;
  const std::string path = host.FindProgramFile(ConfigFileName);
  if (!path.empty()) {
    // Read only: a configuration the user may not change is still read.
    tv::TBufStream s(path, tv::stOpenRead, 512);
    if (!LoadConfig(s, options)) result.Message = msgInvalidConfig;
  }
  ApplyMouseOptions(options);
  return result;
}

void ApplyConfig(TStateHost& host, TOptions& options) {
  tv::TProgram* program = host.Program();
  if (program == nullptr) return;
  for (size_t i = 0; i < options.Palettes.size(); ++i) program->Palettes[i] = options.Palettes[i];
  const uint16_t current = ScreenModeOf(*program);
  options.ScreenMode = current;
  if (options.StoredScreenMode.has_value()) {
    const uint16_t stored = *options.StoredScreenMode;
    // Cleared once taken, so a later call does not ask for the lines again.
    options.StoredScreenMode.reset();
    // Holds only when the stored mode is the current one plus the smFont8x8 bit that the screen
    // now lacks.
    if (stored == (current | smFont8x8) && stored != current && host.CanChangeScreenLines()) {
      host.SetScreenLines(true);
      // The resize arrives later, so the mode asked for is noted here instead of read back.
      options.ScreenMode = stored;
    }
  }
  program->Redraw();
}

TStateResult WriteConfig(TStateHost& host, TOptions& options) {
  if (tv::TProgram* program = host.Program()) {
    options.ScreenMode = ScreenModeOf(*program);
    for (size_t i = 0; i < options.Palettes.size(); ++i) options.Palettes[i] = program->Palettes[i];
  }
  options.MouseReverse = tv::TEventQueue::MouseReverse;
  options.DoubleDelay = tv::TEventQueue::DoubleDelay;
  TStateResult result;
  result.Error =
      WriteStateFile(std::string(ConfigFileName), [&](tv::TStream& s) { StoreConfig(s, options); });
  return result;
}

}  // namespace korm::app

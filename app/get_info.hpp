// Get info: the "System Information" dialog with the memory, system, disk,
// swap stream and resource figures of the running program.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tv/format_str.hpp"

namespace tv {
class TGroup;
class TStream;
}  // namespace tv

namespace korm::app {

// The figures, as the dialog's lines show them.
struct TSystemInfo {
  int32_t DosKb = 0;  // no memory below the program here
  int32_t KormKb = 0;
  int32_t FreeKb = 0;
  int32_t EmsTotalKb = 0, EmsFreeKb = 0;
  int32_t OsMajor = 0, OsMinor = 0;
  char Drive = '/';
  int32_t DiskTotalMb = 0, DiskFreeMb = 0;
  std::string SwapOn;
  int32_t SwapSize = 0;
  std::string ResourcesOn;
  int32_t ResourceSize = 0;
  std::string ProgramPath;
};

TSystemInfo CollectSystemInfo();
// "RAM" for a memory stream, "Disk" for a file stream.
std::string StreamPlace(const tv::TStream* s);

// The arguments of one dialog line, found by the line's label ("DOS:",
// "Free:", "Swapfile on:" ...); nothing for a line without one.
std::vector<tv::TFormatArg> InfoArgs(const std::string& text, const TSystemInfo& info);
// Fills every parameterised text of the dialog with the figures.
void FillInfoDialog(tv::TGroup& dialog, const TSystemInfo& info);

// cmGetInfo.
void GetInfo();

}  // namespace korm::app

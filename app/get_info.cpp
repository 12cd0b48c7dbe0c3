// The system information dialog.
#include "app/get_info.hpp"

#include <sys/statvfs.h>
#include <sys/utsname.h>

#include <algorithm>
#include <cstdio>
#include <string_view>

#include "app/indicators.hpp"
#include "app/services/shell.hpp"
#include "tv/dialog.hpp"
#include "tv/param_text.hpp"
#include "tv/program.hpp"

namespace korm::app {

// Gathers figures about the process, system, disk and streams and writes them into the texts of a
// dialog loaded from the resources. GetInfo collects them once per opening, and FillInfoDialog
// passes each parameterised text to InfoArgs, which picks arguments by the labels it finds there.
// The wording stored in the dialog therefore decides which figures appear, and its labels must
// match the table in InfoArgs exactly, including case.
std::string StreamPlace(const tv::TStream* s) {
  if (dynamic_cast<const tv::TMemoryStream*>(s) != nullptr) return "RAM";
  if (dynamic_cast<const tv::TBufStream*>(s) != nullptr) return "Disk";
  return "";
}

TSystemInfo CollectSystemInfo() {
  TSystemInfo info;
  TShell& shell = Shell();
  info.KormKb = int32_t(ResidentSize() / 1024);
  // Clipped before narrowing, so that a huge amount shows as the largest int32_t instead of
  // wrapping. The disk figures are clipped the same way.
  info.FreeKb = int32_t(std::min<int64_t>(FreeMemory() / 1024, INT32_MAX));
  utsname u{};
  // A release such as "5.15.0-generic" gives 5 and 15, and the rest is ignored. If uname fails,
  // both stay 0.
  if (uname(&u) == 0) std::sscanf(u.release, "%d.%d", &info.OsMajor, &info.OsMinor);
  struct statvfs fs {};
  if (statvfs(".", &fs) == 0) {
    // The block counts are in units of f_frsize, with f_bsize used only when that is 0. For
    // example, 2621440 blocks of 4096 bytes make 10240 MB. The path "." means the file system of
    // the current directory, which need not be the program's.
    const int64_t unit = int64_t(fs.f_frsize != 0 ? fs.f_frsize : fs.f_bsize);
    info.DiskTotalMb = int32_t(std::min<int64_t>(int64_t(fs.f_blocks) * unit / 1048576, INT32_MAX));
    info.DiskFreeMb = int32_t(std::min<int64_t>(int64_t(fs.f_bavail) * unit / 1048576, INT32_MAX));
  }
  if (shell.SwapStream != nullptr) {
    info.SwapOn = StreamPlace(shell.SwapStream.get());
    info.SwapSize = shell.SwapStream->GetSize();
  }
  if (shell.ProgramResources != nullptr) {
    info.ResourcesOn = StreamPlace(&shell.ProgramResources->Stream());
    // The size shown is the resource file's IndexPos, not the length of its stream.
    info.ResourceSize = shell.ProgramResources->IndexPos;
  }
  info.ProgramPath = shell.ExePath;
  return info;
}

std::vector<tv::TFormatArg> InfoArgs(const std::string& text, const TSystemInfo& info) {
  struct TLine {
    const char* Label;
    std::vector<tv::TFormatArg> Args;
  };
  // Each row's arguments must have the order and types that the format in the dialog text expects:
  // the version takes two numbers, the swap file a text and then a number. Drive is passed as its
  // character code.
  const TLine lines[] = {
      {"DOS:", {info.DosKb}},
      {"KORM:", {info.KormKb}},
      {"Free:", {info.FreeKb}},
      {"EMS Total:", {info.EmsTotalKb}},
      {"EMS Free:", {info.EmsFreeKb}},
      {"OS Version:", {info.OsMajor, info.OsMinor}},
      {"Current drive:", {int32_t(uint8_t(info.Drive))}},
      {"Disk total:", {info.DiskTotalMb}},
      {"Disk Free:", {info.DiskFreeMb}},
      {"Swapfile on:", {info.SwapOn, info.SwapSize}},
      {"Resources on:", {info.ResourcesOn, info.ResourceSize}},
      {"Program path:", {info.ProgramPath}},
  };
  // A text may hold several lines; a label counts only where a line starts,
  // so "Free:" is not found inside "EMS Free:". The arguments follow the
  // labels in the order they appear.
  std::vector<std::pair<size_t, const TLine*>> found;
  size_t lineStart = 0;
  // The <= lets an empty text pass through once; the loop ends when lineStart moves beyond the
  // text's end. A CR LF pair only adds an empty line, which matches nothing.
  while (lineStart <= text.size()) {
    size_t lineEnd = text.find_first_of("\r\n", lineStart);
    if (lineEnd == std::string::npos) lineEnd = text.size();
    // Blanks and \x03 bytes may stand before a label. On a line with nothing else, at reaches
    // lineEnd and the line is skipped.
    size_t at = text.find_first_not_of(" \x03", lineStart);
    if (at != std::string::npos && at < lineEnd) {
      std::string_view rest(text.data() + at, lineEnd - at);
      for (const TLine& l : lines)
        if (rest.starts_with(l.Label)) {
          found.emplace_back(at, &l);
          break;
        }
    }
    lineStart = lineEnd + 1;
  }
  std::sort(found.begin(), found.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<tv::TFormatArg> args;
  for (const auto& f : found) args.insert(args.end(), f.second->Args.begin(), f.second->Args.end());
  return args;
}

void FillInfoDialog(tv::TGroup& dialog, const TSystemInfo& info) {
  for (tv::TView* v : dialog.Subviews()) {
    auto* p = dynamic_cast<tv::TParamText*>(v);
    if (p == nullptr) continue;
    std::vector<tv::TFormatArg> args = InfoArgs(p->Text, info);
    // A text without a known label keeps its own format and parameters.
    if (args.empty()) continue;
    // The text is formatted here, since a parameter slot cannot carry a text.
    p->Text = tv::FormatStr(p->Text, args);
    // The figures are now part of the text, so it must not ask for parameters any more. This is
    // also why GetInfo can run the dialog without a data record.
    p->ParamCount = 0;
    p->ParamList.clear();
  }
}

void GetInfo() {
  tv::TProgram* app = tv::TProgram::Application;
  auto dialog = LoadResourceAs<tv::TDialog>("GetInfoDlg", false);
  if (dialog == nullptr || app == nullptr) return;
  FillInfoDialog(*dialog, CollectSystemInfo());
  app->ExecuteDialog(std::move(dialog), nullptr);
}

}  // namespace korm::app

// The application status line and the status message shown across it while
// a longer operation runs ("Loading %s.").
//
// Record (ObjType 65050): the status line record unchanged (view record and
// status definition list); the message lives at run time only.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "streams/app_status_line.hpp"
#include "tv/format_str.hpp"

namespace korm::app {

class TAppStatusLine : public streams::TAppStatusLineBase {
 public:
  using TAppStatusLineBase::TAppStatusLineBase;

  void Draw() override;
  // The hint for a help context is the message list's text of that number.
  std::string Hint(uint16_t helpCtx) override;

  // Shows text (at most 255 characters) across the whole line.
  void ShowMessage(std::string_view text);
  // Back to the items and the hint; nothing when no message is shown.
  void ClearMessage();
  bool MessageShown() const { return Shown; }
  const std::string& Message() const { return Text; }

 private:
  std::string Text;
  bool Shown = false;
};

tv::TStreamRec& AppStatusLineRec();

// Formats the text with FormatStr and shows it across the application's
// status line at once, until the next key press or mouse event or until it is
// cleared. Nothing happens without an application status line.
void ShowStatusMessage(std::string_view format, std::span<const tv::TFormatArg> params);
inline void ShowStatusMessage(std::string_view format,
                              std::initializer_list<tv::TFormatArg> params = {}) {
  ShowStatusMessage(format, std::span<const tv::TFormatArg>(params.begin(), params.size()));
}
void ClearStatusMessage();
// The application's status line when it is the program's, or null.
TAppStatusLine* AppStatusLine();

}  // namespace korm::app

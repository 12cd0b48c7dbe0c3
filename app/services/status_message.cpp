// The application status line: hints from the message list and the status
// message.
#include "app/services/status_message.hpp"

#include "app/services/shell.hpp"
#include "streams/object_types.hpp"
#include "tv/draw_buffer.hpp"
#include "tv/program.hpp"

namespace korm::app {

void TAppStatusLine::Draw() {
  if (!Shown) {
    TStatusLine::Draw();
    return;
  }
  tv::TDrawBuffer b;
  const uint8_t normal = uint8_t(GetColor(1));
  b.MoveChar(0, ' ', normal, Size.X);
  b.MoveStr(1, Text, normal, Size.X - 1);
  WriteLine(0, 0, Size.X, 1, b);
}

std::string TAppStatusLine::Hint(uint16_t helpCtx) {
  return MessageText(helpCtx);
}

void TAppStatusLine::ShowMessage(std::string_view text) {
  Text = std::string(text.substr(0, 255));
  Shown = true;
  DrawView();
}

void TAppStatusLine::ClearMessage() {
  if (!Shown) return;
  Shown = false;
  Text.clear();
  DrawView();
}

tv::TStreamRec& AppStatusLineRec() {
  static tv::TStreamRec rec = tv::MakeViewStreamRec<TAppStatusLine>(streams::otAppStatusLine);
  return rec;
}

TAppStatusLine* AppStatusLine() {
  tv::TProgram* app = tv::TProgram::Application;
  return app != nullptr ? dynamic_cast<TAppStatusLine*>(app->StatusLine) : nullptr;
}

void ShowStatusMessage(std::string_view format, std::span<const tv::TFormatArg> params) {
  TAppStatusLine* line = AppStatusLine();
  if (line == nullptr) return;
  line->ShowMessage(tv::FormatStr(format, params));
  // The operation that follows keeps the loop from running, so the message
  // goes to the screen now.
  tv::TProgram::Application->FlushScreen();
}

void ClearStatusMessage() {
  if (TAppStatusLine* line = AppStatusLine()) line->ClearMessage();
}

}  // namespace korm::app

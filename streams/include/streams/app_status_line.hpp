// The application's status line (ObjType 65050): stored exactly as the
// framework's status line (view record and status definition list); the
// status message and the hints from the message list are added by the
// application shell, which derives from this class.
#pragma once

#include "tv/status_line.hpp"

namespace korm::streams {

class TAppStatusLineBase : public tv::TStatusLine {
 public:
  using TStatusLine::TStatusLine;
};

}  // namespace korm::streams

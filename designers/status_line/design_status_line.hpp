// The status line being designed: a status line whose keys and clicks do
// nothing, so that it can stand in for the application's own during a test,
// and the swap of the two for the length of that test.
#pragma once

#include <memory>

#include "tv/program.hpp"
#include "tv/status_line.hpp"

namespace korm::designers::status_line {

// Stored as the status line record (ObjType 42 while its record is in force
// for the standard copy). After the status line's own handling, an event that
// it turned into another (a key into its command) is cleared, and it posts no
// events (a click on an item fires nothing).
class TDesignStatusLine : public tv::TStatusLine {
 public:
  using TStatusLine::TStatusLine;

  void HandleEvent(tv::TEvent& event) override;
  void PutEvent(const tv::TEvent& event) override;
};

// The screen's last line, (0, height - 1)-(width, height), from the size of
// the running application (80 by 25 when there is none).
tv::TRect LastLineBounds();

// Registration record of TDesignStatusLine under 42; put in force only while
// a standard copy is written.
tv::TStreamRec& DesignStatusLineRec();

// An independent standard TStatusLine with the definitions and the view
// record of line, made by writing line to the swap stream with its own record
// in force and reading it back with the standard one; null when the stream
// failed.
std::unique_ptr<tv::TStatusLine> StandardCopy(const TDesignStatusLine& line, tv::TStream& swap);

// While it lives, designed stands in the application in place of the
// application's own status line (shown, and the program's StatusLine); at its
// end, however the test ended, the application's own line is back where it
// was (following a resize of the application in the meantime) and designed is
// out, its view state as before.
class TStatusLineSwap {
 public:
  TStatusLineSwap(tv::TProgram& app, tv::TStatusLine& designed);
  ~TStatusLineSwap();
  TStatusLineSwap(const TStatusLineSwap&) = delete;
  TStatusLineSwap& operator=(const TStatusLineSwap&) = delete;

 private:
  tv::TProgram& App;
  tv::TStatusLine& Designed;
  tv::TView* Own;          // the application's line; null when it has none
  tv::TView* OwnNext;      // the view that followed it, to put it back before
  uint16_t DesignedState;  // restored so that the stored record stays as it was
  tv::TPoint AppSize;      // the application's size when the test began
};

}  // namespace korm::designers::status_line

// The terminal driver: sets the terminal up, shows the screen buffer on it,
// reads keyboard and mouse, and gives the terminal back on exit, suspend,
// shell and crash. TScreenWriter is its output half, kept pure for tests.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "tv/driver.hpp"
#include "tv/terminal_input.hpp"

namespace tv {

enum class TColorMode : uint8_t {
  Mono,          // no colour: bold, underline and reverse
  Colors8,       // bright colours show as their normal ones
  Colors16,      // colours 8-15 for the bright ones, foreground and background
  LinuxConsole,  // 8 colours, bold for a bright foreground, blink for a bright background
};

// What one code page 437 character sends: its bytes, and whether they belong to
// the terminal's line-drawing set.
struct TGlyph {
  char Bytes[4] = {' '};
  uint8_t Len = 1;
  bool LineDrawing = false;
};
using TGlyphTable = std::array<TGlyph, 256>;

// Glyphs for a UTF-8 terminal.
TGlyphTable Utf8Glyphs();
// Glyphs for a terminal in another character set: characters of the current
// locale's set as such, box drawing through the line-drawing set described by
// acsc (terminfo's pairs of VT100 and terminal characters; empty: none), and
// ASCII look-alikes for the rest.
TGlyphTable LocaleGlyphs(const std::string& acsc);

struct TScreenOptions {
  TColorMode Colors = TColorMode::Colors16;
  TGlyphTable Glyphs = Utf8Glyphs();
  std::string LineDrawingOn, LineDrawingOff;  // shift into and out of the line-drawing set
  // Writing the bottom-right cell does not scroll the screen (terminfo xenl).
  bool LastCellSafe = true;
  // The Linux console sets the cursor shape with CSI ? n c, not DECSCUSR.
  bool LinuxCursor = false;
};

class TScreenWriter {
 public:
  explicit TScreenWriter(TScreenOptions options = {});

  // Appends what makes the terminal (termSize) show cells (size, row by row):
  // only the cells that differ from what it shows, with cursor moves merged
  // and attributes sent only when they change. Cells outside termSize are
  // left out.
  void Render(const std::vector<TScreenCell>& cells, TPoint size, TPoint termSize,
              std::string& out);
  // The terminal shows something unknown (a resize, a return from a shell):
  // the next Render clears it and sends every cell.
  void Invalidate();
  // Draws the last rendered cells again, all of them.
  void Redraw(TPoint termSize, std::string& out);
  // Appends what puts the cursor where and how it is wanted, if that changed.
  void SetCursor(TPoint pos, TCursorShape shape, std::string& out);

  // What undoes the cursor shape and attributes at the end.
  std::string ResetString() const;
  const TScreenOptions& Options() const { return Opt; }

 private:
  void MoveTo(int x, int y, std::string& out);
  void SetAttr(uint8_t attr, std::string& out);
  void PutCell(const TScreenCell& cell, std::string& out);
  void PlaceCursor(std::string& out);

  TScreenOptions Opt;
  std::vector<TScreenCell> Shown;  // what the terminal shows
  TPoint ShownSize;
  bool Valid = false;
  // The terminal's state as far as it is known: cursor (-1: unknown),
  // attribute (-1: unknown), line-drawing set on.
  int TermX = -1, TermY = -1;
  int TermAttr = -1;
  bool LineDrawing = false;
  bool CursorShown = false;  // the terminal's cursor visibility
  TCursorShape ShapeSent = TCursorShape::Hidden;
  TPoint TermSize;
  TPoint CursorPos;
  TCursorShape Shape = TCursorShape::Hidden;
};

class TTerminalDriver final : public TDriver {
 public:
  // Takes the terminal: standard input and output when they are a terminal,
  // else /dev/tty. A TERM without a description falls back to xterm-256color
  // with a warning on standard error. Returns null with a message in error
  // when there is no terminal. At most one driver exists at a time.
  static std::unique_ptr<TTerminalDriver> Open(std::string& error);
  // Takes the terminal on the given descriptors (which stay open after the
  // driver ends).
  static std::unique_ptr<TTerminalDriver> Open(int inFd, int outFd, std::string& error);
  ~TTerminalDriver() override;

  TPoint ScreenSize() override;
  void Flush(const std::vector<TScreenCell>& cells, TPoint size) override;
  void SetCursor(TPoint pos, TCursorShape shape) override;
  // Also returns false (once) when the terminal was resized, so that the
  // caller asks TakeResize.
  bool WaitEvent(TEvent& ev, int timeoutMs) override;
  bool TakeResize() override;
  void Suspend() override;
  void Resume() override;

  // Asks the terminal to take size columns and rows (the xterm window
  // operation); terminals that cannot simply ignore it. A resize that follows
  // arrives as any other, through TakeResize.
  void RequestSize(TPoint size);

  // Without colour the caller uses the monochrome palette.
  bool HasColor() const { return Writer.Options().Colors != TColorMode::Mono; }
  TColorMode ColorMode() const { return Writer.Options().Colors; }
  bool IsUtf8() const { return Utf8; }
  // Gives the terminal back and writes out what was held back of standard
  // error; the destructor does this too.
  void Close();

 private:
  TTerminalDriver() = default;
  bool Start(int inFd, int outFd, std::string& error);
  // Sends Out and empties it (keeping its memory for the next flush).
  void WriteOut();
  TPoint QuerySize() const;
  void RedrawNow();

  int InFd = -1, OutFd = -1;
  bool OwnFd = false;
  bool Utf8 = true;
  bool Console = false;  // the Linux console
  bool Active = false;
  bool Suspended = false;
  bool InputOpen = true;  // false once the terminal hung up
  TTerminalInput Input;
  TScreenWriter Writer;
  TPoint Size{80, 25};
  std::string Out;  // the bytes of one flush, cursor move or redraw
};

}  // namespace tv

// The memo: a multi-line text editor inside a dialog, with cursor movement,
// a selection, insert and overwrite modes, cut, copy and paste through the
// program's text clipboard (TextClipboard, input_line.hpp), and a fixed buffer size.
//
// Memo record (ObjType 71): the view record, then HScrollBar, VScrollBar and
// Indicator (peer references; the indicator is always 0 in dialogs), BufSize
// (Word: the buffer size in bytes), CanUndo (Boolean), Length (Word) and
// Length text bytes. Lines end with CR LF.
//
// Data record (TMemoData): Length (Word) and BufSize bytes of text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "tv/scroll_bar.hpp"
#include "tv/view.hpp"

namespace tv {

class TMemo : public TView {
 public:
  // The longest line the memo scrolls to.
  static constexpr int MaxLineLength = 256;

  // The scroll bars are views of the same owner (or null); not owned.
  TMemo(const TRect& bounds, TScrollBar* hScrollBar, TScrollBar* vScrollBar, TView* indicator,
        uint16_t bufSize);
  explicit TMemo(TStream& s);
  void Store(TStream& s) const override;

  void Draw() override;
  TPalette GetPalette() const override;
  void HandleEvent(TEvent& event) override;
  void SetState(uint16_t aState, bool enable) override;
  void ChangeBounds(const TRect& bounds) override;

  uint16_t DataSize() override;
  void GetData(void* rec) override;
  void SetData(const void* rec) override;

  // Replaces the text (cut to BufSize) and puts the cursor at its start.
  void SetText(std::string_view text);
  const std::string& Text() const { return Buffer; }
  // A new, empty buffer of size bytes.
  void SetBufSize(uint16_t size);

  bool InsertText(std::string_view text, bool selectText);
  void DeleteSelect();
  bool HasSelection() const { return SelStart != SelEnd; }
  std::string_view Selection() const;
  // Cursor position as line and column (columns count tabs expanded to 8).
  TPoint CursorPos() const;
  void SetSelect(int from, int to, bool cursorAtStart);

  TScrollBar* HScrollBar = nullptr;
  TScrollBar* VScrollBar = nullptr;
  TView* Indicator = nullptr;
  uint16_t BufSize = 0;
  bool CanUndo = false;
  bool Overwrite = false;
  bool Modified = false;

  int CurPtr = 0;  // byte offset of the cursor
  int SelStart = 0;
  int SelEnd = 0;
  TPoint Delta;  // scroll offset: first column and first line shown
  TPoint Limit;  // MaxLineLength and the number of lines

 private:
  int LineStart(int p) const;
  int LineEnd(int p) const;  // offset of the line's break (or the end)
  int NextLine(int p) const;
  int PrevLine(int p) const;
  int NextChar(int p) const;
  int PrevChar(int p) const;
  int CharColumn(int lineStart, int p) const;
  int ColumnPtr(int lineStart, int column) const;
  int LineNumber(int p) const;
  int LineOffset(int line) const;
  int WordLeft(int p) const;
  int WordRight(int p) const;
  void MoveCursor(int p, bool extend);
  void TrackCursor();
  void UpdateLimits();
  void ScrollTo(int x, int y);
  int PtrAtMouse(const TEvent& event) const;
  std::string Buffer;
  int Anchor = 0;
  int Column = -1;  // wanted column while moving up and down
};

extern TStreamRec RMemo;

}  // namespace tv

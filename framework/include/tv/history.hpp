// History lists and the history icon: every list holds the texts entered into
// the input lines that share its number, newest first, and the icon beside an
// input line opens a window to pick one of them.
//
// History icon record (ObjType 19): the view record, then Link (peer reference
// to the input line) and HistoryId (Word: the list number).
//
// Stored history (StoreHistory / LoadHistory, a format of this framework):
// Count (Word), then Count entries of Id (Word) and Text (string record),
// oldest first.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "tv/input_line.hpp"
#include "tv/list_viewer.hpp"
#include "tv/window.hpp"

namespace tv {

// All lists together keep at most this many characters; the oldest entries
// go first.
inline constexpr size_t HistorySize = 4096;

// Adds text (not empty) as the newest entry of list id; an equal entry
// already there is removed first.
void HistoryAdd(uint16_t id, std::string_view text);
int HistoryCount(uint16_t id);
// Entry index of list id, 0 = the newest; empty when there is none.
std::string HistoryStr(uint16_t id, int index);
void ClearHistory();
void StoreHistory(TStream& s);
// Replaces every list with the stored ones; a damaged record leaves them empty.
void LoadHistory(TStream& s);

class THistoryViewer : public TListViewer {
 public:
  THistoryViewer(const TRect& bounds, TScrollBar* hScrollBar, TScrollBar* vScrollBar,
                 uint16_t historyId);
  TPalette GetPalette() const override;
  std::string GetText(int item, int maxLen) override;
  void HandleEvent(TEvent& event) override;

  uint16_t HistoryId;
};

class THistoryWindow : public TWindow {
 public:
  THistoryWindow(const TRect& bounds, uint16_t historyId);
  TPalette GetPalette() const override;
  // The text of the focused entry.
  virtual std::string GetSelection();

  THistoryViewer* Viewer = nullptr;  // a subview
};

class THistory : public TView {
 public:
  // link is the input line of the same owner that the icon serves; not owned.
  THistory(const TRect& bounds, TInputLine* link, uint16_t historyId);
  explicit THistory(TStream& s);
  void Store(TStream& s) const override;

  void Draw() override;
  TPalette GetPalette() const override;
  void HandleEvent(TEvent& event) override;
  virtual THistoryWindow* InitHistoryWindow(const TRect& bounds);
  virtual void RecordHistory(std::string_view text);

  TInputLine* Link = nullptr;
  uint16_t HistoryId = 0;
};

extern TStreamRec RHistory;

}  // namespace tv

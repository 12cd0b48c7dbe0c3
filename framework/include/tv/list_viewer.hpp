// The list viewer: items in one or more columns, one of them focused, scrolled
// by its scroll bars; subclasses say what each item's text is.
//
// List viewer record (ObjType 5): the view record, then HScrollBar and
// VScrollBar (peer references), NumCols, TopItem, Focused and Range (each
// Integer).
#pragma once

#include <cstdint>
#include <string>

#include "tv/scroll_bar.hpp"
#include "tv/view.hpp"

namespace tv {

class TListViewer : public TView {
 public:
  // The scroll bars are views of the same owner (or null); not owned.
  TListViewer(const TRect& bounds, int numCols, TScrollBar* hScrollBar, TScrollBar* vScrollBar);
  explicit TListViewer(TStream& s);
  void Store(TStream& s) const override;

  void Draw() override;
  TPalette GetPalette() const override;
  void HandleEvent(TEvent& event) override;
  void SetState(uint16_t aState, bool enable) override;
  void ChangeBounds(const TRect& bounds) override;

  // The text of item, at most maxLen characters.
  virtual std::string GetText(int item, int maxLen);
  virtual bool IsSelected(int item);
  // Enter, Space or a double click chose the item.
  virtual void SelectItem(int item);
  // Moves the focus to item and scrolls it into view.
  virtual void FocusItem(int item);
  // As FocusItem, with item clamped to the range.
  void FocusItemNum(int item);
  void SetRange(int range);

  TScrollBar* HScrollBar = nullptr;
  TScrollBar* VScrollBar = nullptr;
  int16_t NumCols = 1;
  int16_t TopItem = 0;
  int16_t Focused = 0;
  int16_t Range = 0;

 protected:
  // Rows shown per column (the view's height) and columns, at least 1 each.
  int Rows() const { return Size.Y < 1 ? 1 : Size.Y; }
  int Cols() const { return NumCols < 1 ? 1 : NumCols; }
  int ColWidth() const;
  void UpdateScrollBars();
};

extern TStreamRec RListViewer;

}  // namespace tv

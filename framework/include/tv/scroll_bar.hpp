// The scroll bar: a value between Min and Max shown as a thumb on a track,
// changed by arrows, page areas, dragging and keys; every change is broadcast
// to the owner (cmScrollBarChanged).
//
// Scroll bar record (ObjType 3): the view record, then Value, Min, Max, PgStep
// and ArStep (each Integer) and Chars (5 characters: the two arrows, the page
// area, the thumb and a fifth that is kept as stored).
#pragma once

#include <array>
#include <cstdint>

#include "tv/view.hpp"

namespace tv {

// Parts of a scroll bar (what a mouse press hit, and the keys' meaning).
enum : int {
  sbLeftArrow = 0,
  sbRightArrow = 1,
  sbPageLeft = 2,
  sbPageRight = 3,
  sbUpArrow = 4,
  sbDownArrow = 5,
  sbPageUp = 6,
  sbPageDown = 7,
  sbIndicator = 8,
};

class TScrollBar : public TView {
 public:
  using TScrollChars = std::array<char, 5>;
  static constexpr TScrollChars VChars = {'\x1E', '\x1F', '\xB1', '\xFE', '\xB2'};
  static constexpr TScrollChars HChars = {'\x11', '\x10', '\xB1', '\xFE', '\xB2'};

  // A bar one column wide is vertical, any other horizontal.
  explicit TScrollBar(const TRect& bounds);
  explicit TScrollBar(TStream& s);
  void Store(TStream& s) const override;

  void Draw() override;
  TPalette GetPalette() const override;
  void HandleEvent(TEvent& event) override;
  // Tells the owner that Value changed.
  virtual void ScrollDraw();
  // The new value for a part hit (sb*).
  virtual int ScrollStep(int part);
  void SetParams(int value, int min, int max, int pgStep, int arStep);
  void SetRange(int min, int max);
  void SetStep(int pgStep, int arStep);
  void SetValue(int value);

  bool Vertical() const { return Size.X == 1; }

  int16_t Value = 0;
  int16_t Min = 0;
  int16_t Max = 0;
  int16_t PgStep = 1;
  int16_t ArStep = 1;
  TScrollChars Chars = HChars;

 private:
  int GetPos() const;   // thumb position along the track, 1 .. GetSize() - 2
  int GetSize() const;  // track length including the arrows
  int PartAt(TPoint local) const;
};

extern TStreamRec RScrollBar;

}  // namespace tv

// The desktop: background, window cycling, tiling and cascading.
#include "tv/desktop.hpp"

#include <cmath>

#include "tv/background.hpp"

namespace tv {

// The background is inserted first and kept by pointer, because cmPrev needs it as the marker for
// the bottom of the window stack.
TDesktop::TDesktop(const TRect& bounds) : TGroup(bounds) {
  GrowMode = gfGrowHiX | gfGrowHiY;
  Background = new TBackground(GetExtent(), '\xB0');
  Insert(Background);
}

// The group has already loaded the background as one of its subviews, so the stream holds only its
// index. The reads must keep the order of the writes in Store.
TDesktop::TDesktop(TStream& s) : TGroup(s) {
  Background = dynamic_cast<TBackground*>(At(s.ReadWord()));
  TileColumnsFirst = s.ReadBool();
}

void TDesktop::Store(TStream& s) const {
  TGroup::Store(s);
  s.WriteWord(uint16_t(IndexOf(Background)));
  s.WriteBool(TileColumnsFirst);
}

void TDesktop::HandleEvent(TEvent& event) {
  TGroup::HandleEvent(event);
  if (event.What != evCommand) return;
  switch (event.Message.Command) {
    case cmNext:
      if (Valid(cmReleasedFocus)) SelectNext(false);
      ClearEvent(event);
      break;
    case cmPrev:
      // The current window goes just in front of the background, which is behind the other
      // windows. It moves only if it agrees to release the focus, but the command is consumed
      // either way.
      if (Valid(cmReleasedFocus) && Current != nullptr) Current->PutInFrontOf(Background);
      ClearEvent(event);
      break;
    default:
      break;
  }
}

namespace {

bool Tileable(const TView* v) {
  return (v->Options & ofTileable) && (v->State & sfVisible);
}

// Multiplying before dividing spreads the remainder and makes neighbours share an edge: 80 columns
// split in 3 give 0, 26, 53 and 80.
int DividerLoc(int lo, int hi, int num, int pos) {
  return int(long(hi - lo) * pos / num) + lo;
}

}  // namespace

void TDesktop::Tile(const TRect& r) {
  int count = 0;
  for (TView* v : Subviews())
    if (Tileable(v)) ++count;
  if (count == 0) return;

  // The most even split of count into columns and rows.
  int i = int(std::sqrt(double(count)));
  if (count % i != 0 && count % (i + 1) == 0) ++i;
  if (i < count / i) i = count / i;
  int cols, rows;
  if (!TileColumnsFirst) {
    cols = count / i;
    rows = i;
  } else {
    rows = count / i;
    cols = i;
  }
  if (r.Width() / cols == 0 || r.Height() / rows == 0) {
    TileError();
    return;
  }
  // Columns that cannot share the tiles evenly get one more row, starting from the right. With 7
  // windows and TileColumnsFirst off, i becomes 3, so there are 2 columns of 3 rows and leftOver
  // is 1: the first column holds 3 tiles, the second 4.
  int leftOver = count % cols;
  int tileNum = count - 1;
  auto tileRect = [&](int pos) {
    int d = (cols - leftOver) * rows;
    int x, y, rowsHere = rows;
    if (pos < d) {
      x = pos / rows;
      y = pos % rows;
    } else {
      x = (pos - d) / (rows + 1) + (cols - leftOver);
      y = (pos - d) % (rows + 1);
      rowsHere = rows + 1;
    }
    return TRect(DividerLoc(r.A.X, r.B.X, cols, x), DividerLoc(r.A.Y, r.B.Y, rowsHere, y),
                 DividerLoc(r.A.X, r.B.X, cols, x + 1), DividerLoc(r.A.Y, r.B.Y, rowsHere, y + 1));
  };
  Lock();
  ForEach([&](TView* v) {
    if (!Tileable(v)) return;
    v->Locate(tileRect(tileNum));
    --tileNum;
  });
  Unlock();
}

void TDesktop::Cascade(const TRect& r) {
  int count = 0;
  TView* last = nullptr;
  for (TView* v : Subviews())
    if (Tileable(v)) {
      ++count;
      last = v;
    }
  if (count == 0) return;
  TPoint min, max;
  last->SizeLimits(min, max);
  if (min.X > r.Width() - count || min.Y > r.Height() - count) {
    TileError();
    return;
  }
  // The offset falls by one per window, so of three the first visited starts 2 cells in and the
  // last fills r. The bottom right corner is the same for all.
  int n = count - 1;
  Lock();
  ForEach([&](TView* v) {
    if (!Tileable(v)) return;
    TRect nr = r;
    nr.A.X = int16_t(nr.A.X + n);
    nr.A.Y = int16_t(nr.A.Y + n);
    v->Locate(nr);
    --n;
  });
  Unlock();
}

}  // namespace tv

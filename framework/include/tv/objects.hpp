// The root of every streamable class, and the point and rectangle types of the views.
#pragma once

#include <algorithm>
#include <cstdint>

namespace tv {

class TStream;

// Every class that can be stored derives from TObject. Its load constructor
// (T(TStream&)) first runs the base's load constructor; Store first calls the
// base's Store, so a record is the base record followed by the class's fields.
class TObject {
 public:
  TObject() = default;
  TObject(const TObject&) = delete;
  TObject& operator=(const TObject&) = delete;
  virtual ~TObject() = default;

  virtual void Store(TStream&) const {}
};

struct TPoint {
  int16_t X = 0;
  int16_t Y = 0;

  friend bool operator==(const TPoint&, const TPoint&) = default;
  TPoint operator+(TPoint o) const { return {int16_t(X + o.X), int16_t(Y + o.Y)}; }
  TPoint operator-(TPoint o) const { return {int16_t(X - o.X), int16_t(Y - o.Y)}; }
};

// A is the top-left corner, B the corner just outside the bottom-right one.
struct TRect {
  TPoint A;
  TPoint B;

  TRect() = default;
  TRect(int ax, int ay, int bx, int by)
      : A{int16_t(ax), int16_t(ay)}, B{int16_t(bx), int16_t(by)} {}
  TRect(TPoint a, TPoint b) : A(a), B(b) {}

  friend bool operator==(const TRect&, const TRect&) = default;

  void Move(int dx, int dy) {
    A.X += dx;
    A.Y += dy;
    B.X += dx;
    B.Y += dy;
  }
  void Grow(int dx, int dy) {
    A.X -= dx;
    A.Y -= dy;
    B.X += dx;
    B.Y += dy;
  }
  // Intersection; an empty result has A == B.
  void Intersect(const TRect& r) {
    A.X = std::max(A.X, r.A.X);
    A.Y = std::max(A.Y, r.A.Y);
    B.X = std::min(B.X, r.B.X);
    B.Y = std::min(B.Y, r.B.Y);
    if (Empty()) B = A;
  }
  void Union(const TRect& r) {
    A.X = std::min(A.X, r.A.X);
    A.Y = std::min(A.Y, r.A.Y);
    B.X = std::max(B.X, r.B.X);
    B.Y = std::max(B.Y, r.B.Y);
  }
  bool Contains(TPoint p) const { return p.X >= A.X && p.X < B.X && p.Y >= A.Y && p.Y < B.Y; }
  bool Empty() const { return A.X >= B.X || A.Y >= B.Y; }
  int Width() const { return B.X - A.X; }
  int Height() const { return B.Y - A.Y; }
};

}  // namespace tv

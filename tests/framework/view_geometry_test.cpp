// Geometry of views: following the owner's resize by GrowMode, size limits,
// coordinates and the clip rectangle.
#include <gtest/gtest.h>

#include <vector>

#include "tv/group.hpp"

namespace tv {
namespace {

// Each edge named in the mode moves by the owner's change, here 10 columns and 5 rows; the other
// edges stay. With gfGrowRel the edges scale instead: 10 * 50 / 40 = 12.5 becomes 13, and 5 * 25 /
// 20 = 6.25 becomes 6.
TEST(ViewGeometry, GrowModeDecidesHowAViewFollowsItsOwnersResize) {
  struct Case {
    uint8_t growMode;
    TRect after;
  };
  // The owner goes from 40 x 20 to 50 x 25; the view starts at (10,5)-(20,10).
  const std::vector<Case> cases = {
      {0, {10, 5, 20, 10}},
      {gfGrowHiX, {10, 5, 30, 10}},
      {gfGrowHiX | gfGrowHiY, {10, 5, 30, 15}},
      {gfGrowLoX | gfGrowHiX, {20, 5, 30, 10}},
      {gfGrowAll, {20, 10, 30, 15}},
      {gfGrowAll | gfGrowRel, {13, 6, 25, 13}},
  };
  for (const Case& c : cases) {
    TGroup g(TRect(0, 0, 40, 20));
    auto* v = new TView(TRect(10, 5, 20, 10));
    v->GrowMode = c.growMode;
    g.Insert(v);
    g.ChangeBounds(TRect(0, 0, 50, 25));
    EXPECT_EQ(v->GetBounds(), c.after) << "grow mode " << int(c.growMode);
  }
}

TEST(ViewGeometry, LocateKeepsTheSizeInsideTheLimits) {
  struct TLimited : TView {
    using TView::TView;
    // Allows sizes from 3 x 2 to 10 x 4.
    void SizeLimits(TPoint& min, TPoint& max) override {
      min = {3, 2};
      max = {10, 4};
    }
  };
  TGroup g(TRect(0, 0, 40, 20));
  auto* v = new TLimited(TRect(0, 0, 5, 3));
  g.Insert(v);
  // The size asked for is 1 x 1 and becomes 3 x 2; the next call asks for 29 x 29 and gets 10 x 4.
  // The origin is kept both times, so only the right and bottom edges give way.
  v->Locate(TRect(2, 2, 3, 3));
  EXPECT_EQ(v->GetBounds(), TRect(2, 2, 5, 4));
  v->Locate(TRect(1, 1, 30, 30));
  EXPECT_EQ(v->GetBounds(), TRect(1, 1, 11, 5));
  v->GrowTo(4, 3);
  v->MoveTo(7, 8);
  EXPECT_EQ(v->GetBounds(), TRect(7, 8, 11, 11));
}

TEST(ViewGeometry, LocalAndGlobalCoordinatesAndTheClipRect) {
  TGroup outer(TRect(0, 0, 40, 20));
  auto* inner = new TGroup(TRect(5, 3, 25, 13));
  auto* v = new TView(TRect(15, 8, 30, 12));  // sticks out of inner
  inner->Insert(v);
  outer.Insert(inner);
  // The origins add up along the owners: 5 + 15 = 20 across and 3 + 8 = 11 down.
  EXPECT_EQ(v->MakeGlobal({0, 0}), (TPoint{20, 11}));
  EXPECT_EQ(v->MakeLocal({21, 12}), (TPoint{1, 1}));
  EXPECT_TRUE(v->MouseInView({20, 11}));
  EXPECT_FALSE(v->MouseInView({19, 11}));
  // The clip rectangle is in the view's own coordinates. The inner group is 20 x 10 and the view
  // starts at (15, 8) in it, so 5 columns and 2 rows remain visible, while GetExtent still gives
  // the full 15 x 4.
  EXPECT_EQ(v->GetClipRect(), TRect(0, 0, 5, 2));
  EXPECT_EQ(v->GetExtent(), TRect(0, 0, 15, 4));
}

TEST(ViewGeometry, InsertingACentredViewCentresIt) {
  TGroup g(TRect(0, 0, 41, 21));
  auto* v = new TView(TRect(0, 0, 11, 5));
  v->Options |= ofCenterX | ofCenterY;
  // The centring happens during Insert, so the options must be set before it: (41 - 11) / 2 = 15
  // and (21 - 5) / 2 = 8.
  g.Insert(v);
  EXPECT_EQ(v->Origin, (TPoint{15, 8}));
}

}  // namespace
}  // namespace tv

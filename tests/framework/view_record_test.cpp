// Stored records of views, groups, windows and dialogs, byte for byte, and the
// resolution of peer references and subview indexes.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "tv/dialog.hpp"
#include "tv/frame.hpp"
#include "tv/group.hpp"
#include "tv/stream.hpp"
#include "tv/view_registration.hpp"

namespace tv {
namespace {

using Bytes = std::vector<uint8_t>;

// A view that keeps a peer reference, the way a label keeps its control.
class TLinkView : public TView {
 public:
  explicit TLinkView(const TRect& r) : TView(r) {}
  // The view part is read first, as in Store. The peer may come later in the stream than this
  // view, so Link can be filled only after this constructor has returned; it must not be used
  // here.
  explicit TLinkView(TStream& s) : TView(s) { s.ReadPeer(Link); }
  // The order mirrors the stream constructor. The peer word comes last, so it closes the record,
  // and the test of indexes beyond the subviews counts on that when it patches bytes.
  void Store(TStream& s) const override {
    TView::Store(s);
    s.WritePeer(Link);
  }
  TView* Link = nullptr;
};

// Counts how often Awaken runs.
class TAwakeView : public TView {
 public:
  explicit TAwakeView(const TRect& r) : TView(r) {}
  explicit TAwakeView(TStream& s) : TView(s) {}
  void Awaken() override { ++Count; }
  // Shared by all instances, because the stream creates the loaded views and a test has no pointer
  // to them beforehand. A test sets it to zero before it loads.
  static inline int Count = 0;
};

// Any number used here must differ from 9999, which the damaged-group test needs to stay
// unregistered.
TStreamRec RLinkView = MakeViewStreamRec<TLinkView>(9801);
TStreamRec RAwakeView = MakeViewStreamRec<TAwakeView>(9802);

class ViewRecord : public ::testing::Test {
 protected:
  // Runs before each test, so the same records are registered repeatedly within one process.
  void SetUp() override {
    RegisterViews();
    RegisterType(RLinkView);
    RegisterType(RAwakeView);
  }
  // Put writes the type word ahead of the object's own fields, so the result starts with ObjType.
  // The check is an EXPECT because ASSERT macros work only in functions that return void.
  static Bytes Stored(const TObject* obj) {
    TMemoryStream s;
    s.Put(obj);
    EXPECT_EQ(s.Status, stOk);
    return s.Bytes();
  }
  // The stream ends with this call, so its status is copied out for callers that ask for it. The
  // object can be null or incomplete when the status is not stOk.
  static std::unique_ptr<TObject> Load(const Bytes& bytes, int16_t* status = nullptr) {
    TMemoryStream s;
    s.Assign(bytes);
    auto obj = s.Get();
    if (status != nullptr) *status = s.Status;
    return obj;
  }
};

TEST_F(ViewRecord, RunTimeStateBitsAreClearedOnWriteButKeptInMemory) {
  TView v(TRect(3, 11, 13, 13));
  v.HelpCtx = 10006;
  v.Options = 0x0035;
  v.EventMask = 0x0311;
  v.State = sfVisible | sfCursorVis | sfActive | sfSelected | sfFocused | sfExposed;
  // Words are stored low byte first. The bounds (3,11)-(13,13) become origin 3, 11 and size 10, 2;
  // HelpCtx 10006 is 0x2716, hence 16 27. The State word 03 00 keeps only sfVisible and
  // sfCursorVis out of the six bits set above.
  Bytes expected = {0x01, 0x00,                                      // ObjType 1
                    0x03, 0x00, 0x0B, 0x00, 0x0A, 0x00, 0x02, 0x00,  // Origin, Size
                    0x00, 0x00, 0x00, 0x00, 0x00, 0x20,              // Cursor, GrowMode, DragMode
                    0x16, 0x27, 0x03, 0x00, 0x35, 0x00, 0x11, 0x03};
  EXPECT_EQ(Stored(&v), expected);
  // Store must mask a copy of State: clearing the bits in the view itself would change a view that
  // is still in use.
  EXPECT_EQ(v.State, sfVisible | sfCursorVis | sfActive | sfSelected | sfFocused | sfExposed);

  auto back = Load(expected);
  auto* w = dynamic_cast<TView*>(back.get());
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->GetBounds(), TRect(3, 11, 13, 13));
  EXPECT_EQ(w->HelpCtx, 10006);
  EXPECT_EQ(w->State, sfVisible | sfCursorVis);
  EXPECT_EQ(w->Options, 0x0035);
  EXPECT_EQ(w->EventMask, 0x0311);
  EXPECT_EQ(w->DragMode, 0x20);
  EXPECT_EQ(Stored(w), expected);
}

TEST_F(ViewRecord, AnEmptyGroupIsTheViewRecordAndTwoZeroWords) {
  TGroup g(TRect(0, 0, 4, 2));
  // The type word and view fields take bytes 0 to 23, the subview count bytes 24 and 25, and
  // Current the last two. The tests below that patch or cut group records rely on these offsets.
  Bytes expected = {0x06, 0x00, 0x00, 0x00, 0x00, 0x00, 0x04, 0x00, 0x02, 0x00,
                    0x00, 0x00, 0x00, 0x00, 0x00, 0x20, 0x00, 0x00, 0x01, 0x00,
                    0x41, 0x00, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x00};
  EXPECT_EQ(Stored(&g), expected);
}

// A dialog record at (5,3) of 30 x 8 with a frame, titled "T"; options and
// palette as given.
Bytes DialogRecord(uint16_t options, uint8_t palette) {
  // Options 0x1043 appears as 43 10. The frame is a plain 24-byte view record with no fields of
  // its own. Bounds are stored as origin and size, but ZoomRect as two corners: 5, 3 and 35, 11
  // for a dialog at (5,3) of 30 x 8.
  return {0x0A,
          0x00,  // ObjType 10
          0x05,
          0x00,
          0x03,
          0x00,
          0x1E,
          0x00,
          0x08,
          0x00,  // Origin, Size
          0x00,
          0x00,
          0x00,
          0x00,
          0x00,
          0x20,
          0x00,
          0x00,  // Cursor, modes, HelpCtx
          0x09,
          0x00,
          uint8_t(options),
          uint8_t(options >> 8),
          0xFF,
          0xFF,
          0x01,
          0x00,  // one subview: the frame
          0x02,
          0x00,
          0x00,
          0x00,
          0x00,
          0x00,
          0x1E,
          0x00,
          0x08,
          0x00,
          0x00,
          0x00,
          0x00,
          0x00,
          0x0C,
          0x20,
          0x00,
          0x00,
          0x01,
          0x00,
          0x00,
          0x00,
          0x11,
          0x03,
          0x00,
          0x00,  // Current: none
          0x05,  // Flags: move, close
          0x05,
          0x00,
          0x03,
          0x00,
          0x23,
          0x00,
          0x0B,
          0x00,  // ZoomRect
          0x00,
          0x00,
          palette,
          0x00,  // Number, Palette
          0x01,
          0x00,  // Frame: subview 1
          0x01,
          'T'};
}

TEST_F(ViewRecord, ADialogWithoutVersionBitsLoadsGrayAndVersioned) {
  // Options 0x0043 lacks bit 0x1000, so the stored palette 0 is replaced on loading and the bit is
  // added, giving 0x1043.
  auto obj = Load(DialogRecord(0x0043, 0));
  auto* d = dynamic_cast<TDialog*>(obj.get());
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->Palette, dpGrayDialog);
  EXPECT_EQ(d->Options, 0x1043);
  EXPECT_EQ(d->Title, "T");
  EXPECT_EQ(d->Flags, wfMove | wfClose);
  EXPECT_EQ(d->ZoomRect, TRect(5, 3, 35, 11));
  ASSERT_EQ(d->Count(), 1);
  // The record holds the frame as index 1. Subviews count from 1, which leaves 0 free to mean
  // none.
  EXPECT_EQ(d->Frame, d->At(1));
  EXPECT_NE(dynamic_cast<TFrame*>(d->At(1)), nullptr);
  // Written again, it is the current record.
  EXPECT_EQ(Stored(d), DialogRecord(0x1043, 2));
}

TEST_F(ViewRecord, ADialogWithVersionBitsKeepsItsPalette) {
  // With bit 0x1000 present, palette 1 is taken as stored and not turned into the gray one.
  auto obj = Load(DialogRecord(0x1043, 1));
  auto* d = dynamic_cast<TDialog*>(obj.get());
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->Palette, dpCyanDialog);
  EXPECT_EQ(Stored(d), DialogRecord(0x1043, 1));
}

TEST_F(ViewRecord, WindowFieldsFollowTheGroupRecord) {
  TWindow w(TRect(1, 1, 21, 7), "Ab", 3);
  Bytes b = Stored(&w);
  // The title is a length byte followed by its characters. Only the end of the record is compared,
  // so the group part before it can change without breaking this check.
  Bytes tail = {0x0F,                                            // Flags
                0x01, 0x00, 0x01, 0x00, 0x15, 0x00, 0x07, 0x00,  // ZoomRect
                0x03, 0x00, 0x00, 0x00,                          // Number, Palette
                0x01, 0x00,                                      // Frame
                0x02, 'A',  'b'};
  // Guards the iterator arithmetic below, which would step before the start of a shorter record.
  ASSERT_GE(b.size(), tail.size());
  EXPECT_EQ(Bytes(b.end() - long(tail.size()), b.end()), tail);
  auto back = Load(b);
  EXPECT_EQ(Stored(back.get()), b);
}

TEST_F(ViewRecord, APeerStoredAfterTheViewThatNamesItIsResolved) {
  TGroup g(TRect(0, 0, 20, 5));
  auto* target = new TView(TRect(1, 1, 5, 2));
  auto* link = new TLinkView(TRect(1, 2, 5, 3));
  auto* stray = new TLinkView(TRect(1, 3, 5, 4));
  TView outside(TRect(0, 0, 1, 1));
  // A view inserted later lies in front and gets a lower index, so stray is 1, link 2 and target
  // 3, both in At and in the record.
  g.Insert(target);
  g.Insert(link);   // above the target: stored before it
  g.Insert(stray);  // names a view of another group
  link->Link = target;
  stray->Link = &outside;
  link->Options |= ofSelectable;
  // Makes the stored Current word 2 instead of 0, so the test also covers finding the current view
  // again by its index.
  g.SetCurrent(link, TSelectMode::Normal);

  Bytes b = Stored(&g);
  TMemoryStream s;
  s.Assign(b);
  auto obj = s.Get();
  ASSERT_EQ(s.Status, stOk);
  auto* back = dynamic_cast<TGroup*>(obj.get());
  ASSERT_NE(back, nullptr);
  ASSERT_EQ(back->Count(), 3);
  auto* backStray = dynamic_cast<TLinkView*>(back->At(1));
  auto* backLink = dynamic_cast<TLinkView*>(back->At(2));
  ASSERT_NE(backLink, nullptr);
  ASSERT_NE(backStray, nullptr);
  EXPECT_EQ(backLink->Link, back->At(3));
  // The outside view has no index in this group, so the reference comes back as none and not as a
  // pointer to some other view.
  EXPECT_EQ(backStray->Link, nullptr);
  EXPECT_EQ(back->Current, backLink);
  // Current is the last word: subview 2.
  EXPECT_EQ(b[b.size() - 2], 2);
  EXPECT_EQ(b[b.size() - 1], 0);
}

TEST_F(ViewRecord, PeerAndCurrentIndexesBeyondTheSubviewsAreNone) {
  // A group with one link view whose peer word is 5 and a Current of 7.
  TGroup g(TRect(0, 0, 4, 2));
  auto* link = new TLinkView(TRect(0, 0, 1, 1));
  g.Insert(link);
  // The record is 54 bytes: 26 up to and including the count, 24 of view fields, the peer word at
  // 50 and Current at 52. Both words start as 0, so patching the low byte alone sets the values 5
  // and 7.
  Bytes b = Stored(&g);
  size_t peerAt = b.size() - 4;  // the link's peer word, before Current
  b[peerAt] = 5;
  b[b.size() - 2] = 7;
  int16_t status;
  auto obj = Load(b, &status);
  // An index out of range counts as no reference, not as damage, so the load still succeeds.
  EXPECT_EQ(status, stOk);
  auto* back = dynamic_cast<TGroup*>(obj.get());
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(dynamic_cast<TLinkView*>(back->At(1))->Link, nullptr);
  EXPECT_EQ(back->Current, nullptr);
}

TEST_F(ViewRecord, AwakenRunsOnceAfterTheWholeTreeIsRead) {
  TGroup outer(TRect(0, 0, 10, 5));
  auto* inner = new TGroup(TRect(0, 0, 5, 3));
  inner->Insert(new TAwakeView(TRect(0, 0, 1, 1)));
  outer.Insert(inner);
  outer.Insert(new TAwakeView(TRect(0, 0, 1, 1)));
  Bytes b = Stored(&outer);
  // Reset right before loading, so that only calls made by this load are counted.
  TAwakeView::Count = 0;
  auto obj = Load(b);
  ASSERT_NE(obj, nullptr);
  // One view lies directly in the outer group and one in the nested group. If the inner group woke
  // its views and the outer one woke them again, the count would be 3.
  EXPECT_EQ(TAwakeView::Count, 2);
}

TEST_F(ViewRecord, DamagedGroupsFailThroughTheStreamStatus) {
  TGroup g(TRect(0, 0, 4, 2));
  g.Insert(new TView(TRect(0, 0, 1, 1)));
  g.Insert(new TView(TRect(1, 0, 2, 1)));
  // 76 bytes: 26 for the group up to its count, two views of 24 bytes from offset 26 on, and
  // Current.
  Bytes good = Stored(&g);

  struct Case {
    const char* name;
    Bytes bytes;
  };
  // Ends 14 bytes into the first subview, after its type, origin, size and cursor.
  Bytes truncated(good.begin(), good.begin() + 40);
  Bytes unknown = good;
  unknown[26] = 0x0F;  // first subview's ObjType: 9999
  unknown[27] = 0x27;
  // Keeps the group's fields but replaces the count with FFFF and ends there, so no subview can be
  // read.
  Bytes hugeCount(good.begin(), good.begin() + 24);
  hugeCount.push_back(0xFF);
  hugeCount.push_back(0xFF);
  // Groups nested far deeper than any dialog: each level is a group record
  // whose one subview is the next level.
  Bytes deep;
  // 20000 levels of 26 bytes make 520000 bytes. A reader that recursed without a depth limit could
  // exhaust the stack, which would end the test program instead of setting a status.
  for (int i = 0; i < 20000; ++i) {
    Bytes level(good.begin(), good.begin() + 24);
    level.push_back(1);
    level.push_back(0);
    deep.insert(deep.end(), level.begin(), level.end());
  }
  for (const Case& c : {Case{"truncated", truncated}, Case{"unregistered subview", unknown},
                        Case{"count beyond the data", hugeCount}, Case{"nested too deep", deep}}) {
    int16_t status = stOk;
    auto obj = Load(c.bytes, &status);
    EXPECT_NE(status, stOk) << c.name;
    // A failed load may yield null or a partly read group; both are accepted. A group that does
    // come back may hold no more than the two views of the undamaged record, whatever its count
    // word claimed.
    if (auto* back = dynamic_cast<TGroup*>(obj.get())) {
      EXPECT_LE(back->Count(), 2) << c.name;
    }
  }
}

}  // namespace
}  // namespace tv

// Drawing: clipping by overlapping views and shadows, palettes, buffered
// groups, the cursor, and flushing only what changed.
#include <gtest/gtest.h>

#include "tv/dialog.hpp"
#include "tv/frame.hpp"
#include "tv/keys.hpp"
#include "tv/window.hpp"
#include "ui_test_support.hpp"

namespace tv {
namespace {

using test::ExpectRows;
using test::ExpectSnapshot;
using test::THarness;

// A view that shows one letter in colour 1 of its owner.
class TLetter : public TView {
 public:
  TLetter(const TRect& r, char c) : TView(r), Letter(c) {}
  // Fills one row of the buffer and lets WriteLine repeat it for the full height. The colour is
  // looked up at each draw, so a change of the owner's palette shows the next time the view is
  // drawn.
  void Draw() override {
    TDrawBuffer b;
    b.MoveChar(0, Letter, MapColor(1), Size.X);
    WriteLine(0, 0, Size.X, Size.Y, b);
  }
  // Assigning a new letter changes nothing on the screen by itself; a test must call DrawView
  // afterwards.
  char Letter;
};

// Two windows on a 36 x 12 screen: "Back" behind, "Front" in front of it.
struct TwoWindows {
  // Declared first so that the application is running before the windows are created.
  THarness H{{36, 12}};
  TWindow* Back = new TWindow(TRect(1, 0, 19, 6), "Back", 1);
  TWindow* Front = new TWindow(TRect(8, 3, 30, 9), "Front", 2);
  // The window inserted last ends up on top and active, so Front gets the double frame and Back
  // the single one.
  TwoWindows() {
    H.App->Desktop->Insert(Back);
    H.App->Desktop->Insert(Front);
    H.Settle();
  }
};

TEST(ViewDraw, OverlappingWindowsClipEachOtherAndCastShadows) {
  TwoWindows w;
  const THeadlessDriver& d = w.H.Driver;
  // Screen row 1 is the desktop's row 0, so a window at desktop y appears on screen row y + 1.
  // Front at (8, 3) thus starts at column 8 of screen row 4.
  ExpectRows(d, 1,
             {
                 "░┌───── Back1─────┐░░░░░░░░░░░░░░░░░",
                 "░│                │░░░░░░░░░░░░░░░░░",
                 "░│                │░░░░░░░░░░░░░░░░░",
                 "░│      ╔═[■]══ Front ═2═[↑]═╗░░░░░░",
                 "░│      ║                    ║░░░░░░",
                 "░└──────║                    ║░░░░░░",
                 "░░░░░░░░║                    ║░░░░░░",
                 "░░░░░░░░║                    ║░░░░░░",
                 "░░░░░░░░╚═══════════════════─┘░░░░░░",
                 "░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░",
             });
  // The back window's shadow falls on the background right of it and below
  // it; the front one's on the background.
  EXPECT_EQ(d.AttrAt(19, 2), ShadowAttr);
  // Back covers columns 1 to 18 and screen rows 1 to 6. Its shadow is two columns wide, 19 and 20,
  // and one row high, row 7; column 21 already has the plain background.
  EXPECT_EQ(d.AttrAt(20, 2), ShadowAttr);
  EXPECT_EQ(d.AttrAt(21, 2), 0x71);
  EXPECT_EQ(d.AttrAt(3, 7), ShadowAttr);
  EXPECT_EQ(d.AttrAt(30, 5), ShadowAttr);
  EXPECT_EQ(d.AttrAt(10, 10), ShadowAttr);
  EXPECT_EQ(d.CharAt(10, 10), 0xB0);  // a shadow keeps the character
  // Active frame (double line) and icons, passive frame, in the blue
  // window's colours.
  EXPECT_EQ(d.AttrAt(8, 4), 0x1F);
  EXPECT_EQ(d.AttrAt(11, 4), 0x1A);
  EXPECT_EQ(d.AttrAt(1, 1), 0x17);
}

TEST(ViewDraw, MovingAndRaisingWindowsRedrawWhatTheyUncover) {
  TwoWindows w;
  // Front is 22 columns wide, so from column 14 it reaches exactly the last column of the screen.
  // The part of Back that it covered has to come back.
  w.Front->MoveTo(14, 1);
  w.H.Settle();
  ExpectRows(w.H.Driver, 1,
             {
                 "░┌───── Back1─────┐░░░░░░░░░░░░░░░░░",
                 "░│            ╔═[■]══ Front ═2═[↑]═╗",
                 "░│            ║                    ║",
                 "░│            ║                    ║",
                 "░│            ║                    ║",
                 "░└────────────║                    ║",
                 "░░░░░░░░░░░░░░╚═══════════════════─┘",
                 "░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░",
             });
  // Selecting Back both raises and activates it: it now covers the left part of Front, and the two
  // windows swap their frame styles.
  w.Back->Select();
  w.H.Settle();
  ExpectRows(w.H.Driver, 1,
             {
                 "░╔═[■]═ Back1═[↑]═╗░░░░░░░░░░░░░░░░░",
                 "░║                ║── Front ─2─────┐",
                 "░║                ║                │",
                 "░║                ║                │",
                 "░║                ║                │",
                 "░╚═══════════════─┘                │",
                 "░░░░░░░░░░░░░░└────────────────────┘",
             });
}

TEST(ViewDraw, ASnapshotFileHoldsAWholeScreen) {
  THarness h({40, 12});
  auto* d = new TDialog(TRect(4, 1, 34, 9), "Dialog");
  d->Insert(new TLetter(TRect(3, 2, 9, 3), 'x'));
  h.App->Desktop->Insert(d);
  h.Settle();
  // The snapshot is the screen's text, so it guards characters and layout; colours are checked by
  // the tests below.
  ExpectSnapshot(h.Driver, "framework_dialog_on_desktop");
}

TEST(ViewDraw, FramedSubviewsGetALineAroundThem) {
  THarness h({30, 8});
  auto* w = new TWindow(TRect(0, 0, 20, 6), "", 0);
  // The line is drawn on the cells just outside the view: the letters fill columns 3 to 6 of row
  // 2, and the line takes columns 2 and 7 and rows 1 and 3.
  auto* v = new TLetter(TRect(3, 2, 7, 3), 'v');
  v->Options |= ofFramed;
  w->Insert(v);
  h.App->Desktop->Insert(w);
  h.Settle();
  ExpectRows(h.Driver, 2, {"║ ┌────┐", "║ │vvvv│", "║ └────┘"});
}

TEST(ViewDraw, AFramedSubviewAlongTheBorderJoinsItInsteadOfCoveringIt) {
  THarness h({30, 8});
  auto* w = new TWindow(TRect(0, 0, 20, 6), "", 0);
  // The view fills the first row inside the window from side to side, so three sides of its line
  // fall on the window's border. Only the lower side is new, and it ends in joints on the border.
  auto* v = new TLetter(TRect(1, 1, 19, 2), 'v');
  v->Options |= ofFramed;
  w->Insert(v);
  h.App->Desktop->Insert(w);
  h.Settle();
  ExpectRows(h.Driver, 2, {"║vvvvvvvvvvvvvvvvvv║", "╟──────────────────╢", "║                  ║"});
  // The passive border is a single line, so the joints must change with it, from ╟ ╢ to ├ ┤.
  w->SetState(sfActive, false);
  h.Settle();
  ExpectRows(h.Driver, 2, {"│vvvvvvvvvvvvvvvvvv│", "├──────────────────┤"});
}

TEST(ViewDraw, ColoursMapThroughTheOwnersPalettes) {
  THarness h({40, 12});
  auto* d = new TDialog(TRect(4, 1, 34, 9), "Dialog");
  auto* letter = new TLetter(TRect(3, 2, 9, 3), 'x');
  d->Insert(letter);
  h.App->Desktop->Insert(d);
  TView* frame = d->Frame;
  struct Case {
    const char* name;
    int palette;
    uint8_t frameActive, framePassive, icons, dialogColour1;
  };
  // The three palettes differ in the high digit, the background: 7 for gray, 1 for blue, 3 for
  // cyan.
  for (const Case& c : {Case{"gray", dpGrayDialog, 0x7F, 0x70, 0x7A, 0x70},
                        Case{"blue", dpBlueDialog, 0x1F, 0x17, 0x1A, 0x17},
                        Case{"cyan", dpCyanDialog, 0x3F, 0x37, 0x3A, 0x37}}) {
    // Nothing is redrawn here: MapColor walks up the owners at each call, so the new palette takes
    // effect at once for the frame and the letter.
    d->Palette = int16_t(c.palette);
    EXPECT_EQ(frame->MapColor(3), c.frameActive) << c.name;
    EXPECT_EQ(frame->MapColor(1), c.framePassive) << c.name;
    EXPECT_EQ(frame->MapColor(5), c.icons) << c.name;
    EXPECT_EQ(letter->MapColor(1), c.dialogColour1) << c.name;
  }
  d->Palette = dpGrayDialog;
  // Each byte is mapped on its own: the low one, colour 1, gives 0x70 and the high one, colour 2,
  // gives 0x7F.
  EXPECT_EQ(letter->GetColor(0x0201), 0x7F70);  // two colours at once
  // Colours count from 1, so 0 is as invalid as an index past the end; both give ErrorAttr instead
  // of reading outside the palette.
  EXPECT_EQ(letter->MapColor(0), ErrorAttr);
  EXPECT_EQ(letter->MapColor(33), ErrorAttr);  // beyond the dialog's 32 entries
  h.App->AppPalette = apMonochrome;
  // The palette string is indexed from 0, so [32] is the entry right after gray dialog colour 1,
  // which sits at [31].
  EXPECT_EQ(frame->MapColor(3), uint8_t(MonochromeAppPalette()[32]));
}

TEST(ViewDraw, OnlyChangedCellsReachTheDriver) {
  THarness h({40, 12});
  auto* w = new TWindow(TRect(2, 1, 30, 9), "W", 0);
  auto* letter = new TLetter(TRect(3, 2, 4, 3), 'a');
  w->Insert(letter);
  h.App->Desktop->Insert(w);
  h.Settle();
  // Taken after the first screen is out, so that the checks below count only what the later
  // drawing causes.
  size_t flushes = h.Driver.Flushes;

  // Drawing the same content again sends nothing.
  w->DrawView();
  h.Settle();
  EXPECT_EQ(h.Driver.Flushes, flushes);

  letter->Letter = 'b';
  letter->DrawView();
  h.Settle();
  // One flush with a single cell: the letter view is 1 x 1, and the unchanged window around it
  // must not be sent again.
  EXPECT_EQ(h.Driver.Flushes, flushes + 1);
  EXPECT_EQ(h.Driver.LastFlushedCells, 1u);
  TPoint at = letter->MakeGlobal({0, 0});
  EXPECT_EQ(h.Driver.CharAt(at.X, at.Y), 'b');
}

TEST(ViewDraw, ALockedBufferedGroupDrawsOnceOnTheLastUnlock) {
  THarness h({40, 12});
  auto* d = new TDialog(TRect(4, 1, 34, 9), "Dialog");
  auto* letter = new TLetter(TRect(3, 2, 4, 3), 'a');
  d->Insert(letter);
  h.App->Desktop->Insert(d);
  h.Settle();
  TPoint at = letter->MakeGlobal({0, 0});

  // Locks are counted. Two are taken, so the first Unlock below must still leave the old picture
  // on the screen.
  d->Lock();
  d->Lock();
  letter->Letter = 'b';
  letter->DrawView();
  // The view changes its letter and then its place while locked, and neither may show before the
  // last Unlock.
  letter->MoveTo(5, 2);
  h.Settle();
  EXPECT_EQ(h.Driver.CharAt(at.X, at.Y), 'a');
  d->Unlock();
  h.Settle();
  EXPECT_EQ(h.Driver.CharAt(at.X, at.Y), 'a');
  d->Unlock();
  h.Settle();
  // Both changes appear together: the old cell is blank and the new letter stands two columns to
  // the right, as the view moved from x = 3 to x = 5.
  EXPECT_EQ(h.Driver.CharAt(at.X, at.Y), ' ');
  EXPECT_EQ(h.Driver.CharAt(at.X + 2, at.Y), 'b');
}

// A group that notes the longest row a subview hands it.
class TRowRecorder : public TGroup {
 public:
  using TGroup::TGroup;
  // Makes the size of the group's buffer visible to the test; 0 means the group holds none.
  size_t BufferedCells() const { return Buffer.size(); }
  int LongestRow = 0;

 protected:
  // Notes the length and passes the row on unchanged, so the group still draws as usual.
  void WriteChild(const TView* child, int y, int x, int count, const TScreenCell* cells) override {
    LongestRow = std::max(LongestRow, count);
    TGroup::WriteChild(child, y, x, count, cells);
  }
};

TEST(ViewDraw, ViewsLargerThanTheWidestLineStayInsideTheirBuffers) {
  // Only a damaged record gives views such sizes. A line from a draw buffer
  // ends with the buffer, and the group keeps no buffer of gigabytes.
  THarness h({40, 12});
  // A buffer for this group would need 30000 * 30000, or 900 million, cells. The 3000 columns of
  // the letter view test the other limit, the length of a single row.
  auto* g = new TRowRecorder(TRect(0, 0, 30000, 30000));
  g->Insert(new TLetter(TRect(0, 0, 3000, 2), 'w'));
  h.App->Desktop->Insert(g);
  h.Settle();
  EXPECT_LE(g->LongestRow, MaxViewWidth);
  EXPECT_EQ(g->BufferedCells(), 0u);
  ExpectRows(h.Driver, 1, {std::string(40, 'w'), std::string(40, 'w')});
}

TEST(ViewDraw, RedrawShowsNewColoursThroughBufferedWindows) {
  THarness h({40, 12});
  auto* d = new TDialog(TRect(4, 1, 34, 9), "Dialog");
  d->Insert(new TLetter(TRect(3, 2, 4, 3), 'a'));
  h.App->Desktop->Insert(d);
  h.Settle();
  // The letter is at (3, 2) in a dialog at (4, 1), so at (7, 3) on the desktop and, one row
  // further down, at (7, 4) on the screen.
  EXPECT_EQ(h.Driver.AttrAt(7, 4), 0x70);
  h.App->Palettes[apColor][31] = char(0x4E);  // gray dialog colour 1
  // Changing the palette repaints nothing, and the dialog's buffer still holds the old attributes.
  // Redraw has to draw the contents anew rather than copy that buffer to the screen.
  h.App->Redraw();
  h.Settle();
  EXPECT_EQ(h.Driver.AttrAt(7, 4), 0x4E);
}

TEST(ViewDraw, TheCursorComesOnlyFromTheFocusedView) {
  THarness h({40, 12});
  auto* d = new TDialog(TRect(4, 1, 34, 9), "Dialog");
  auto* a = new TView(TRect(3, 2, 10, 3));
  auto* b = new TView(TRect(3, 4, 10, 5));
  for (TView* v : {a, b}) {
    v->Options |= ofSelectable;
    v->ShowCursor();
    d->Insert(v);
  }
  a->SetCursor(2, 0);
  b->SetCursor(4, 0);
  b->BlockCursor();
  // Gives the dialog a current view before it is inserted; the first check below shows that this
  // is a.
  d->SelectNext(false);
  h.App->Desktop->Insert(d);
  h.Settle();
  EXPECT_EQ(h.Driver.CursorPos, a->MakeGlobal({2, 0}));
  EXPECT_EQ(h.Driver.CursorShape, TCursorShape::Underline);

  // Tab moves the focus to b, and both the position and the shape of the cursor must follow.
  h.Driver.PushKey(kbTab);
  h.Settle();
  EXPECT_EQ(h.Driver.CursorPos, b->MakeGlobal({4, 0}));
  EXPECT_EQ(h.Driver.CursorShape, TCursorShape::Block);

  // A window in front of the cursor cell hides it.
  auto* cover = new TWindow(TRect(0, 0, 30, 10), "Cover", 0);
  // Keeps the new window from taking the focus. Otherwise the cursor would vanish because b lost
  // the focus, and the test would not show that covering its cell is enough.
  cover->Options &= ~ofSelectable;
  h.App->Desktop->Insert(cover);
  h.Settle();
  EXPECT_EQ(h.Driver.CursorShape, TCursorShape::Hidden);

  // With the cover gone the cell is visible again, so the cursor can stay hidden only because b
  // turned it off.
  cover->Hide();
  b->HideCursor();
  h.Settle();
  EXPECT_EQ(h.Driver.CursorShape, TCursorShape::Hidden);
}

}  // namespace
}  // namespace tv

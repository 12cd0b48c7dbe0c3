// The colour dialog on the headless driver: choosing a group, an item and its
// colours with keys edits that palette entry only; the monochrome selector;
// the stored records.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "tv/collection.hpp"
#include "tv/controls.hpp"
#include "tv/keys.hpp"
#include "tv/palette.hpp"
#include "tv/std_dialogs.hpp"
#include "tv/view_registration.hpp"
#include "ui_test_support.hpp"

namespace tv {
namespace {

using test::THarness;

// The order matters to the tests: the first group is shown at the start, one Down reaches Menus,
// and the stream test reads Gray Dialogs at index 2.
std::vector<TColorGroup> Groups() {
  return {ColorGroup("Desktop", DesktopColorItems()), ColorGroup("Menus", MenuColorItems()),
          ColorGroup("Gray Dialogs", DialogColorItems(dpGrayDialog))};
}

// Length is a single byte and the copy is as long as the palette, so the palette must fit both
// Length and Entries.
TColorDialogRec Record(std::string_view palette) {
  TColorDialogRec rec;
  rec.Length = uint8_t(palette.size());
  std::memcpy(rec.Entries, palette.data(), palette.size());
  return rec;
}

std::string Palette(const TColorDialogRec& rec) {
  return std::string(reinterpret_cast<const char*>(rec.Entries), rec.Length);
}

TEST(ColorDialog, KeysEditTheColoursOfTheChosenItemsEntryOnly) {
  THarness h;
  const std::string original(ColorAppPalette());
  ASSERT_EQ(uint8_t(original[2]), 0x78);  // menus, disabled: dark gray on light gray
  auto* d = new TColorDialog("", Groups());
  TColorDialogRec rec = Record(original);
  d->SetData(&rec);
  // Desktop / Color is shown first.
  EXPECT_EQ(d->ForSel->Color, original[0] & 0x0F);
  // The cast comes before the shift because char may be signed; a byte such as 0xB9 would
  // otherwise shift as a negative number.
  EXPECT_EQ(d->BakSel->Color, uint8_t(original[0]) >> 4);

  size_t step = 0;
  // Called when the dialog has used up its keys, so the checks in each case see the result of the
  // keys pushed by the case before.
  h.Driver.WhenEmpty = [&](THeadlessDriver& drv) {
    switch (step++) {
      case 0:
        EXPECT_GE(drv.Find("Colors").X, 0);
        EXPECT_GE(drv.Find("Gray Dialogs").X, 0);
        drv.PushKey(kbAltG);
        drv.PushKey(kbDown);  // Menus
        drv.PushKey(kbAltI);
        drv.PushKey(kbDown);  // Disabled: entry 3
        break;
      case 1:
        EXPECT_GE(drv.Find("Selected disabled").X, 0);
        EXPECT_EQ(d->ForSel->Color, 0x8);
        EXPECT_EQ(d->BakSel->Color, 0x7);
        drv.PushKey(kbAltF);
        drv.PushKey(kbRight);  // foreground 8 -> 9
        drv.PushKey(kbAltB);
        drv.PushKey(kbDown);  // background 7 -> 11 (four to a row)
        break;
      case 2: {
        // The sample shows the new attribute.
        TPoint at = drv.Find("Text Text");
        // A failed ASSERT leaves only this lambda, before Enter is pushed; the next call then
        // lands in default, where Esc ends the dialog.
        ASSERT_GE(at.X, 0);
        // Background 11 fills the high four bits and foreground 9 the low four: 0xB0 | 0x09.
        EXPECT_EQ(drv.AttrAt(at.X, at.Y), 0xB9);
        drv.PushKey(kbEnter);
        break;
      }
      default:
        ADD_FAILURE() << "the dialog is still running";
        drv.PushKey(kbEsc);
    }
  };
  EXPECT_EQ(h.App->Desktop->ExecView(d), cmOk);
  EXPECT_EQ(step, 3u);
  TColorDialogRec out;
  d->GetData(&out);
  std::string want = original;
  want[2] = char(0xB9);
  EXPECT_EQ(Palette(out), want);
  delete d;
}

TEST(ColorDialog, SelectorsWrapAroundTheirColours) {
  struct Case {
    uint8_t selType;
    int rows;
    uint8_t from;
    uint16_t key;
    uint8_t to;
  };
  // A row holds four colours, so a selector has rows * 4 of them and each move wraps at that
  // number. Up from 2 in four rows gives 2 - 4 + 16 = 14; Down from 5 in two rows gives 5 + 4 - 8
  // = 1.
  for (const Case& c : {Case{csForeground, 4, 0, kbLeft, 15}, Case{csForeground, 4, 15, kbRight, 0},
                        Case{csForeground, 4, 2, kbUp, 14}, Case{csForeground, 4, 13, kbDown, 1},
                        Case{csBackground, 2, 7, kbRight, 0}, Case{csBackground, 2, 5, kbDown, 1},
                        Case{csBackground, 4, 12, kbDown, 0}}) {
    TColorSelector sel(TRect(0, 0, 12, c.rows), c.selType);
    sel.Color = c.from;
    TEvent e;
    e.What = evKeyDown;
    e.KeyDown.KeyCode = c.key;
    sel.HandleEvent(e);
    EXPECT_EQ(sel.Color, c.to) << "type " << int(c.selType) << " rows " << c.rows << " from "
                               << int(c.from) << " key " << c.key;
  }
}

TEST(ColorDialog, MonochromeProgramsChooseAmongTheFourAttributes) {
  THarness h;
  h.App->AppPalette = apMonochrome;
  auto* d = new TColorDialog("", Groups());
  const std::string original(MonochromeAppPalette());
  TColorDialogRec rec = Record(original);
  d->SetData(&rec);
  EXPECT_TRUE(d->MonoSel->GetState(sfVisible));
  EXPECT_FALSE(d->ForSel->GetState(sfVisible));
  EXPECT_FALSE(d->BakSel->GetState(sfVisible));
  ASSERT_EQ(uint8_t(original[0]), 0x70);
  EXPECT_TRUE(d->MonoSel->Mark(3));  // the desktop is Inverse

  h.Driver.WhenEmpty = [&](THeadlessDriver& drv) {
    // Tab from the group list through the item list to the selector.
    drv.PushKey(kbAltG);
    drv.PushKey(kbTab);
    drv.PushKey(kbTab);
    // The move starts at the first item although item 3 is the marked one, so a single Down gives
    // 0x0F, the value checked below.
    drv.PushKey(kbDown);  // from the first item (Normal) to Highlight
    drv.PushKey(kbEnter);
    // If Enter does not close the dialog, the next call sends Esc, and the test fails on the
    // result of ExecView instead of waiting for keys.
    h.Driver.WhenEmpty = [](THeadlessDriver& again) { again.PushKey(kbEsc); };
  };
  EXPECT_EQ(h.App->Desktop->ExecView(d), cmOk);
  TColorDialogRec out;
  d->GetData(&out);
  EXPECT_EQ(out.Entries[0], 0x0F);
  h.App->AppPalette = apColor;
  delete d;
}

TEST(ColorDialog, StoresAndLoadsToTheSameBytesWithItsGroups) {
  // The stored dialog contains views, controls and list data, so the classes of all four groups
  // must be registered before Get can rebuild it.
  RegisterCollections();
  RegisterViews();
  RegisterControls();
  RegisterStdDialogs();
  auto d = std::make_unique<TColorDialog>("", Groups());
  TMemoryStream s;
  s.Put(d.get());
  ASSERT_EQ(s.Status, stOk);
  const std::vector<uint8_t> bytes = s.Bytes();
  EXPECT_EQ(bytes[0] | bytes[1] << 8, 26);
  s.Seek(0);
  std::unique_ptr<TObject> obj = s.Get();
  ASSERT_EQ(s.Status, stOk);
  auto* back = dynamic_cast<TColorDialog*>(obj.get());
  ASSERT_NE(back, nullptr);
  for (const TView* v : std::initializer_list<const TView*>{
           back->Display, back->Groups, back->ForLabel, back->ForSel, back->BakLabel, back->BakSel,
           back->MonoLabel, back->MonoSel})
    EXPECT_NE(v, nullptr);
  ASSERT_EQ(back->Groups->Groups.size(), 3u);
  EXPECT_EQ(back->Groups->Groups[2].Name, "Gray Dialogs");
  EXPECT_EQ(back->Groups->Groups[2].Items[29].Name, "Information pane");
  EXPECT_EQ(back->Groups->Groups[2].Items[29].Index, 61);
  EXPECT_EQ(back->Display->Text, "Text ");
  TMemoryStream again;
  again.Put(back);
  EXPECT_EQ(again.Bytes(), bytes);

  // The loaded dialog edits a palette like the one it was made from.
  TColorDialogRec rec = Record(std::string(ColorAppPalette()));
  back->SetData(&rec);
  // Display holds a pointer to the first byte of Pal, not a copy of the attribute, so the sample
  // and the palette being edited share storage.
  EXPECT_EQ(back->Display->Color, reinterpret_cast<uint8_t*>(back->Pal.data()));
}

TEST(ColorDialog, GroupListRecordHoldsTheGroupsAndTheirItems) {
  TColorGroupList list(TRect(0, 0, 10, 4), nullptr,
                       {ColorGroup("A", {ColorItem("x", 1), ColorItem("yz", 200)})});
  TMemoryStream s;
  // Store writes the bare record; the two-byte object type that Put adds is absent here.
  list.Store(s);
  const std::vector<uint8_t> all = s.Bytes();
  // After the view record (22 bytes), two peers, NumCols, TopItem, Focused, Range.
  ASSERT_EQ(all.size(), 22u + 12u + 14u);
  // 34 is the 22-byte view record plus six words. Then come the group count as a word, the name
  // "A" with its length byte, a zero byte, the item count 2 as a word, and for each item its name
  // and palette index.
  const std::vector<uint8_t> groups(all.begin() + 34, all.end());
  EXPECT_EQ(groups, (std::vector<uint8_t>{1, 0, 1, 'A', 0, 2, 0, 1, 'x', 1, 2, 'y', 'z', 200}));
}

}  // namespace
}  // namespace tv

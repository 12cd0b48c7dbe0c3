// Stored records of the menu views and the status line through the registry:
// exact bytes, the class that comes back, and real files stored back.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "resource_reader.hpp"
#include "tv/keys.hpp"
#include "tv/menu_view.hpp"
#include "tv/status_line.hpp"
#include "tv/stream.hpp"

using namespace tv;
using tv::test::ResourceBytes;

namespace {

// Takes ints so that expressions such as w >> 8 can stand in the list without a narrowing error;
// each value keeps only its low 8 bits.
std::vector<uint8_t> Bytes(std::initializer_list<int> v) {
  return {v.begin(), v.end()};
}

// Registers the menu classes itself, so each test can run alone or in any order.
std::vector<uint8_t> Put(const TObject* obj) {
  RegisterMenus();
  TMemoryStream s;
  s.Put(obj);
  EXPECT_EQ(s.Status, stOk);
  return s.Bytes();
}

// The position must end at the size: a reader that leaves bytes of the record unread fails here
// even when the status is stOk.
std::unique_ptr<TObject> Get(const std::vector<uint8_t>& bytes) {
  RegisterMenus();
  TMemoryStream s;
  s.Assign(bytes);
  auto obj = s.Get();
  EXPECT_EQ(s.Status, stOk);
  EXPECT_EQ(s.GetPos(), s.GetSize());
  return obj;
}

// The 22-byte view record of a view at (0,0) of the given size with the
// given grow mode, state, options and event mask (drag mode dmLimitLoY).
std::vector<uint8_t> ViewRecord(int w, int h, int grow, int state, int options, int mask) {
  // Words are stored low byte first, so width 80 gives 80, 0 and mask 0x0311 gives 0x11, 0x03.
  // Height, grow, state and options fill one byte each and must stay below 256.
  return Bytes({0, 0,    0,    0, w & 0xFF, w >> 8, h, 0,       0, 0,           0,
                0, grow, 0x20, 0, 0,        state,  0, options, 0, mask & 0xFF, mask >> 8});
}

std::vector<uint8_t> Concat(std::initializer_list<std::vector<uint8_t>> parts) {
  std::vector<uint8_t> all;
  for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

}  // namespace

TEST(MenuViewRecord, MenuBarIsViewRecordAndItemList) {
  TMenuBar bar(TRect(0, 0, 80, 1), NewMenu(NewItem("~Q~uit", "Alt+X", kbAltX, 1, 7)));
  // After type code 40 and the view record, each string follows its length byte: 6 for "~Q~uit", 5
  // for "Alt+X". Between them stand command 1, kbAltX as 0x00, 0x2D and help context 7.
  const auto expected =
      Concat({Bytes({40, 0}), ViewRecord(80, 1, gfGrowHiX, sfVisible, 0x30, 0x0311),
              Bytes({0xFF, 6,    '~', 'Q', '~', 'u', 'i', 't', 1,   0,   0,
                     0x00, 0x2D, 7,   0,   5,   'A', 'l', 't', '+', 'X', 0})});
  EXPECT_EQ(Put(&bar), expected);

  // Loads the handwritten bytes, not the output of Put, so an error made alike in writing and
  // reading can't cancel out.
  auto back = Get(expected);
  auto* loaded = dynamic_cast<TMenuBar*>(back.get());
  ASSERT_NE(loaded, nullptr);
  ASSERT_NE(loaded->GetMenu(), nullptr);
  EXPECT_EQ(loaded->GetMenu()->Default, loaded->GetMenu()->Items.get());
  EXPECT_EQ(loaded->ParentMenu, nullptr);
  EXPECT_EQ(loaded->Current, nullptr);
  EXPECT_EQ(Put(loaded), expected);
}

TEST(MenuViewRecord, EachMenuClassKeepsItsType) {
  TMenuBox box(TRect(0, 0, 80, 25), NewMenu(nullptr), nullptr);
  TMenuPopup popup(TRect(0, 0, 80, 25), NewMenu(NewLine()));
  struct Case {
    const TMenuView* view;
    uint16_t objType;
  } cases[] = {{&box, 41}, {&popup, 43}};
  for (const Case& c : cases) {
    auto bytes = Put(c.view);
    // Two bytes of type code, 22 of view record and at least one of item list.
    ASSERT_GE(bytes.size(), 25u);
    EXPECT_EQ(bytes[0] | bytes[1] << 8, c.objType);
    auto back = Get(bytes);
    // Compares the exact dynamic type; a dynamic_cast would also accept a derived class.
    EXPECT_EQ(typeid(*back), typeid(*c.view)) << c.objType;
    EXPECT_EQ(Put(back.get()), bytes) << c.objType;
  }
  // A box sizes itself from its items: an empty one is 10 by 2, with a shadow.
  EXPECT_EQ(box.Size, (TPoint{10, 2}));
  EXPECT_TRUE(box.GetState(sfShadow));
}

TEST(MenuViewRecord, StatusLineIsViewRecordAndDefinitionList) {
  TStatusLine line(TRect(0, 24, 80, 25), NewStatusDef(0, 0xFFFF, nullptr));
  auto record =
      ViewRecord(80, 1, gfGrowLoY | gfGrowHiX | gfGrowHiY, sfVisible, ofPreProcess, 0x0311);
  // ViewRecord writes origin (0,0) with Y in bytes 2 and 3; this line sits at row 24, which fits
  // in the low byte.
  record[2] = 24;  // origin Y
  const auto expected = Concat({Bytes({42, 0}), record, Bytes({1, 0, 0, 0, 0xFF, 0xFF, 0, 0})});
  EXPECT_EQ(Put(&line), expected);

  auto back = Get(expected);
  auto* loaded = dynamic_cast<TStatusLine*>(back.get());
  ASSERT_NE(loaded, nullptr);
  ASSERT_NE(loaded->Defs, nullptr);
  EXPECT_EQ(loaded->Defs->Max, 0xFFFF);
  EXPECT_EQ(Put(loaded), expected);
}

TEST(MenuViewRecord, RealMenuBarAndStatusLineStoreBackToTheSameBytes) {
  struct Case {
    const char* file;
    const char* key;
  } cases[] = {{"TVFM.TVR", "MainMenu"}, {"sklad.rez", "StatusLine"}};
  // No expected bytes are written out here: the stored record is its own reference, and Get has
  // already checked that all of it was read.
  for (const Case& c : cases) {
    auto bytes = ResourceBytes(std::string(KORM_REALWORLD_DIR "/") + c.file, c.key);
    ASSERT_FALSE(bytes.empty()) << c.file;
    auto obj = Get(bytes);
    ASSERT_NE(obj, nullptr) << c.file;
    EXPECT_EQ(Put(obj.get()), bytes) << c.file;
  }
}

// Put and Get both call RegisterMenus, so repeated registration happens throughout these tests and
// must leave all four type codes known.
TEST(MenuViewRecord, RegisteringTwiceChangesNothing) {
  RegisterMenus();
  RegisterMenus();
  for (uint16_t type : {40, 41, 42, 43}) EXPECT_TRUE(TRegistry::Global().IsRegistered(type));
}

TEST(MenuViewRecord, DamagedMenuRecordReportsAStreamError) {
  RegisterMenus();
  // The string claims 5 characters but the data ends after 'A'. Get isn't used because it expects
  // stOk.
  auto bytes = Concat({Bytes({40, 0}), ViewRecord(80, 1, 0, 1, 0, 0x0311), Bytes({0xFF, 5, 'A'})});
  TMemoryStream s;
  s.Assign(bytes);
  auto obj = s.Get();
  EXPECT_NE(s.Status, stOk);
}

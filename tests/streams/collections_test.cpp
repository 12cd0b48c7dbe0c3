// The program's collections and clipboard entries: stored bytes and the
// rules of the recent-files list and the clipboard.
#include <gtest/gtest.h>

#include <vector>

#include "streams/program_collections.hpp"
#include "streams/registration.hpp"
#include "tv/button.hpp"

using namespace korm::streams;

namespace {

using TBytes = std::vector<uint8_t>;

// Builds collections in memory, turns them into bytes with Put and back into objects with Get, and
// checks both forms, so a changed field order or width fails even where a round trip would still
// succeed. SetUp registers the types before each test, because a stream finds the class of a
// stored object by its type number. Put and Get check the stream status themselves; the truncation
// test reads from its own stream, since there a bad status is the wanted result.
class Collections : public ::testing::Test {
 protected:
  void SetUp() override { RegisterKormTypes(); }

  static TBytes Put(const tv::TObject& obj) {
    tv::TMemoryStream s;
    s.Put(&obj);
    EXPECT_EQ(s.Status, tv::stOk);
    return s.Bytes();
  }

  static std::unique_ptr<tv::TObject> Get(const TBytes& bytes) {
    tv::TMemoryStream s;
    s.Assign(bytes);
    // Both conditions matter: a reader that stops early can leave the status at stOk, and only the
    // position shows the unread bytes.
    auto obj = s.Get();
    EXPECT_EQ(s.Status, tv::stOk);
    EXPECT_EQ(s.GetPos(), s.GetSize());
    return obj;
  }
};

}  // namespace

// The keys go in as 10005, then 10000, but are stored ascending, and the refused second 10000
// leaves "a" in place. Words are stored low byte first: 0x13 0xFE is type 65043, and 0x10 0x27 is
// key 10000.
TEST_F(Collections, StringEntriesAreKeyAndStringThenAFalseDuplicatesByte) {
  TStringEntryCollection entries(100, 20);
  entries.Insert({10005, "b"});
  entries.Insert({10000, "a"});
  EXPECT_FALSE(entries.Insert({10000, "again"}));
  TBytes bytes = Put(entries);
  EXPECT_EQ(bytes,
            (TBytes{0x13, 0xFE, 2, 0, 100, 0, 20, 0, 0x10, 0x27, 1, 'a', 0x15, 0x27, 1, 'b', 0}));
  auto loaded = Get(bytes);
  auto* typed = dynamic_cast<TStringEntryCollection*>(loaded.get());
  ASSERT_NE(typed, nullptr);
  ASSERT_EQ(typed->Count(), 2);
  EXPECT_EQ(typed->At(1).Key, 10005);
  EXPECT_EQ(typed->At(1).Text, "b");
  EXPECT_EQ(Put(*typed), bytes);
}

// Six names go into a list that holds five, so A.RES drops off the end. The order is then F, E, D,
// C, B, which puts D.RES at index 2.
TEST_F(Collections, RecentFilesKeepTheFiveNewestNewestFirst) {
  TRecentFilesCollection recent;
  for (const char* name : {"A.RES", "B.RES", "C.RES", "D.RES", "E.RES", "F.RES"})
    recent.Insert(name);
  ASSERT_EQ(recent.Count(), 5);
  EXPECT_EQ(recent.At(0), "F.RES");
  EXPECT_EQ(recent.At(4), "B.RES");
  EXPECT_EQ(recent.IndexOf("A.RES"), -1);
  EXPECT_EQ(recent.IndexOf("D.RES"), 2);

  TRecentFilesCollection two;
  two.Insert("X");
  two.Insert("YZ");
  // Names are stored in list order, so YZ, inserted last, comes first. A loader that passed them
  // through Insert one by one would reverse the list.
  EXPECT_EQ(Put(two), (TBytes{0x1D, 0xFE, 2, 0, 5, 0, 0, 0, 2, 'Y', 'Z', 1, 'X'}));
  auto loaded = Get(Put(two));
  auto* typed = dynamic_cast<TRecentFilesCollection*>(loaded.get());
  ASSERT_NE(typed, nullptr);
  EXPECT_EQ(typed->At(0), "YZ");
}

// Modified turns true on an insertion and on FreeEntry, but a clipboard just loaded starts with it
// false.
TEST_F(Collections, ClipboardEntriesAreTheObjectThenItsDescription) {
  tv::TView::SetCommands(tv::TCommandSet::All());
  TClipboardCollection clipboard;
  EXPECT_FALSE(clipboard.Modified);
  clipboard.Insert({std::make_unique<tv::TButton>(tv::TRect(3, 11, 13, 13), "O~K~", 10, 1), "OK"});
  EXPECT_TRUE(clipboard.Modified);
  clipboard.Insert({std::make_unique<TMenuItemsClipEntry>(nullptr), "Menu items"});
  TBytes bytes = Put(clipboard);
  // ObjType 65060; Count 2, Limit 5, Delta 1; a button (12) ...
  EXPECT_EQ(TBytes(bytes.begin(), bytes.begin() + 10),
            (TBytes{0x24, 0xFE, 2, 0, 5, 0, 1, 0, 12, 0}));
  // The empty menu item list: ObjType 65063, the end byte, then "Menu items".
  TBytes tail = {0x27, 0xFE, 0, 10, 'M', 'e', 'n', 'u', ' ', 'i', 't', 'e', 'm', 's'};
  EXPECT_EQ(TBytes(bytes.end() - long(tail.size()), bytes.end()), tail);

  auto loaded = Get(bytes);
  auto* typed = dynamic_cast<TClipboardCollection*>(loaded.get());
  ASSERT_NE(typed, nullptr);
  EXPECT_FALSE(typed->Modified);
  ASSERT_EQ(typed->Count(), 2);
  EXPECT_NE(dynamic_cast<tv::TButton*>(typed->At(0).Object.get()), nullptr);
  EXPECT_EQ(typed->At(1).Description, "Menu items");
  typed->FreeEntry(0);
  EXPECT_TRUE(typed->Modified);
  EXPECT_EQ(typed->Count(), 1);
}

// After the type number, a menu item is marked by 255 and the list ends with 0, while status
// definitions and their items are each preceded by a count. Help context 65281 appears as 0x01
// 0xFF and the upper limit 1500 as 0xDC 0x05.
TEST_F(Collections, ClipboardMenuAndStatusEntriesHoldBareLists) {
  auto menu = tv::NewMenu(tv::NewItem("~N~ew", "", 0, 30, 65281));
  TBytes menuBytes = Put(TMenuItemsClipEntry(std::move(menu)));
  EXPECT_EQ(menuBytes, (TBytes{0x27, 0xFE, 255, 5, '~', 'N', '~', 'e', 'w', 30, 0, 0, 0, 0, 0x01,
                               0xFF, 0, 0}));
  auto defs = tv::NewStatusDef(0, 1500, tv::NewStatusKey("", 0x0800, 27));
  TBytes statusBytes = Put(TStatusDefsClipEntry(std::move(defs)));
  EXPECT_EQ(statusBytes, (TBytes{0x28, 0xFE, 1, 0, 0, 0, 0xDC, 0x05, 1, 0, 0, 0x00, 0x08, 27, 0}));
  for (const TBytes& bytes : {menuBytes, statusBytes}) EXPECT_EQ(Put(*Get(bytes)), bytes);
}

// The clipboard mixes a button, a nested menu, status definitions and a string collection, so the
// cuts fall inside each kind of record. Length 0 is an empty stream; the longest cut loses just
// the final "s" of "Strings".
TEST_F(Collections, ATruncatedClipboardReadsAsAStreamErrorAtEveryLength) {
  tv::TView::SetCommands(tv::TCommandSet::All());
  TClipboardCollection clipboard;
  clipboard.Insert({std::make_unique<tv::TButton>(tv::TRect(3, 11, 13, 13), "O~K~", 10, 1), "OK"});
  clipboard.Insert({std::make_unique<TMenuItemsClipEntry>(tv::NewMenu(tv::NewSubMenu(
                        "~F~ile", 10003, tv::NewMenu(tv::NewItem("~N~ew", "", 0, 30, 65281))))),
                    "Menu items"});
  clipboard.Insert({std::make_unique<TStatusDefsClipEntry>(
                        tv::NewStatusDef(0, 1500, tv::NewStatusKey("~F1~ Help", 0x3B00, 9))),
                    "Status"});
  auto strings = std::make_unique<TStringEntryCollection>();
  strings->Insert({10000, "Welcome"});
  clipboard.Insert({std::move(strings), "Strings"});
  TBytes bytes = Put(clipboard);
  for (size_t length = 0; length < bytes.size(); ++length) {
    tv::TMemoryStream s;
    s.Assign(TBytes(bytes.begin(), bytes.begin() + long(length)));
    auto obj = s.Get();
    EXPECT_NE(s.Status, tv::stOk) << "cut after " << length << " bytes";
  }
}

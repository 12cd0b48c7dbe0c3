// Status definitions and the stored definition list: exact bytes, lookup by
// help context, damaged and real-world lists.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "resource_reader.hpp"
#include "tv/keys.hpp"
#include "tv/status_line.hpp"
#include "tv/stream.hpp"

using namespace tv;
using tv::test::ResourceBytes;

namespace {

std::vector<uint8_t> Bytes(std::initializer_list<int> v) {
  return {v.begin(), v.end()};
}

// Gives the stored form of a list, which the tests use to compare whole lists, links and items
// included. A null list is valid and yields just the count 0.
std::vector<uint8_t> Written(const TStatusDef* defs) {
  TMemoryStream s;
  WriteStatusDefList(s, defs);
  return s.Bytes();
}

}  // namespace

TEST(StatusDefList, DefinitionsAndItemsHaveExactBytes) {
  // 0..1500 with "~F1~ Help" and an invisible Alt+X; then 1501..65535 without items.
  auto defs = NewStatusDef(0, 1500, NewStatusKey("~F1~ Help", kbF1, 9, NewStatusKey("", kbAltX, 1)),
                           NewStatusDef(1501, 0xFFFF, nullptr));
  // Count 2, then for each definition its minimum, maximum and item count: 0x05DC is 1500 and
  // 0x05DD is 1501. An item is a length byte, its text, the key word and the command word; "~F1~
  // Help" has 9 characters with the tildes.
  const auto expected =
      Bytes({2,    0,                                                                 //
             0,    0,    0xDC, 0x05, 2,   0,                                          //
             9,    '~',  'F',  '1',  '~', ' ', 'H', 'e', 'l', 'p', 0x00, 0x3B, 9, 0,  //
             0,    0x00, 0x2D, 1,    0,                                               //
             0xDD, 0x05, 0xFF, 0xFF, 0,   0});
  EXPECT_EQ(Written(defs.get()), expected);
  EXPECT_EQ(Written(nullptr), Bytes({0, 0}));

  TMemoryStream s;
  s.Assign(expected);
  auto back = ReadStatusDefList(s);
  ASSERT_EQ(s.Status, stOk);
  // The reader must stop exactly at the end, since in a larger record other data may follow the
  // list.
  EXPECT_EQ(s.GetPos(), s.GetSize());
  EXPECT_EQ(Written(back.get()), expected);
  // A borrowed pointer: the nodes belong to back through its chain of owning pointers.
  const TStatusItem* hidden = back->Items->Next.get();
  EXPECT_EQ(hidden->Text, "");
  EXPECT_EQ(hidden->KeyCode, kbAltX);
  EXPECT_EQ(hidden->Command, 1);
  EXPECT_EQ(back->Next->Items, nullptr);
}

TEST(StatusDefList, CountsOfZeroOrLessReadAsEmpty) {
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    int defs;
  };
  // Counts are signed: FF FF is -1 and FE FF is -2. Read as unsigned, they would claim 65535
  // definitions or 65534 items and run into the end of the stream. In the last case the definition
  // itself, for contexts 1 to 2, is still kept.
  const Case cases[] = {
      {"no definitions", Bytes({0, 0}), 0},
      {"negative definition count", Bytes({0xFF, 0xFF}), 0},
      {"negative item count", Bytes({1, 0, 1, 0, 2, 0, 0xFE, 0xFF}), 1},
  };
  for (const Case& c : cases) {
    TMemoryStream s;
    s.Assign(c.bytes);
    auto defs = ReadStatusDefList(s);
    EXPECT_EQ(s.Status, stOk) << c.what;
    int n = 0;
    for (const TStatusDef* d = defs.get(); d; d = d->Next.get()) {
      ++n;
      EXPECT_EQ(d->Items, nullptr) << c.what;
    }
    EXPECT_EQ(n, c.defs) << c.what;
  }
}

TEST(StatusDefList, ShortListStopsWithAStreamError) {
  // Claims 32767 definitions of 32767 items each, then ends: the reader stops
  // at the first failed read instead of building the whole claimed list.
  TMemoryStream s;
  // FF 7F is 32767, used for both counts, with the range 0 to 5 between them. The item text claims
  // 3 characters but only 2 follow, so that read fails.
  s.Assign(Bytes({0xFF, 0x7F, 0, 0, 5, 0, 0xFF, 0x7F, 3, 'a', 'b'}));
  auto defs = ReadStatusDefList(s);
  EXPECT_NE(s.Status, stOk);
  int n = 0;
  for (const TStatusDef* d = defs.get(); d; d = d->Next.get()) ++n;
  // Leaves open whether the definition that was cut short is kept or dropped; only the growth of
  // the list is limited.
  EXPECT_LE(n, 1);
}

TEST(StatusDefList, FirstCoveringDefinitionWins) {
  auto defs = NewStatusDef(10, 20, NewStatusKey("a", 0, 1),
                           NewStatusDef(15, 30, NewStatusKey("b", 0, 2),
                                        NewStatusDef(0, 0xFFFF, NewStatusKey("c", 0, 3))));
  // Both ends of a range count: 10 and 20 still give "a". Context 20 also lies in 15 to 30, but
  // the earlier definition wins; 21 is the first to reach "b". What neither covers, such as 9,
  // falls through to "c".
  const struct {
    uint16_t ctx;
    const char* text;
  } cases[] = {{10, "a"}, {20, "a"}, {21, "b"}, {30, "b"}, {9, "c"}, {0xFFFF, "c"}};
  for (const auto& c : cases) {
    TStatusDef* d = FindStatusDef(defs.get(), c.ctx);
    ASSERT_NE(d, nullptr) << c.ctx;
    EXPECT_EQ(d->Items->Text, c.text) << c.ctx;
  }
  // The search begins at the node it is given, so a call may start in the middle of a list.
  EXPECT_EQ(FindStatusDef(defs->Next->Next.get(), 5)->Items->Text, "c");
  auto narrow = NewStatusDef(5, 4, nullptr);  // min above max covers nothing
  EXPECT_EQ(FindStatusDef(narrow.get(), 4), nullptr);
  EXPECT_EQ(FindStatusDef(narrow.get(), 5), nullptr);
}

TEST(StatusDefList, RealStatusLineStoresBackToTheSameBytes) {
  // A missing file or key gives an empty vector, which the size check below turns into a plain
  // failure before anything is indexed. The directory is a string literal supplied by the build
  // and joined to the name at compile time.
  auto res = ResourceBytes(KORM_REALWORLD_DIR "/sklad.rez", "StatusLine");
  ASSERT_GT(res.size(), 24u);
  ASSERT_EQ(res[0] | res[1] << 8, 42);  // type word, 22-byte view record, list
  std::vector<uint8_t> list(res.begin() + 24, res.end());
  TMemoryStream s;
  s.Assign(list);
  auto defs = ReadStatusDefList(s);
  ASSERT_EQ(s.Status, stOk);
  EXPECT_EQ(s.GetPos(), s.GetSize());
  EXPECT_EQ(Written(defs.get()), list);
}

TEST(StatusDefList, DeepCopyIsIndependentAndStoresTheSameBytes) {
  auto defs = NewStatusDef(1, 2, NewStatusKey("~A~", kbF1, 3, NewStatusKey("", kbF2, 4)),
                           NewStatusDef(5, 6, nullptr));
  auto all = CopyStatusDefs(defs.get());
  EXPECT_EQ(Written(all.get()), Written(defs.get()));
  // Equal bytes alone would also hold for shared nodes, so the addresses must differ.
  EXPECT_NE(all->Items.get(), defs->Items.get());

  // Copies a single definition with its whole item chain but not its successors, unlike
  // CopyStatusDefs.
  auto one = CopyStatusDef(*defs);
  EXPECT_EQ(one->Next, nullptr);
  // Changing the source after copying shows that the copy holds its own text.
  defs->Items->Text = "changed";
  EXPECT_EQ(one->Items->Text, "~A~");
  EXPECT_EQ(one->Items->Next->KeyCode, kbF2);
}

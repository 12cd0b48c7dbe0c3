// String list grouping and lookup.
#include <gtest/gtest.h>

#include "tv/string_list.hpp"

using namespace tv;

namespace {

// Stores the maker's list and reads it back, so the index is seen through the reader rather than
// inside the maker. The records are returned by value because the list and its stream end here.
std::vector<TStrIndexRec> IndexOf(const TStrListMaker& maker) {
  TMemoryStream s;
  maker.Store(s);
  s.Seek(0);
  TStringList list(s);
  return list.IndexRecords();
}

}  // namespace

TEST(StringList, ConsecutiveKeysFormGroupsOfAtMostSixteen) {
  // An index record holds the first key, the count and the offset in the block. Each "a" takes 2
  // bytes, so 17 keys fill one group of 16 and start another at offset 32. A gap, as from 5 to 7,
  // also starts a new group, while 65535 and 0 count as consecutive.
  struct Case {
    std::vector<uint16_t> keys;
    std::vector<TStrIndexRec> index;
  } cases[] = {
      {{10054, 10055, 10056, 10057, 10058, 10059, 10060, 10061}, {{10054, 8, 0}}},
      {{100, 101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111, 112, 113, 114, 115, 116},
       {{100, 16, 0}, {116, 1, 32}}},
      {{5, 7}, {{5, 1, 0}, {7, 1, 2}}},
      {{65535, 0}, {{65535, 2, 0}}},
  };
  for (const Case& c : cases) {
    TStrListMaker maker(1000, 100);
    for (uint16_t k : c.keys) maker.Put(k, "a");
    EXPECT_EQ(IndexOf(maker), c.index) << "first key " << c.keys[0];
  }
}

TEST(StringList, StoresBlockThenIndexExactly) {
  TStrListMaker maker(100, 10);
  maker.Put(1, "Hi");
  maker.Put(2, "");
  maker.Put(9, "X");
  TMemoryStream s;
  maker.Store(s);
  // The block is 6 bytes long: "Hi", the empty string and "X", each after its length byte. Two
  // index records follow: key 1 with 2 strings at 0, and key 9 with 1 string at 3 + 1 = 4.
  std::vector<uint8_t> expected = {6, 0, 2, 'H', 'i', 0, 1, 'X', 2, 0, 1,
                                   0, 2, 0, 0,   0,   9, 0, 1,   0, 4, 0};
  EXPECT_EQ(s.Bytes(), expected);
  TStrListMaker empty(0, 0);
  TMemoryStream e;
  empty.Store(e);
  EXPECT_EQ(e.Bytes(), (std::vector<uint8_t>{0, 0, 0, 0}));
}

TEST(StringList, GetFindsStringsInUnsortedGroupsAndAcrossTheWrap) {
  TStrListMaker maker(1000, 100);
  // The keys make the groups 500, then 10 to 11, then 65535 to 0, so a lookup may not assume that
  // groups are sorted.
  maker.Put(500, "five hundred");
  maker.Put(10, "ten");
  maker.Put(11, "eleven");
  maker.Put(65535, "last");
  maker.Put(0, "zero");
  TMemoryStream s;
  s.WriteLong(0x12345678);  // the list need not start the stream
  maker.Store(s);
  s.Seek(4);
  TStringList list(s);
  EXPECT_EQ(list.Get(11), "eleven");
  EXPECT_EQ(list.Get(500), "five hundred");
  EXPECT_EQ(list.Get(0), "zero");
  EXPECT_EQ(list.Get(65535), "last");
  // A missing key gives an empty string and, as the status shows, is no stream error.
  EXPECT_EQ(list.Get(12), "");
  EXPECT_EQ(s.Status, stOk);
}

TEST(StringList, ReaderAndWriterShareObjTypeFiftyTwo) {
  // One class only loads and the other only stores. As they share a type number, a single registry
  // can't hold both records.
  EXPECT_EQ(StringListRec().ObjType, 52);
  EXPECT_EQ(StringListRec().Store, nullptr);
  EXPECT_EQ(StrListMakerRec().ObjType, 52);
  EXPECT_EQ(StrListMakerRec().Load, nullptr);
}

TEST(StringList, ReadingStopsAtTheEndOfTheBlockWhateverTheIndexClaims) {
  // A block of "a", "bb", then a length byte that runs past the block; groups
  // that overlap, wrap past 65535 and claim 65,535 strings.
  TMemoryStream s;
  const std::vector<uint8_t> block = {1, 'a', 2, 'b', 'b', 9, 'c'};
  s.WriteWord(uint16_t(block.size()));
  s.Write(block.data(), block.size());
  // "a" starts at 0, "bb" at 2, and at 5 a length of 9 has just one byte behind it. The first
  // group thus gives 65534 and 65535 their texts and breaks off at key 0, where the count has
  // wrapped. It also claims 9 and 100, so these come out empty.
  const std::vector<TStrIndexRec> index = {
      {65534, 65535, 0}, {65534, 2, 2}, {7, 3, 2}, {100, 1, 40}};
  s.WriteWord(uint16_t(index.size()));
  for (const TStrIndexRec& r : index) {
    s.WriteWord(r.Key);
    s.WriteWord(r.Count);
    s.WriteWord(r.Offset);
  }
  // Real bytes behind the record: a read past the block would pick up this text instead of
  // failing, and so be noticed.
  s.WriteStr("behind the record");
  s.Seek(0);
  TStringList list(s);
  EXPECT_EQ(list.Get(65534), "a");
  EXPECT_EQ(list.Get(65535), "bb");
  EXPECT_EQ(list.Get(0), "");  // its length byte runs past the block
  EXPECT_EQ(list.Get(9), "");
  EXPECT_EQ(list.Get(100), "");

  std::vector<std::pair<uint16_t, std::string>> seen;
  list.ForEachString([&seen](uint16_t key, const std::string& text) {
    seen.emplace_back(key, text);
    return true;
  });
  // The first group covers every key but 65533; the third starts at 7 and
  // is never reached.
  EXPECT_EQ(seen, (std::vector<std::pair<uint16_t, std::string>>{{65534, "a"}, {65535, "bb"}}));
  EXPECT_EQ(s.Status, stOk);
}

TEST(StringList, ForEachStringVisitsEveryStringOfAWrittenList) {
  TStrListMaker maker(4000, 100);
  std::vector<std::pair<uint16_t, std::string>> put;
  // The keys run in pairs with gaps, 65500, 65501, 65503, 65504 and so on, and wrap to 0 at k =
  // 24. Each text has k characters, so the first is empty and no two are alike.
  for (uint16_t k = 0; k < 40; ++k)
    put.emplace_back(uint16_t(k * 3 / 2 + 65500), std::string(k, 'x'));
  for (const auto& [key, text] : put) maker.Put(key, text);
  TMemoryStream s;
  maker.Store(s);
  s.Seek(0);
  TStringList list(s);
  std::vector<std::pair<uint16_t, std::string>> seen;
  list.ForEachString([&seen](uint16_t key, const std::string& text) {
    seen.emplace_back(key, text);
    // Returning false ends the walk, so exactly 30 of the 40 strings are seen.
    return seen.size() < 30;
  });
  EXPECT_EQ(seen, std::vector(put.begin(), put.begin() + 30));
  // Looks up the ten strings the walk did not reach as well.
  for (const auto& [key, text] : put) EXPECT_EQ(list.Get(key), text) << key;
}

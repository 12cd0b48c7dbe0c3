// The string table of the string list designer without a screen: the stored
// string list it reads and makes, optimizing, key ranges and pasting.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "designers/string_list/string_table.hpp"
#include "resfile/file_operations.hpp"

namespace korm::designers {
namespace {

using Bytes = std::vector<uint8_t>;

// Builds string tables from key and text pairs or from record bytes and checks what the table code
// makes of them. A stored string list is a word with the size of the string block, the block of
// length-prefixed strings, a word with the number of index records, then for each record a first
// key, a count and an offset into the block. Records written field by field leave the memory
// stream at its end, so those tests rewind it before reading.
std::unique_ptr<TStringEntryCollection> Table(std::vector<std::pair<uint16_t, std::string>> items) {
  auto t = NewStringTable();
  for (auto& [key, text] : items) t->Insert(TStringEntry{key, text});
  return t;
}

std::vector<std::pair<uint16_t, std::string>> Items(const TStringEntryCollection& t) {
  std::vector<std::pair<uint16_t, std::string>> out;
  for (const TStringEntry& e : t) out.emplace_back(e.Key, e.Text);
  return out;
}

std::vector<uint16_t> Keys(const TStringEntryCollection& t) {
  std::vector<uint16_t> out;
  for (const TStringEntry& e : t) out.push_back(e.Key);
  return out;
}

Bytes Stored(const tv::TObject& obj) {
  tv::TMemoryStream s;
  obj.Store(s);
  return s.Bytes();
}

// Reads a record given as bytes, with no duplicate question.
TReadResult Read(const Bytes& record, TStringEntryCollection& t,
                 const TDuplicateQuestion& ask = nullptr) {
  tv::TMemoryStream s;
  s.Assign(record);
  return ReadStringTable(s, t, ask);
}

TEST(StringTable, MakesTheStringListRecordByteForByte) {
  // Key 100 goes in first but comes out last, since the record follows key order. Its offset 6 is
  // the sizes before it: 3 for "ab", 1 for the empty string and 2 for "x".
  auto t = Table({{100, "C"}, {1, "ab"}, {2, ""}, {3, "x"}});
  auto maker = MakeStringList(*t);
  ASSERT_NE(maker, nullptr);
  // Block of 8 bytes: "ab", "", "x", "C"; groups 1..3 at 0 and 100 at 6.
  EXPECT_EQ(Stored(*maker), (Bytes{0x08, 0x00, 2, 'a', 'b', 0, 1, 'x', 1,   'C',  //
                                   0x02, 0x00, 1, 0,   3,   0, 0, 0,   100, 0,   1, 0, 6, 0}));
}

TEST(StringTable, AnEmptyTableMakesAnEmptyStringList) {
  auto maker = MakeStringList(*NewStringTable());
  ASSERT_NE(maker, nullptr);
  EXPECT_EQ(Stored(*maker), (Bytes{0, 0, 0, 0}));
}

TEST(StringTable, TheEntryCollectionRecordHoldsItsGrowthSettingsAndEntries) {
  // Key 7 is inserted second and stored first. The limit of 100 and delta of 20 come from
  // NewStringTable, and the zero byte at the end follows the last entry, not each one.
  auto t = Table({{0x1234, "hi"}, {7, ""}});
  EXPECT_EQ(Stored(*t), (Bytes{2, 0, 100, 0, 20, 0,  // count, limit, delta
                               7, 0, 0,              // key 7, empty string
                               0x34, 0x12, 2, 'h', 'i', 0}));
}

// The second group starts at offset 2, behind the length byte and letter of "a". Its strings get
// key 65535 and then 65535 + 1, which is 0 in 16 bits, so "c" comes first in the table.
TEST(StringTable, ReadsGroupsInStoredOrderAndWrapsKeysAfter65535) {
  // Groups stored out of key order, the second running from 65535 into 0.
  Bytes record{6, 0, 1,  'a', 1, 'b', 1, 'c',  //
               2, 0, 10, 0,   1, 0,   0, 0,   0xFF, 0xFF, 2, 0, 2, 0};
  auto t = NewStringTable();
  ASSERT_EQ(Read(record, *t), TReadResult::Ok);
  EXPECT_EQ(Items(*t),
            (std::vector<std::pair<uint16_t, std::string>>{{0, "c"}, {10, "a"}, {65535, "b"}}));
}

TEST(StringTable, AKeyReadTwiceIsPutToTheQuestion) {
  // Two groups both holding key 5: "old" then "new".
  Bytes record{8, 0, 3, 'o', 'l', 'd', 3, 'n', 'e', 'w',  //
               2, 0, 5, 0,   1,   0,   0, 0,   5,   0,   1, 0, 4, 0};
  for (bool replace : {true, false}) {
    auto t = NewStringTable();
    // Made anew for each answer, so a question that was not asked leaves it empty and fails the
    // comparison.
    std::vector<std::string> asked;
    ASSERT_EQ(Read(record, *t,
                   [&](const std::string& o, const std::string& n) {
                     asked = {o, n};
                     return replace;
                   }),
              TReadResult::Ok);
    EXPECT_EQ(asked, (std::vector<std::string>{"old", "new"}));
    EXPECT_EQ(Items(*t),
              (std::vector<std::pair<uint16_t, std::string>>{{5, replace ? "new" : "old"}}))
        << "replace " << replace;
  }
}

TEST(StringTable, DamagedRecordsAreReportedNotReadPastTheirBlock) {
  struct Case {
    const char* what;
    Bytes record;
  };
  // The first record announces one index record but has a single byte of its six. In the others,
  // with a block of 2 bytes, offset 2 is the first byte behind it, a count of 3 exceeds its one
  // string, and a length of 5 has one character left. More bytes follow the block, so its size has
  // to stop the reading, not the end of the stream.
  const Case cases[] = {
      {"short index", {2, 0, 1, 'a', 1, 0, 1}},
      {"offset past the block", {2, 0, 1, 'a', 1, 0, 1, 0, 1, 0, 2, 0}},
      {"group longer than the block", {2, 0, 1, 'a', 1, 0, 1, 0, 3, 0, 0, 0, 0, 0}},
      {"string longer than the block", {2, 0, 5, 'a', 1, 0, 1, 0, 1, 0, 0, 0, 'x', 'y', 'z'}},
  };
  for (const Case& c : cases) {
    auto t = NewStringTable();
    EXPECT_EQ(Read(c.record, *t), TReadResult::Damaged) << c.what;
  }
}

TEST(StringTable, RecordsWithMoreStringsThanACollectionHoldsAreRefused) {
  // 16381 empty strings with consecutive keys, in groups of 16.
  const int n = tv::MaxCollectionSize + 1;
  tv::TMemoryStream s;
  s.WriteWord(uint16_t(n));
  for (int i = 0; i < n; ++i) s.WriteByte(0);
  // Rounded up: (16381 + 15) / 16 gives 1024 groups, of which the last starts at key 16368 and
  // holds 13 strings.
  const int groups = (n + 15) / 16;
  s.WriteWord(uint16_t(groups));
  for (int g = 0; g < groups; ++g) {
    s.WriteWord(uint16_t(g * 16));
    s.WriteWord(uint16_t(std::min(16, n - g * 16)));
    s.WriteWord(uint16_t(g * 16));
  }
  s.Seek(0);
  auto t = NewStringTable();
  EXPECT_EQ(ReadStringTable(s, *t, nullptr), TReadResult::TooMany);
}

// 60,000 index records that each claim the same 5,000 strings: reading costs
// the record's bytes, not the 300 million strings the index claims.
TEST(StringTable, AnIndexClaimingMillionsOfStringsIsReadInProportionToItsBytes) {
  tv::TMemoryStream s;
  s.WriteWord(5000);
  for (int i = 0; i < 5000; ++i) s.WriteByte(0);
  s.WriteWord(60000);
  for (int i = 0; i < 60000; ++i) {
    // First keys run through 0 to 6, so the highest key is 6 + 4999 = 5005 and the groups after
    // the seventh bring no new key. With no question given, the repeated keys still end in Ok.
    s.WriteWord(uint16_t(i % 7));
    s.WriteWord(5000);
    s.WriteWord(0);
  }
  s.Seek(0);
  auto t = NewStringTable();
  EXPECT_EQ(ReadStringTable(s, *t, nullptr), TReadResult::Ok);
  EXPECT_EQ(t->Count(), 5006);  // keys 0 to 5005
}

TEST(StringTable, WhatMakingAndReadingGiveBackIsTheSameTable) {
  auto t = NewStringTable();
  // Keys are multiples of 3 up to 897, so none repeats and no two are consecutive: each string
  // needs an index record of its own.
  for (int k = 0; k < 300; ++k)
    if (k % 7 != 3) t->Insert(TStringEntry{uint16_t(k * 3 % 1000), "s" + std::to_string(k)});
  auto maker = MakeStringList(*t);
  ASSERT_NE(maker, nullptr);
  auto back = NewStringTable();
  ASSERT_EQ(Read(Stored(*maker), *back), TReadResult::Ok);
  EXPECT_EQ(Items(*back), Items(*t));
}

// Real programs store their groups in any order; the designer's table holds
// every string under its key, and its string list finds each one again.
TEST(StringTable, StringListsOfRealProgramsReadCompletelyAndStoreBackSorted) {
  int checked = 0;
  for (const char* file : {"TVFM.TVR", "NASMIDE.RES"}) {
    std::string path = std::string(KORM_REALWORLD_DIR) + "/" + file;
    std::unique_ptr<resfile::TResourceFile> rf;
    if (!resfile::ReadIntoMemory(path, rf)) continue;
    for (int i = 0; i < rf->Count(); ++i) {
      resfile::TResourceItem& item = *rf->At(i);
      if (rf->StoredType(item) != 52) continue;
      tv::TStream& s = rf->Stream();
      // Entry positions count from BasePos, and the 2 skips the type word, because the TStringList
      // constructor and ReadStringTable both start at the block size.
      s.Seek(rf->BasePos + item.Pos + 2);
      tv::TStringList original(s);
      s.Seek(rf->BasePos + item.Pos + 2);
      auto t = NewStringTable();
      ASSERT_EQ(ReadStringTable(s, *t, nullptr), TReadResult::Ok) << file << " " << item.Key;
      uint32_t strings = 0;
      for (const tv::TStrIndexRec& r : original.IndexRecords()) strings += r.Count;
      // A key held by two groups would leave fewer entries than the index claims, so equal numbers
      // show that nothing was lost or merged.
      EXPECT_EQ(uint32_t(t->Count()), strings) << file;

      auto maker = MakeStringList(*t);
      ASSERT_NE(maker, nullptr);
      tv::TMemoryStream again;
      // Store leaves out the type word that item.Size includes, hence the extra 2 taken off below.
      // The 4 is the block size and index count words, and 6 is one index record, so the string
      // blocks alone are compared.
      maker->Store(again);
      again.Seek(0);
      tv::TStringList remade(again);
      for (const TStringEntry& e : *t) {
        EXPECT_EQ(original.Get(e.Key), e.Text) << file << " key " << e.Key;
        EXPECT_EQ(remade.Get(e.Key), e.Text) << file << " key " << e.Key;
      }
      // The same strings, so the same block size; sorted, so no more index records.
      EXPECT_EQ(again.Bytes().size() - 4 - 6 * remade.IndexRecords().size(),
                item.Size - 2 - 4 - 6 * original.IndexRecords().size());
      EXPECT_LE(remade.IndexRecords().size(), original.IndexRecords().size());
      ++checked;
    }
  }
  if (checked == 0) GTEST_SKIP() << "no real resource files in " << KORM_REALWORLD_DIR;
}

TEST(StringTable, TablesThatNeedMoreThanOneRecordCanHoldAreNotMade) {
  // 300 strings of 255 characters: 76800 bytes of strings.
  auto big = NewStringTable();
  for (int k = 0; k < 300; ++k) big->Insert(TStringEntry{uint16_t(k), std::string(255, 'x')});
  TStringTableSize size = MeasureStringTable(*big);
  // Each string takes its length byte and 255 characters. The total of 76800 is above 65535, the
  // largest block size a word can state.
  EXPECT_EQ(size.StringBytes, 300u * 256u);
  EXPECT_FALSE(size.Fits());
  EXPECT_EQ(MakeStringList(*big), nullptr);

  // Every other key: one index record per string.
  auto scattered = NewStringTable();
  for (int k = 0; k < 1001; ++k) scattered->Insert(TStringEntry{uint16_t(k * 2), "a"});
  EXPECT_EQ(MeasureStringTable(*scattered).IndexRecords, 1001u);
  EXPECT_EQ(MakeStringList(*scattered), nullptr);
  // Removing one entry leaves 1000 index records, which is accepted, so the limit lies between
  // 1000 and 1001. At about 2000 bytes the strings play no part here.
  scattered->AtFree(0);
  EXPECT_NE(MakeStringList(*scattered), nullptr);
}

TEST(StringTable, IndexRecordsCountGroupsOfConsecutiveKeysSixteenAtMost) {
  struct Case {
    std::vector<uint16_t> keys;
    uint32_t records;
  };
  // One missing key is enough to start a new record, as 5 and 7 show. The run of 17 keys fills one
  // record with 16 and needs a second for the last.
  const Case cases[] = {{{}, 0},
                        {{1, 2, 3, 10}, 2},
                        {{5, 7}, 2},
                        {{10054, 10055, 10056, 10057, 10058, 10059, 10060, 10061}, 1},
                        {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17}, 2}};
  for (const Case& c : cases) {
    auto t = NewStringTable();
    for (uint16_t k : c.keys) t->Insert(TStringEntry{k, "s"});
    EXPECT_EQ(MeasureStringTable(*t).IndexRecords, c.records) << ::testing::PrintToString(c.keys);
  }
}

TEST(StringTable, OptimizeDropsStrayEmptyStringsAndBridgesSmallGaps) {
  using T = std::vector<std::pair<uint16_t, std::string>>;
  struct Case {
    const char* what;
    T before;
    T after;
  };
  // Keys up to 5 apart are bridged and 6 apart are not: at most four fillers of one byte each,
  // less than the 6 bytes of the index record they save. The empty 12 stays, being close to 10,
  // but does not cause 11 to be filled in. The pair 1 and 5 is left alone although it is 4 apart.
  const Case cases[] = {
      {"keys 1, 2, 3, 100 stay",
       {{1, "a"}, {2, "b"}, {3, "c"}, {100, "d"}},
       {{1, "a"}, {2, "b"}, {3, "c"}, {100, "d"}}},
      {"10 and 14 get 11 to 13",
       {{10, "a"}, {14, "b"}},
       {{10, "a"}, {11, ""}, {12, ""}, {13, ""}, {14, "b"}}},
      {"10 and 15 get 11 to 14",
       {{10, "a"}, {15, "b"}},
       {{10, "a"}, {11, ""}, {12, ""}, {13, ""}, {14, ""}, {15, "b"}}},
      {"10 and 16 stay apart", {{10, "a"}, {16, "b"}}, {{10, "a"}, {16, "b"}}},
      {"two empty strings far away go",
       {{10, "a"}, {100, ""}, {101, ""}, {200, "b"}},
       {{10, "a"}, {200, "b"}}},
      {"an empty 12 between 10 and 20 stays",
       {{10, "a"}, {12, ""}, {20, "b"}},
       {{10, "a"}, {12, ""}, {20, "b"}}},
      {"the last entry, empty, goes", {{10, "a"}, {11, ""}}, {{10, "a"}}},
      {"keys below 6 bridge nothing", {{1, "a"}, {5, "b"}}, {{1, "a"}, {5, "b"}}},
      {"an empty first entry near 0 stays", {{3, ""}, {5, "b"}}, {{3, ""}, {5, "b"}}},
      {"the top keys",
       {{65530, "a"}, {65535, "b"}},
       {{65530, "a"}, {65531, ""}, {65532, ""}, {65533, ""}, {65534, ""}, {65535, "b"}}},
  };
  for (const Case& c : cases) {
    auto t = NewStringTable();
    for (auto& [k, s] : c.before) t->Insert(TStringEntry{k, s});
    OptimizeStringTable(*t);
    EXPECT_EQ(Items(*t), c.after) << c.what;
  }
}

TEST(StringTable, OptimizeNeverGrowsATablePastACollectionsSize) {
  auto t = NewStringTable();
  t->SetLimit(tv::MaxCollectionSize);
  // Each key in between is a gap small enough to bridge, but the table is already full. The last
  // key is 16379 * 2 = 32758, which still fits in 16 bits.
  for (int k = 0; k < tv::MaxCollectionSize; ++k) t->Insert(TStringEntry{uint16_t(k * 2), "a"});
  OptimizeStringTable(*t);
  EXPECT_EQ(t->Count(), tv::MaxCollectionSize);
  EXPECT_EQ(t->At(t->Count() - 1).Key, (tv::MaxCollectionSize - 1) * 2);
}

TEST(StringTable, RangesCopyAndRemoveExactlyTheKeysInside) {
  auto t = Table({{9999, "a"}, {10000, "b"}, {10003, "c"}, {10005, "d"}, {10006, "e"}});
  // Both ends belong to the range: 10000 and 10005 are copied, their neighbours 9999 and 10006 are
  // not. Copying leaves the source whole for the removal below.
  auto copy = CopyKeyRange(*t, 10000, 10005);
  EXPECT_EQ(Keys(*copy), (std::vector<uint16_t>{10000, 10003, 10005}));
  EXPECT_EQ(copy->Limit(), 100);
  EXPECT_EQ(RemoveKeyRange(*t, 10000, 10005), 3);
  EXPECT_EQ(Keys(*t), (std::vector<uint16_t>{9999, 10006}));
  EXPECT_EQ(CopyKeyRange(*t, 0, 65535)->Count(), 2);
}

TEST(StringTable, PasteReplacesKeepsOrAsksAboutDuplicateKeys) {
  auto from = Table({{1, "new1"}, {2, "new2"}, {3, "new3"}, {4, "four"}});
  const auto base =
      std::vector<std::pair<uint16_t, std::string>>{{1, "old1"}, {2, "old2"}, {3, "old3"}};

  auto replaced = Table(base);
  PasteEntries(*replaced, *from, TDuplicateChoice::Replace, nullptr);
  EXPECT_EQ(Items(*replaced), Items(*from));

  auto kept = Table(base);
  TPasteResult r = PasteEntries(*kept, *from, TDuplicateChoice::Keep, nullptr);
  EXPECT_EQ(r.Inserted, 1);
  EXPECT_EQ(Items(*kept), (std::vector<std::pair<uint16_t, std::string>>{
                              {1, "old1"}, {2, "old2"}, {3, "old3"}, {4, "four"}}));

  // "Yes to all" on the first duplicate: the rest are replaced without a question.
  auto asked = Table(base);
  int questions = 0;
  PasteEntries(*asked, *from, TDuplicateChoice::Ask, [&](const std::string&, const std::string&) {
    ++questions;
    return TPasteAnswer::YesToAll;
  });
  EXPECT_EQ(questions, 1);
  EXPECT_EQ(Items(*asked), Items(*from));

  // No, then Cancel: the first stays, the paste stops before 3 and 4.
  auto cancelled = Table(base);
  // Entries are pasted in key order, so No answers for key 1 and Cancel for key 2. Key 4 is no
  // duplicate but comes after the cancel, so it is not inserted either.
  std::vector<TPasteAnswer> answers{TPasteAnswer::No, TPasteAnswer::Cancel};
  r = PasteEntries(*cancelled, *from, TDuplicateChoice::Ask,
                   [&](const std::string&, const std::string&) {
                     TPasteAnswer a = answers.front();
                     answers.erase(answers.begin());
                     return a;
                   });
  EXPECT_TRUE(r.Cancelled);
  EXPECT_EQ(Items(*cancelled), Items(*Table(base)));
}

}  // namespace
}  // namespace korm::designers

// The container: its block layout, the index and every operation on it.
#include "resfile/resource_file.hpp"

#include <gtest/gtest.h>

#include "test_support.hpp"
#include "tv/registry.hpp"

using namespace korm::resfile;
using namespace korm::test;

namespace {

// A stream over a memory stream that the test keeps, so the bytes can be
// looked at after the container (which owns its stream) is gone.
class TSharedStream : public tv::TStream {
 public:
  // Inner is held by reference, so the memory stream must outlive the container that owns this
  // wrapper; the tests declare it first for that reason.
  explicit TSharedStream(tv::TMemoryStream& inner) : Inner(inner) {}
  int32_t GetPos() override { return Inner.GetPos(); }
  int32_t GetSize() override { return Inner.GetSize(); }
  void Seek(int32_t pos) override {
    // A wrapper that already has an error leaves Inner's position alone, so later seeks cannot
    // disturb the bytes under test.
    if (Status != tv::stOk) return;
    Inner.Seek(pos);
    Sync();
  }
  void Truncate() override {
    if (Status != tv::stOk) return;
    Inner.Truncate();
    Sync();
  }

 protected:
  void ReadBytes(void* buf, size_t count) override {
    Inner.Read(buf, count);
    Sync();
  }
  void WriteBytes(const void* buf, size_t count) override {
    // Counted before the write is tried, so a failed attempt counts too.
    ++Writes;
    Inner.Write(buf, count);
    Sync();
  }

 public:
  // Static because the container owns the wrapper and destroys it; the count can still be read
  // afterwards. A test that uses it has to set it to 0 first.
  static inline int Writes = 0;

 private:
  // Copies an error of Inner outwards and never clears one. Without it the container would see a
  // good status after a failed read or write of the memory stream.
  void Sync() {
    if (Inner.Status != tv::stOk) Error(Inner.Status, Inner.ErrorInfo);
  }
  tv::TMemoryStream& Inner;
};

// The container gets its own copy of the bytes, so a test reads the result through BytesOf and not
// from the vector it passed in.
std::unique_ptr<TResourceFile> Open(const Bytes& bytes, TInitFailure* why = nullptr) {
  auto s = std::make_unique<tv::TMemoryStream>();
  s->Assign(bytes);
  return TResourceFile::Init(std::move(s), why);
}

// Valid just for containers whose stream is a TMemoryStream, since the cast is unchecked; one
// opened over TSharedStream must be examined through its memory stream. The reference shows the
// live contents, so a test that compares before and after has to take a copy.
const Bytes& BytesOf(TResourceFile& rf) {
  return static_cast<tv::TMemoryStream&>(rf.Stream()).Bytes();
}

// Registers the collection classes first, because storing an object and getting it back both need
// its type to be known to the streams. The limit and delta of 4 end up in the stored record.
std::unique_ptr<tv::TStringCollection> Strings(std::initializer_list<const char*> items) {
  tv::RegisterCollections();
  auto c = std::make_unique<tv::TStringCollection>(4, 4);
  for (const char* s : items) c->Insert(s);
  return c;
}

// The stored record of Strings({text}): ObjType 51, Count 1, Limit 4, Delta 4,
// the string, Duplicates.
Bytes StringsRecord(std::string_view text) {
  // A record takes 10 bytes plus the text: four words, the length byte and the closing byte. "Hi"
  // gives 12 and "new" gives 13, which are the sizes behind the offsets expected below.
  return TBytes().Word(51).Word(1).Word(4).Word(4).Str(text).Byte(0).B;
}

}  // namespace

TEST(ResourceFile, EmptyStreamGivesEmptyContainerThatWritesNothing) {
  for (const Bytes& contents : {Bytes{}, TBytes().Raw("not a resource file").B}) {
    tv::TMemoryStream memory;
    memory.Assign(contents);
    // The counter is shared by both rounds of the loop and by other tests, so it starts again
    // here.
    TSharedStream::Writes = 0;
    {
      auto rf = TResourceFile::Init(std::make_unique<TSharedStream>(memory));
      ASSERT_TRUE(rf);
      EXPECT_FALSE(rf->HasBlock());
      EXPECT_EQ(rf->Count(), 0);
      // A block's header takes 12 bytes (the signature and two longs), so the first object, or the
      // index when there is none, goes to offset 12.
      EXPECT_EQ(rf->IndexPos, 12);
      EXPECT_EQ(rf->BasePos, 0);
      EXPECT_EQ(rf->Index.Limit(), 0);
      EXPECT_EQ(rf->Index.Delta, 8);
    }
    // Checked after the inner scope has destroyed the container, so a write made by its destructor
    // would be counted as well.
    EXPECT_EQ(TSharedStream::Writes, 0);
    EXPECT_EQ(memory.Bytes(), contents);
  }
}

TEST(ResourceFile, NewBlockBehindAHeaderThatRunsPastTheEndGoesAtTheEnd) {
  // A foreign block claiming a gigabyte must not make the next write reach that far.
  const Bytes file = TBytes().Raw("FBXX").Long(0x40000000).Raw("data").B;
  auto rf = Open(file);
  ASSERT_TRUE(rf);
  // The foreign header and its data are 12 bytes long, so the new block starts at 12 and not at 8
  // + 0x40000000.
  EXPECT_EQ(rf->BasePos, int32_t(file.size()));
  ASSERT_TRUE(rf->Put(Strings({"v"}).get(), "K"));
  rf->Flush();
  EXPECT_EQ(BytesOf(*rf), Concat({file, MakeBlock({{"K", StringsRecord("v")}})}));
}

TEST(ResourceFile, PutWritesObjectsAndIndexInTheBlockLayout) {
  auto rf = Open({});
  ASSERT_TRUE(rf->Put(Strings({"Hi"}).get(), "Second"));
  ASSERT_TRUE(rf->Put(Strings({"Yo"}).get(), "First"));
  rf->Flush();
  EXPECT_FALSE(rf->Modified);
  const Bytes record = StringsRecord("Hi");  // 12 bytes
  // The header and two records of 12 bytes put the index at 12 + 24 = 36. The index takes 6 bytes
  // for its three words, 14 for "First", 15 for "Second" and 1 for the closing byte, so it ends at
  // 72. The back link adds its own 8 bytes and holds 80, the distance back to the start of the
  // block.
  Bytes expected = TBytes()
                       .Raw("FBPR")
                       .Long(72)
                       .Long(36)
                       .Raw(record)
                       .Raw(StringsRecord("Yo"))
                       // the index: Count 2, Limit 8, Delta 8, entries in key order
                       .Word(2)
                       .Word(8)
                       .Word(8)
                       .Long(24)
                       .Long(12)
                       .Str("First")
                       .Long(12)
                       .Long(12)
                       .Str("Second")
                       .Byte(0)
                       .Raw("FBBL")
                       .Long(80)
                       .B;
  EXPECT_EQ(BytesOf(*rf), expected);

  auto again = Open(BytesOf(*rf));
  ASSERT_TRUE(again);
  auto obj = again->Get("Second");
  auto* strings = dynamic_cast<tv::TStringCollection*>(obj.get());
  ASSERT_NE(strings, nullptr);
  EXPECT_EQ(strings->At(0), "Hi");
  // A missing key is an ordinary answer: null comes back and the stream stays usable, as the
  // status check below shows.
  EXPECT_EQ(again->Get("Third"), nullptr);
  EXPECT_EQ(again->Stream().Status, tv::stOk);
}

TEST(ResourceFile, PackMovesObjectsTogether) {
  auto rf = Open({});
  rf->Put(Strings({"old"}).get(), "B");
  rf->Put(Strings({"a"}).get(), "A");
  rf->Put(Strings({"new"}).get(), "B");  // the old copy stays in the stream
  rf->Put(Strings({"gone"}).get(), "C");
  rf->Delete("C");
  EXPECT_EQ(rf->Get("C"), nullptr);
  // The records are written one after another: the old B at 12 (13 bytes), A at 25 (11 bytes), the
  // new B at 36 (13 bytes) and C at 49 (14 bytes).
  EXPECT_EQ(rf->Find("B")->Pos, 12 + 13 + 11);
  // Deleting C drops its entry but does not move the index back over its 14 bytes, so the index
  // position stays at 63.
  EXPECT_EQ(rf->IndexPos, 12 + 13 + 11 + 13 + 14);
  rf->Flush();
  const size_t unpacked = BytesOf(*rf).size();

  // Packing copies just the objects that still have an entry. The index is not yet written to the
  // new stream, hence Modified until the flush.
  auto old = rf->SwitchTo(std::make_unique<tv::TMemoryStream>(), true);
  EXPECT_TRUE(rf->Modified);
  rf->Flush();
  EXPECT_EQ(rf->Find("A")->Pos, 12);
  EXPECT_EQ(rf->Find("B")->Pos, 12 + 11);
  EXPECT_EQ(rf->IndexPos, 12 + 11 + 13);
  // C had left the index before the first flush, so both indexes are equally long and the
  // difference is the 27 bytes of dead records alone.
  EXPECT_EQ(BytesOf(*rf).size(), unpacked - 13 - 14);  // without "old" and "gone"
  EXPECT_EQ(Bytes(BytesOf(*rf).begin() + 12, BytesOf(*rf).begin() + 36),
            Concat({StringsRecord("a"), StringsRecord("new")}));
}

TEST(ResourceFile, SwitchWithoutPackCopiesTheBlockAsItIs) {
  auto rf = Open({});
  rf->Put(Strings({"one"}).get(), "X");
  // Replacing X leaves the bytes of "one" in the block, which makes an unpacked copy differ from a
  // packed one.
  rf->Put(Strings({"two"}).get(), "X");
  rf->Flush();
  // A copy, because the switch replaces the stream that BytesOf refers to.
  Bytes before = BytesOf(*rf);
  auto target = std::make_unique<tv::TMemoryStream>();
  target->Assign(TBytes().Raw("prefix").B);
  // The block is placed at the target's current position, here behind the 6 bytes of the prefix.
  // Entry positions count from the start of the block, so its bytes need no change when it moves.
  target->Seek(6);
  rf->SwitchTo(std::move(target), false);
  rf->Flush();
  EXPECT_EQ(rf->BasePos, 6);
  EXPECT_EQ(BytesOf(*rf), Concat({TBytes().Raw("prefix").B, before}));
}

TEST(ResourceFile, FlushCutsWhateverFollowedTheBlock) {
  const Bytes block = MakeBlock({{"K", StringsRecord("v")}});
  const Bytes junk(100, 0xEE);
  tv::TMemoryStream memory;
  memory.Assign(Concat({block, junk}));
  // Unchanged: nothing is written, the junk stays.
  TResourceFile::Init(std::make_unique<TSharedStream>(memory)).reset();
  // The container has been created and destroyed by now without a change, so even its destructor
  // must have left the stream alone.
  EXPECT_EQ(memory.Bytes(), Concat({block, junk}));
  // Changed: the block written ends the stream.
  auto rf = TResourceFile::Init(std::make_unique<TSharedStream>(memory));
  ASSERT_TRUE(rf);
  rf->Delete("K");
  rf->Flush();
  // The deleted record still occupies its 11 bytes, so the index stays at 23. An empty index takes
  // 7 bytes, which ends the block at 30 and makes the back link 38.
  const int32_t objectsEnd = 12 + int32_t(StringsRecord("v").size());
  Bytes expected =
      Concat({Bytes(block.begin(), block.begin() + objectsEnd),
              TBytes().Word(0).Word(8).Word(8).Byte(0).Raw("FBBL").Long(objectsEnd + 7 + 8).B});
  // The header was copied from the old block, so its size field is corrected to 30; its index
  // position of 23 still holds.
  PokeLong(expected, 4, objectsEnd + 7);
  EXPECT_EQ(memory.Bytes(), expected);
}

TEST(ResourceFile, RenameKeepsTheObjectAndRefusesAnotherEntrysKey) {
  auto rf = Open(MakeBlock({{"Alpha", StringsRecord("a")}, {"Beta", StringsRecord("b")}}));
  ASSERT_TRUE(rf);
  // A copy, since the rename may change or move the entry that Find points to.
  const TResourceItem before = *rf->Find("Alpha");
  TResourceItem* renamed = rf->Rename("Alpha", "Zeta");
  ASSERT_NE(renamed, nullptr);
  EXPECT_TRUE(rf->Modified);
  EXPECT_EQ(renamed->Key, "Zeta");
  EXPECT_EQ(renamed->Pos, before.Pos);
  EXPECT_EQ(renamed->Size, before.Size);
  EXPECT_EQ(rf->Find("Alpha"), nullptr);
  // The renamed entry has to take its new place in key order; left at index 0, "Zeta" would stand
  // before "Beta".
  EXPECT_EQ(rf->KeyAt(0), "Beta");
  EXPECT_EQ(rf->KeyAt(1), "Zeta");

  EXPECT_EQ(rf->Rename("Beta", "Zeta"), nullptr);  // would lose an entry
  EXPECT_EQ(rf->Rename("Missing", "Other"), nullptr);
  EXPECT_EQ(rf->Count(), 2);
  EXPECT_NE(rf->Rename("Beta", "Beta"), nullptr);  // the unchanged key is fine
  EXPECT_EQ(rf->Count(), 2);
}

TEST(ResourceFile, SetObjTypeRewritesTheStoredTypeOnly) {
  auto rf = Open({});
  // The collection's own type is 51. Storing it as 52 shows that the type word comes from the
  // caller.
  ASSERT_TRUE(rf->PutAs(Strings({"s"}).get(), "S", 52));
  rf->Flush();
  const Bytes before = BytesOf(*rf);
  EXPECT_EQ(rf->StoredType(*rf->Find("S")), 52);
  EXPECT_EQ(Bytes(before.begin() + 12, before.begin() + 14), TBytes().Word(52).B);

  EXPECT_TRUE(rf->SetObjType("S", 0x1234));
  // The two type bytes are changed directly in the stream, and neither the index nor the object's
  // size is affected, so nothing is left for a flush to write.
  EXPECT_FALSE(rf->Modified);
  Bytes expected = before;
  // The type word lies at the start of the object, at offset 12, low byte first: 0x1234 becomes
  // 0x34, 0x12.
  expected[12] = 0x34;
  expected[13] = 0x12;
  EXPECT_EQ(BytesOf(*rf), expected);
  EXPECT_FALSE(rf->SetObjType("Missing", 1));
}

TEST(ResourceFile, PutRawAndPutBufferStoreBytesAsGiven) {
  auto rf = Open({});
  const Bytes image = Object(999, "raw bytes");
  tv::TMemoryStream source;
  source.Assign(Concat({TBytes().Raw("skip").B, image}));
  // PutRaw takes its bytes from the source's current position, so "skip" must not turn up in the
  // stored object.
  source.Seek(4);
  ASSERT_TRUE(rf->PutRaw(source, "Raw", int32_t(image.size())));
  ASSERT_TRUE(rf->PutBuffer(image.data(), "Buf", image.size()));
  EXPECT_EQ(rf->StoredBytes(*rf->Find("Raw")), image);
  EXPECT_EQ(rf->StoredBytes(*rf->Find("Buf")), image);
  // The image is 2 + 9 = 11 bytes, so the second object follows the first at offset 23.
  EXPECT_EQ(rf->Find("Buf")->Pos, 12 + int32_t(image.size()));

  // A read past the source's end fails in the container's stream.
  source.Seek(4);
  // Only 11 bytes are left behind position 4, far fewer than the 1000 asked for.
  EXPECT_FALSE(rf->PutRaw(source, "Long", 1000));
  EXPECT_EQ(rf->Stream().Status, tv::stReadError);
  // A dead stream takes nothing: the existing entry keeps its object.
  const TResourceItem raw = *rf->Find("Raw");
  EXPECT_FALSE(rf->PutBuffer(image.data(), "Raw", image.size()));
  EXPECT_EQ(rf->Find("Raw")->Pos, raw.Pos);
  EXPECT_EQ(rf->Find("Raw")->Size, raw.Size);
}

TEST(ResourceFile, WriteCopyToOfANewEmptyContainerWritesAnEmptyBlock) {
  auto rf = TResourceFile::Init(std::make_unique<tv::TMemoryStream>());
  ASSERT_TRUE(rf);
  tv::TMemoryStream target;
  rf->WriteCopyTo(target, false);
  EXPECT_EQ(target.Status, tv::stOk);
  EXPECT_EQ(target.Bytes(), MakeBlock({}, {}, std::nullopt, 0, 8));  // limit 0, delta 8
}

TEST(ResourceFile, WriteCopyToLeavesTheContainerAsItWas) {
  for (bool pack : {false, true}) {
    SCOPED_TRACE(pack ? "packed" : "as stored");
    // One page with 100 bytes in the last gives an image of exactly 100 bytes, so the block behind
    // it has base 100.
    auto rf = Open(Concat({DosImage(1, 100), MakeBlock({{"A", StringsRecord("a")}})}));
    ASSERT_TRUE(rf);
    ASSERT_EQ(rf->BasePos, 100);
    // The old "a" record stays at 12 to 23, so the new A lies at 23, B at 36 and the index at 47.
    // After packing, the index moves down to 12 + 13 + 11 = 36.
    rf->Put(Strings({"new"}).get(), "A");
    rf->Put(Strings({"b"}).get(), "B");
    const TResourceItem a = *rf->Find("A");
    const int32_t indexPos = rf->IndexPos;

    tv::TMemoryStream target;
    target.Assign(TBytes().Raw("head").B);
    target.Seek(4);
    rf->WriteCopyTo(target, pack);
    EXPECT_EQ(rf->BasePos, 100);
    EXPECT_EQ(rf->IndexPos, indexPos);
    EXPECT_EQ(rf->Find("A")->Pos, a.Pos);
    // The test itself never flushes after the two puts, yet the container counts as saved once the
    // copy is made.
    EXPECT_FALSE(rf->Modified);
    EXPECT_NE(&rf->Stream(), static_cast<tv::TStream*>(&target));

    auto copy = std::make_unique<tv::TMemoryStream>();
    copy->Assign(target.Bytes());
    // Init looks for a block from the stream's current position, so the 4 bytes of "head" have to
    // be skipped.
    copy->Seek(4);
    auto reopened = TResourceFile::Init(std::move(copy));
    ASSERT_TRUE(reopened);
    EXPECT_EQ(reopened->BasePos, 4);
    EXPECT_EQ(reopened->StoredBytes(*reopened->Find("A")), StringsRecord("new"));
    EXPECT_EQ(reopened->StoredBytes(*reopened->Find("B")), StringsRecord("b"));
    EXPECT_EQ(reopened->IndexPos, pack ? 12 + 13 + 11 : indexPos);
    // The container's own stream holds the same block as before.
    EXPECT_EQ(rf->StoredBytes(*rf->Find("A")), StringsRecord("new"));
  }
}

TEST(ResourceFile, IndexCountOf16381OrMoreIsAReadError) {
  // The count is stored as a word and read as signed, so values from 32768 upwards arrive
  // negative. A check of the upper bound alone would let them through.
  for (int count : {16381, 32767, -1, -32768}) {
    SCOPED_TRACE(count);
    TInitFailure why;
    auto rf = Open(MakeBlock({}, {}, count), &why);
    EXPECT_EQ(rf, nullptr);
    EXPECT_EQ(why.Status, tv::stReadError);
    EXPECT_FALSE(why.Reason.empty());
  }
  // The collection itself is left empty.
  tv::TMemoryStream s;
  // The one entry that follows is well formed, so an index that loaded entries before refusing the
  // count would be found out by the count of 0 below.
  s.Assign(TBytes().Word(16381).Word(0).Word(8).Long(12).Long(2).Str("A").B);
  TResourceCollection index;
  index.Load(s);
  EXPECT_EQ(s.Status, tv::stReadError);
  EXPECT_EQ(index.Count(), 0);
}

TEST(ResourceFile, LargestIndexLoadsAndRefusesOneMoreKey) {
  std::vector<TIndexEntry> index;
  // The numbers are padded with zeros so that the order of creation is also key order; the key
  // with its terminator takes 7 of the 8 bytes. The entries share a single 2-byte object at offset
  // 12.
  for (int i = 0; i < 16380; ++i) {
    char key[8];
    std::snprintf(key, sizeof key, "K%05d", i);
    index.push_back({12, 2, key});
  }
  auto rf = Open(MakeBlock(TBytes().Word(10).B, index, std::nullopt, 16380, 8));
  ASSERT_TRUE(rf);
  EXPECT_EQ(rf->Count(), 16380);
  EXPECT_FALSE(rf->PutBuffer("\x0A\x00", "New", 2));
  EXPECT_EQ(rf->Stream().Status, tv::stWriteError);
  EXPECT_EQ(rf->Count(), 16380);
  // The refused key left a write error behind, and a stream in error takes nothing, so without the
  // reset the replacement would fail for the wrong reason.
  rf->Stream().Reset();
  EXPECT_TRUE(rf->PutBuffer("\x0B\x00", "K00000", 2));  // replacing needs no new entry
}

TEST(ResourceFile, UnsortedIndexIsSortedWhenLoaded) {
  const Bytes objects = Concat({Object(10, "a"), Object(10, "b"), Object(10, "c")});
  auto rf =
      Open(MakeBlock(objects, {{18, 3, "Mid"}, {12, 3, "Zed"}, {15, 3, "Abc"}, {21, 3, "Mid"}}));
  ASSERT_TRUE(rf);
  ASSERT_EQ(rf->Count(), 3);
  EXPECT_EQ(rf->KeyAt(0), "Abc");
  EXPECT_EQ(rf->KeyAt(1), "Mid");
  EXPECT_EQ(rf->KeyAt(2), "Zed");
  EXPECT_EQ(rf->Find("Mid")->Pos, 18);  // of equal keys the first one stays
  EXPECT_EQ(rf->Find("Zed")->Pos, 12);
  // Keys compare as unsigned bytes, case-sensitive, a prefix first.
  auto keys =
      Open(MakeBlock(objects, {{12, 3, "abc"}, {12, 3, "ABC"}, {12, 3, "AB"}, {12, 3, "\xE4"}}));
  ASSERT_TRUE(keys);
  EXPECT_EQ(keys->KeyAt(0), "AB");
  EXPECT_EQ(keys->KeyAt(1), "ABC");
  EXPECT_EQ(keys->KeyAt(2), "abc");
  // 0xE4 is 228 as an unsigned byte and sorts last; compared as a signed char it would be -28 and
  // come before "AB".
  EXPECT_EQ(keys->KeyAt(3), "\xE4");
}

TEST(ResourceFile, EntriesOutsideTheStreamFailWithAStreamError) {
  // An empty string collection: 9 bytes from offset 12.
  const Bytes objects = Object(51, std::string_view("\0\0\0\0\0\0\0", 7));
  struct Case {
    const char* name;
    int32_t pos, size;
  };
  // In the last case position plus size exceeds 32 bits, so a bounds check that simply added the
  // two could wrap to a negative number and accept the entry.
  for (Case c : {Case{"negative position", -4, 9}, Case{"negative size", 12, -1},
                 Case{"position past the end", 100000, 9}, Case{"size past the end", 12, 100000},
                 Case{"overflowing position", 0x7FFFFFFF, 9}}) {
    SCOPED_TRACE(c.name);
    auto rf = Open(MakeBlock(objects, {{c.pos, c.size, "Bad"}, {12, 9, "Good"}}));
    ASSERT_TRUE(rf);
    EXPECT_FALSE(rf->EntryInStream(*rf->Find("Bad")));
    EXPECT_EQ(rf->StoredBytes(*rf->Find("Bad")), std::nullopt);
    EXPECT_FALSE(rf->SetObjType("Bad", 10));
    EXPECT_EQ(rf->Get("Bad"), nullptr);
    EXPECT_EQ(rf->Stream().Status, tv::stReadError);
    // Cleared so that the error expected after the switch can only come from the switch.
    rf->Stream().Reset();

    // Packing has to read each object through its entry, so one bad entry is enough to make it
    // fail, although "Good" can be read.
    auto old = rf->SwitchTo(std::make_unique<tv::TMemoryStream>(), true);
    EXPECT_EQ(rf->Stream().Status, tv::stReadError);
  }
}

TEST(ResourceFile, AStoredRecordHoldsItsEntrysBytesAlone) {
  tv::RegisterCollections();
  // Two empty string collections of 9 bytes; the first entry claims 5 of them,
  // which a read from its record must not run past into the second.
  const Bytes empty = Object(51, std::string_view("\0\0\0\0\0\0\0", 7));
  Bytes objects = empty;
  objects.insert(objects.end(), empty.begin(), empty.end());
  // The first 5 bytes hold the type, the count and half of the limit, so reading "Cut" must stop
  // inside the limit. The bytes that would complete it do exist in the file, which is why the
  // record needs a stream of its own.
  auto rf = Open(MakeBlock(objects, {{12, 5, "Cut"}, {21, 9, "Whole"}, {100000, 9, "Outside"}}));
  ASSERT_TRUE(rf);
  std::unique_ptr<tv::TMemoryStream> cut = rf->StoredRecord(*rf->Find("Cut"));
  ASSERT_TRUE(cut);
  EXPECT_EQ(cut->GetSize(), 5);
  cut->Get();
  EXPECT_EQ(cut->Status, tv::stReadError);

  std::unique_ptr<tv::TMemoryStream> whole = rf->StoredRecord(*rf->Find("Whole"));
  ASSERT_TRUE(whole);
  EXPECT_EQ(whole->Bytes(), empty);
  // The record is handed over rewound to its type word, so that Get can follow directly.
  EXPECT_EQ(whole->GetPos(), 0);
  EXPECT_NE(whole->Get(), nullptr);
  EXPECT_EQ(whole->Status, tv::stOk);

  EXPECT_EQ(rf->StoredRecord(*rf->Find("Outside")), nullptr);
}

TEST(ResourceFile, DamagedHeadersGiveNoContainer) {
  const Bytes good = MakeBlock({{"A", Object(10, "abc")}});
  struct Case {
    const char* name;
    int32_t indexPos;
  };
  for (Case c :
       {Case{"negative index position", -20}, Case{"index inside the header", 4},
        Case{"index past the end", 5000}, Case{"index at the very end", int32_t(good.size())}}) {
    SCOPED_TRACE(c.name);
    Bytes bad = good;
    // Offset 8 of the header holds the index position; the rest of the block stays valid, so the
    // failure can come from this field alone.
    PokeLong(bad, 8, c.indexPos);
    TInitFailure why;
    EXPECT_EQ(Open(bad, &why), nullptr);
    EXPECT_EQ(why.Status, tv::stReadError);
  }
  // Every truncation of a real file either has no block any more or is damaged.
  const Bytes real = ReadFile(RealWorld("TVFM.TVR"));
  // ReadFile gives an empty vector for a file it cannot open, and the loop below would then pass
  // without testing anything.
  ASSERT_GT(real.size(), 1000u);
  for (size_t n = 0; n < real.size(); ++n) {
    auto rf = Open(Bytes(real.begin(), real.begin() + long(n)));
    if (rf) {
      // The long at offset 4 is the block's size without the 8-byte back link. Entries may
      // therefore still be listed when the cut falls within the back link, but not when it falls
      // earlier.
      EXPECT_TRUE(rf->Count() == 0 || n >= size_t(PeekLong(real, 4))) << n;
      // The results are ignored; the point is that reading the entries of a shortened file comes
      // to an orderly end.
      for (int i = 0; i < rf->Count(); ++i) rf->StoredBytes(*rf->At(i));
    }
  }
}

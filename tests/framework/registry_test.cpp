// Tagged objects, collections and the type registry with substitution.
#include <gtest/gtest.h>

#include "tv/collection.hpp"
#include "tv/registry.hpp"
#include "tv/stream.hpp"

using namespace tv;

namespace {

// The smallest useful record: a single word. The stream constructor reads exactly what Store
// writes, and the two must stay in step.
class TSample : public TObject {
 public:
  explicit TSample(uint16_t v = 0) : Value(v) {}
  explicit TSample(TStream& s) : Value(s.ReadWord()) {}
  void Store(TStream& s) const override { s.WriteWord(Value); }
  uint16_t Value;
};

// Same record, other class: what a designer puts in force.
class TDesignSample : public TSample {
 public:
  using TSample::TSample;
};

// No record is made for this class, so writing one of its objects has to fail.
class TUnregistered : public TObject {};

// The registry hands back the address of the record it was given, as the Find checks show, so the
// record must outlive its registration. The local static gives one object with one address for the
// whole run.
TStreamRec& SampleRec() {
  static TStreamRec rec = MakeStreamRec<TSample>(9201);
  return rec;
}
// Carries the same ObjType as SampleRec on purpose: that is what lets it take the other's place in
// a substitution.
TStreamRec& DesignSampleRec() {
  static TStreamRec rec = MakeStreamRec<TDesignSample>(9201);
  return rec;
}

class Registry : public ::testing::Test {
 protected:
  // Runs before each test of the fixture, so one process may register the same static record many
  // times. It has to be the same record: a different one under 9201 would end the program with
  // code 212.
  void SetUp() override {
    RegisterCollections();
    RegisterType(SampleRec());
  }
};

// Narrows each int to a byte, so expected data can mix numbers and character literals.
std::vector<uint8_t> Bytes(std::initializer_list<int> v) {
  return {v.begin(), v.end()};
}

}  // namespace

TEST_F(Registry, AbsentObjectIsWordZeroAndReadsBackAsNil) {
  TMemoryStream s;
  s.Put(nullptr);
  EXPECT_EQ(s.Bytes(), Bytes({0, 0}));
  s.Seek(0);
  EXPECT_EQ(s.Get(), nullptr);
  EXPECT_EQ(s.Status, stOk);
}

TEST_F(Registry, TaggedObjectRoundTrip) {
  TSample obj(0x4142);
  TMemoryStream s;
  s.Put(&obj);
  // The type word comes first, low byte first: 9201 is 0x23F1, written as F1 23. The value 0x4142
  // follows as 42 41.
  EXPECT_EQ(s.Bytes(), Bytes({0xF1, 0x23, 0x42, 0x41}));
  s.Seek(0);
  auto back = s.Get();
  // Must be an ASSERT, since the static_cast below relies on it.
  ASSERT_NE(dynamic_cast<TSample*>(back.get()), nullptr);
  EXPECT_EQ(static_cast<TSample&>(*back).Value, 0x4142);
}

TEST_F(Registry, UnknownTypeOnReadIsStatusMinus5WithTheType) {
  TMemoryStream s;
  s.WriteWord(777);
  s.WriteWord(1);
  s.Seek(0);
  EXPECT_EQ(s.Get(), nullptr);
  EXPECT_EQ(s.Status, stGetError);
  // ErrorInfo carries the type word that was not found, so a caller can say which class is
  // missing.
  EXPECT_EQ(s.ErrorInfo, 777);
}

TEST_F(Registry, UnregisteredClassOnWriteIsStatusMinus6AndWritesNothing) {
  TUnregistered obj;
  TMemoryStream s;
  s.Put(&obj);
  EXPECT_EQ(s.Status, stPutError);
  EXPECT_NE(s.ErrorInfo, 0);
  // The lookup fails before any byte goes out, so no type word without a record is left in the
  // stream.
  EXPECT_EQ(s.GetSize(), 0);
}

TEST_F(Registry, ClassIdentityIsTheExactDynamicClass) {
  // A subclass of a registered class is not that class.
  TDesignSample obj(1);
  TMemoryStream s;
  s.Put(&obj);
  EXPECT_EQ(s.Status, stPutError);
}

TEST_F(Registry, SubstitutionPutsDesignClassesInForceAndRestoresTheStandardOnes) {
  TMemoryStream s;
  s.WriteWord(9201);
  s.WriteWord(5);
  {
    // While guard lives, type 9201 means TDesignSample for reading and writing alike; its
    // destructor puts the former record back at the closing brace.
    TSubstitution guard({&DesignSampleRec()});
    s.Seek(0);
    auto obj = s.Get();
    EXPECT_NE(dynamic_cast<TDesignSample*>(obj.get()), nullptr);
    TMemoryStream out;
    // Has to happen inside the scope: the design class can be written only while its record is in
    // force.
    out.Put(obj.get());
    EXPECT_EQ(out.Bytes(), s.Bytes());
  }
  s.Seek(0);
  auto obj = s.Get();
  // typeid compares the exact class. A dynamic_cast to TSample would also accept a TDesignSample
  // and miss a failed restore.
  EXPECT_EQ(typeid(*obj), typeid(TSample));
  EXPECT_EQ(TRegistry::Global().Find(9201), &SampleRec());
}

TEST(RegistryLocal, ReplacingAnAbsentTypeAddsItAndReplacingAgainRestores) {
  TRegistry reg;
  TStreamRec a = MakeStreamRec<TSample>(1);
  TStreamRec b = MakeStreamRec<TDesignSample>(1);
  // Replace returns the record it displaced, or null if the type was absent. Passing that result
  // back later is how a former state is restored.
  EXPECT_EQ(reg.Replace(b), nullptr);
  EXPECT_EQ(reg.Find(1), &b);
  EXPECT_EQ(reg.Replace(a), &b);
  EXPECT_EQ(reg.Find(1), &a);
  // The lookup by class must follow the lookup by number; a leftover entry would let a replaced
  // class still be written.
  EXPECT_EQ(reg.Find(typeid(TDesignSample)), nullptr);
}

TEST(RegistryDeathTest, DuplicateOrZeroObjTypeStopsWithRuntimeError212) {
  // Runs the statement in a child process, so the exit with code 212 does not end the test
  // program.
  EXPECT_EXIT(
      {
        TRegistry reg;
        TStreamRec a = MakeStreamRec<TSample>(3);
        TStreamRec b = MakeStreamRec<TDesignSample>(3);
        reg.RegisterType(a);
        reg.RegisterType(b);
      },
      ::testing::ExitedWithCode(212), "");
  // Zero can't be a type because the word 0 already means an absent object in the stream.
  EXPECT_EXIT(
      {
        TRegistry reg;
        TStreamRec z = MakeStreamRec<TSample>(0);
        reg.RegisterType(z);
      },
      ::testing::ExitedWithCode(212), "");
}

TEST_F(Registry, EmptyCollectionsHaveTheirFixedSizes) {
  TCollection c(10, 5);
  TStringCollection sc(4, 2);
  TMemoryStream s;
  s.Put(&c);
  s.Put(&sc);
  // Type word, Count, Limit and Delta make 8 bytes: 50, 0, 10, 5. The string collection writes one
  // more byte after them, 9 in all.
  EXPECT_EQ(s.Bytes(), Bytes({50, 0, 0, 0, 10, 0, 5, 0, 51, 0, 0, 0, 4, 0, 2, 0, 0}));
}

TEST_F(Registry, StringCollectionKeepsUnsignedByteOrderWithoutDuplicates) {
  TStringCollection c(2, 2);
  // The third distinct string finds the limit of 2 used up and grows it by the delta to 4, where
  // the fourth still fits. The second "abc" is dropped. Compared as signed chars, the string
  // starting with 0xE9 would sort first instead of last.
  for (const char* k : {"abc", "ABC", "\xE9t\xE9", "AB", "abc"}) c.Insert(k);
  ASSERT_EQ(c.Count(), 4);
  EXPECT_EQ(c.At(0), "AB");
  EXPECT_EQ(c.At(1), "ABC");
  EXPECT_EQ(c.At(2), "abc");
  EXPECT_EQ(c.At(3), "\xE9t\xE9");
  EXPECT_EQ(c.Limit(), 4);
  TMemoryStream s;
  c.Store(s);
  EXPECT_EQ(s.Bytes(), Bytes({4,   0,   4, 0,   2,   0,   2, 'A',  'B', 3,    'A',
                              'B', 'C', 3, 'a', 'b', 'c', 3, 0xE9, 't', 0xE9, 0}));
}

TEST_F(Registry, CollectionLoadRaisesLimitToCountAndKeepsItemsInOrder) {
  TMemoryStream s;
  for (int v : {3, 1, 7}) s.WriteInt(int16_t(v));  // Count 3, Limit 1, Delta 7
  TSample a(1), b(2);
  s.Put(&a);
  s.Put(nullptr);
  s.Put(&b);
  s.Seek(0);
  // Built straight from the stream, so no type word stands before Count; the items do carry
  // theirs. The stored limit of 1 is too small for three items and becomes 3, and the absent item
  // keeps its place.
  TCollection c(s);
  EXPECT_EQ(s.Status, stOk);
  ASSERT_EQ(c.Count(), 3);
  EXPECT_EQ(c.Limit(), 3);
  EXPECT_EQ(c.Delta, 7);
  EXPECT_EQ(c.At(1), nullptr);
  EXPECT_EQ(static_cast<TSample&>(*c.At(2)).Value, 2);
}

TEST_F(Registry, CollectionCountAboveTheCapIsDamage) {
  // 16381 is one more than 65520 / 4 = 16380, the classic limit for an array of 4-byte pointers.
  // The count is signed, so -1 must be caught as well.
  for (int count : {16381, -1}) {
    TMemoryStream s;
    s.WriteInt(int16_t(count));
    s.WriteInt(0);
    s.WriteInt(0);
    s.Seek(0);
    TCollection c(s);
    EXPECT_EQ(s.Status, stReadError) << count;
    EXPECT_EQ(c.Count(), 0);
  }
}

TEST_F(Registry, CollectionsNestedFarTooDeepAreDamageNotAStackOverflow) {
  // Each level is a collection (ObjType 50) of one item, the next level.
  TMemoryStream s;
  // Each round writes 8 bytes and opens one more level; the single word 0 after the loop is the
  // innermost item. A reader that recursed without a depth limit would use up the stack.
  for (int i = 0; i < 200000; ++i) {
    s.WriteWord(50);
    s.WriteInt(1);
    s.WriteInt(1);
    s.WriteInt(0);
  }
  s.WriteWord(0);
  s.Seek(0);
  std::unique_ptr<TObject> obj = s.Get();
  EXPECT_EQ(s.Status, stReadError);

  // A few levels are an ordinary record.
  TMemoryStream shallow;
  for (int i = 0; i < 8; ++i) {
    shallow.WriteWord(50);
    shallow.WriteInt(1);
    shallow.WriteInt(1);
    shallow.WriteInt(0);
  }
  shallow.WriteWord(0);
  shallow.Seek(0);
  obj = shallow.Get();
  EXPECT_EQ(shallow.Status, stOk);
  EXPECT_NE(dynamic_cast<TCollection*>(obj.get()), nullptr);
}

TEST_F(Registry, SortedCollectionWithDuplicatesInsertsBeforeEqualKeys) {
  // Ordered by the first number alone, so the second one tells equal keys apart. The stream
  // methods are mere stubs, as nothing is stored here.
  struct TPairs : TSortedCollectionOf<std::pair<int, int>, int> {
    int KeyOf(const std::pair<int, int>& p) const override { return p.first; }
    int Compare(const int& a, const int& b) const override { return a - b; }
    std::pair<int, int> GetItem(TStream&) override { return {}; }
    void PutItem(TStream&, const std::pair<int, int>&) const override {}
  } pairs;
  // Must be set before inserting; otherwise the second pair with key 5 would be dropped.
  pairs.Duplicates = true;
  pairs.Insert({5, 1});
  pairs.Insert({3, 1});
  pairs.Insert({5, 2});
  ASSERT_EQ(pairs.Count(), 3);
  // The order is now {3,1}, {5,2}, {5,1}: a new item goes in front of those with an equal key.
  EXPECT_EQ(pairs.At(1), (std::pair{5, 2}));
  int index;
  EXPECT_TRUE(pairs.Search(5, index));
  EXPECT_EQ(index, 1);
  // When the key is missing, index is where it would be inserted: 4 belongs between 3 and the
  // fives, at 1.
  EXPECT_FALSE(pairs.Search(4, index));
  EXPECT_EQ(index, 1);
}

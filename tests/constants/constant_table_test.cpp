// The constant table: order, lookups, stored form, display and the built-in tables.
#include <gtest/gtest.h>

#include <set>

#include "constants/constant_table.hpp"
#include "constants/default_tables.hpp"
#include "sourcegen/literals.hpp"

namespace korm::constants {
namespace {

// Checks the constant table from both ends: what goes in through Add or a stream, and what comes
// out through lookups, display text and stored bytes. Stored runs an object's Store on an empty
// memory stream and hands back the bytes, so whole records can be compared. The rules at stake are
// unsigned order by value, the newest name first among equal values added, and names cut to thirty
// characters. The later tests cover turning text into 16-bit values and the built-in tables, which
// must match in count, limit and prefix.
std::vector<uint8_t> Stored(const tv::TObject& obj) {
  tv::TMemoryStream s;
  obj.Store(s);
  return s.Bytes();
}

TEST(ConstantTable, StoresCountLimitDeltaItemsAndDuplicates) {
  // Room for two constants and three adds: the third one has to grow the table by Delta, which is
  // why Limit is stored as 7.
  TConstantTable table(2, 5);
  table.Add(10, "cmOk");
  table.Add(1, "cmQuit");
  table.Add(10, "cmAccept");
  const std::vector<uint8_t> expected = {
      0x03, 0x00, 0x07, 0x00, 0x05, 0x00,                           // Count 3, Limit 2 + 5, Delta 5
      0x01, 0x00, 6,    'c',  'm',  'Q',  'u', 'i', 't',            // cmQuit 1
      0x0A, 0x00, 8,    'c',  'm',  'A',  'c', 'c', 'e', 'p', 't',  // the newer 10 first
      0x0A, 0x00, 4,    'c',  'm',  'O',  'k',                      // cmOk 10
      0x01};                                                        // Duplicates
  EXPECT_EQ(Stored(table), expected);

  // Get rebuilds an object from the type number that Put wrote before it, so the class must be
  // registered first. 65011 is 0xFDF3 and goes out low byte first.
  RegisterConstantTable();
  tv::TMemoryStream s;
  s.Put(&table);
  EXPECT_EQ(s.Bytes()[0], 0xF3);  // ObjType 65011
  EXPECT_EQ(s.Bytes()[1], 0xFD);
  s.Seek(0);
  auto back = s.Get();
  auto* loaded = dynamic_cast<TConstantTable*>(back.get());
  ASSERT_NE(loaded, nullptr);
  // Storing the loaded table again compares order, Limit, Delta and names in one step.
  EXPECT_EQ(Stored(*loaded), expected);
  EXPECT_TRUE(loaded->Duplicates);
}

TEST(ConstantTable, FindsTheNameAddedLastForAValueWithTwoNames) {
  TConstantTable table;
  table.Add(10, "cmOk");
  table.Add(11, "cmCancel");
  table.Add(10, "cmAccept");
  EXPECT_EQ(ValueToText(10, &table, false, false), "cmAccept");
  // The second 10 went in front of the first, so the table reads cmAccept, cmOk, cmCancel and cmOk
  // has moved to index 1.
  EXPECT_EQ(table.IndexOfValue(10), 0);
  EXPECT_EQ(table.IndexOfName("CMOK"), 1);
  EXPECT_EQ(table.FindName("cmcancel")->Value, 11);
  EXPECT_EQ(table.FindName("cmNone"), nullptr);
  // Removing the newer name uncovers the older one, which was kept all along.
  table.AtFree(0);
  EXPECT_EQ(ValueToText(10, &table, false, false), "cmOk");
}

TEST(ConstantTable, OrdersValuesAsUnsignedNumbers) {
  TConstantTable table;
  // Compared as signed 16-bit numbers, 65281 would be -255 and 32768 the lowest of the three, and
  // both would land before 1.
  table.Add(65281, "hcNew");
  table.Add(1, "hcDragging");
  table.Add(32768, "hcMiddle");
  EXPECT_EQ(table.At(0).Name, "hcDragging");
  EXPECT_EQ(table.At(1).Name, "hcMiddle");
  EXPECT_EQ(table.At(2).Name, "hcNew");
}

TEST(ConstantTable, CutsNamesToThirtyCharacters) {
  TConstantTable table;
  table.Add(1, "cmAVeryLongCommandNameThatGoesOnAndOn");
  EXPECT_EQ(table.At(0).Name, "cmAVeryLongCommandNameThatGoes");
}

TEST(ConstantTable, PutsAStoredTableBackInValueOrder) {
  tv::TMemoryStream s;
  // A record written by hand: count, limit and delta, then the constants as 20, 5, 20, which is
  // not in value order.
  s.WriteInt(3);
  s.WriteInt(3);
  s.WriteInt(10);
  s.WriteWord(20), s.WriteStr("cmB");
  s.WriteWord(5), s.WriteStr("cmA");
  s.WriteWord(20), s.WriteStr("cmC");
  s.WriteBool(true);
  s.Seek(0);
  TConstantTable table(s);
  ASSERT_EQ(table.Count(), 3);
  EXPECT_EQ(table.At(0).Name, "cmA");
  // Equal values keep the order of the record here. Putting the newer first, as Add does, would
  // swap cmB and cmC on every load.
  EXPECT_EQ(table.At(1).Name, "cmB");
  EXPECT_EQ(table.At(2).Name, "cmC");
  EXPECT_EQ(ValueToText(5, &table, false, false), "cmA");
}

TEST(ConstantTable, ReadsADamagedRecordAsAStreamError) {
  tv::TMemoryStream s;
  s.WriteInt(2);
  s.WriteInt(2);
  s.WriteInt(10);
  // The count promises two constants, but the record ends after the first value. The constructor
  // still returns, so a caller learns of the damage from Status.
  s.WriteWord(1);
  s.Seek(0);
  TConstantTable table(s);
  EXPECT_NE(s.Status, tv::stOk);
}

TEST(ValueToText, NamesUnknownsOrWritesTheNumber) {
  auto table = MakeDefaultTable(TTableKind::Commands);
  EXPECT_EQ(ValueToText(10, table.get(), false, false), "cmOk");
  // The two flags matter only when no name is found: the last asks for the number in place of
  // "Unknown", the one before it for hexadecimal.
  EXPECT_EQ(ValueToText(10, table.get(), true, true), "cmOk");
  EXPECT_EQ(ValueToText(300, table.get(), false, false), "Unknown");
  EXPECT_EQ(ValueToText(300, table.get(), false, true), "300");
  // 300 is 0x12C and is padded to four digits.
  EXPECT_EQ(ValueToText(300, table.get(), true, true), "$012C");
  EXPECT_EQ(ValueToText(65535, nullptr, false, true), "65535");
  EXPECT_EQ(ValueToText(7, nullptr, false, false), "Unknown");
}

TEST(ListLine, AlignsNamesAndValuesLikeTheLists) {
  auto commands = MakeDefaultTable(TTableKind::Commands);
  auto keys = MakeDefaultTable(TTableKind::KeyCodes);
  size_t width = commands->NameWidth();
  ASSERT_EQ(width, 13u);  // cmFileReplace, cmSearchAgain
  EXPECT_EQ(ListLine(*commands, *commands->FindValue(10), 80, false), "cmOk          =   10");
  EXPECT_EQ(ListLine(*commands, *commands->FindValue(805), 80, false), "cmRevert      =  805");
  // The width cuts the finished line, so eight columns leave cmOk and four blanks of its padding.
  EXPECT_EQ(ListLine(*commands, *commands->FindValue(10), 8, false), "cmOk    ");
  const TConstant& enter = *keys->FindValue(0x1C0D);
  // A dollar sign and four digits fill the same five columns that a decimal value is right-aligned
  // in.
  EXPECT_EQ(ListLine(*keys, enter, 80, true),
            "kbEnter" + std::string(keys->NameWidth() - 7, ' ') + " =$1C0D");
}

TEST(ConvertValue, ReadsDecimalAndDollarHexadecimal) {
  // The limits stand in pairs: 65535 and $FFFF are the last values that fit, 65536 and $10000 the
  // first refused. 1E3 fails because hexadecimal digits need the dollar sign.
  struct {
    const char* Text;
    bool Ok;
    uint16_t Value;
  } cases[] = {
      {"100", true, 100},     {"$65", true, 101}, {"$1c0D", true, 0x1C0D}, {"65535", true, 65535},
      {"$FFFF", true, 65535}, {"0007", true, 7},  {"65536", false, 0},     {"$10000", false, 0},
      {"", false, 0},         {"$", false, 0},    {"12a", false, 0},       {"1E3", false, 0},
      {"cmOk", false, 0},     {"$G1", false, 0},
  };
  for (const auto& c : cases) {
    // Starting from 99 shows that a refused text sets the value to 0 instead of leaving it alone.
    uint16_t v = 99;
    EXPECT_EQ(ConvertValue(c.Text, v), c.Ok) << c.Text;
    EXPECT_EQ(v, c.Value) << c.Text;
  }
}

// The number fields' rule: the same syntax, with values taken as 16 bits.
TEST(NumberFieldValue, ReadsWhatConvertValueReadsAndTakesLargeNumbersAsSixteenBits) {
  // 99999 is taken here and loses its upper bits: 99999 - 65536 = 34463.
  struct {
    const char* Text;
    bool Ok;
    uint16_t Value;
  } cases[] = {
      {"0", true, 0},    {"100", true, 100},     {"65535", true, 65535}, {"99999", true, 34463},
      {"$1f", true, 31}, {"$FFFF", true, 65535}, {"", false, 0},         {"$", false, 0},
      {"12$", false, 0}, {"1A", false, 0},       {"AB", false, 0},       {"1 2", false, 0},
  };
  for (const auto& c : cases) {
    uint16_t v = 99;
    EXPECT_EQ(NumberFieldValue(c.Text, v), c.Ok) << c.Text;
    EXPECT_EQ(v, c.Value) << c.Text;
  }
}

TEST(DefaultTables, HoldTheBuiltInConstantsWithTheirLimits) {
  struct {
    TTableKind Kind;
    int Count, Limit;
  } cases[] = {{TTableKind::Commands, 38, 40},
               {TTableKind::HelpCtxs, 23, 30},
               {TTableKind::KeyCodes, 120, 120}};
  for (const auto& c : cases) {
    auto table = MakeDefaultTable(c.Kind);
    EXPECT_EQ(table->Count(), c.Count);
    EXPECT_EQ(table->Limit(), c.Limit);
    EXPECT_EQ(table->Delta, 10);
    EXPECT_TRUE(table->Duplicates);
    // A repeated value or name collapses in its set, so a set smaller than the count gives it
    // away.
    std::set<uint16_t> values;
    std::set<std::string> names;
    for (const TConstant& k : *table) {
      values.insert(k.Value);
      names.insert(k.Name);
      EXPECT_EQ(sourcegen::UpperCase(k.Name.substr(0, 2)), TableInfo(c.Kind).Prefix) << k.Name;
    }
    EXPECT_EQ(int(values.size()), c.Count) << "no value has two names";
    EXPECT_EQ(int(names.size()), c.Count);
  }
  auto keys = MakeDefaultTable(TTableKind::KeyCodes);
  // Both ends of the function key runs are checked, as a slip inside a run shifts its end: kbF1 at
  // 0x3B00 plus nine steps of 0x100 gives kbF10 at 0x4400.
  const std::pair<const char*, uint16_t> spots[] = {
      {"kbF1", 0x3B00},     {"kbF10", 0x4400},     {"kbShiftF1", 0x5400}, {"kbShiftF10", 0x5D00},
      {"kbCtrlF1", 0x5E00}, {"kbCtrlF10", 0x6700}, {"kbAltF1", 0x6800},   {"kbAltF10", 0x7100},
      {"kbAlt1", 0x7800},   {"kbAlt9", 0x8000},    {"kbAlt0", 0x8100},    {"kbCtrlPgUp", 0x8400},
      {"kbEsc", 0x011B},    {"kbAsterisk", 0x372A}};
  for (const auto& [name, value] : spots) {
    ASSERT_NE(keys->FindName(name), nullptr) << name;
    EXPECT_EQ(keys->FindName(name)->Value, value) << name;
  }
  auto helps = MakeDefaultTable(TTableKind::HelpCtxs);
  // The table is in value order, so the last constant is the one with the highest unsigned value.
  EXPECT_EQ(helps->At(helps->Count() - 1).Name, "hcClose");
  std::vector<uint8_t> commands = Stored(*MakeDefaultTable(TTableKind::Commands));
  EXPECT_EQ(std::vector<uint8_t>(commands.begin(), commands.begin() + 6),
            (std::vector<uint8_t>{38, 0, 40, 0, 10, 0}));
}

}  // namespace
}  // namespace korm::constants

// The block search through executable images, appended blocks and back links.
#include "resfile/find_block.hpp"

#include <gtest/gtest.h>

#include "resfile/resource_file.hpp"
#include "test_support.hpp"

using namespace korm::resfile;
using namespace korm::test;

namespace {

// Searches a copy of the bytes in a new stream, beginning at the given offset. The status check
// applies to damaged input too: a jump out of the file must not leave the stream in an error
// state.
TBlockSearch Search(const Bytes& bytes, int32_t from = 0) {
  tv::TMemoryStream s;
  s.Assign(bytes);
  s.Seek(from);
  TBlockSearch r = SearchBlock(ResourceKind, s);
  EXPECT_EQ(s.Status, tv::stOk);
  return r;
}

const Bytes smallBlock = MakeBlock({{"A", Object(10, "xyz")}});

// An "MZ" header whose relocation table lies at 40h and whose word at 3Ch
// names a new-format header at `at`, carrying the signature given.
Bytes NewFormatImage(size_t size, uint16_t at, std::string_view signature) {
  // The first three words and 18 zero bytes take 24 bytes, which puts the 40h at offset 18h. The
  // page count of 1 describes only 512 bytes, so a search that trusted it would stop short of the
  // block behind a 700 byte image. The value of at must leave room for the word at 3Ch.
  TBytes b;
  b.Raw("MZ").Word(0).Word(1).Zeros(0x12).Word(0x40).PadTo(0x3C).Word(at).PadTo(at).Raw(signature);
  return b.PadTo(size).B;
}

}  // namespace

// The layout of the program's own executable: an image of 341 pages with 48
// bytes in the last, a foreign "FB" block of 161477 bytes, then the resources.
TEST(FindBlock, WorkedExampleSkipsImageAndForeignBlock) {
  // The foreign block starts at 174128 and takes 8 bytes of header and 161477 of data, which ends
  // at 335613. The stream is placed there, at its end, so Init finds no block and takes that
  // position as the base of a new one.
  TBytes file;
  file.Raw("MZ").Word(48).Word(341).Zeros(0x12).Word(0x1C).PadTo(174128);
  file.Raw("FBOV").Long(161477).PadTo(335613);
  auto stream = std::make_unique<tv::TMemoryStream>();
  stream->Assign(file.B);
  stream->Seek(335613);
  auto rf = TResourceFile::Init(std::move(stream));
  ASSERT_TRUE(rf);
  EXPECT_FALSE(rf->HasBlock());
  EXPECT_EQ(rf->BasePos, 335613);

  // 64 objects of 48671 bytes in all, and 64 keys whose index takes 1327 bytes.
  for (int i = 0; i < 64; ++i) {
    // The first 40 keys have 12 characters and the other 24 have 11, which gives the index its
    // expected size. The objects take 791 + 63 * 760 = 48671 bytes, so the index starts at 12 +
    // 48671 = 48683.
    char key[16];
    std::snprintf(key, sizeof key, i < 40 ? "Resource%04d" : "Resourc%04d", i);
    Bytes object((i == 0 ? 791 : 760), uint8_t(i));
    object[0] = 10;
    object[1] = 0;
    ASSERT_TRUE(rf->PutBuffer(object.data(), key, object.size()));
  }
  rf->Flush();
  // The cast holds because the test itself passed in a memory stream. The reference points into
  // the stream that rf owns, so rf must outlive its uses below.
  const Bytes& bytes = static_cast<tv::TMemoryStream&>(rf->Stream()).Bytes();
  ASSERT_EQ(bytes.size(), 335613u + 50018u);
  EXPECT_EQ(Bytes(bytes.begin() + 335613, bytes.begin() + 335625),
            TBytes().Raw("FBPR").Long(50010).Long(48683).B);
  // The number 50010 plays two parts: it is the block's length without its 8 byte header, and the
  // offset of the back link, which is 8 bytes long as well. The back link holds the full 50018,
  // counted back from the end of the file.
  EXPECT_EQ(Bytes(bytes.begin() + 335613 + 50010, bytes.end()), TBytes().Raw("FBBL").Long(50018).B);

  TBlockSearch r = Search(bytes);
  EXPECT_TRUE(r.Found);
  EXPECT_EQ(r.Base, 335613);
  // The image alone ends at 341 * 512 - 464.
  EXPECT_EQ(Search(Bytes(bytes.begin(), bytes.begin() + 174128 + 4)).Base, 174128);

  auto reopened = std::make_unique<tv::TMemoryStream>();
  reopened->Assign(bytes);
  auto again = TResourceFile::Init(std::move(reopened));
  ASSERT_TRUE(again);
  EXPECT_EQ(again->BasePos, 335613);
  EXPECT_EQ(again->IndexPos, 48683);
  EXPECT_EQ(again->Count(), 64);
  EXPECT_EQ(again->Find("Resource0000")->Pos, 12);
}

// A DOS image leads to its computed end, and a foreign block to the byte behind it. ELF, NE and PE
// files lead to the last 8 bytes, where a back link may stand, so without one the base is the size
// less 8: 292 of 300, or 692 of 700.
TEST(FindBlock, FollowsEveryKindOfHeader) {
  const Bytes elf = ElfImage(300);
  const Bytes dos = DosImage(2, 100);  // 612 bytes
  const Bytes debugData(40, 0x55);
  struct Case {
    const char* name;
    Bytes file;
    bool found;
    int32_t base;
    bool atFileEnd;
  };
  // The PE signature contains zero bytes, so it is passed with its length of 4; a plain literal
  // would end at the first zero. In the last case NB02 holds 40 + 8 = 48, which leads back over
  // the debugger data to the block's own back link.
  std::vector<Case> cases = {
      {"empty file", {}, false, 0, false},
      {"shorter than a header", TBytes().Raw("FBPR").B, false, 0, false},
      {"foreign bytes", TBytes().Raw("hello, world").B, false, 0, false},
      {"block at 0", smallBlock, true, 0, false},
      {"DOS image without block", dos, false, 612, false},
      {"DOS image with a full last page", Concat({DosImage(3, 0), smallBlock}), true, 1536, false},
      {"DOS image with block", Concat({dos, smallBlock}), true, 612, false},
      {"DOS image, foreign block, block",
       Concat({dos, TBytes().Raw("FBOV").Long(20).Zeros(20).B, smallBlock}), true, 612 + 28, false},
      {"ELF with block at its end", Concat({elf, smallBlock}), true, 300, true},
      {"ELF without block", elf, false, 292, true},
      {"NE executable with block", Concat({NewFormatImage(700, 0x80, "NE"), smallBlock}), true, 700,
       true},
      {"PE executable with block",
       Concat({NewFormatImage(700, 0x80, std::string_view("PE\0\0", 4)), smallBlock}), true, 700,
       true},
      {"PE executable without block", NewFormatImage(700, 0x80, std::string_view("PE\0\0", 4)),
       false, 692, true},
      {"debugger information behind the block",
       Concat({elf, smallBlock, debugData,
               TBytes().Raw("NB02").Long(int32_t(debugData.size()) + 8).B}),
       true, 300, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TBlockSearch r = Search(c.file);
    EXPECT_EQ(r.Found, c.found);
    EXPECT_EQ(r.Base, c.base);
    EXPECT_EQ(r.AtFileEnd, c.atFileEnd);
  }
}

// Each file would send a search that simply follows the numbers round in a circle or out of the
// data. In the second case the back link leads 16 bytes back to 0, and the empty block there leads
// to the back link again.
TEST(FindBlock, EndsOnLoopsAndJumpsOutOfTheFile) {
  struct Case {
    const char* name;
    Bytes file;
  };
  // The ELF signature is written as two literals because the E would otherwise be read as a
  // further hex digit of the escape before it.
  std::vector<Case> cases = {
      {"back link to itself", TBytes().Raw("FBBL").Long(8).B},
      {"back link and block pointing at each other",
       TBytes().Raw("FBXX").Long(0).Raw("FBBL").Long(16).B},
      {"ELF whose last back link leads to the ELF header again", TBytes()
                                                                     .Raw("\x7F"
                                                                          "ELF")
                                                                     .Zeros(20)
                                                                     .Raw("FBBL")
                                                                     .Long(32)
                                                                     .B},
      {"back link before the start", TBytes().Raw("FBBL").Long(1000).B},
      {"block length past the end", TBytes().Raw("FBXX").Long(0x7FFFFFF0).B},
      {"negative block length", TBytes().Raw("FBXX").Long(-100).B},
      {"debugger information before the start", TBytes().Raw("NB02").Long(1 << 30).B},
      {"DOS image past the end", TBytes().Raw("MZ").Word(0).Word(0xFFFF).Zeros(2).B},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TBlockSearch r = Search(c.file);
    EXPECT_FALSE(r.Found);
    // Even without a block the base must lie within the file, the end included, since a container
    // may start a new block there.
    EXPECT_GE(r.Base, 0);
    EXPECT_LE(r.Base, int32_t(c.file.size()));
  }
}

// The search does not scan for a signature: 8 foreign bytes at the start position are enough to
// hide the block behind them. The base counts from the start of the stream, not from where the
// search began.
TEST(FindBlock, StartsAtTheStreamsPosition) {
  Bytes file = Concat({TBytes().Raw("garbage!").B, smallBlock});
  EXPECT_FALSE(Search(file, 0).Found);
  TBlockSearch r = Search(file, 8);
  EXPECT_TRUE(r.Found);
  EXPECT_EQ(r.Base, 8);
  int32_t base = -1;
  tv::TMemoryStream s;
  s.Assign(file);
  s.Seek(8);
  EXPECT_TRUE(FindBlock(ResourceKind, s, base));
  EXPECT_EQ(base, 8);
}

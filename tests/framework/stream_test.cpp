// Primitive encodings, the sticky error state and the two stream kinds.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "tv/stream.hpp"

using namespace tv;

namespace {
// Lets expected data be written as plain ints; each one is narrowed to a byte.
std::vector<uint8_t> Bytes(std::initializer_list<int> v) {
  return {v.begin(), v.end()};
}
}  // namespace

TEST(Stream, PrimitivesAreLittleEndianWithExactWidths) {
  TMemoryStream s;
  s.WriteByte(0xAB);
  s.WriteBool(true);
  s.WriteWord(0x1234);
  s.WriteInt(-2);
  s.WriteLong(-0x01020304);
  s.WritePoint({3, -1});
  s.WriteRect(TRect(1, 2, 3, 4));
  // Signed values are in two's complement: -2 is FE FF, and -0x01020304 is 0xFEFDFCFC, low byte
  // first. A point takes two words and a rectangle four, 22 bytes in all.
  EXPECT_EQ(s.Bytes(), Bytes({0xAB, 0x01, 0x34, 0x12, 0xFE, 0xFF, 0xFC, 0xFC, 0xFD, 0xFE, 0x03,
                              0x00, 0xFF, 0xFF, 1,    0,    2,    0,    3,    0,    4,    0}));
  s.Seek(0);
  EXPECT_EQ(s.ReadByte(), 0xAB);
  EXPECT_TRUE(s.ReadBool());
  EXPECT_EQ(s.ReadWord(), 0x1234);
  EXPECT_EQ(s.ReadInt(), -2);
  EXPECT_EQ(s.ReadLong(), -0x01020304);
  EXPECT_EQ(s.ReadPoint(), (TPoint{3, -1}));
  EXPECT_EQ(s.ReadRect(), TRect(1, 2, 3, 4));
  EXPECT_EQ(s.Status, stOk);
}

TEST(Stream, CharSetHasOneBitPerCharacter) {
  TCharSet set;
  set.set('0');
  set.set(0);
  set.set(255);
  TMemoryStream s;
  s.WriteCharSet(set);
  ASSERT_EQ(s.Bytes().size(), 32u);
  EXPECT_EQ(s.Bytes()[0], 0x01);
  // Character c is bit c % 8 of byte c / 8. '0' is 48 and so bit 0 of byte 6; 255 is the top bit
  // of byte 31.
  EXPECT_EQ(s.Bytes()['0' / 8], 1 << ('0' % 8));
  EXPECT_EQ(s.Bytes()[31], 0x80);
  s.Seek(0);
  EXPECT_EQ(s.ReadCharSet(), set);
}

TEST(Stream, EmptyAndLongStringsAsStringRecords) {
  TMemoryStream s;
  s.WriteStr("");
  s.WriteStr("AB");
  s.WriteStr(std::string(300, 'x'));  // cut to the record's 255 characters
  // Each string is a length byte followed by its characters: 1 for the empty one, 1 + 2 and 1 +
  // 255.
  EXPECT_EQ(s.GetSize(), 1 + 3 + 256);
  s.Seek(0);
  EXPECT_EQ(s.ReadStr(), "");
  EXPECT_EQ(s.ReadStr(), "AB");
  EXPECT_EQ(s.ReadStr(), std::string(255, 'x'));
}

TEST(Stream, DeadStreamReadsZerosAndIgnoresWritesUntilReset) {
  TMemoryStream s;
  s.WriteWord(7);
  s.Seek(0);
  s.ReadLong();  // past the end
  EXPECT_EQ(s.Status, stReadError);
  // Moving back does not clear the error, so the next read gives 0 although the word 7 is stored
  // there.
  s.Seek(0);
  EXPECT_EQ(s.ReadWord(), 0);
  s.WriteWord(9);
  s.Error(stWriteError, 5);  // the first error is kept
  EXPECT_EQ(s.Status, stReadError);
  // Only Reset brings the stream back to life. The word 7 and the size of 2 then show that the
  // write of 9 left no trace.
  s.Reset();
  s.Seek(0);
  EXPECT_EQ(s.ReadWord(), 7);
  EXPECT_EQ(s.GetSize(), 2);
}

TEST(Stream, MemoryStreamTruncatesAtThePosition) {
  TMemoryStream s;
  s.WriteLong(0x11223344);
  s.Seek(1);
  s.Truncate();
  // Position 1 is kept as the new size, leaving only the lowest byte of the value.
  EXPECT_EQ(s.Bytes(), Bytes({0x44}));
}

class BufStreamTest : public ::testing::Test {
 protected:
  // The process id keeps test programs that run at the same time from sharing a file.
  std::string Path = (std::filesystem::temp_directory_path() /
                      ("korm_bufstream_" + std::to_string(::getpid()) + ".bin"))
                         .string();
  // Does no harm when a test created no file, as the result of remove is ignored.
  void TearDown() override { std::remove(Path.c_str()); }
};

TEST_F(BufStreamTest, WritesSeeksAndReadsAcrossBufferBoundaries) {
  {
    // The inner scope matters: the stream must be destroyed, and its buffer written out, before
    // the file size is checked and the file is opened again.
    TBufStream s(Path, stCreate, 16);
    ASSERT_EQ(s.Status, stOk);
    for (int i = 0; i < 100; ++i) s.WriteWord(uint16_t(i));
    // Word i lies at offset 2 * i, so this overwrites word 5, and offset 190 holds 95. Both places
    // are far outside the 16-byte buffer last written.
    s.Seek(10);
    s.WriteWord(0xBEEF);
    s.Seek(190);
    EXPECT_EQ(s.ReadWord(), 95);
    s.Seek(10);
    EXPECT_EQ(s.ReadWord(), 0xBEEF);
    EXPECT_EQ(s.GetSize(), 200);
    s.Seek(150);
    s.Truncate();
    EXPECT_EQ(s.GetSize(), 150);
  }
  EXPECT_EQ(std::filesystem::file_size(Path), 150u);
  // With an odd buffer size some words straddle two buffer fills. Offset 148 holds the last word
  // left after the cut to 150 bytes, so one more byte is past the end.
  TBufStream r(Path, stOpenRead, 7);
  r.Seek(148);
  EXPECT_EQ(r.ReadWord(), 74);
  r.ReadByte();
  EXPECT_EQ(r.Status, stReadError);
}

// Reads in every order the read-ahead tells apart (forward, backward, after a
// seek, larger than the buffer), mixed with writes, give the file's bytes.
TEST_F(BufStreamTest, ReadsInAnyOrderGiveTheFilesBytes) {
  const int size = 300000;
  // The product alone repeats every 256 bytes, which could hide data taken from the wrong place.
  // The second term changes it every 512 bytes: position 0 gives 0 and position 512 gives 1.
  auto byteAt = [](int i) { return uint8_t(i * 131 + (i >> 9)); };
  {
    TBufStream w(Path, stCreate, 4096);
    for (int i = 0; i < size; ++i) w.WriteByte(byteAt(i));
  }
  TBufStream s(Path, stOpen, 65536);
  // Seeks, reads and compares count bytes. A failed ASSERT leaves only this lambda, so the reads
  // after it still run.
  auto expectAt = [&](int pos, int count, const char* what) {
    std::vector<uint8_t> got(static_cast<size_t>(count));
    s.Seek(pos);
    s.Read(got.data(), got.size());
    ASSERT_EQ(s.Status, stOk) << what << " at " << pos;
    for (int i = 0; i < count; ++i)
      ASSERT_EQ(got[size_t(i)], byteAt(pos + i)) << what << " at " << pos + i;
  };
  for (int pos = 0; pos + 5000 <= size; pos += 5000) expectAt(pos, 5000, "forward");
  for (int pos = size - 7000; pos >= 0; pos -= 7000) expectAt(pos, 7000, "backward");
  // 65535 and 65536 lie on either side of the buffer size, and 299000 ends one byte before the end
  // of the file.
  for (int pos : {123457, 17, 299000, 65536, 65535, 200001}) expectAt(pos, 999, "after a seek");
  expectAt(1000, 200000, "larger than the buffer");
  expectAt(0, size, "the whole file");
  // A write among backward reads lands where it belongs.
  expectAt(100000, 3000, "backward");
  s.Seek(99000);
  s.WriteByte(0xEE);
  // Ends at 98999, just before the changed byte, which no longer matches byteAt and is checked on
  // its own below.
  expectAt(95000, 4000, "backward after a write");
  s.Seek(99000);
  EXPECT_EQ(s.ReadByte(), 0xEE);
}

TEST_F(BufStreamTest, CopyFromMovesBytesBetweenStreams) {
  TMemoryStream src;
  for (int i = 0; i < 5000; ++i) src.WriteByte(uint8_t(i * 7));
  src.Seek(100);
  {
    TBufStream dst(Path, stCreate, 64);
    // Copies from the source's current position, so bytes 100 to 4099 arrive at 0 to 3999. The
    // amount is far above the 64-byte buffer.
    dst.CopyFrom(src, 4000);
    EXPECT_EQ(dst.Status, stOk);
  }
  TBufStream r(Path, stOpen, 1024);
  EXPECT_EQ(r.GetSize(), 4000);
  r.Seek(3999);
  EXPECT_EQ(r.ReadByte(), uint8_t(4099 * 7));
}

TEST_F(BufStreamTest, OpeningAMissingFileIsAnInitError) {
  // Opening for reading does not create the file. The failure is kept in Status, and the stream
  // then reads zeros like any other dead one.
  TBufStream s(Path + ".missing", stOpenRead);
  EXPECT_EQ(s.Status, stInitError);
  EXPECT_EQ(s.ReadWord(), 0);
}

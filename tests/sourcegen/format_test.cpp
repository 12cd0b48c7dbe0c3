// The formatter of the source templates and the source writer's bytes.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "sourcegen/source_writer.hpp"

namespace korm::sourcegen {
namespace {

// Checks exact text: each expected result is compared whole, so padding, cuts and line ends all
// count. Formatting is tested on its own first, then through the writer, whose output is read back
// from memory or from disk. Line reading is tested apart, on streams filled by hand and rewound
// before the first read.
struct FormatCase {
  const char* Format;
  std::vector<TFmtParam> Params;
  std::string Expected;
};

TEST(FormatStr, ConvertsPadsAndCutsAsTheTemplatesExpect) {
  const std::string longText = "ABCDEFGHIJKLMNOP";
  // Too long a value is cut on the side where padding would go: "%3d" keeps the last digits of
  // 12345, "%-12s" the first twelve letters. Zero fill goes before the sign, and %c keeps only the
  // low byte, so 0x142 gives B. "%0#" moves back to slot 0 and counting goes on from there, which
  // is why Two follows the second Name.
  const FormatCase cases[] = {
      {"$%04x", {27}, "$001B"},
      {"%-5d|", {42}, "42   |"},
      {"%3d", {12345}, "345"},
      {"%5s", {"ABCDEFG"}, "CDEFG"},
      {"%-12s", {longText}, "ABCDEFGHIJKL"},
      {"%5s|%-5s|", {"ab", "cd"}, "   ab|cd   |"},
      {"%d %D", {-7, int32_t(0x80000000)}, "-7 -2147483648"},
      {"%X", {-1}, "FFFFFFFF"},
      {"%05d", {-42}, "00-42"},
      {"%c%C", {'A', 0x142}, "AB"},
      {"100%%", {}, "100%"},
      {"%z", {std::string_view("ab\0cd", 5)}, "ab"},
      {"[%s][%z]", {nullptr, nullptr}, "[][]"},
      {"%q|%d", {1, 2}, "|2"},    // an unknown letter uses up its slot
      {"%d%d", {1}, "1"},         // a missing slot writes nothing
      {"%d%s", {"text", 5}, ""},  // a slot of the other kind: empty
      {"%257d", {5}, "5"},        // 257 wraps to width 1
      {"ab%", {}, "ab"},          // an unfinished "%" ends the output
      {"ab%-12", {}, "ab"},       // so does an unfinished conversion
      {"T%s: R%0#%s %s", {"Name", "Two"}, "TName: RName Two"},
      {"%1#%s%0#%s", {"a", "b"}, "ba"},
  };
  for (const FormatCase& c : cases) {
    EXPECT_EQ(FormatStr(c.Format, c.Params), c.Expected) << "format " << c.Format;
  }
}

TEST(FormatStr, RepeatsTheObjectNameInTheRegistrationTemplate) {
  std::string out = FormatStr(
      "  R%s: TStreamRec = \r\n    (ObjType: %d;\r\n     VMTLink: Ofs(TypeOf(T%0#%s)^);\r\n"
      "     Load: @T%0#%s.Load;\r\n     Store: @T%0#%s.Store);\r\n",
      {"MyDlg", 1000});
  EXPECT_EQ(
      out,
      "  RMyDlg: TStreamRec = \r\n    (ObjType: 1000;\r\n     VMTLink: Ofs(TypeOf(TMyDlg)^);\r\n"
      "     Load: @TMyDlg.Load;\r\n     Store: @TMyDlg.Store);\r\n");
}

TEST(FormatStr, NeverProducesMoreThanOneLineBuffer) {
  std::string big(255, 'x');
  std::string format;
  for (int i = 0; i < 6; ++i) format += "%s";
  // Six slots of 255 characters ask for 1530, so the cut falls within the converted values; the
  // next check reaches the same limit with literal text alone.
  std::vector<TFmtParam> params(6, TFmtParam(big));
  EXPECT_EQ(FormatStr(format, params).size(), MaxFormatted);
  EXPECT_EQ(FormatStr(std::string(2000, 'y')).size(), MaxFormatted);
}

TEST(SourceWriter, WritesExactlyTheBytesAskedFor) {
  auto mem = std::make_unique<tv::TMemoryStream>();
  // The writer takes ownership of the stream, so this plain pointer is kept to read the bytes,
  // which are there before Close.
  tv::TMemoryStream* raw = mem.get();
  TSourceWriter w(std::move(mem));
  w.WriteStr("begin");
  w.WriteLn();
  w.WriteFill(' ', 0);
  w.WriteFill(' ', 2);
  w.WriteFmt("Insert(%s);", {"Control"});
  w.WriteLn();
  w.WriteFmt("end.");
  const std::string expected = "begin\r\n  Insert(Control);\r\nend.";
  EXPECT_EQ(std::string(raw->Bytes().begin(), raw->Bytes().end()), expected);
  EXPECT_TRUE(w.Close());
}

std::string TempDir() {
  // mkdtemp writes the final name into this array, so it can't be a string literal; the return
  // copies it into a string.
  char pattern[] = "/tmp/korm_sourcegen_XXXXXX";
  return mkdtemp(pattern);
}

std::string FileText(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

TEST(SourceWriter, ReplacesAnExistingFileOnlyWhenClosed) {
  std::string dir = TempDir();
  std::string name = dir + "/OUT.PAS";
  { std::ofstream(name, std::ios::binary) << "old text that is longer"; }
  // The replacement must take over this mode, which is checked below.
  chmod(name.c_str(), 0640);
  {
    auto w = TSourceWriter::Create(name);
    ASSERT_EQ(w->Stream().Status, tv::stOk);
    w->WriteStr("unit X;");
    w->WriteLn();
    // Until the writer goes out of scope, readers still see the old contents.
    EXPECT_EQ(FileText(name), "old text that is longer");
  }
  EXPECT_EQ(FileText(name), "unit X;\r\n");
  struct stat st;
  ASSERT_EQ(stat(name.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  unlink(name.c_str());
  // rmdir succeeds only on an empty directory.
  EXPECT_EQ(rmdir(dir.c_str()), 0) << "no temporary file is left behind";
}

TEST(SourceWriter, ReportsAFileThatCannotBeCreated) {
  // A failed Create still returns a writer; the failure shows in Status and again in the result of
  // Close.
  auto w = TSourceWriter::Create("/nonexistent-dir/OUT.PAS");
  EXPECT_NE(w->Stream().Status, tv::stOk);
  w->WriteStr("ignored");
  EXPECT_FALSE(w->Close());
}

TEST(ReadLine, SplitsAtCrAndStopsAtTheEnd) {
  tv::TMemoryStream s;
  std::string text = "first\r\nsecond\rX" + std::string(1100, 'a') + "\r\n";
  s.Write(text.data(), text.size());
  s.Seek(0);
  EXPECT_EQ(ReadLine(s), "first");
  EXPECT_EQ(ReadLine(s), "second");  // the X after a lone CR is taken as its LF
  // A line stops at 1025 characters and the next call carries on, leaving 1100 - 1025 = 75.
  EXPECT_EQ(ReadLine(s), std::string(1025, 'a'));
  EXPECT_EQ(ReadLine(s), std::string(75, 'a'));
  EXPECT_EQ(s.Status, tv::stOk);
  // Only a read past the last line sets the status, so an empty result alone doesn't mean the end.
  EXPECT_EQ(ReadLine(s), "");
  EXPECT_NE(s.Status, tv::stOk);
}

TEST(ReadLine, EndsAtAZeroByte) {
  tv::TMemoryStream s;
  const char text[] = "ab\0cd\r\n";
  // The size leaves out the literal's own terminator but keeps the zero inside.
  s.Write(text, sizeof text - 1);
  s.Seek(0);
  EXPECT_EQ(ReadLine(s), "ab");
  EXPECT_EQ(ReadLine(s), "cd");
}

}  // namespace
}  // namespace korm::sourcegen

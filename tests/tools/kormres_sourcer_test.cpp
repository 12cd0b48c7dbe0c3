// kormres sourcer: the Sourcer's outputs from the command line.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "../resfile/test_support.hpp"
#include "kormres_run.hpp"

using namespace korm::test;

namespace {

// Reads bytes and not text, so the \r\n line ends that the tests look for arrive unchanged.
std::string TextOf(const std::string& path) {
  Bytes b = ReadFile(path);
  return std::string(b.begin(), b.end());
}

}  // namespace

TEST(KormresSourcer, WritesEachKindOfOutput) {
  TTempDir dir;
  const std::string res = RealWorld("TVFM.TVR");
  if (!std::filesystem::exists(res)) GTEST_SKIP() << "no real-world resource files";
  // The first element of Args is the kind of output, the rest are its options. Part is a fragment
  // to be found somewhere in the result; the two strings cases expect the same number in both
  // notations, as $1770 is 6000.
  const struct {
    std::vector<std::string> Args;
    const char* Part;
  } cases[] = {
      {{"menus"}, "function MakeMainMenu: PMenuBar;\r\n\r\nimplementation\r\n"},
      {{"strings", "--keys", "decimal"}, "    Put(6000, '"},
      {{"strings", "--keys", "hex"}, "    Put($1770, '"},
      {{"constants", "--tables", "all"}, " { KeyCodes }\r\n\r\n  kbNoKey"},
      {{"skeleton"}, "  MenuBar := PMenuView(ResFile^.Get('MainMenu'));\r\n"},
  };
  for (const auto& c : cases) {
    // Each case writes to the same path, so a later run also has to replace the output of the one
    // before.
    const std::string out = dir.Path("OUT.PAS");
    std::vector<std::string> args = {"sourcer", res, c.Args[0], out};
    // The output path goes between the kind and its options: {"strings", "--keys", "hex"} runs as
    // sourcer RES strings OUT --keys hex.
    args.insert(args.end(), c.Args.begin() + 1, c.Args.end());
    TKormresRun r = RunKormres(args);
    // Stops the test on a failure, since OUT.PAS could still hold the previous case's text and the
    // search below would read that.
    ASSERT_EQ(r.Status, 0) << c.Args[0] << ": " << r.Err;
    EXPECT_NE(TextOf(out).find(c.Part), std::string::npos) << c.Args[0] << "\n" << TextOf(out);
  }
}

TEST(KormresSourcer, RefusesWrongArgumentsAndLeavesNoHalfWrittenFile) {
  TTempDir dir;
  const std::string res = dir.Path("APP.RES"), out = dir.Path("OUT.PAS");
  WriteFile(
      res, MakeBlock(
               {{"Texts", Object(52, std::string("\x05\x00\x04Four\x01\x00\x01\x00\x01\x00\x00\x00",
                                                 15))}}));
  // An unknown kind, an unknown option value, an option without its value, a malformed number and
  // a missing output path are all usage errors with status 2. args[2] is the kind, which labels a
  // failure.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"sourcer", res, "widgets", out},
        {"sourcer", res, "strings", out, "--keys", "octal"},
        {"sourcer", res, "constants", out, "--tables"},
        {"sourcer", res, "dialogs", out, "--objtype", "x1"},
        {"sourcer", res, "menus"}})
    EXPECT_EQ(RunKormres(args).Status, 2) << args[2];
  // Wrong arguments have to be found before the output is opened, or an empty OUT.PAS would be
  // left here.
  EXPECT_FALSE(std::filesystem::exists(out));
  // A number too large for a word says so.
  EXPECT_NE(RunKormres({"sourcer", res, "dialogs", out, "--objtype", "70000"})
                .Err.find("--objtype takes a number from 0 to 65535"),
            std::string::npos);

  // A missing resource file is status 1, not 2, and is likewise noticed before any output file is
  // created.
  TKormresRun r = RunKormres({"sourcer", dir.Path("NONE.RES"), "menus", out});
  EXPECT_EQ(r.Status, 1);
  EXPECT_FALSE(std::filesystem::exists(out));

  // An old file stays as it was when the new one cannot be written whole.
  WriteFile(out, Bytes{'o', 'l', 'd'});
  // The 1024 byte limit is less than the full constant tables need, so the write breaks off part
  // way. Going over RLIMIT_FSIZE raises SIGXFSZ, which by default kills the process and would give
  // -1 here; status 1 shows that the tool saw the error and ended by itself.
  r = RunKormres({"sourcer", res, "constants", out, "--tables", "all"}, 1024);
  EXPECT_EQ(r.Status, 1);
  EXPECT_NE(r.Err.find(out), std::string::npos) << r.Err;
  EXPECT_EQ(TextOf(out), "old");
  // Just APP.RES and OUT.PAS remain, so no temporary file stays behind. RunKormres keeps its
  // captured output in a directory of its own and does not add to this count.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Root()), {}), 2);

  // The resource file named as the output, under any spelling, is refused and
  // keeps its bytes (the source took its place).
  const Bytes stored = ReadFile(res);
  // The second spelling names the same file through "/./", so comparing the two path strings would
  // not be enough to notice it.
  for (const std::string& same : {res, dir.Root() + "/./APP.RES"}) {
    r = RunKormres({"sourcer", res, "strings", same});
    EXPECT_EQ(r.Status, 1) << same;
    EXPECT_NE(r.Err.find("the output is the resource file itself"), std::string::npos) << r.Err;
    EXPECT_EQ(ReadFile(res), stored);
  }
}

TEST(KormresSourcer, WritesWhatItCanReadAndFailsNamingWhatItLeftOut) {
  TTempDir dir;
  const std::string res = dir.Path("APP.RES"), out = dir.Path("OUT.PAS");
  // "Texts" reads; "Cut" is a string list whose record ends within its header.
  WriteFile(res, MakeBlock({{"Cut", Object(52, std::string("\x05\x00", 2))},
                            {"Texts", Object(52, std::string("\x05\x00\x04"
                                                             "Four\x01\x00\x01\x00\x01\x00\x00\x00",
                                                             15))}}));
  // One unreadable list does not stop the others: the output is written with "Texts" in it, and
  // status 1 with the key on standard error tells the caller that it is incomplete.
  TKormresRun r = RunKormres({"sourcer", res, "strings", out});
  EXPECT_EQ(r.Status, 1);
  EXPECT_NE(r.Err.find("1 resource(s) cannot be read and were left out: Cut"), std::string::npos)
      << r.Err;
  EXPECT_NE(TextOf(out).find("Texts"), std::string::npos);
  EXPECT_EQ(TextOf(out).find("Cut"), std::string::npos);
  // An output without string lists leaves nothing out.
  EXPECT_EQ(RunKormres({"sourcer", res, "menus", out}).Status, 0);
}

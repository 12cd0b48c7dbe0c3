// kormres as a process: its output, exit statuses and messages, and what each
// command does to the files.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../resfile/test_support.hpp"
#include "kormres_run.hpp"

using namespace korm::test;

namespace {

std::string Text(const Bytes& b) {
  return std::string(b.begin(), b.end());
}

// The numbers in the list tests follow from this block. An object is a two-byte type and its text,
// and the first one starts at 12. Alpha takes 2 + 8 = 10 bytes at 12, Beta 2 + 6 = 8 bytes at 22,
// and the index follows at 30. Changing a text here moves the expected sizes and positions below.
const Bytes blockAB =
    MakeBlock({{"Alpha", Object(10, "dialog A")}, {"Beta", Object(40, "menu B")}});
const Bytes blockC = MakeBlock({{"Gamma", Object(42, "status line C")}});

// Shared by the tests that expect a file without a resource block to be refused; the tool puts
// "kormres: ", the path and a colon in front of it.
const std::string noResources = "This file doesn't contain Turbo Vision Resources.";

}  // namespace

// A line holds key, type number, type name, size and position, separated by tabs. HINTS has 3874
// bytes at 12, so the index lies at 3886.
TEST(Kormres, ListPrintsTheHeaderAndOneLinePerResource) {
  TKormresRun r = RunKormres({"list", RealWorld("NASMIDE.RES")});
  EXPECT_EQ(r.Status, 0) << r.Err;
  EXPECT_EQ(r.Out, "base 0 index 3886 count 1\nHINTS\t52\tTStringList\t3874\t12\n");
  EXPECT_EQ(r.Err, "");

  r = RunKormres({"list", RealWorld("TVFM.TVR")});
  EXPECT_EQ(r.Status, 0) << r.Err;
  EXPECT_EQ(r.Out.substr(0, r.Out.find('\n')), "base 0 index 5475 count 10");
  EXPECT_NE(r.Out.find("\nMainMenu\t40\tTMenuBar\t980\t12\n"), std::string::npos) << r.Out;
  // A type number without a known name is still listed, with a placeholder name and status 0.
  EXPECT_NE(r.Out.find("\nStatusLine\t100\tUnknown object\t157\t992\n"), std::string::npos);

  TTempDir dir;
  const std::string exe = dir.Path("PROG");
  // With 1000 bytes of program in front, only the base changes. The index and the object positions
  // count from the start of the block, so they equal those of blockAB on its own.
  WriteFile(exe, Concat({ElfImage(1000), blockAB}));
  r = RunKormres({"list", exe});
  EXPECT_EQ(r.Status, 0) << r.Err;
  EXPECT_EQ(r.Out,
            "base 1000 index 30 count 2\n"
            "Alpha\t10\tTDialog\t10\t12\n"
            "Beta\t40\tTMenuBar\t8\t22\n");
}

TEST(Kormres, ExitStatusesAndMessages) {
  TTempDir dir;
  const std::string res = dir.Path("A.RES"), text = dir.Path("TEXT"), missing = dir.Path("NONE");
  WriteFile(res, blockAB);
  WriteFile(text, TBytes().Raw("plain text").B);
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string err;  // the whole of standard error, or a part of it after "~"
  };
  // Status 2 is a wrong command line, status 1 a file or key that the command cannot work with.
  // 65536 is the first number that no longer fits a type word. In the cases with two files the
  // message has to name the one at fault, not simply the first.
  const std::vector<Case> cases = {
      {{}, 2, "~usage: kormres COMMAND"},
      {{"frobnicate"}, 2, "~unknown command \"frobnicate\""},
      {{"list"}, 2, "~missing arguments"},
      {{"list", res, res}, 2, "~too many arguments"},
      {{"list", "--bogus", res}, 2, "~unknown option --bogus"},
      {{"settype", res, "Alpha", "65536"}, 2, "~TYPE must be"},
      {{"settype", res, "Alpha", "$xyz"}, 2, "~TYPE must be"},
      {{"merge", res, res, "--on-duplicate=ask"}, 2, "~--on-duplicate takes replace or skip"},
      {{"rename", res, "Alpha", ""}, 2, "~at least one character"},
      {{"list", missing}, 1, "kormres: " + missing + ": File not found\n"},
      {{"list", dir.Root()}, 1, "~cannot open the file: Is a directory"},
      {{"list", text}, 1, "kormres: " + text + ": " + noResources + "\n"},
      {{"strip", text}, 1, "kormres: " + text + ": " + noResources + "\n"},
      {{"append", text, res}, 1, "kormres: " + text + ": " + noResources + "\n"},
      {{"append", res, missing}, 1, "kormres: " + missing + ": File not found\n"},
      {{"merge", res, text}, 1, "kormres: " + text + ": " + noResources + "\n"},
      {{"merge", text, res}, 1, "kormres: " + text + ": " + noResources + "\n"},
      {{"delete", res, "Nope"}, 1, "kormres: " + res + ": no resource \"Nope\"\n"},
      {{"extract", res, "Nope", dir.Path("OUT")},
       1,
       "kormres: " + res + ": no resource \"Nope\"\n"},
      {{"rename", res, "Alpha", "Beta"},
       1,
       "kormres: " + res + ": a resource \"Beta\" already exists\n"},
  };
  // All cases share the same files and none restores them, so the checks after the loop cover
  // every run together.
  for (const Case& c : cases) {
    std::string line;
    for (const std::string& a : c.args) line += a + " ";
    SCOPED_TRACE(line);
    TKormresRun r = RunKormres(c.args);
    EXPECT_EQ(r.Status, c.status);
    // Every case needs a non-empty err, as its first character selects between a search for a part
    // and a comparison of the whole.
    if (c.err[0] == '~')
      EXPECT_NE(r.Err.find(c.err.substr(1)), std::string::npos) << r.Err;
    else
      EXPECT_EQ(r.Err, c.err);
    // Failures leave standard output empty, so a script that reads it does not take a message for
    // data.
    EXPECT_EQ(r.Out, "");
  }
  // No failure touched a file.
  EXPECT_EQ(ReadFile(res), blockAB);
  EXPECT_EQ(Text(ReadFile(text)), "plain text");
  EXPECT_FALSE(std::filesystem::exists(dir.Path("OUT")));
  // A command given a missing path must not create that file.
  EXPECT_FALSE(std::filesystem::exists(missing));
}

TEST(Kormres, HelpDescribesEveryCommand) {
  TKormresRun all = RunKormres({"--help"});
  EXPECT_EQ(all.Status, 0);
  // A command is checked only when its name stands in this list, so a new one has to be added by
  // hand.
  for (const char* name :
       {"list", "extract", "delete", "rename", "settype", "pack", "merge", "strip", "append"}) {
    SCOPED_TRACE(name);
    // The spaces around the name keep it from matching inside another word of the help text.
    EXPECT_NE(all.Out.find(std::string("  ") + name + " "), std::string::npos) << all.Out;
    // "list" without arguments is a usage error, but with --help it succeeds, so help has to be
    // handled before the arguments are counted.
    TKormresRun r = RunKormres({name, "--help"});
    EXPECT_EQ(r.Status, 0);
    // rfind with position 0 can match only at the very start, which makes this a test for a
    // prefix.
    EXPECT_EQ(r.Out.rfind(std::string("usage: kormres ") + name + " ", 0), 0u) << r.Out;
    EXPECT_EQ(r.Err, "");
  }
}

TEST(Kormres, DamagedFilesAreNamedAndLeftAlone) {
  TTempDir dir;
  Bytes negativeIndex = blockAB;
  // The long at offset 8 of the block is the index position, as the message expected for this case
  // shows.
  PokeLong(negativeIndex, 8, -40);
  Bytes random(3000);
  // The bytes look random but are computed from the position, so each run tests the same file and
  // a failure can be repeated.
  for (size_t i = 0; i < random.size(); ++i) random[i] = uint8_t((i * 2654435761u) >> 13);
  // One object of 2 + 3 = 5 bytes, which the entry {12, 5, "A"} below describes correctly. The
  // cases built on it spoil one thing at a time: the claimed count, a position or a size.
  const Bytes objects = Object(10, "abc");
  struct Case {
    const char* name;
    Bytes file;
    std::string message;
  };
  // Files that do not show a resource block get the general message; once a block is recognised,
  // the message says what is wrong with it. The limit on entries is tested one above the maximum,
  // 16381 against 16380.
  const std::vector<Case> cases = {
      {"zero-length file", {}, noResources},
      {"random bytes", random, noResources},
      {"truncated inside the index", Bytes(blockAB.begin(), blockAB.end() - 14),
       "damaged resource block: the index is cut off"},
      {"truncated header", Bytes(blockAB.begin(), blockAB.begin() + 10),
       "damaged resource block: the block header is cut off"},
      {"index count 16381", MakeBlock(objects, {{12, 5, "A"}}, 16381),
       "damaged resource block: the index claims 16381 entries (at most 16380)"},
      {"negative index count", MakeBlock(objects, {{12, 5, "A"}}, -3),
       "damaged resource block: the index claims a negative number of entries"},
      {"entry outside the file", MakeBlock(objects, {{12, 5, "A"}, {70000, 5, "B"}}),
       "damaged resource block: the entry \"B\" points outside the file"},
      {"entry with negative size", MakeBlock(objects, {{12, -5, "A"}}),
       "damaged resource block: the entry \"A\" points outside the file"},
      {"negative index position", negativeIndex,
       "damaged resource block: the index position -40 lies outside the file"},
  };
  const std::string path = dir.Path("BAD.RES"), good = dir.Path("GOOD.RES");
  WriteFile(good, blockC);
  // Every command that reads or rewrites the file names the damage and writes
  // nothing; strip never empties a file whose block starts it.
  const std::vector<std::vector<std::string>> commands = {{"list", path},
                                                          {"pack", path},
                                                          {"delete", path, "A"},
                                                          {"rename", path, "A", "Z"},
                                                          {"settype", path, "A", "7"},
                                                          {"merge", path, good},
                                                          {"strip", path}};
  // Nine files and seven commands, less the one pair skipped below, make 62 runs.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const std::vector<std::string>& args : commands) {
      if (args[0] == "merge" && c.file.empty()) continue;  // an empty file takes a new block
      // The file is written again for every command, so damage done by one command shows up under
      // its own name and does not spoil the next run.
      WriteFile(path, c.file);
      TKormresRun r = RunKormres(args);
      std::string message = c.message;
      // Strip looks for a program in front of the block. These blocks start at the first byte, so
      // it reports that whatever the damage is; files with no recognised block keep the general
      // message.
      if (args[0] == "strip" && c.message != noResources)
        message = "no executable part before the resource block";
      EXPECT_EQ(r.Status, 1) << args[0];
      EXPECT_EQ(r.Err, "kormres: " + path + ": " + message + "\n") << args[0];
      EXPECT_EQ(r.Out, "");
      EXPECT_EQ(ReadFile(path), c.file) << args[0];
    }
  }
}

// Each step works on the file the previous one left, so the statuses are asserted: going on after
// a failure would only produce misleading differences.
TEST(Kormres, EditingCommandsChangeTheFile) {
  TTempDir dir;
  const std::string res = dir.Path("EDIT.RES");
  WriteFile(res, blockAB);

  const std::string out = dir.Path("alpha.bin");
  ASSERT_EQ(RunKormres({"extract", res, "Alpha", out}).Status, 0);
  // The extracted file is the whole stored object, type word included, not just the text after it.
  EXPECT_EQ(ReadFile(out), Object(10, "dialog A"));

  TKormresRun r = RunKormres({"rename", res, "Alpha", "Zulu"});
  ASSERT_EQ(r.Status, 0) << r.Err;
  // $34 is 52, the number of TStringList.
  r = RunKormres({"settype", res, "Beta", "$34"});
  ASSERT_EQ(r.Status, 0) << r.Err;
  r = RunKormres({"list", res});
  // The list is in key order, so Beta now comes before Zulu. Renaming and changing the type leave
  // the objects where they were, at 12 and 22.
  EXPECT_EQ(r.Out,
            "base 0 index 30 count 2\n"
            "Beta\t52\tTStringList\t8\t22\n"
            "Zulu\t10\tTDialog\t10\t12\n");

  r = RunKormres({"delete", res, "Zulu"});
  ASSERT_EQ(r.Status, 0) << r.Err;
  // Deleting takes away the entry but not the bytes: Beta stays at 22 and the index at 30, with
  // Zulu's 10 bytes unused between 12 and 22.
  EXPECT_EQ(RunKormres({"list", res}).Out,
            "base 0 index 30 count 1\nBeta\t52\tTStringList\t8\t22\n");
  r = RunKormres({"pack", res});
  ASSERT_EQ(r.Status, 0) << r.Err;
  // Packing closes that gap. Beta moves from 22 to 12 and the index from 30 to 20.
  EXPECT_EQ(RunKormres({"list", res}).Out,
            "base 0 index 20 count 1\nBeta\t52\tTStringList\t8\t12\n");
  // The packed file equals a block freshly built with the new type, so no trace of the deleted
  // object or of the old type number remains.
  Bytes expected = MakeBlock({{"Beta", Object(52, "menu B")}});
  EXPECT_EQ(ReadFile(res), expected);
}

TEST(Kormres, MergeReplacesOrSkipsDuplicates) {
  TTempDir dir;
  const std::string target = dir.Path("TARGET.RES"), source = dir.Path("SOURCE.RES");
  // The key has 35 characters, but the listing after the merge shows it with 30.
  const std::string longKey(35, 'K');
  const Bytes sourceBlock =
      MakeBlock({{"Alpha", Object(12, "other A")}, {longKey, Object(17, "static text")}});
  WriteFile(source, sourceBlock);

  WriteFile(target, blockAB);
  TKormresRun r = RunKormres({"merge", target, source, "--on-duplicate=skip"});
  ASSERT_EQ(r.Status, 0) << r.Err;
  // Alpha keeps the target's type 10 and its place. The new object of 2 + 11 = 13 bytes goes to
  // 30, where the index was, and the index moves to 43.
  EXPECT_EQ(RunKormres({"list", target}).Out,
            "base 0 index 43 count 3\n"
            "Alpha\t10\tTDialog\t10\t12\n"
            "Beta\t40\tTMenuBar\t8\t22\n" +
                std::string(30, 'K') + "\t17\tTStaticText\t13\t30\n");

  WriteFile(target, blockAB);
  r = RunKormres({"merge", target, source});  // replacing is the default
  ASSERT_EQ(r.Status, 0) << r.Err;
  // The replacement has type 12, 2 + 7 = 9 bytes, and also lands at the old index position 30; it
  // does not overwrite the former Alpha at 12.
  EXPECT_NE(RunKormres({"list", target}).Out.find("Alpha\t12\tTButton\t9\t30\n"),
            std::string::npos);
  EXPECT_EQ(ReadFile(source), sourceBlock);

  // An empty target file becomes a resource file.
  WriteFile(target, {});
  ASSERT_EQ(RunKormres({"merge", target, source}).Status, 0);
  // Starting from nothing, the objects lie without gaps: 12 + 9 + 13 puts the index at 34.
  EXPECT_EQ(RunKormres({"list", target}).Out.substr(0, 26), "base 0 index 34 count 2\nAl");
}

TEST(Kormres, StripAndAppendWorkOnExecutables) {
  TTempDir dir;
  const std::string res = dir.Path("APP.RES"), exe = dir.Path("APP");
  WriteFile(res, blockC);
  // A plain resource file has nothing to keep in front of its block.
  TKormresRun plain = RunKormres({"strip", res});
  EXPECT_EQ(plain.Status, 1);
  EXPECT_EQ(plain.Err, "kormres: " + res + ": no executable part before the resource block\n");
  EXPECT_EQ(ReadFile(res), blockC);
  // A DOS and an ELF program go through the same steps, since the end of the program part has to
  // be found for either format.
  for (const Bytes& image : {DosImage(4, 100), ElfImage(5000)}) {
    WriteFile(exe, image);
    // A program without a block has nothing to strip, which is an error and not a silent success.
    TKormresRun r = RunKormres({"strip", exe});
    EXPECT_EQ(r.Status, 1);
    EXPECT_EQ(r.Err, "kormres: " + exe + ": " + noResources + "\n");

    r = RunKormres({"append", res, exe});
    ASSERT_EQ(r.Status, 0) << r.Err;
    // The block follows the last byte of the program directly, with no padding.
    EXPECT_EQ(ReadFile(exe), Concat({image, blockC}));
    // A second append replaces the block.
    WriteFile(res, blockAB);
    ASSERT_EQ(RunKormres({"append", res, exe}).Status, 0);
    // The result is the image and one block. Had the second append only added to the end, blockC
    // would still lie between them.
    EXPECT_EQ(ReadFile(exe), Concat({image, blockAB}));
    EXPECT_EQ(RunKormres({"list", exe}).Out.substr(0, 5 + std::to_string(image.size()).size()),
              "base " + std::to_string(image.size()));

    ASSERT_EQ(RunKormres({"strip", exe}).Status, 0);
    // Stripping gives back the program byte for byte, so append followed by strip is a full round
    // trip.
    EXPECT_EQ(ReadFile(exe), image);
    // Puts blockC back for the next image, whose first append is again compared with blockC.
    WriteFile(res, blockC);
  }
}

TEST(Kormres, FailedWriteChangesNothing) {
  TTempDir dir;
  const std::string res = dir.Path("BIG.RES");
  const Bytes big = MakeBlock({{"Big", Bytes(100000, 7)}, {"Small", Object(10, "x")}});
  WriteFile(res, big);
  // The file holds more than 100000 bytes, so under a limit of 8192 the command cannot write it
  // out, even though the object to delete is tiny.
  TKormresRun r = RunKormres({"delete", res, "Small"}, 8192);
  EXPECT_EQ(r.Status, 1);
  // This is the system's text for EFBIG, so the cause of the failed write reaches the user.
  EXPECT_NE(r.Err.find("File too large"), std::string::npos) << r.Err;
  EXPECT_EQ(ReadFile(res), big);
  // BIG.RES is the only entry left; an unfinished temporary file would make it two.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Root()), {}), 1);
}

TEST(Kormres, ConstantCommandsPrintTablesAndScannedConstants) {
  TTempDir dir;
  const std::string res = dir.Path("APP.RES"), pas = dir.Path("CONSTS.PAS");
  WriteFile(res, blockAB);
  // Mixes decimal and hexadecimal values and two prefixes, and ends in another keyword after the
  // constants.
  WriteFile(pas, TBytes().Raw("const cmAbout = 100; cmPrint = $65; hcAbout = 5; type").B);

  TKormresRun r = RunKormres({"consts", res});
  ASSERT_EQ(r.Status, 0) << r.Err;
  // Commands are printed in decimal and key codes in hexadecimal, each padded to a column, so the
  // spaces are part of what is checked.
  EXPECT_NE(r.Out.find("cmOk          =   10\n"), std::string::npos) << r.Out;
  EXPECT_NE(r.Out.find("kbEnter       =$1C0D\n"), std::string::npos) << r.Out;

  r = RunKormres({"scan", pas, "cm"});
  ASSERT_EQ(r.Status, 0) << r.Err;
  // The prefix selects the names, which leaves out hcAbout, and values come out in decimal: $65 is
  // 101.
  EXPECT_EQ(r.Out, "cmAbout =  100\ncmPrint =  101\n");
  EXPECT_EQ(RunKormres({"scan", pas}).Status, 2);
  // A missing prefix and one the tool does not accept are both usage errors, not an empty result.
  EXPECT_EQ(RunKormres({"scan", pas, "xx"}).Status, 2);
}

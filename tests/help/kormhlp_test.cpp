// The kormhlp program as the build runs it: a good source gives a help file,
// a faulty one a file:line message, exit code 1 and no file.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include <sys/wait.h>

#include "tv/help_file.hpp"

namespace {

const std::string kTool = std::string(KORM_BINARY_DIR) + "/kormhlp";

bool Exists(const std::string& path) {
  return std::ifstream(path).good();
}

void WriteFile(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(Kormhlp, WritesAHelpFileOrStopsWithTheSourceLine) {
  const std::string dir = testing::TempDir();
  const std::string good = dir + "kormhlp_good.txt", bad = dir + "kormhlp_bad.txt";
  const std::string out = dir + "kormhlp_test.hlp", log = dir + "kormhlp_test.log";
  std::remove(out.c_str());
  WriteFile(good, ".topic 0 hcContents\n.title Contents\nSee {help:hcHelp}.\n");
  WriteFile(bad, ".topic 3 hcHelp\nBack to {contents:hcContent}.\n");

  // The second source's reference is wrong: nothing is written.
  std::string cmd = kTool + " -o " + out + " " + good + " " + bad + " 2>" + log;
  EXPECT_EQ(WEXITSTATUS(std::system(cmd.c_str())), 1);
  EXPECT_FALSE(Exists(out));
  EXPECT_FALSE(Exists(out + ".tmp"));
  EXPECT_EQ(ReadFile(log), bad + ":2: cross reference to unknown topic hcContent\n");

  WriteFile(bad, ".topic 3 hcHelp\nBack to {contents:hcContents}.\n");
  EXPECT_EQ(WEXITSTATUS(std::system(cmd.c_str())), 0);
  tv::THelpFile f(out);
  ASSERT_EQ(f.Status, tv::hfOk);
  EXPECT_EQ(f.Contexts(), (std::vector<uint16_t>{0, 3}));
  EXPECT_EQ(f.GetTopic(0)->CrossRefs.at(0).Target, 3);
  for (const std::string& p : {good, bad, out, log}) std::remove(p.c_str());
}

}  // namespace

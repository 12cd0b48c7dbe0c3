// The program's own help file, as the build compiled it: a topic for every
// help context the program uses, readable, and every reference leading on.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "tv/help_file.hpp"

namespace {

const std::string kHelpPath = std::string(KORM_BINARY_DIR) + "/KORM.HLP";

// Contents, dragging, help on help, the four designer windows, every number of
// the program's own range 10000..10317 (each hint of the message list and the
// few contexts without one), and the standard File, Edit and Window contexts.
std::set<uint16_t> UsedContexts() {
  std::set<uint16_t> used = {0, 1, 3, 1001, 1002, 1003, 1004};
  for (int c = 10000; c <= 10317; ++c) used.insert(uint16_t(c));
  for (int c = 65281; c <= 65288; ++c) used.insert(uint16_t(c));
  for (int c = 65296; c <= 65300; ++c) used.insert(uint16_t(c));
  for (int c = 65312; c <= 65319; ++c) used.insert(uint16_t(c));
  return used;
}

TEST(KormHelpFile, HasATopicForEveryContextTheProgramUses) {
  tv::THelpFile f(kHelpPath);
  ASSERT_EQ(f.Status, tv::hfOk) << kHelpPath;
  for (uint16_t c : UsedContexts()) EXPECT_TRUE(f.HasTopic(c)) << "no topic for " << c;
}

TEST(KormHelpFile, EveryTopicReadsBackWithATitleTextAndLiveReferences) {
  tv::THelpFile f(kHelpPath);
  ASSERT_EQ(f.Status, tv::hfOk) << kHelpPath;
  for (uint16_t c : f.Contexts()) {
    auto t = f.ReadTopic(c);
    ASSERT_NE(t, nullptr) << c;
    EXPECT_FALSE(t->Title.empty()) << c;
    EXPECT_FALSE(t->Paragraphs.empty()) << c;
    for (const tv::THelpCrossRef& x : t->CrossRefs)
      EXPECT_TRUE(f.HasTopic(x.Target)) << "topic " << c << " leads to " << x.Target;
    // Plain printable characters, and literal lines that fit the help viewer
    // (66 columns).
    for (const tv::THelpParagraph& p : t->Paragraphs) {
      for (char ch : p.Text)
        EXPECT_TRUE(ch >= 0x20 && ch < 0x7F) << "topic " << c << ": " << p.Text;
      if (!p.Wrap) {
        EXPECT_LE(p.Text.size(), 66u) << "topic " << c << ": " << p.Text;
      }
    }
  }
}

TEST(KormHelpFile, ContentsAndHelpOnHelpLeadToTheMainAreas) {
  tv::THelpFile f(kHelpPath);
  ASSERT_EQ(f.Status, tv::hfOk) << kHelpPath;
  auto contents = f.ReadTopic(0);
  ASSERT_NE(contents, nullptr);
  std::set<uint16_t> targets;
  for (const tv::THelpCrossRef& x : contents->CrossRefs) targets.insert(x.Target);
  // The resource manager, the dialog, menu, status line, string list and
  // subview designers, the constants, the Sourcer and help on help.
  for (uint16_t area : {10241, 1001, 1002, 10002, 1003, 1004, 10011, 10270, 3})
    EXPECT_TRUE(targets.count(area)) << "contents does not lead to " << area;

  auto onHelp = f.ReadTopic(3);
  ASSERT_NE(onHelp, nullptr);
  std::string all;
  for (const tv::THelpParagraph& p : onHelp->Paragraphs) all += p.Text + "\n";
  for (const char* key : {"Tab", "Shift+Tab", "Enter", "Alt+F1", "Esc", "double"})
    EXPECT_NE(all.find(key), std::string::npos) << key;
}

}  // namespace

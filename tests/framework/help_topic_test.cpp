// Laying help topics out in lines of a width, with their cross references.
#include "tv/help_topic.hpp"

#include <gtest/gtest.h>

namespace tv {
namespace {

using Lines = std::vector<std::string>;

TEST(HelpTopic, WrapsParagraphsAtSpacesAndKeepsLiteralLines) {
  THelpTopic t;
  t.Title = "Title";
  t.Paragraphs = {{true, "one two three four five"},
                  {false, ""},
                  {false, "  literal line that is longer than the width"},
                  {true, "abcdefghijklmnop xy"}};
  t.Layout(10);
  EXPECT_EQ(t.Lines(),
            (Lines{"Title", "", "one two", "three four", "five", "",
                   "  literal line that is longer than the width", "abcdefghij", "klmnop xy"}));
  EXPECT_EQ(t.MaxLineLength(), 44);

  // A width of zero or less still lays out, one character to a line.
  t.Title.clear();
  t.Paragraphs = {{true, "ab c"}};
  t.Layout(0);
  EXPECT_EQ(t.Lines(), (Lines{"a", "b", "c"}));
}

TEST(HelpTopic, CrossReferencesFollowTheirTextAndAreNotBrokenAtSpaces) {
  THelpTopic t;
  // "See the file dialog and the clipboard dialog."
  //  0   4   8    13     20  24  28        38
  t.Paragraphs = {{true, "See the file dialog and the clipboard dialog."}, {false, " x"}};
  t.CrossRefs = {{0, 8, 11, 10000}, {0, 28, 16, 10231}, {1, 1, 1, 3}};
  t.Layout(17);
  EXPECT_EQ(t.Lines(), (Lines{"See the", "file dialog and", "the", "clipboard dialog.", " x"}));
  EXPECT_EQ(t.RefPositions(),
            (std::vector<THelpRefPos>{{1, 0, 11, 10000}, {3, 0, 16, 10231}, {4, 1, 1, 3}}));

  // Wide enough: everything on one line.
  t.Layout(80);
  EXPECT_EQ(t.RefPositions()[0], (THelpRefPos{0, 8, 11, 10000}));
  EXPECT_EQ(t.RefPositions()[1], (THelpRefPos{0, 28, 16, 10231}));
  EXPECT_EQ(t.RefPositions()[2], (THelpRefPos{1, 1, 1, 3}));
}

TEST(HelpTopic, ReferenceWiderThanTheLineIsHighlightedToTheLineEnd) {
  THelpTopic t;
  t.Paragraphs = {{true, "go to the very long reference now"}};
  t.CrossRefs = {{0, 6, 23, 9}};  // "the very long reference"
  t.Layout(12);
  EXPECT_EQ(t.Lines(), (Lines{"go to", "the very lon", "g reference", "now"}));
  EXPECT_EQ(t.RefPositions(), (std::vector<THelpRefPos>{{1, 0, 12, 9}}));
}

}  // namespace
}  // namespace tv

// Compiling topic source: paragraphs, literal lines, cross references, and the
// errors that stop the build.
#include "help/help_compiler.hpp"

#include <gtest/gtest.h>

namespace korm::help {
namespace {

using tv::THelpCrossRef;
using tv::THelpParagraph;

// Shared by the first two tests, so a change here shifts the offsets and lengths they expect. The
// topics stand neither in number order nor after the topics they refer to, and a reference runs
// over a line end, to show that neither breaks the build.
const char* kSource =
    "; a comment\r\n"
    ".topic 10004 hcViewFile\r\n"
    ".title View file\r\n"
    "Opens a file\r\n"
    "in a {viewer\r\n"
    "window:hcViewer}.   \r\n"
    "\r\n"
    "\r\n"
    "Keys:\r\n"
    "  F3   {Open:10000}\r\n"
    "  Esc  close\r\n"
    "Braces {{like this} stay.\r\n"
    ".topic 10000,10010 hcOpen\r\n"
    "Back to {View file:hcViewFile} and {the viewer:hcViewer}.\r\n"
    ".topic 20 hcViewer\r\n"
    "The viewer.\r\n";

// Errors are read after Finish, so the check covers what AddSource and Finish report alike. The
// entries come back in source order, which is why they are picked by index.
TEST(HelpCompiler, CompilesParagraphsLiteralLinesAndReferences) {
  THelpCompiler c;
  c.AddSource("a.txt", kSource);
  auto entries = c.Finish();
  ASSERT_TRUE(c.Errors().empty()) << c.Errors().front();
  ASSERT_EQ(entries.size(), 3u);

  const tv::THelpTopic& view = entries[0].Topic;
  EXPECT_EQ(entries[0].Contexts, (std::vector<uint16_t>{10004}));
  EXPECT_EQ(view.Title, "View file");
  // Plain lines are joined with single spaces and lose trailing blanks, while indented lines stay
  // literal with Wrap false. The two blank lines leave one empty literal paragraph. A doubled
  // opening brace gives one brace, and a lone closing brace is kept.
  EXPECT_EQ(view.Paragraphs, (std::vector<THelpParagraph>{
                                 {true, "Opens a file in a viewer window."},
                                 {false, ""},
                                 {true, "Keys:"},
                                 {false, "  F3   Open"},
                                 {false, "  Esc  close"},
                                 {true, "Braces {like this} stay."},
                             }));
  // The fields are paragraph, offset, length and target. "Opens a file in a " has 18 characters
  // and "viewer window" 13, so offsets count in the joined text, without braces or target.
  EXPECT_EQ(view.CrossRefs, (std::vector<THelpCrossRef>{{0, 18, 13, 20}, {3, 7, 4, 10000}}));

  EXPECT_EQ(entries[1].Contexts, (std::vector<uint16_t>{10000, 10010}));
  EXPECT_EQ(entries[1].Topic.Title, "");
  EXPECT_EQ(entries[1].Topic.CrossRefs,
            (std::vector<THelpCrossRef>{{0, 8, 9, 10004}, {0, 22, 10, 20}}));
}

// Contexts come back sorted by number although topic 20 was compiled last, and 10010 reads the
// same topic as 10000 because both numbers share one entry.
TEST(HelpCompiler, CompiledTopicsReadBackFromTheHelpFile) {
  THelpCompiler c;
  c.AddSource("a.txt", kSource);
  auto entries = c.Finish();
  tv::TMemoryStream s;
  ASSERT_TRUE(tv::StoreHelpFile(s, entries));
  auto mem = std::make_unique<tv::TMemoryStream>();
  mem->Assign(s.Bytes());
  tv::THelpFile f(std::move(mem));
  ASSERT_EQ(f.Status, tv::hfOk);
  EXPECT_EQ(f.Contexts(), (std::vector<uint16_t>{20, 10000, 10004, 10010}));
  auto t = f.ReadTopic(10010);
  ASSERT_NE(t, nullptr);
  t->Layout(30);
  // "the viewer" is one reference, so the line breaks before it.
  EXPECT_EQ(t->Lines(), (std::vector<std::string>{"Back to View file and", "the viewer."}));
  EXPECT_EQ(t->RefPositions(), (std::vector<tv::THelpRefPos>{{0, 8, 9, 10004}, {1, 0, 10, 20}}));
}

// The first source names a topic that only the second one defines, so references can be resolved
// only once all sources are in. A target may be a name or a plain number.
TEST(HelpCompiler, ReferencesAcrossSourceFilesResolve) {
  THelpCompiler c;
  c.AddSource("one.txt", ".topic 1 hcOne\nSee {two:hcTwo}.\n");
  c.AddSource("two.txt", ".topic 2 hcTwo\nSee {one:1}.\n");
  auto entries = c.Finish();
  ASSERT_TRUE(c.Errors().empty()) << c.Errors().front();
  EXPECT_EQ(entries[0].Topic.CrossRefs[0].Target, 2);
  EXPECT_EQ(entries[1].Topic.CrossRefs[0].Target, 1);
}

TEST(HelpCompiler, SourceErrorsNameTheFileAndLine) {
  struct Case {
    const char* source;
    const char* error;
  };
  const Case cases[] = {
      {"Some text\n", "s.txt:1: text outside a topic"},
      {".topic 1 hcA\nx\n.topic 1 hcB\ny\n",
       "s.txt:3: help context 1 already has a topic (at s.txt:1)"},
      {".topic 1 hcA\nx\n.topic 2 hcA\ny\n", "s.txt:3: topic name hcA is used twice"},
      {".topic 1,2,1 hcA\nx\n", "s.txt:1: help context 1 already has a topic"},
      {".topic 70000 hcA\nx\n", "s.txt:1: help context must be a number from 0 to 65535: 70000"},
      {".topic 1\nx\n", "s.txt:1: .topic needs a name after the help context"},
      {".topic 1 hc-A\nx\n", "s.txt:1: topic name must be letters, digits and _: hc-A"},
      {".topic 1 hcA\n.topic 2 hcB\nx\n", "s.txt:1: topic has no text"},
      {".topic 1 hcA\nsee {this:hcNone}\n", "s.txt:2: cross reference to unknown topic hcNone"},
      {".topic 1 hcA\nsee {this:99}\n", "s.txt:2: cross reference to unknown topic 99"},
      {".topic 1 hcA\nsee {this:1\n", "s.txt:2: cross reference without its closing }"},
      {".topic 1 hcA\nfirst\nsee {this:1\n\nnext\n",
       "s.txt:3: cross reference without its closing }"},
      {".topic 1 hcA\nsee {this}\n", "s.txt:2: cross reference must be {text:target}: {this}"},
      {".topic 1 hcA\nsee {:1}\n", "s.txt:2: cross reference needs a text and a target: {:1}"},
      {".topic 1 hcA\n.title A\n.title B\nx\n", "s.txt:3: the topic already has a title"},
      {".topic 1 hcA\n.bold x\n", "s.txt:2: unknown directive .bold"},
      {".topic 1 hcA\na\tb\n", "s.txt:2: control character 9 (use spaces for layout)"},
  };
  for (const Case& k : cases) {
    THelpCompiler c;
    c.AddSource("s.txt", k.source);
    c.Finish();
    ASSERT_FALSE(c.Errors().empty()) << k.source;
    // Finding the text at position 0 makes this a prefix match, so a case may leave out the end of
    // a message. Only the first error counts; a faulty source may cause more.
    EXPECT_EQ(c.Errors().front().rfind(k.error, 0), 0u)
        << "source: " << k.source << "\nerror:  " << c.Errors().front();
  }

  THelpCompiler c;
  c.AddFile("/nonexistent/topics.txt");
  c.Finish();
  ASSERT_EQ(c.Errors().size(), 1u);
  EXPECT_EQ(c.Errors()[0], "/nonexistent/topics.txt: cannot read the file");
}

}  // namespace
}  // namespace korm::help

// The help window and viewer on the headless screen: drawing, moving between
// cross references, following them, going back, scrolling and closing.
#include "tv/help_window.hpp"

#include <gtest/gtest.h>

#include "tv/desktop.hpp"
#include "tv/keys.hpp"
#include "ui_test_support.hpp"

namespace tv {
namespace {

using test::THarness;

THelpFileEntry Entry(uint16_t context, std::string title, std::vector<THelpParagraph> paras,
                     std::vector<THelpCrossRef> refs = {}) {
  THelpFileEntry e;
  e.Contexts = {context};
  e.Topic.Title = std::move(title);
  e.Topic.Paragraphs = std::move(paras);
  e.Topic.CrossRefs = std::move(refs);
  return e;
}

// Contents (0) leads to "Files" (5) and "Long" (7); Files leads back.
std::unique_ptr<THelpFile> SmallHelpFile() {
  // Forty literal lines, which are not wrapped, give the scrolling test a topic taller than its
  // window.
  std::vector<THelpParagraph> many;
  for (int i = 1; i <= 40; ++i) many.push_back({false, "line " + std::to_string(i)});
  // A reference is paragraph, offset, length and target. {0, 2, 5, 5} skips the two leading blanks
  // and marks "Files"; {0, 31, 8, 0} marks "contents" without the full stop. Changing a text means
  // counting its offsets again.
  std::vector<THelpFileEntry> entries = {
      Entry(0, "Contents", {{false, "  Files"}, {false, "  Long topic"}},
            {{0, 2, 5, 5}, {1, 2, 10, 7}}),
      Entry(5, "Files", {{true, "Files are opened here. Back to contents."}}, {{0, 31, 8, 0}}),
      Entry(7, "Long", many),
  };
  TMemoryStream s;
  EXPECT_TRUE(StoreHelpFile(s, entries));
  auto mem = std::make_unique<TMemoryStream>();
  // The bytes move to a second stream on the heap because the help file must own the one it reads
  // from.
  mem->Assign(s.Bytes());
  return std::make_unique<THelpFile>(std::move(mem));
}

// Remembers the help windows that announced their closing.
class TClosedRecorder : public TView {
 public:
  // The view has no area and is there only to listen, which needs the broadcast bit.
  TClosedRecorder() : TView(TRect(0, 0, 0, 0)) { EventMask |= evBroadcast; }
  // Keeps only the address of the sender. The window is about to go away, so the address may be
  // compared but not followed. The event is left uncleared for other views.
  void HandleEvent(TEvent& event) override {
    if (event.What == evBroadcast && event.Message.Command == cmHelpClosed)
      Closed.push_back(event.Message.InfoPtr);
  }
  std::vector<void*> Closed;
};

struct HelpUi : ::testing::Test {
  void SetUp() override {
    // Starts at context 0, the contents topic. The desktop takes over the window, so the pointer
    // is no longer valid once a test has closed it.
    Window = new THelpWindow(SmallHelpFile(), 0);
    H.App->Desktop->Insert(Window);
    H.Settle();
  }
  void Key(uint16_t code) {
    H.Driver.PushKey(code);
    H.Settle();
  }
  // The attribute of the first cell of text on the screen.
  uint8_t AttrOf(std::string_view text) {
    TPoint p = H.Driver.Find(text);
    EXPECT_NE(p.X, -1) << "not shown: " << text;
    // A missing text has already been reported above; returning 0 avoids asking for the attribute
    // of a cell at column -1.
    return p.X < 0 ? 0 : H.Driver.AttrAt(p.X, p.Y);
  }

  THarness H;
  THelpWindow* Window = nullptr;
};

// A blank line follows the title, so the first paragraph stands two rows below it. Plain text, the
// selected reference and the other reference must have three different attributes.
TEST_F(HelpUi, ShowsTheTopicWithItsFirstReferenceSelected) {
  EXPECT_NE(H.Driver.Find("Help").X, -1);
  const TPoint title = H.Driver.Find("Contents");
  ASSERT_NE(title.X, -1);
  EXPECT_EQ(H.Driver.Find("  Files").Y, title.Y + 2);
  EXPECT_EQ(H.Driver.Find("  Long topic").Y, title.Y + 3);

  const uint8_t text = H.Driver.AttrAt(title.X, title.Y);
  const uint8_t selected = AttrOf("Files");
  const uint8_t other = AttrOf("Long topic");
  EXPECT_NE(selected, text);
  EXPECT_NE(other, text);
  EXPECT_NE(selected, other);
  EXPECT_EQ(Window->Viewer->Selected(), 0);
}

// With two references, Tab goes from 0 to 1 and back to 0, and Shift-Tab from 0 wraps to 1. The
// attribute must move along with the selection.
TEST_F(HelpUi, TabAndShiftTabMoveBetweenReferencesAndWrapAround) {
  const uint8_t selected = AttrOf("Files");
  Key(kbTab);
  EXPECT_EQ(Window->Viewer->Selected(), 1);
  EXPECT_EQ(AttrOf("Long topic"), selected);
  EXPECT_NE(AttrOf("Files"), selected);
  Key(kbTab);
  EXPECT_EQ(Window->Viewer->Selected(), 0);
  Key(kbShiftTab);
  EXPECT_EQ(Window->Viewer->Selected(), 1);
}

// Tab first selects the second reference, so Enter leads to context 7 and puts the topic that was
// left, 0, in the history. Going back takes that entry out again instead of adding 7.
TEST_F(HelpUi, EnterFollowsAReferenceAndPreviousTopicGoesBack) {
  Key(kbTab);
  Key(kbEnter);
  EXPECT_EQ(Window->Viewer->Context(), 7);
  EXPECT_NE(H.Driver.Find("line 1").X, -1);
  EXPECT_EQ(Window->History, (std::vector<uint16_t>{0}));

  TEvent prev;
  prev.What = evCommand;
  prev.Message.Command = cmHelpPrevTopic;
  H.App->PutEvent(prev);
  H.Settle();
  EXPECT_EQ(Window->Viewer->Context(), 0);
  EXPECT_TRUE(Window->History.empty());
  EXPECT_NE(H.Driver.Find("Long topic").X, -1);
  // With nothing to go back to, the topic stays.
  EXPECT_FALSE(Window->PrevTopic());
  EXPECT_EQ(Window->Viewer->Context(), 0);
}

TEST_F(HelpUi, ClickSelectsAndDoubleClickFollows) {
  const TPoint longRef = H.Driver.Find("Long topic");
  H.Driver.PushClick(longRef);
  H.Settle();
  EXPECT_EQ(Window->Viewer->Selected(), 1);
  EXPECT_EQ(Window->Viewer->Context(), 0);

  H.Driver.PushClick(H.Driver.Find("Files"));
  // Two clicks on the same spot with no Settle between them count as a double click.
  H.Driver.PushClick(H.Driver.Find("Files"));
  H.Settle();
  EXPECT_EQ(Window->Viewer->Context(), 5);
  // The wrapped paragraph and its reference back.
  EXPECT_NE(H.Driver.Find("Files are opened here. Back to contents.").X, -1);
  const uint8_t selected = AttrOf("contents.");
  Key(kbEnter);
  EXPECT_EQ(Window->Viewer->Context(), 0);
  // Following a link back to the contents is a new step, not a return: 5 is added after 0.
  EXPECT_EQ(Window->History, (std::vector<uint16_t>{0, 5}));
  // The new topic starts with its first reference selected, in the same colour as the selected one
  // before.
  EXPECT_EQ(AttrOf("Files"), selected);
}

// Asking for the topic already shown adds nothing to the history, which would otherwise hold a
// step back to the same page.
TEST_F(HelpUi, TopicBroadcastSwitchesAndRemembersOnlyAChange) {
  MessageInt(Window, evBroadcast, cmHelpTopic, 5);
  H.Settle();
  EXPECT_EQ(Window->Viewer->Context(), 5);
  MessageInt(Window, evBroadcast, cmHelpTopic, 5);
  EXPECT_EQ(Window->History, (std::vector<uint16_t>{0}));

  // A context without a topic says so.
  MessageInt(Window, evBroadcast, cmHelpTopic, 99);
  H.Settle();
  EXPECT_NE(H.Driver.Find(HelpNoTopicText).X, -1);
}

TEST_F(HelpUi, KeysAndWheelScrollALongTopic) {
  MessageInt(Window, evBroadcast, cmHelpTopic, 7);
  H.Settle();
  THelpViewer* v = Window->Viewer;
  // Paging keeps one line of the old page in view, so it moves by one less than the height.
  const int page = v->Size.Y - 1;
  Key(kbDown);
  EXPECT_EQ(v->Delta.Y, 1);
  Key(kbPgDn);
  EXPECT_EQ(v->Delta.Y, 1 + page);
  Key(kbCtrlPgDn);
  // The last allowed position shows the final line at the bottom; paging on from there must not
  // move further.
  const int last = v->Limit.Y - v->Size.Y;
  EXPECT_EQ(v->Delta.Y, last);
  EXPECT_NE(H.Driver.Find("line 40").X, -1);
  Key(kbPgDn);
  EXPECT_EQ(v->Delta.Y, last);
  Key(kbCtrlPgUp);
  EXPECT_EQ(v->Delta.Y, 0);
  Key(kbUp);
  EXPECT_EQ(v->Delta.Y, 0);

  H.Driver.PushWheel(v->MakeGlobal({1, 1}), mwDown);
  H.Settle();
  // One wheel step scrolls three lines, and the scroll bar has to follow the viewer.
  EXPECT_EQ(v->Delta.Y, 3);
  EXPECT_EQ(v->VScrollBar->Value, 3);
}

// Topic 5 has only a wrapped paragraph, so every line can be held to the viewer's width; literal
// lines would stay long. Its 40 characters need at least two lines here, which with title and
// blank line makes four.
TEST_F(HelpUi, NarrowerWindowWrapsAgain) {
  MessageInt(Window, evBroadcast, cmHelpTopic, 5);
  TRect r = Window->GetBounds();
  r.B.X = r.A.X + 24;
  Window->Locate(r);
  H.Settle();
  const auto& lines = Window->Viewer->Topic().Lines();
  ASSERT_GE(lines.size(), 4u);
  for (const std::string& l : lines) EXPECT_LE(int(l.size()), Window->Viewer->Size.X) << l;
  EXPECT_NE(H.Driver.Find("contents.").X, -1);
}

TEST_F(HelpUi, EscClosesTheWindowWhichAnnouncesItsClosing) {
  auto* recorder = new TClosedRecorder;
  H.App->Desktop->Insert(recorder);
  // Makes the help window the active one again after the insertion, so that Esc goes to it.
  Window->Select();
  // Taken before closing, since Window must not be used afterwards; only the address is compared.
  void* address = Window;
  Key(kbEsc);
  H.Settle();
  EXPECT_EQ(H.Driver.Find("Long topic").X, -1);
  EXPECT_EQ(recorder->Closed, (std::vector<void*>{address}));
}

}  // namespace
}  // namespace tv

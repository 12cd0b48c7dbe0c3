// Edit tab order (renumbering both ways, the limits, Modified whatever the
// outcome), Dialog Options, and the label link editor with its two lists,
// its default buttons and the highlight that follows the linked control.
#include <gtest/gtest.h>

#include "designers/dialog/label_links.hpp"
#include "designers/dialog/option_dialogs.hpp"
#include "designers/dialog/tab_order.hpp"
#include "option_test_support.hpp"
#include "tv/keys.hpp"

namespace korm::designers::dialog::test {
namespace {

using tv::TRect;

// Holds the environment and the helpers that build a design and script the tab order dialog.
// GoogleTest makes a new fixture for each test, so no design or queued step carries over.
class TabOrderAndLabels : public ::testing::Test {
 protected:
  // The command set is static and shared by the views, so commands disabled by an earlier test
  // would stay disabled. A button whose command is disabled cannot be pressed.
  void SetUp() override { tv::TView::SetCommands(tv::TCommandSet::All()); }

  // Four buttons A, B, C, D numbered 1 to 4.
  TDesignDialog* FourButtons() {
    // A plain dialog serves as the source: it is written out and read back as a design, and then
    // dies with this function together with the buttons inserted in it.
    tv::TDialog d(TRect(5, 2, 55, 16), "Tabs");
    int x = 2;
    for (const char* title : {"A", "B", "C", "D"}) {
      d.Insert(new tv::TButton(TRect(x, 2, x + 10, 4), title, 0, tv::bfNormal));
      // Ten columns of button and one of gap: the buttons start at 2, 13, 24 and 35, and the last
      // ends at 45, inside the 50 columns of the dialog.
      x += 11;
    }
    return Env.Show(ReadDesign(Written(&d)));
  }
  std::string Order(TDesignDialog* d) {
    std::string order;
    // Tab numbers start at 1, so the loop includes ControlCount. The cast below holds for designs
    // made of buttons alone, as FourButtons makes them.
    for (int tab = 1; tab <= d->ControlCount; ++tab)
      order += static_cast<TDesignButton&>(d->ControlAt(tab)->View()).Title;
    return order;
  }
  // Edit tab order with text typed in "Tab number:", then OK.
  void EditTabOrderTo(TDesignDialog* d, std::string text) {
    // Queued before EditTabOrder, which does not return until the dialog is closed. A failed
    // ASSERT leaves just this step, not the test.
    Env.Then([this, text] {
      ASSERT_EQ(Env.TopTitle(), "Edit tab order");
      TDialogFields(*static_cast<tv::TGroup*>(Env.Top())).SetText(0, text);
      Env.Press("O~K~");
    });
    EditTabOrder(*d);
  }

  TOptionsEnv Env;
};

TEST_F(TabOrderAndLabels, TabNumbersMoveBothWaysAndTheOthersKeepTheirOrder) {
  TDesignDialog* d = FourButtons();
  // Clicked in another order first: the numbers do not follow the clicks.
  d->SelectTab(3);
  d->SelectTab(2);
  d->SelectTab(4);
  // The control selected last is the one renumbered. D goes from 4 to 1 and A, B and C move up by
  // one: "DABC".
  EditTabOrderTo(d, "1");
  EXPECT_EQ(Order(d), "DABC");
  d->SelectTab(2);  // A
  // A goes from 2 to 4, and B and C each move down by one: "DBCA".
  EditTabOrderTo(d, "4");
  EXPECT_EQ(Order(d), "DBCA");
  d->SelectTab(1);  // D
  // A number beyond the last counts as the last: 99 puts D at 4, giving "BCAD".
  EditTabOrderTo(d, "99");
  EXPECT_EQ(Order(d), "BCAD");
  EXPECT_TRUE(d->Modified);
}

TEST_F(TabOrderAndLabels, ZeroIsRefusedAndCancelStillModifiesTheDialog) {
  TDesignDialog* d = FourButtons();
  d->SelectTab(2);
  Env.Then([&] {
    EXPECT_EQ(TDialogFields(*static_cast<tv::TGroup*>(Env.Top())).Text(0), "2");
    TDialogFields(*static_cast<tv::TGroup*>(Env.Top())).SetText(0, "0");
    Env.Press("O~K~");
  });
  // The error box lies over the tab order dialog, which stays open underneath. It takes one step
  // to close the box and another to cancel the dialog.
  Env.Then([&] {
    EXPECT_EQ(Env.TopTitle(), "Error");
    Env.Press("O~K~");
  });
  Env.Then([&] { Env.Press("Cancel"); });
  EditTabOrder(*d);
  EXPECT_EQ(Order(d), "ABCD");
  EXPECT_TRUE(d->Modified);
  // Nothing selected: nothing happens, not even Modified.
  auto empty = std::make_unique<TDesignDialog>();
  EditTabOrder(*empty);
  EXPECT_FALSE(empty->Modified);
}

TEST_F(TabOrderAndLabels, DialogOptionsChangeTitleHelpFlagsAndPaletteAtOnce) {
  TDesignDialog* d = Env.Show(std::make_unique<TDesignDialog>());
  const tv::TPoint corner = d->MakeGlobal({0, 0});
  // The design has to be drawn before its frame colour is read from the screen, or there would be
  // no valid colour to compare with later.
  Env.H.App->FlushScreen();
  const uint8_t grayFrame = Env.H.Driver.AttrAt(corner.X, corner.Y);
  Env.Then([&] {
    ASSERT_EQ(Env.TopTitle(), "Edit dialog");
    TDialogFields f(*static_cast<tv::TGroup*>(Env.Top()));
    EXPECT_EQ(f.Text(0), "DIALOG");
    EXPECT_EQ(f.Value(2), uint32_t(tv::wfMove | tv::wfClose));
    EXPECT_EQ(f.Value(3), 2u);
    f.SetText(0, "Settings");
    // The dollar sign marks a hexadecimal number: $100 is stored as 0x100, that is 256.
    f.SetText(1, "$100");
    f.SetValue(2, tv::wfMove | tv::wfGrow | tv::wfZoom);
    f.SetValue(3, 1);
    Env.Press("O~K~");
  });
  // A double click on the title row opens it.
  Env.H.Driver.PushClick(d->MakeGlobal({20, 0}));
  // Two clicks on the same cell make the double click.
  Env.H.Driver.PushClick(d->MakeGlobal({20, 0}));
  Env.H.Settle();
  // An empty queue shows that the dialog did open. Had it not, the checks inside the step would
  // have been skipped silently.
  EXPECT_TRUE(Env.Steps.empty());
  EXPECT_EQ(d->Title, "Settings");
  EXPECT_EQ(d->Stored.HelpCtx, 0x100);
  EXPECT_EQ(d->StoredFlags, tv::wfMove | tv::wfGrow | tv::wfZoom);
  // The window being designed keeps its own flags. The chosen ones wait in StoredFlags and take
  // effect in the copy that StandardCopy makes, checked below.
  EXPECT_EQ(d->Flags, DesignWindowFlags);
  EXPECT_EQ(d->Palette, 1);
  EXPECT_TRUE(d->Modified);
  EXPECT_TRUE(Env.Shows("Settings"));
  EXPECT_NE(Env.H.Driver.AttrAt(corner.X, corner.Y), grayFrame);  // cyan at once
  std::unique_ptr<tv::TObject> copy = d->StandardCopy();
  auto* written = dynamic_cast<tv::TDialog*>(copy.get());
  ASSERT_NE(written, nullptr);
  EXPECT_EQ(written->Palette, 1);
  EXPECT_EQ(written->Flags, tv::wfMove | tv::wfGrow | tv::wfZoom);
  EXPECT_EQ(written->HelpCtx, 0x100);
  // Dialog options are applied without an undo record, so the stack stays empty.
  EXPECT_EQ(undo::UndoStacks().UndoTop, nullptr);
}

// A dialog with an input line, two unlinked labels "~N~ame" (the same text),
// a label "~C~ity" linked to the input line and a label "~Z~ip" unlinked.
struct TLabelDesign {
  explicit TLabelDesign(TOptionsEnv& env) {
    tv::TDialog d(TRect(5, 2, 60, 18), "Labels");
    auto* line = new tv::TInputLine(TRect(12, 2, 30, 3), 20);
    d.Insert(line);
    d.Insert(new tv::TLabel(TRect(2, 4, 10, 5), "~N~ame", nullptr));
    d.Insert(new tv::TLabel(TRect(2, 5, 10, 6), "~N~ame", nullptr));
    d.Insert(new tv::TLabel(TRect(2, 2, 10, 3), "~C~ity", line));
    d.Insert(new tv::TLabel(TRect(2, 6, 10, 7), "~Z~ip", nullptr));
    Dialog = env.Show(ReadDesign(Written(&d)));
    // Looked up in the design that was read back, since the line created above belongs to d and
    // goes with it.
    Line = FindControl<TDesignInputLine>(*Dialog);
  }
  // "~N~ame" occurs twice in this design, so the text identifies one label just for "~C~ity" and
  // "~Z~ip".
  TDesignLabel* Label(std::string_view text) const {
    return FindControl<TDesignLabel>(*Dialog, text);
  }
  TDesignDialog* Dialog = nullptr;
  TDesignInputLine* Line = nullptr;
};

std::vector<std::string> TextsOf(const TLabelCollection& labels) {
  std::vector<std::string> texts;
  for (tv::TLabel* l : labels) texts.push_back(l->Text);
  return texts;
}

TEST_F(TabOrderAndLabels, TheLabelEditorListsLinksAndUnlinksWithEnterOnTheDefaultButtons) {
  TLabelDesign design(Env);
  Env.Then([&] {
    auto* editor = dynamic_cast<TLabelLinkDialog*>(Env.Top());
    ASSERT_NE(editor, nullptr);
    // One of the two "~N~ame" labels; "~C~ity" is linked already.
    EXPECT_EQ(TextsOf(editor->Available), (std::vector<std::string>{"~N~ame", "~Z~ip"}));
    EXPECT_EQ(TextsOf(editor->Linked), (std::vector<std::string>{"~C~ity"}));
    // The default button follows the list that has the focus: Link for the available labels,
    // Unlink for the linked ones. That lets Enter act on the focused label in either list.
    EXPECT_TRUE(editor->LinkButton->AmDefault);
    EXPECT_FALSE(editor->UnlinkButton->AmDefault);
    Env.Key(tv::kbDown);
    Env.Key(tv::kbEnter);  // links "~Z~ip"
  });
  Env.Then([&] {
    auto* editor = static_cast<TLabelLinkDialog*>(Env.Top());
    EXPECT_EQ(TextsOf(editor->Linked), (std::vector<std::string>{"~C~ity", "~Z~ip"}));
    editor->LinkedList->Select();
    EXPECT_TRUE(editor->UnlinkButton->AmDefault);
    EXPECT_FALSE(editor->LinkButton->AmDefault);
    Env.Key(tv::kbEnter);  // unlinks "~C~ity", the first
  });
  Env.Then([&] {
    auto* editor = static_cast<TLabelLinkDialog*>(Env.Top());
    // "~C~ity" comes back ahead of "~N~ame", in sorted place and not at the end.
    EXPECT_EQ(TextsOf(editor->Available), (std::vector<std::string>{"~C~ity", "~N~ame"}));
    Env.Press("O~K~");
  });
  EditLabelLinks(*design.Dialog, *design.Line);
  EXPECT_EQ(design.Label("~Z~ip")->Link, design.Line);
  EXPECT_EQ(design.Label("~C~ity")->Link, nullptr);
  EXPECT_EQ(design.Label("~C~ity")->GetBounds(), TRect(2, 2, 11, 3));  // not moved
}

TEST_F(TabOrderAndLabels, UndoOfTheInputLineDialogGivesBackItsLabelLinksAndTheHighlightFollows) {
  TLabelDesign design(Env);
  TDesignLabel* city = design.Label("~C~ity");
  design.Line->Select();
  Env.H.Settle();
  EXPECT_TRUE(city->Light);
  // "~L~abels" opens the link editor on top of the input line's own dialog, so two OKs follow: the
  // first closes the editor, the second the dialog beneath it.
  Env.Then([&] { Env.Press("~L~abels"); });
  Env.Then([&] {
    auto* editor = static_cast<TLabelLinkDialog*>(Env.Top());
    editor->LinkedList->Select();
    Env.Press("~U~nlink");
  });
  Env.Then([&] { Env.Press("O~K~"); });
  Env.Then([&] { Env.Press("O~K~"); });
  RunControlOptions(*design.Dialog, *design.Line);
  EXPECT_EQ(city->Link, nullptr);
  EXPECT_FALSE(city->Light);
  // The selection goes to another control first, so that selecting the line again is a real
  // change. Otherwise the highlight check would prove nothing.
  design.Dialog->SelectTab(2);
  design.Line->Select();
  EXPECT_FALSE(city->Light);
  undo::UndoLast();
  // city and Line are the pointers taken at the start, so undo has to restore the link on the same
  // objects and not put new ones in their place.
  EXPECT_EQ(city->Link, design.Line);
  undo::RedoLast();
  EXPECT_EQ(city->Link, nullptr);
}

}  // namespace
}  // namespace korm::designers::dialog::test

// Focus, Tab order, event routing and modal execution of groups, on the
// headless driver.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tv/dialog.hpp"
#include "tv/keys.hpp"
#include "ui_test_support.hpp"

namespace tv {
namespace {

using test::THarness;

// A selectable view that records what reaches it.
class TProbe : public TView {
 public:
  // The log belongs to the test and must outlive the probe; with a null log the probe records
  // nothing.
  TProbe(const TRect& r, std::string name, std::vector<std::string>* log)
      : TView(r), Name(std::move(name)), Log(log) {
    Options |= ofSelectable;
    // Focus changes arrive as broadcasts, so without this bit the probe would not see its own
    // cmReceivedFocus and cmReleasedFocus.
    EventMask |= evBroadcast;
  }
  // The base class runs first, so a click moves the focus before the press is logged, and an event
  // it clears is not logged at all. Each broadcast may reach several probes; comparing InfoPtr
  // with this keeps only the news about the probe itself.
  void HandleEvent(TEvent& event) override {
    TView::HandleEvent(event);
    if (Log == nullptr) return;
    if (event.What == evKeyDown) Log->push_back(Name + ":key");
    if (event.What == evMouseDown) Log->push_back(Name + ":mouse");
    if (event.What == evBroadcast && event.Message.InfoPtr == this) {
      if (event.Message.Command == cmReceivedFocus) Log->push_back(Name + ":received");
      if (event.Message.Command == cmReleasedFocus) Log->push_back(Name + ":released");
    }
  }
  // Refuses the first RefuseOk requests for cmOk and accepts the later ones. With RefuseOk at 1,
  // the first call compares 1 > 1 and refuses, the second compares 2 > 1 and agrees. OkAsked
  // counts both kinds of answer.
  bool Valid(uint16_t command) override {
    if (command == cmReleasedFocus) return AllowLeave;
    if (command == cmOk) return ++OkAsked > RefuseOk;
    return true;
  }
  std::string Name;
  std::vector<std::string>* Log;
  bool AllowLeave = true;
  int RefuseOk = 0;
  int OkAsked = 0;
};

struct FocusFixture : ::testing::Test {
  THarness H{{60, 20}};
  std::vector<std::string> Log;
  TDialog* D = nullptr;
  TProbe* A = nullptr;
  TProbe* B = nullptr;
  TProbe* C = nullptr;

  void SetUp() override {
    D = new TDialog(TRect(5, 2, 45, 14), "Focus");
    A = new TProbe(TRect(2, 2, 10, 3), "a", &Log);
    B = new TProbe(TRect(2, 4, 10, 5), "b", &Log);
    C = new TProbe(TRect(2, 6, 10, 7), "c", &Log);
    D->Insert(A);
    D->Insert(B);
    D->Insert(C);
    // Makes A, the first view inserted, the current one before the dialog reaches the desktop.
    D->SelectNext(false);
    H.App->Desktop->Insert(D);
    H.Settle();
    // Putting the dialog on the desktop focuses A and logs that; the tests expect a log that
    // starts empty.
    Log.clear();
  }
  // Looks only at the three probes, so null means that the focus is somewhere else or nowhere.
  TView* Focused() const {
    for (TView* v : {static_cast<TView*>(A), static_cast<TView*>(B), static_cast<TView*>(C)})
      if (v->State & sfFocused) return v;
    return nullptr;
  }
};

// Starting at A, three Tabs visit B, C and A again; Shift-Tab from A then wraps backwards to C.
TEST_F(FocusFixture, TabRunsInInsertionOrderAndWraps) {
  EXPECT_EQ(Focused(), A);
  EXPECT_EQ(D->Current, A);
  for (TProbe* expected : {B, C, A}) {
    H.Driver.PushKey(kbTab);
    H.Settle();
    EXPECT_EQ(Focused(), expected) << expected->Name;
  }
  H.Driver.PushKey(kbShiftTab);
  H.Settle();
  EXPECT_EQ(Focused(), C);
  // Only the focused view is selected and focused.
  EXPECT_FALSE(A->State & (sfSelected | sfFocused));
  EXPECT_EQ(C->State & (sfSelected | sfFocused), sfSelected | sfFocused);
}

TEST_F(FocusFixture, FocusChangesAreBroadcastReleasedFirst) {
  // The focused view sees Tab first; the window then moves the focus.
  H.Driver.PushKey(kbTab);
  H.Settle();
  EXPECT_EQ(Log, (std::vector<std::string>{"a:key", "a:released", "b:received"}));
}

// With ofValidate set, A is asked Valid(cmReleasedFocus) before it loses the focus. Tab and a
// click on C are both queued before Settle, so A has to hold out against the keyboard and the
// mouse alike.
TEST_F(FocusFixture, AValidatingViewThatRefusesKeepsTheFocus) {
  A->Options |= ofValidate;
  A->AllowLeave = false;
  H.Driver.PushKey(kbTab);
  H.Driver.PushClick(C->MakeGlobal({1, 0}));
  H.Settle();
  EXPECT_EQ(Focused(), A);
  // The same click now succeeds, which shows that the refusal came from Valid and not from a click
  // that missed C.
  A->AllowLeave = true;
  H.Driver.PushClick(C->MakeGlobal({1, 0}));
  H.Settle();
  EXPECT_EQ(Focused(), C);
}

// The position of a key in the log shows who had the focus when it was handled: 'x' reaches A, the
// click moves the focus to B, and 'y' reaches B.
TEST_F(FocusFixture, KeysGoToTheFocusedViewMouseToTheViewUnderIt) {
  B->Options |= ofFirstClick;  // the press that selects it also reaches it
  H.Driver.PushKey('x');
  H.Driver.PushClick(B->MakeGlobal({0, 0}));
  H.Driver.PushKey('y');
  H.Settle();
  EXPECT_EQ(Log,
            (std::vector<std::string>{"a:key", "a:released", "b:received", "b:mouse", "b:key"}));
}

// The views go in as post, focused, pre, the reverse of the expected log, so visiting them in
// insertion order would fail. No probe clears the key, which is why all three see it.
TEST(GroupEvents, PreProcessFocusedAndPostProcessRunInThatOrder) {
  THarness h({40, 10});
  std::vector<std::string> log;
  auto* g = new TGroup(TRect(0, 1, 40, 9));
  auto* post = new TProbe(TRect(0, 0, 1, 1), "post", &log);
  auto* focused = new TProbe(TRect(1, 0, 2, 1), "focused", &log);
  auto* pre = new TProbe(TRect(2, 0, 3, 1), "pre", &log);
  post->Options |= ofPostProcess;
  pre->Options |= ofPreProcess;
  g->Insert(post);
  g->Insert(focused);
  g->Insert(pre);
  focused->Focus();
  h.App->Insert(g);
  // The group has to be selected in its owner as well as the view in the group, or keys would not
  // come down to the view.
  g->Select();
  focused->Select();
  h.Settle();
  log.clear();
  h.Driver.PushKey('k');
  h.Settle();
  EXPECT_EQ(log, (std::vector<std::string>{"pre:key", "focused:key", "post:key"}));
}

// Message returns the view that cleared the event, or null when nobody did. Command 999 is
// answered by the top view and never gets to the second; 998 passes both without an answer.
TEST(GroupEvents, ABroadcastStopsAtTheViewThatClearsIt) {
  TGroup g(TRect(0, 0, 10, 10));
  struct TAnswer : TView {
    using TView::TView;
    int Seen = 0;
    void HandleEvent(TEvent& e) override {
      if (e.What == evBroadcast && e.Message.Command == 999) {
        ++Seen;
        ClearEvent(e);
      }
    }
  };
  auto* first = new TAnswer(TRect(0, 0, 1, 1));
  auto* second = new TAnswer(TRect(0, 0, 1, 1));
  first->EventMask |= evBroadcast;
  second->EventMask |= evBroadcast;
  g.Insert(second);
  g.Insert(first);  // top: visited first
  EXPECT_EQ(Message(&g, evBroadcast, 999, nullptr), first);
  EXPECT_EQ(first->Seen, 1);
  EXPECT_EQ(second->Seen, 0);
  EXPECT_EQ(Message(&g, evBroadcast, 998, nullptr), nullptr);
}

// WhenEmpty feeds the modal loop whenever the driver runs out of events. Round 1 sends cmOk, which
// the probe refuses, so the loop goes on; round 2 sends it again and ends the dialog. From round 3
// on Esc is sent, so that a dialog that ignores cmOk still ends and the test fails instead of
// hanging.
TEST(ModalExecution, ExecViewReturnsTheEndCommandAfterValidAgrees) {
  THarness h({60, 20});
  auto* d = new TDialog(TRect(5, 2, 45, 14), "Modal");
  auto* probe = new TProbe(TRect(2, 2, 10, 3), "p", nullptr);
  probe->RefuseOk = 1;  // the first cmOk is refused
  d->Insert(probe);
  d->SelectNext(false);
  TEvent ok;
  ok.What = evCommand;
  ok.Message.Command = cmOk;
  int round = 0;
  h.Driver.WhenEmpty = [&](THeadlessDriver& drv) {
    ++round;
    if (round <= 2)
      h.App->PutEvent(ok);
    else
      drv.PushKey(kbEsc);
  };
  // The dialog runs modally, owns no commands of the desktop, and ends on
  // the second cmOk.
  uint16_t result = h.App->Desktop->ExecView(d);
  EXPECT_EQ(result, cmOk);
  EXPECT_EQ(probe->OkAsked, 2);
  // ExecView takes the dialog out of the desktop again, so the test still owns it, can run it a
  // second time and must delete it.
  EXPECT_EQ(d->Owner, nullptr);
  EXPECT_FALSE(d->State & sfModal);

  // Esc ends with cmCancel, which a dialog always accepts.
  h.Driver.WhenEmpty = [](THeadlessDriver& drv) { drv.PushKey(kbEsc); };
  EXPECT_EQ(h.App->Desktop->ExecView(d), cmCancel);
  delete d;
}

// The set of enabled commands is shared by all views. A view in the dialog disables 900 while the
// dialog is up, and ExecView must put back the set that it found.
TEST(ModalExecution, ExecViewRestoresTheCommandSet) {
  THarness h({60, 20});
  auto* d = new TDialog(TRect(5, 2, 45, 14), "Modal");
  h.Driver.WhenEmpty = [](THeadlessDriver& drv) { drv.PushKey(kbEsc); };
  // The command has to be enabled before ExecView saves the set, otherwise the last check would
  // have nothing to restore.
  TView::EnableCommand(900);
  EXPECT_TRUE(TView::CommandEnabled(900));
  struct TDisabler : TView {
    using TView::TView;
    // Drawing serves as a hook that runs during ExecView without any event being sent.
    void Draw() override { DisableCommand(900); }
  };
  d->Insert(new TDisabler(TRect(1, 1, 2, 2)));
  h.App->Desktop->ExecView(d);
  EXPECT_TRUE(TView::CommandEnabled(900));
  delete d;
}

}  // namespace
}  // namespace tv

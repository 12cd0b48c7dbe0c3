// The subview designer on the headless driver: the resource manager's subview
// kinds open in it, the one-control rule, new controls, delete, undo and redo,
// centring on load, paste of a dialog, and writing the subview out.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "designers/dialog/design_controls.hpp"
#include "designers/dialog/design_dialog.hpp"
#include "designers/dialog/new_controls.hpp"
#include "designers/subview/subview_edit_dialog.hpp"
#include "resmanager/manager_test_support.hpp"
#include "streams/program_ids.hpp"
#include "tv/keys.hpp"
#include "tv/memo.hpp"

namespace korm::designers::subview::test {
namespace {

using manager::TResourceManager;
using manager::test::Bytes;

Bytes Written(const tv::TObject* obj) {
  tv::TMemoryStream s;
  s.Put(obj);
  return s.Bytes();
}

class SubviewDesigner : public manager::test::ManagerTest {
 protected:
  void SetUp() override {
    ManagerTest::SetUp();
    RegisterSubviewDesigner();
    tv::TView::SetCommands(tv::TCommandSet::All());
  }
  void TearDown() override {
    UnregisterDesigner(rkSubview);
    // The window's actions, which the tests record outside a modal run, refer
    // to its views: they go before it does.
    undo::UndoStacks().UndoTop.reset();
    undo::UndoStacks().RedoTop.reset();
    if (Window != nullptr) tv::Destroy(Window);
    ManagerTest::TearDown();
  }

  // The window on the desktop, with the record the manager gives it: the
  // stored object of source (none: a new subview) and key.
  TSubviewEditDialog* OpenDesigner(const tv::TObject* source = nullptr,
                                   const std::string* key = nullptr) {
    auto w = S.LoadResourceAs<TSubviewEditDialog>("SubEditDlg");
    EXPECT_NE(w, nullptr);
    tv::TMemoryStream stored;
    TDesignerRec rec;
    rec.Key = key;
    if (source != nullptr) {
      stored.Put(source);
      stored.Seek(2);
      rec.Source = &stored;
    }
    w->SetData(&rec);
    Window = w.release();
    H.App->Desktop->Insert(Window);
    H.Settle();
    return Window;
  }
  void Send(uint16_t command) {
    tv::TEvent e;
    e.What = tv::evCommand;
    e.Message.Command = command;
    Window->HandleEvent(e);
  }
  // The standard copy the window hands back.
  std::unique_ptr<tv::TObject> Result() {
    TDesignerRec rec;
    Window->GetData(&rec);
    return std::unique_ptr<tv::TObject>(rec.Result);
  }
  std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  TSubviewEditDialog* Window = nullptr;
};

TEST_F(SubviewDesigner, EditOfAStoredButtonOpensItCentredAndSaveStoresTheSameBytes) {
  TResourceManager* w = Open(WriteSample());
  const Bytes before = *Stored(w, "BTN");
  Focus(w, "BTN");
  TSubviewEditDialog* seen = nullptr;
  tv::TPoint origin;
  // Once the designer runs: look at it, then Save & Exit.
  H.Driver.WhenEmpty = [&](tv::THeadlessDriver& d) {
    seen = dynamic_cast<TSubviewEditDialog*>(H.App->Desktop->Current);
    if (seen != nullptr && seen->Subview != nullptr) origin = seen->Subview->Origin;
    tv::TEvent e;
    e.What = tv::evCommand;
    e.Message.Command = tv::cmOk;
    d.PushEvent(e);
    d.WhenEmpty = nullptr;
  };
  w->Edit(nullptr, w->FocusedEntry(), rkNone);
  H.Settle();
  ASSERT_NE(seen, nullptr);
  // A 10 x 2 button in the 60 x 15 window.
  EXPECT_EQ(origin, (tv::TPoint{25, 6}));
  EXPECT_EQ(*Stored(w, "BTN"), before);
  EXPECT_TRUE(w->Modified);
}

TEST_F(SubviewDesigner, ANewSubviewIsEmptyRefusesSaveAndClosesWithoutAQuestion) {
  TSubviewEditDialog* d = OpenDesigner();
  EXPECT_EQ(d->Subview, nullptr);
  EXPECT_EQ(d->Count(), 1);  // the frame
  EXPECT_FALSE(d->Valid(tv::cmOk));
  EXPECT_EQ(Messages, std::vector<uint16_t>{ids::msgNoSubview});
  EXPECT_TRUE(d->Valid(tv::cmCancel));
  EXPECT_EQ(Messages.size(), 1u);
  EXPECT_EQ(Result(), nullptr);
}

TEST_F(SubviewDesigner, OneControlAtATimeAgainAfterDeleteOrUndo) {
  TSubviewEditDialog* d = OpenDesigner();
  Send(dialog::cmNewButton);
  auto* button = dynamic_cast<dialog::TDesignButton*>(d->Subview);
  ASSERT_NE(button, nullptr);
  // The button's bounds use the window's height.
  EXPECT_EQ(button->GetBounds(), tv::TRect(3, 12, 13, 14));
  EXPECT_EQ(d->Current, button);
  EXPECT_TRUE(d->Modified);

  for (uint16_t command : dialog::NewControlCommands) {
    SCOPED_TRACE(command);
    Messages.clear();
    Send(command);
    EXPECT_EQ(Messages, std::vector<uint16_t>{ids::msgOneSubview});
    EXPECT_EQ(d->Subview, button);
  }
  Messages.clear();
  Send(tv::cmPaste);
  EXPECT_EQ(Messages, std::vector<uint16_t>{ids::msgOneSubview});
  EXPECT_EQ(d->Count(), 2);

  // Deleted: a new control comes in again; undo of that insertion empties
  // the window, redo brings the control back as the subview.
  Send(dialog::cmDeleteItem);
  EXPECT_EQ(d->Subview, nullptr);
  EXPECT_EQ(d->Count(), 1);
  Send(dialog::cmNewMemo);
  tv::TView* memo = d->Subview;
  ASSERT_NE(dynamic_cast<dialog::TDesignMemo*>(memo), nullptr);
  EXPECT_EQ(d->Count(), 4);  // frame, memo and its two scroll bars
  undo::UndoLast();
  EXPECT_EQ(d->Subview, nullptr);
  EXPECT_EQ(d->Count(), 1);
  undo::RedoLast();
  EXPECT_EQ(d->Subview, memo);
  EXPECT_EQ(d->Count(), 4);
  // Undo twice more: the memo goes, the deleted button comes back.
  undo::UndoLast();
  undo::UndoLast();
  EXPECT_EQ(d->Subview, button);
  EXPECT_EQ(d->Count(), 2);

  Answers.push_back(tv::cmNo);
  EXPECT_FALSE(d->Valid(tv::cmCancel));
  EXPECT_EQ(Messages.back(), ids::msgLoseChanges);
}

TEST_F(SubviewDesigner, AStoredSubviewIsCentredAndHandedBackAtTheOrigin) {
  struct TCase {
    tv::TRect Bounds;
    tv::TPoint Origin;
  };
  // The window is 60 x 15; a larger subview sticks out on both sides.
  const TCase cases[] = {
      {{0, 0, 70, 2}, {-5, 6}},
      {{4, 4, 44, 6}, {10, 6}},
      {{1, 2, 11, 20}, {25, -1}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.Bounds.B.X - c.Bounds.A.X << " x " << c.Bounds.B.Y - c.Bounds.A.Y);
    tv::TButton button(c.Bounds, "~G~o", 100, tv::bfNormal);
    OpenDesigner(&button);
    ASSERT_NE(Window->Subview, nullptr);
    EXPECT_EQ(Window->Subview->Origin, c.Origin);
    std::unique_ptr<tv::TObject> result = Result();
    button.MoveTo(0, 0);
    EXPECT_EQ(Written(result.get()), Written(&button));
    tv::Destroy(Window);
    Window = nullptr;
  }
}

TEST_F(SubviewDesigner, ASubviewLargerThanTheWindowIsKeptInsideItOnceItIsMoved) {
  tv::TButton wide(tv::TRect(0, 0, 70, 2), "Wide", 0, tv::bfNormal);
  TSubviewEditDialog* d = OpenDesigner(&wide);
  H.Driver.PushKey(tv::kbCtrlEnter);
  H.Driver.PushKey(tv::kbDown);
  H.Driver.PushKey(tv::kbEnter);
  H.Settle();
  // The size limits of the design-time controls: the inside of the frame.
  EXPECT_EQ(d->Subview->GetBounds(), tv::TRect(1, 7, 59, 9));
}

// The move and the resize keep it inside the frame; undo puts back exactly
// the bounds it was read with (and so the width it is stored with), redo
// exactly the bounds after.
TEST_F(SubviewDesigner, UndoOfAMoveOrResizeOfAWideSubviewPutsBackItsBoundsExactly) {
  struct TCase {
    const char* What;
    uint8_t Shift;
    uint16_t Key;
    tv::TRect After;
  };
  const TCase cases[] = {
      {"move down", 0, tv::kbDown, tv::TRect(1, 7, 59, 9)},
      {"narrower", tv::kbLeftShift, tv::kbLeft, tv::TRect(1, 6, 59, 8)},
      {"wider", tv::kbLeftShift, tv::kbRight, tv::TRect(1, 6, 59, 8)},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    tv::TButton wide(tv::TRect(0, 0, 70, 2), "Wide", 0, tv::bfNormal);
    TSubviewEditDialog* d = OpenDesigner(&wide);
    const tv::TRect read = d->Subview->GetBounds();
    ASSERT_EQ(read, tv::TRect(-5, 6, 65, 8));
    H.Driver.PushKey(tv::kbCtrlEnter);
    H.Driver.PushKey(c.Key, c.Shift);
    H.Driver.PushKey(tv::kbEnter);
    H.Settle();
    EXPECT_EQ(d->Subview->GetBounds(), c.After);
    undo::UndoLast();
    EXPECT_EQ(d->Subview->GetBounds(), read);
    EXPECT_EQ(Written(Result().get()), Written(&wide));
    undo::RedoLast();
    EXPECT_EQ(d->Subview->GetBounds(), c.After);
    undo::UndoLast();
    EXPECT_EQ(d->Subview->GetBounds(), read);
    undo::UndoStacks().UndoTop.reset();
    undo::UndoStacks().RedoTop.reset();
    tv::Destroy(Window);
    Window = nullptr;
  }
}

// A text wider than the window, one column wider still on screen, stops at
// both sides of the frame, which stays whole.
TEST_F(SubviewDesigner, AWideTextStopsAtTheFrameOfTheWindow) {
  tv::TStaticText wide(tv::TRect(0, 0, 60, 1), std::string(60, 'x'));
  TSubviewEditDialog* d = OpenDesigner(&wide);
  ASSERT_EQ(d->Subview->GetBounds(), tv::TRect(0, 7, 61, 8));
  H.App->FlushScreen();
  auto at = [&](int x, int y) {
    const tv::TPoint p = d->MakeGlobal({int16_t(x), int16_t(y)});
    return H.Driver.CharAt(p.X, p.Y);
  };
  const int right = d->Size.X - 1;
  EXPECT_EQ(at(0, 7), at(0, 6));
  EXPECT_EQ(at(right, 7), at(right, 6));
  EXPECT_NE(at(0, 7), 'x');
  EXPECT_EQ(at(1, 7), 'x');
  EXPECT_EQ(at(right - 1, 7), 'x');
}

TEST_F(SubviewDesigner, APastedDialogBecomesTheSubviewAndIsNotUndone) {
  tv::TDialog pasted(tv::TRect(5, 5, 35, 12), "Pasted");
  pasted.Insert(new tv::TButton(tv::TRect(2, 2, 12, 4), "O~K~", tv::cmOk, tv::bfDefault));
  {
    tv::TMemoryStream s;
    s.Put(&pasted);
    s.Seek(0);
    S.AddToClipboard(s.Get(), "Pasted");
  }
  TSubviewEditDialog* d = OpenDesigner();
  Send(tv::cmPaste);
  auto* design = dynamic_cast<dialog::TDesignDialog*>(d->Subview);
  ASSERT_NE(design, nullptr);
  EXPECT_EQ(design->Origin, (tv::TPoint{3, 3}));
  // It numbered its own control as it was read.
  EXPECT_EQ(design->ControlCount, 1);
  EXPECT_TRUE(d->Modified);
  undo::UndoLast();
  EXPECT_EQ(d->Subview, design);

  // The dialog as it was given, moved to (0, 0) (its zoom rectangle stays).
  std::unique_ptr<tv::TObject> result = Result();
  pasted.MoveTo(0, 0);
  EXPECT_EQ(Written(result.get()), Written(&pasted));

  // Deleting it can be undone.
  Send(dialog::cmDeleteItem);
  EXPECT_EQ(d->Subview, nullptr);
  undo::UndoLast();
  EXPECT_EQ(d->Subview, design);
}

TEST_F(SubviewDesigner, CopyPutsTheStandardControlInTheClipboardAndCutDeletesIt) {
  TSubviewEditDialog* d = OpenDesigner();
  Send(dialog::cmNewButton);
  Inputs = {std::string("Go"), std::nullopt};
  Send(tv::cmCopy);
  ASSERT_EQ(S.Clipboard.Count(), 1);
  EXPECT_EQ(InputShown, std::vector<std::string>{"Button"});
  EXPECT_EQ(S.Clipboard.At(0).Description, "Go");
  tv::TButton expected(tv::TRect(3, 12, 13, 14), "Button", 0, tv::bfNormal);
  EXPECT_EQ(Written(S.Clipboard.At(0).Object.get()), Written(&expected));
  // A cut whose description is cancelled still deletes; undo brings it back.
  Send(tv::cmCut);
  H.Settle();
  EXPECT_EQ(S.Clipboard.Count(), 1);
  EXPECT_EQ(d->Subview, nullptr);
  undo::UndoLast();
  EXPECT_NE(d->Subview, nullptr);
}

TEST_F(SubviewDesigner, WritingOutWithoutAKeyUsesSubView) {
  OpenDesigner();
  Send(dialog::cmNewButton);
  const std::string res = Dir.Path("OUT.RES");
  const std::string src = Dir.Path("OUT.SUB");
  Files = {res, src};
  Send(app::cmWriteResource);
  Send(app::cmWriteSource);
  // No key is asked for.
  EXPECT_TRUE(InputTitles.empty());
  ASSERT_EQ(S.FileRequests.size(), 2u);
  EXPECT_EQ(S.FileRequests[0].Title, "Write Object To Res File");
  EXPECT_EQ(S.FileRequests[0].WildCard, "*.RES");
  EXPECT_EQ(S.FileRequests[0].HelpCtx, 10285);
  EXPECT_EQ(S.FileRequests[0].HistoryId, 101);
  EXPECT_EQ(S.FileRequests[1].Title, "Write Object To Source File");
  EXPECT_EQ(S.FileRequests[1].WildCard, "*.SUB");
  EXPECT_EQ(S.FileRequests[1].HistoryId, 107);

  std::unique_ptr<resfile::TResourceFile> rf;
  ASSERT_TRUE(resfile::LoadFile(res, rf).Ok());
  const resfile::TResourceItem* entry = rf->Find("SubView");
  ASSERT_NE(entry, nullptr);
  tv::TButton expected(tv::TRect(0, 0, 10, 2), "Button", 0, tv::bfNormal);
  EXPECT_EQ(rf->StoredBytes(*entry), Written(&expected));

  const std::string source = ReadFile(src);
  EXPECT_EQ(source.rfind("function MakeSubView: PView;\r\nvar", 0), 0u) << source;
  EXPECT_NE(source.find("'Button'"), std::string::npos) << source;
}

TEST_F(SubviewDesigner, WriteToResourceFileRefusesAFileThatHoldsNoResourcesAndLeavesIt) {
  OpenDesigner();
  Send(dialog::cmNewButton);
  const std::string text = Dir.Path("NOTES.TXT");
  const std::string empty = Dir.Path("EMPTY.RES");
  korm::test::WriteFile(text, korm::test::Bytes{'p', 'r', 'o', 'g', 'r', 'a', 'm', '\r', '\n'});
  korm::test::WriteFile(empty, {});
  Files = {text, empty};
  Send(app::cmWriteResource);
  ASSERT_EQ(Errors.size(), 1u);
  EXPECT_NE(Errors[0].find("is no resource file"), std::string::npos) << Errors[0];
  EXPECT_EQ(ReadFile(text), "program\r\n");
  // An empty file is an empty resource file, as the manager opens it.
  Send(app::cmWriteResource);
  EXPECT_EQ(Errors.size(), 1u);
  std::unique_ptr<resfile::TResourceFile> rf;
  ASSERT_TRUE(resfile::LoadFile(empty, rf).Ok());
  EXPECT_NE(rf->Find("SubView"), nullptr);
}

}  // namespace
}  // namespace korm::designers::subview::test

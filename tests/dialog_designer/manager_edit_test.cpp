// The resource manager edits and creates dialogs with the dialog designer:
// the designer runs on the stored dialog, Save and exit stores its standard
// copy, the manager's undo gives the old bytes back, and a dialog that holds
// an unregistered object opens no designer.
#include "designers/dialog/dialog_designer.hpp"
#include "dialog_test_support.hpp"
#include "resmanager/manager_test_support.hpp"
#include "tv/keys.hpp"

namespace korm::designers::dialog::test {
namespace {

using manager::TResourceManager;

class ManagerEdit : public manager::test::ManagerTest {
 protected:
  void SetUp() override {
    ManagerTest::SetUp();
    RegisterDialogDesigner();
  }
  void TearDown() override {
    UnregisterDesigner(rkDialog);
    ManagerTest::TearDown();
  }
  void Push(uint16_t key, uint8_t shift = 0) { H.Driver.PushKey(key, shift); }
  void PushCommand(uint16_t command) {
    tv::TEvent e;
    e.What = tv::evCommand;
    e.Message.Command = command;
    H.Driver.PushEvent(e);
  }
};

TEST_F(ManagerEdit, SaveAndExitStoresTheDesignedDialogAndUndoGivesTheOldBytesBack) {
  TResourceManager* w = Open(WriteSample());
  const Bytes before = *Stored(w, "ABOUT");
  Focus(w, "ABOUT");
  // The button is widened by one column with the keyboard.
  Push(tv::kbCtrlEnter);
  Push(tv::kbRight, tv::kbLeftShift);
  Push(tv::kbEnter);
  PushCommand(cmSaveExit);
  w->Edit(nullptr, w->FocusedEntry(), rkNone);
  H.Settle();

  tv::TDialog expected(tv::TRect(0, 0, 40, 10), "About");
  expected.Insert(new tv::TButton(tv::TRect(2, 2, 13, 4), "O~K~", tv::cmOk, tv::bfDefault));
  EXPECT_EQ(*Stored(w, "ABOUT"), Written(&expected));
  EXPECT_TRUE(w->Modified);

  undo::UndoLast();
  EXPECT_EQ(*Stored(w, "ABOUT"), before);
}

TEST_F(ManagerEdit, NewWithTheKindDialogStoresANewEmptyDialog) {
  TResourceManager* w = Open(WriteSample());
  Inputs.push_back("NEWDLG");
  PushCommand(cmSaveExit);
  w->Edit(nullptr, nullptr, rkDialog);
  H.Settle();
  ASSERT_TRUE(Stored(w, "NEWDLG").has_value());
  tv::TDialog expected(tv::TRect(10, 5, 70, 15), "DIALOG");
  EXPECT_EQ(*Stored(w, "NEWDLG"), Written(&expected));
}

TEST_F(ManagerEdit, DesignDialogRunsTheDesignerOnACopyOfTheGivenDialog) {
  TResourceManager* w = Open(WriteSample());
  Focus(w, "ABOUT");
  PushCommand(cmSaveExit);
  w->Edit(nullptr, w->FocusedEntry(), rkNone);
  // A dialog handed over (as Paste dialog from clipboard does) replaces it.
  tv::TDialog pasted(tv::TRect(0, 0, 20, 6), "Pasted");
  pasted.Insert(new tv::TStaticText(tv::TRect(2, 2, 8, 3), "Text"));
  pasted.SetCurrent(pasted.First(), tv::TSelectMode::Normal);
  PushCommand(cmSaveExit);
  tv::Message(w, tv::evCommand, manager::cmDesignDialog, &pasted);
  H.Settle();
  EXPECT_EQ(*Stored(w, "ABOUT"), Written(&pasted));
}

// Paste dialog from clipboard ends the designer with its own code; the
// dialog it queues reaches the manager through the event loop, which designs
// a copy under the edited key, or under the new key when creating.
TEST_F(ManagerEdit, PasteDialogFromClipboardEndsTheDesignerAndTheManagerDesignsTheClipboardDialog) {
  struct Case {
    const char* name;
    bool creating;
    const char* storedUnder;
  };
  for (const Case& c : {Case{"editing ABOUT", false, "ABOUT"}, Case{"creating", true, "NEWDLG"}}) {
    SCOPED_TRACE(c.name);
    TResourceManager* w = Open(WriteSample(std::string(c.storedUnder) + ".RES"));
    const Bytes about = *Stored(w, "ABOUT");
    auto pasted = std::make_unique<tv::TDialog>(tv::TRect(0, 0, 20, 6), "Pasted");
    pasted->Insert(new tv::TStaticText(tv::TRect(2, 2, 8, 3), "Text"));
    pasted->SetCurrent(pasted->First(), tv::TSelectMode::Normal);
    const Bytes clip = Written(pasted.get());
    S.Clipboard.Insert({std::move(pasted), "Pasted"});
    Answers.push_back(tv::cmYes);  // "Are you sure you want to paste a dialog?"
    PushCommand(cmPasteDialog);
    PushCommand(cmSaveExit);  // in the designer the manager opens on the copy
    if (c.creating) {
      Inputs.push_back("NEWDLG");
      w->Edit(nullptr, nullptr, rkDialog);
    } else {
      Focus(w, "ABOUT");
      w->Edit(nullptr, w->FocusedEntry(), rkNone);
    }
    EXPECT_FALSE(w->Modified) << "the first designer's result is dropped";
    H.Settle();
    ASSERT_TRUE(Stored(w, c.storedUnder).has_value());
    EXPECT_EQ(*Stored(w, c.storedUnder), clip);
    if (c.creating) {
      EXPECT_EQ(*Stored(w, "ABOUT"), about);
    }
    EXPECT_TRUE(w->Modified);
    EXPECT_EQ(S.Clipboard.Count(), 1) << "the entry stays in the clipboard";
    tv::Destroy(w);
    H.Settle();
    S.Clipboard.FreeAll();
  }
}

TEST_F(ManagerEdit, ADialogWithAnUnregisteredObjectOpensNoDesignerAndChangesNothing) {
  tv::TDialog dialog(tv::TRect(0, 0, 30, 8), "Odd");
  dialog.Insert(new tv::TStaticText(tv::TRect(2, 2, 8, 3), "Text"));
  Bytes odd = Written(&dialog);
  odd[26] = 0xE7;  // the static text's ObjType becomes 999
  odd[27] = 0x03;
  auto rf = resfile::TResourceFile::Init(std::make_unique<tv::TMemoryStream>());
  rf->PutBuffer(odd.data(), "ODD", odd.size());
  const std::string path = Dir.Path("ODD.RES");
  ASSERT_TRUE(resfile::Save(*rf, path).Ok());

  TResourceManager* w = Open(path);
  Focus(w, "ODD");
  // A designer that opened would wait for input the test never sends.
  w->Edit(nullptr, w->FocusedEntry(), rkNone);
  H.Settle();
  ASSERT_FALSE(Messages.empty());
  EXPECT_EQ(Messages.back(), 16395);
  EXPECT_EQ(std::get<int32_t>(MessageParams.back().at(0)), 999);
  EXPECT_EQ(*Stored(w, "ODD"), odd);
  EXPECT_FALSE(w->Modified);
}

}  // namespace
}  // namespace korm::designers::dialog::test

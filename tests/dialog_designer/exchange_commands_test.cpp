// Try dialog, the clipboard commands and writing out, on the headless driver.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <optional>

#include "../resfile/test_support.hpp"
#include "app/services/clipboard.hpp"
#include "app/services/clipboard_dialog.hpp"
#include "app/services/commands.hpp"
#include "app/services/program_files.hpp"
#include "designers/dialog/dialog_clipboard.hpp"
#include "designers/dialog/dialog_write_out.hpp"
#include "designers/dialog/exchange_commands.hpp"
#include "designers/dialog/program_dialogs.hpp"
#include "designers/dialog/try_dialog.hpp"
#include "dialog_test_support.hpp"
#include "resfile/file_operations.hpp"
#include "sourcegen/dialog_generator.hpp"
#include "tv/controls.hpp"
#include "tv/keys.hpp"

namespace korm::designers::dialog::test {
namespace {

using tv::TRect;

class Exchange : public ::testing::Test {
 protected:
  void SetUp() override {
    tv::TView::SetCommands(tv::TCommandSet::All());
    // SetUp runs once for every test in the same process and the stream registry outlives them, so
    // the records are replaced rather than added a second time.
    tv::ReplaceRegistration(app::ClipboardListRec());
    tv::ReplaceRegistration(app::ClipboardDialogRec());
    tv::ReplaceRegistration(app::ProgramFileDialogRec());
    RegisterExchangeCommands();
  }
  TDesignerEnv Env;
  // Presses the button titled title in the view on top once the program waits.
  void ThenPress(std::string_view title) {
    // The view on top is looked up when the step runs, not when it is queued. The title is kept as
    // a view of its characters, so it has to outlive the step, as a string literal does.
    Env.Then([this, title] { tv::test::QueuePress(Env.H.Driver, Env.Top(), title); });
  }
};

// Finds an input line by its exact text and returns null when there is none. A test that
// dereferences the result relies on the text being there.
TDesignInputLine* FindControlByData(const TDesignDialog& d, std::string_view data) {
  for (tv::TView* v : d.Subviews())
    if (auto* line = dynamic_cast<TDesignInputLine*>(v); line != nullptr && line->Data == data)
      return line;
  return nullptr;
}

// Input lines "aaa" (inserted first) and "bbb", a parameter text and a list
// box with test strings; "bbb" gets tab number 1.
std::unique_ptr<TDesignDialog> TryDesign() {
  tv::TDialog d(TRect(5, 2, 55, 16), "Try");
  auto* a = new tv::TInputLine(TRect(3, 2, 20, 3), 10);
  a->Data = "aaa";
  d.Insert(a);
  auto* b = new tv::TInputLine(TRect(3, 4, 20, 5), 10);
  b->Data = "bbb";
  d.Insert(b);
  d.Insert(new tv::TParamText(TRect(3, 6, 30, 7), "%d items%s.", 2));
  auto* list = new tv::TListBox(TRect(25, 2, 45, 5), 1, nullptr);
  auto strings = std::make_unique<tv::TStringCollection>(4, 4);
  for (const char* s : {"one", "two"}) strings->Insert(s);
  // The list box takes over the strings. They are part of what gets written, so the design-time
  // list box has its own "one" and "two" after reading.
  list->NewList(std::move(strings));
  d.Insert(list);
  auto design = ReadDesign(Written(&d));
  // Insertion gave "aaa" number 1 and "bbb" number 2; moving "bbb" to 1 pushes "aaa" to 2. Tab
  // order and insertion order now differ, so a test can tell which of them was used.
  design->MoveTabNumber(*FindControlByData(*design, "bbb"), 1);
  return design;
}

TEST_F(Exchange, TryDialogRunsTheControlsInTabOrderAndKeepsWhatWasTyped) {
  TDesignDialog* d = Env.Show(TryDesign());
  auto* list = FindControl<TDesignListBox>(*d);
  // The pointer is remembered because the tried dialog needs the strings as well, and the designed
  // list box must still hold this very collection afterwards.
  const tv::TObject* strings = list->List();
  std::string firstData, hint;
  bool paramZero = false;
  // The step is queued first because TryDialog returns only when the tried dialog has ended; the
  // Esc at its end makes that happen.
  Env.Then([&] {
    auto* tried = dynamic_cast<TTryDialog*>(Env.Top());
    ASSERT_NE(tried, nullptr);
    std::vector<uint8_t> rec(tried->DataSize());
    tried->GetData(rec.data());
    // The transfer record starts with the first control's data. For an input line that is a length
    // byte followed by the characters, so 4 bytes cover a text of 3; what lies behind it in the
    // field is not compared.
    firstData.assign(reinterpret_cast<const char*>(rec.data()), 4);
    // The parameter text "%d items%s." is shown with empty parameters: the number becomes 0 and
    // the string nothing, which gives "0 items."
    paramZero = Env.Shows("0 items.");
    hint = std::to_string(tried->GetHelpCtx());
    // Into "aaa": the line of tab number 2.
    tried
        ->FirstThat([](tv::TView* v) {
          auto* line = dynamic_cast<tv::TInputLine*>(v);
          return line != nullptr && line->Data == "aaa";
        })
        ->Select();
    // Focusing an input line selects its whole text, and typing would replace it. End drops the
    // selection and puts the cursor behind "aaa", so the result is "aaa!".
    Env.H.Driver.PushKey(tv::kbEnd);
    Env.H.Driver.PushText("!");
    Env.H.Driver.PushKey(tv::kbEsc);
  });
  TryDialog(*d);
  // The literal is split because a hex escape takes every hex digit that follows: in "\x03bbb" the
  // three letters would become part of the number.
  EXPECT_EQ(firstData,
            "\x03"
            "bbb");
  EXPECT_TRUE(paramZero);
  EXPECT_EQ(hint, "10312");
  // Esc ended the trial, yet the typed text is back in the designed dialog, in the control with
  // tab number 2. The text is matched by control, not by insertion order.
  EXPECT_EQ(FindControlByData(*d, "aaa!")->TabNumber, 2);
  EXPECT_EQ(list->List(), strings) << "the designed list box keeps its own strings";
  EXPECT_EQ(list->GetText(1, 10), "two");
  EXPECT_FALSE(d->Modified);
  // Text typed during a trial is neither a modification nor an undo step.
  EXPECT_EQ(undo::UndoStacks().UndoTop, nullptr);
}

// The program starts with the write commands off; the designer turns them on
// while it is selected, so that its local menu can run them.
TEST_F(Exchange, TheLocalMenuRunsWriteToResourceFileThoughTheProgramStartsWithItOff) {
  // Switched off before the dialog is shown, since being selected in Show is what turns the two
  // commands on.
  tv::TView::DisableCommands({app::cmWriteResource, app::cmWriteSource});
  TDesignDialog* d = Env.Show(TryDesign());
  EXPECT_TRUE(tv::TView::CommandEnabled(app::cmWriteResource));
  EXPECT_TRUE(tv::TView::CommandEnabled(app::cmWriteSource));
  tv::TEvent e;
  e.What = tv::evCommand;
  e.Message.Command = app::cmLocalMenu;
  Env.H.Driver.PushEvent(e);
  bool asked = false;
  // The first step finds the open menu and picks the item by its shortcut letter; the second finds
  // the dialog that the command opened. Seeing "Dialog Key" proves that the command was carried
  // out and not merely listed.
  Env.Then([&] { Env.H.Driver.PushText("r"); });  // "Write to ~r~esource file"
  Env.Then([&] {
    asked = Env.Shows("Dialog Key");
    Env.H.Driver.PushKey(tv::kbEsc);
  });
  Env.H.Settle();
  EXPECT_TRUE(asked);
  // Losing the selection has to switch both commands off again, so that they are available only
  // while a designer can answer them.
  d->SetState(tv::sfSelected, false);
  EXPECT_FALSE(tv::TView::CommandEnabled(app::cmWriteResource));
  EXPECT_FALSE(tv::TView::CommandEnabled(app::cmWriteSource));
}

// Copies made while the designer runs (clipboard, another file) hold the same
// bytes as the copy Save and exit makes once it has ended.
TEST_F(Exchange, ADialogWrittenWhileTheDesignerRunsIsNotStoredAsModal) {
  std::unique_ptr<TDesignDialog> d = TryDesign();
  std::unique_ptr<tv::TObject> during;
  Env.Then([&] {
    // Taken inside ExecView, while the designer itself has the modal flag set. The flag is part of
    // the stored state, so the copy must not carry it over.
    during = d->StandardCopy();
    tv::TEvent e;
    e.What = tv::evCommand;
    e.Message.Command = cmExitNoSave;
    Env.H.Driver.PushEvent(e);
  });
  EXPECT_EQ(Env.H.App->Desktop->ExecView(d.get()), tv::cmCancel);
  auto* copy = dynamic_cast<tv::TView*>(during.get());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->State & tv::sfModal, 0);
  // The second copy is made after the run has ended. Equal bytes mean that no other running state
  // slipped into the first one either.
  EXPECT_EQ(Written(copy), Written(d->StandardCopy().get()));
}

TEST_F(Exchange, CopyDialogThenPasteDialogHandsOverTheSameStoredDialog) {
  TDesignDialog* d = Env.Show(TryDesign());
  const std::string key = "AskDlg";
  // The dialog holds only a pointer to the key, so the string has to live as long as the dialog
  // uses it.
  d->ResourceKey = &key;
  std::string proposed;
  Env.Then([&] {
    // The screen is captured before Enter closes the description dialog; the key must stand there
    // as the proposed description.
    proposed = Env.H.Driver.Text();
    Env.H.Driver.PushKey(tv::kbEnter);
  });
  CopyDialogToClipboard(*d);
  EXPECT_NE(proposed.find("AskDlg"), std::string::npos);
  ASSERT_EQ(app::TheClipboard().Count(), 1);
  const app::TClipboardEntry& entry = app::TheClipboard().At(0);
  EXPECT_EQ(entry.Description, "AskDlg");
  EXPECT_EQ(app::ClipboardClassName(entry.Object.get()), "TDialog");
  // The clipboard holds a dialog of the standard class, not the design-time one, with the bytes
  // that StandardCopy would give.
  EXPECT_EQ(Written(entry.Object.get()), Written(d->StandardCopy().get()));

  // No: nothing happens; Yes and the entry: the manager gets the entry's
  // dialog itself, and the designer ends.
  auto command = [this](uint16_t c) {
    Env.Then([this, c] {
      tv::TEvent e;
      e.What = tv::evCommand;
      e.Message.Command = c;
      Env.H.Driver.PushEvent(e);
    });
  };
  // Delete takes the dialog off the desktop without destroying it. ExecView inserts its view
  // itself, so the dialog may not be on the desktop already, and from here on the test owns it.
  Env.H.App->Desktop->Delete(d);
  std::unique_ptr<TDesignDialog> owned(d);
  // The script asks twice. After No the designer has to be still running, or the second command
  // would find nobody to answer it; after Yes the clipboard dialog opens and Enter takes its only
  // entry.
  command(cmPasteDialog);
  ThenPress("~N~o");
  command(cmPasteDialog);
  ThenPress("~Y~es");
  Env.Then([&] { Env.H.Driver.PushKey(tv::kbEnter); });  // the clipboard dialog
  EXPECT_EQ(Env.H.App->Desktop->ExecView(d), cmPasteDialog);
  tv::TEvent handed;
  // The designer leaves a command behind for the program before it ends. The pointer in it is the
  // clipboard's own object, not a copy, and the entry stays, so the receiver does not own it.
  Env.H.App->GetEvent(handed);
  EXPECT_EQ(handed.What, tv::evCommand);
  EXPECT_EQ(handed.Message.Command, app::cmDesignDialog);
  EXPECT_EQ(handed.Message.InfoPtr, entry.Object.get());
  EXPECT_EQ(app::TheClipboard().Count(), 1) << "the entry stays";
}

TEST_F(Exchange, CopiedControlGoesAloneAndPastesAtThreeThreeWithTheNextTabNumber) {
  tv::TDialog std(TRect(5, 2, 55, 16), "Lists");
  auto* bar = new tv::TScrollBar(TRect(20, 8, 21, 12));
  std.Insert(bar);
  auto* box = new tv::TListBox(TRect(5, 8, 20, 12), 1, bar);
  std.Insert(box);
  std.Insert(new tv::TLabel(TRect(5, 7, 12, 8), "~L~ist", box));
  // The list box has a scroll bar and a label attached, so the copy can show that a control goes
  // without the views linked to it.
  TDesignDialog* d = Env.Show(ReadDesign(Written(&std)));
  const int before = d->ControlCount;
  FindControl<TDesignListBox>(*d)->View().Select();

  Env.Then([&] { Env.H.Driver.PushKey(tv::kbEnter); });
  // False copies and leaves the control in place; true cuts it, that is, posts a delete
  // afterwards.
  CopySelectedControl(*d, false);
  ASSERT_EQ(app::TheClipboard().Count(), 1);
  const app::TClipboardEntry& entry = app::TheClipboard().At(0);
  EXPECT_EQ(entry.Description, "ListBox");
  auto* copied = dynamic_cast<tv::TListBox*>(entry.Object.get());
  ASSERT_NE(copied, nullptr);
  // The scroll bar is not copied along, so the link to it has to be cleared in the copy rather
  // than refer to a view that is not there.
  EXPECT_EQ(copied->VScrollBar, nullptr);

  Env.Then([&] { Env.H.Driver.PushKey(tv::kbEnter); });  // the clipboard dialog
  PasteControl(*d);
  // The pasted control becomes the current one, which is how the test gets hold of it.
  auto* pasted = dynamic_cast<TDesignListBox*>(d->Current);
  ASSERT_NE(pasted, nullptr);
  EXPECT_EQ(d->ControlCount, before + 1);
  EXPECT_EQ(pasted->Origin.X, 3);
  EXPECT_EQ(pasted->Origin.Y, 3);
  // With 3 controls before, the new one gets number 4: pasting appends to the tab order and
  // renumbers nothing.
  EXPECT_EQ(pasted->TabNumber, before + 1);
  EXPECT_EQ(pasted->VScrollBar, nullptr);
  EXPECT_TRUE(d->Modified);
  // One undo step takes the whole paste back.
  undo::UndoLast();
  EXPECT_EQ(d->ControlCount, before);
}

TEST_F(Exchange, CutWithTheDescriptionCancelledStillDeletesAndPasteIntoAFullDialogIsRefused) {
  tv::TDialog full(TRect(0, 0, 78, 22), "Full");
  // The texts fill a grid 70 columns wide so that they stay within the frame. For i = 75 the cell
  // is x = 1 + 5 = 6, y = 1 + 1 = 2.
  for (int i = 0; i < MaxControls; ++i)
    full.Insert(new tv::TStaticText(TRect(1 + i % 70, 1 + i / 70, 2 + i % 70, 2 + i / 70), "x"));
  TDesignDialog* d = Env.Show(ReadDesign(Written(&full)));
  ASSERT_EQ(d->ControlCount, MaxControls);
  bool refused = false;
  Env.Then([&] {
    refused = Env.Shows("more than 255");
    Env.H.Driver.PushKey(tv::kbEnter);
  });
  // With no room left, the message comes up at once in place of the choice from the clipboard, and
  // confirming it leaves the dialog as it was.
  PasteControl(*d);
  EXPECT_TRUE(refused);
  EXPECT_EQ(d->ControlCount, MaxControls);

  d->SelectTab(1);
  // Esc in the description dialog gives up the copy but not the cut: the clipboard stays empty and
  // the control still goes. Undo is then the way to get it back, as the last lines check.
  Env.Then([&] { Env.H.Driver.PushKey(tv::kbEsc); });
  CopySelectedControl(*d, true);
  Env.H.Settle();  // the posted delete
  EXPECT_EQ(app::TheClipboard().Count(), 0);
  EXPECT_EQ(d->ControlCount, MaxControls - 1);
  undo::UndoLast();
  EXPECT_EQ(d->ControlCount, MaxControls);
}

TEST_F(Exchange, SourceOptionsAndObjectTypeTextsAsTheGeneratorTakesThem) {
  TDlgWrSrcOptRec rec;
  // A fresh record asks for the transfer record alone, which is what the options dialog offers as
  // its preset.
  EXPECT_EQ(SourceOptions(rec), sourcegen::goTransferRecord);
  // The options are bits: 3 = 1 + 2 selects the inherited methods and the registration record, and
  // leaves out the transfer record, which is bit 4.
  rec.Options = 3;
  EXPECT_EQ(SourceOptions(rec), sourcegen::goInheritedMethods | sourcegen::goRegistrationRecord);
  // The number fields' one rule: 16 bits, and no number is no value.
  for (auto [text, value] : {std::pair<std::string_view, std::optional<uint16_t>>{"1000", 1000},
                             {"$3E8", 1000},
                             {"$fFfF", 65535},
                             {"99999", 34463},
                             {"0", 0},
                             {"1A", std::nullopt},
                             {"12$", std::nullopt},
                             {"$", std::nullopt},
                             {"  42", std::nullopt},
                             {"", std::nullopt}})
    EXPECT_EQ(ObjTypeValue(text), value) << text;
}

TEST_F(Exchange, WriteToResourceFileKeepsTheFilesOtherResourcesAndReplacesTheKey) {
  korm::test::TTempDir dir;
  const std::string path = dir.Path("OUT.RES");
  // The file already holds a "Try" with other contents and an unrelated "Other", so replacing and
  // keeping are both put to the test.
  korm::test::WriteFile(
      path, korm::test::MakeBlock({{"Other", korm::test::Object(52, std::string(6, '\0'))},
                                   {"Try", korm::test::Object(1, std::string(22, '\0'))}}));
  TDesignDialog* d = Env.Show(TryDesign());
  const std::string key = "Try";
  d->ResourceKey = &key;
  Env.Then([&] { Env.H.Driver.PushKey(tv::kbEnter); });  // the key as proposed
  Env.Then([&] {
    Env.H.Driver.PushText(path);
    Env.H.Driver.PushKey(tv::kbEnter);
  });
  WriteDialogToResourceFile(*d);
  std::unique_ptr<resfile::TResourceFile> rf;
  ASSERT_TRUE(resfile::OpenForReading(path, rf));
  EXPECT_NE(rf->Find("Other"), nullptr);
  const resfile::TResourceItem* e = rf->Find("Try");
  ASSERT_NE(e, nullptr);
  // The file is opened anew, so the comparison is with what reached the disk. The stored bytes
  // must be the standard copy, not the old object of that key.
  EXPECT_EQ(rf->StoredBytes(*e).value(), Written(d->StandardCopy().get()));
  EXPECT_FALSE(d->Modified);
}

TEST_F(Exchange, WriteToResourceFileRefusesAnEmptyKeyAndAsksAgain) {
  korm::test::TTempDir dir;
  const std::string path = dir.Path("OUT.RES");
  TDesignDialog* d = Env.Show(TryDesign());
  Env.Then([&] {
    // The proposed key is cleared and confirmed, which has to be answered with a message and not
    // with a file dialog.
    TDialogFields(*static_cast<tv::TGroup*>(Env.Top())).SetText(0, "");
    Env.H.Driver.PushKey(tv::kbEnter);
  });
  bool refused = false;
  Env.Then([&] {
    refused = Env.Shows("A resource key cannot be empty.");
    Env.H.Driver.PushKey(tv::kbEnter);
  });
  Env.Then([&] {
    auto* box = dynamic_cast<tv::TDialog*>(Env.Top());
    ASSERT_NE(box, nullptr);
    // The title shows that the key is asked for again after the message, so the user can correct
    // it without starting the command over.
    EXPECT_EQ(box->Title, "Dialog Key");
    TDialogFields(*box).SetText(0, "Kept");
    Env.H.Driver.PushKey(tv::kbEnter);
  });
  Env.Then([&] {
    Env.H.Driver.PushText(path);
    Env.H.Driver.PushKey(tv::kbEnter);
  });
  WriteDialogToResourceFile(*d);
  EXPECT_TRUE(refused);
  std::unique_ptr<resfile::TResourceFile> rf;
  ASSERT_TRUE(resfile::OpenForReading(path, rf));
  // The file did not exist before, so writing created it, and the refused empty key left no entry
  // in it.
  EXPECT_EQ(rf->Count(), 1);
  EXPECT_NE(rf->Find("Kept"), nullptr);
}

TEST_F(Exchange, WriteToResourceFileRefusesAFileWithoutResourcesAndKeepsItsBytes) {
  korm::test::TTempDir dir;
  const std::string path = dir.Path("NOTES.PAS");
  const korm::test::Bytes text{'b', 'e', 'g', 'i', 'n', '\r', '\n', 'e', 'n', 'd', '.'};
  // The file has contents but is no resource file. Writing a resource into it would destroy the
  // text, so the command must refuse before it changes a byte.
  korm::test::WriteFile(path, text);
  TDesignDialog* d = Env.Show(TryDesign());
  Env.Then([&] { Env.H.Driver.PushKey(tv::kbEnter); });  // the key as proposed
  Env.Then([&] {
    Env.H.Driver.PushText(path);
    Env.H.Driver.PushKey(tv::kbEnter);
  });
  bool refused = false;
  Env.Then([&] {
    refused = Env.Shows("no resource file:");
    Env.H.Driver.PushKey(tv::kbEnter);
  });
  WriteDialogToResourceFile(*d);
  EXPECT_TRUE(refused);
  EXPECT_EQ(korm::test::ReadFile(path), text);
}

TEST_F(Exchange, WriteToSourceFileWithThePresetOptionsWritesTheRecordAndTheMakeFunction) {
  korm::test::TTempDir dir;
  const std::string path = dir.Path("NEW.DLG");
  // A design dialog without controls gives the shortest output, so the start of the file can be
  // compared literally. Its record has no fields and, with no resource key set, the names are
  // built on "Dialog".
  TDesignDialog* d = Env.Show(std::make_unique<TDesignDialog>());
  Env.Then([&] {
    Env.H.Driver.PushText(path);
    Env.H.Driver.PushKey(tv::kbEnter);
  });
  ThenPress("~G~enerate");
  WriteDialogToSourceFile(*d);
  korm::test::Bytes text = korm::test::ReadFile(path);
  EXPECT_TRUE(std::string(text.begin(), text.end())
                  .starts_with("type\r\n  TDialogData = record\r\n  end;\r\n\r\n"
                               "function MakeDialog: PDialog;\r\n"));
  // The preset does not include the registration record, so no trace of one may appear.
  EXPECT_EQ(std::string(text.begin(), text.end()).find("TStreamRec"), std::string::npos);
}

// An object type that is no number is refused as in every number field: the
// options dialog stays with the text kept and focused, nothing is written
// until a number is typed, and that number is the registration's ObjType.
TEST_F(Exchange, WriteToSourceFileRefusesAnObjectTypeThatIsNoNumberAndKeepsTheDialog) {
  korm::test::TTempDir dir;
  const std::string path = dir.Path("REG.DLG");
  TDesignDialog* d = Env.Show(std::make_unique<TDesignDialog>());
  const std::string key = "Reg";
  // The key supplies the generated names: "Reg" becomes RReg in the registration checked at the
  // end.
  d->ResourceKey = &key;
  Env.Then([&] {
    Env.H.Driver.PushText(path);
    Env.H.Driver.PushKey(tv::kbEnter);
  });
  // Each wrong text queues four steps: fill in, press Generate, confirm the message, look at the
  // dialog that stayed. The second round goes on in that same dialog. The text is captured by
  // value because the loop has moved on by the time a step runs.
  for (const char* wrong : {"1A", ""}) {
    Env.Then([&, wrong] {
      TDialogFields f(*static_cast<tv::TGroup*>(Env.Top()));
      // The bits 2 and 4 make 6. The registration has to be among them, since the object type is
      // written only as part of it.
      f.SetValue(0, 2 | 4);  // the registration record and the transfer record
      f.SetText(1, wrong);
    });
    ThenPress("~G~enerate");
    Env.Then([&, wrong] {
      EXPECT_TRUE(Env.Shows("\"" + std::string(wrong) + "\" is not a number.")) << wrong;
      tv::test::QueuePress(Env.H.Driver, Env.Top(), "O~K~");
    });
    Env.Then([&, wrong] {
      auto* options = dynamic_cast<tv::TDialog*>(Env.Top());
      ASSERT_NE(options, nullptr);
      EXPECT_EQ(options->Title, "Dialog source generation");
      TDialogFields f(*options);
      EXPECT_EQ(f.Text(1), wrong);
      // The focus must be on the refused field, so that the user can correct it straight away.
      EXPECT_EQ(options->Current, f.Line(1));
      EXPECT_FALSE(std::filesystem::exists(path));
    });
  }
  // After both refusals a valid number is typed into the dialog that is still open. $3E8 is 1000,
  // and the generated source has it in decimal.
  Env.Then([&] { TDialogFields(*static_cast<tv::TGroup*>(Env.Top())).SetText(1, "$3E8"); });
  ThenPress("~G~enerate");
  // Called only now, with the whole script queued, because it returns when the source is written.
  WriteDialogToSourceFile(*d);
  korm::test::Bytes bytes = korm::test::ReadFile(path);
  const std::string text(bytes.begin(), bytes.end());
  EXPECT_NE(text.find("  RReg: TStreamRec = \r\n    (ObjType: 1000;\r\n"), std::string::npos)
      << text;
}

}  // namespace
}  // namespace korm::designers::dialog::test

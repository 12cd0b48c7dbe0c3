// Message boxes and input boxes: layout, the returned command, the typed text.
#include <gtest/gtest.h>

#include "tv/keys.hpp"
#include "tv/msgbox.hpp"
#include "tv/validator.hpp"
#include "ui_test_support.hpp"

namespace tv {
namespace {

using test::ExpectRows;
using test::QueuePress;
using test::THarness;

// MessageBox returns only once the box is closed, so the checks and the button press sit in
// WhenEmpty, which runs when the input is used up. It must be set before the call.
TEST(MessageBox, AConfirmationShowsTheTextAndThreeCentredButtons) {
  THarness h;
  bool shown = false;
  h.Driver.WhenEmpty = [&](THeadlessDriver& d) {
    // 40 x 9 in the middle of the desktop, the text wrapped inside (3, 2) to
    // (38, 6), the buttons centred on row 6.
    shown = true;
    test::ExpectSnapshot(d, "framework_msgbox_confirm");
    QueuePress(d, h.App.get(), "~N~o");
  };
  uint16_t r = MessageBox("Are you sure you want to delete resource %s?", {std::string("ABC")},
                          mfConfirmation | mfYesNoCancel);
  // Without this, checks inside a callback that never ran would pass unnoticed.
  EXPECT_TRUE(shown);
  EXPECT_EQ(r, cmNo);
  // Cleared before Settle, which would otherwise run out of input and look for the No button of a
  // closed box.
  h.Driver.WhenEmpty = nullptr;
  h.Settle();
  EXPECT_EQ(h.App->Desktop->Count(), 1);  // only the background is left
  EXPECT_EQ(h.Driver.Find("Confirm").X, -1);
}

TEST(MessageBox, KindsGiveTheTitleAndButtonsTheirCommands) {
  struct Case {
    uint16_t options;
    const char* title;
    const char* press;
    uint16_t result;
  };
  for (const Case& c : {Case{mfError | mfOKButton, "Error", "O~K~", cmOk},
                        Case{mfWarning | mfOKButton, "Warning", "O~K~", cmOk},
                        Case{mfInformation | mfYesNoCancel, "Information", "~Y~es", cmYes},
                        Case{mfConfirmation | mfOKCancel, "Confirm", "Cancel", cmCancel}}) {
    // A fresh program for each case, so no box or input carries over.
    THarness h;
    bool titled = false;
    h.Driver.WhenEmpty = [&](THeadlessDriver& d) {
      // Looked up before the press, while the box is still open.
      titled = d.Find(std::string(" ") + c.title + " ").X >= 0;
      QueuePress(d, h.App.get(), c.press);
    };
    EXPECT_EQ(MessageBox("Text", c.options), c.result) << c.title;
    EXPECT_TRUE(titled) << c.title;
  }
}

TEST(MessageBox, LinesBreakAtCarriageReturnAndCentreAfterCtrlC) {
  THarness h;
  h.Driver.WhenEmpty = [&](THeadlessDriver& d) {
    // The box starts at column 20, (80 - 40) / 2. Its text area is 35 wide from column 3, so the 7
    // letters of "centred" start at 3 + (35 - 7) / 2 = 17.
    ExpectRows(d, 10, {"░░░░░░░░░░░░░░░░░░░░║  first line                          ║"});
    ExpectRows(d, 11, {"░░░░░░░░░░░░░░░░░░░░║                centred               ║"});
    d.PushKey(kbEsc);
  };
  // The literal is split because \x takes every hex digit after it: "\x03centred" would read "ce"
  // as part of the number. Esc answers cmCancel although the box has only an OK button.
  EXPECT_EQ(MessageBox("first line\r\x03"
                       "centred",
                       mfInformation | mfOKButton),
            cmCancel);
}

TEST(MessageBox, WithoutAProgramItAnswersCancel) {
  // No THarness is created here, so the call must return without waiting for input.
  EXPECT_EQ(MessageBox("nobody sees this", mfError | mfOKButton), cmCancel);
}

TEST(InputBox, ReturnsTheTypedTextOnOkAndKeepsItOnCancel) {
  THarness h;
  std::string s = "Dialog";
  h.Driver.WhenEmpty = [&](THeadlessDriver& d) {
    EXPECT_GE(d.Find("Identifier").X, 0);
    EXPECT_GE(d.Find("Key").X, 0);
    // The typed text replaces the initial "Dialog" instead of being added to it; \r is Enter and
    // accepts.
    d.PushText("Abc\r");
  };
  EXPECT_EQ(InputBox("Identifier", "~K~ey", s, 30), cmOk);
  EXPECT_EQ(s, "Abc");

  // \x1B is Esc: "zzz" is dropped and s keeps the text accepted before.
  h.Driver.WhenEmpty = [&](THeadlessDriver& d) { d.PushText("zzz\x1B"); };
  EXPECT_EQ(InputBox("Identifier", "~K~ey", s, 30), cmCancel);
  EXPECT_EQ(s, "Abc");
}

}  // namespace
}  // namespace tv

namespace tv {
namespace {

TEST(MessageBox, ValidatorErrorsAppearInAnErrorBoxWhileAProgramRuns) {
  test::THarness h;
  std::string shownText;
  h.Driver.WhenEmpty = [&](THeadlessDriver& d) {
    // The screen is copied while the box is up, since it is gone by the time Valid returns.
    if (d.Find("Error").X >= 0) shownText = d.Text();
    test::QueuePress(d, h.App.get(), "O~K~");
  };
  TRangeValidator range(1, 9);
  EXPECT_FALSE(range.Valid("12"));
  h.Driver.WhenEmpty = nullptr;
  EXPECT_NE(shownText.find("1"), std::string::npos);
  EXPECT_NE(shownText.find("9"), std::string::npos);
}

}  // namespace
}  // namespace tv

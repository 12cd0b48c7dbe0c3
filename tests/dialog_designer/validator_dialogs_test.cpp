// The validator of a designed input line: "Select validator" and the four
// dialogs of the kinds, with sets and pictures that do not parse, Cancel that
// leads back to the choice, and a missing dialog.
#include <gtest/gtest.h>

#include <string>

#include "designers/dialog/validator_dialogs.hpp"
#include "option_test_support.hpp"
#include "tv/cluster.hpp"
#include "tv/keys.hpp"

namespace korm::designers::dialog {
namespace {

// Finds an input line by counting, starting at 0. The result is null when top is no group or has
// too few input lines, and the callers check for that.
tv::TInputLine* InputLineOf(tv::TView* top, int index) {
  int seen = 0;
  tv::TInputLine* found = nullptr;
  auto* g = dynamic_cast<tv::TGroup*>(top);
  if (g == nullptr) return nullptr;
  // Walks the subviews from last to first, which in the range dialog makes the lower limit number
  // 0 and the upper one number 1. The counter below is advanced after the cast has succeeded, so
  // labels and buttons are not counted.
  for (auto it = g->Subviews().rbegin(); it != g->Subviews().rend(); ++it)
    if (auto* line = dynamic_cast<tv::TInputLine*>(*it); line && seen++ == index) found = line;
  return found;
}

// Types text into input line index of the dialog on top, replacing its text.
void Fill(test::TOptionsEnv& env, int index, std::string_view text) {
  tv::TInputLine* line = InputLineOf(env.Top(), index);
  // This leaves Fill alone; the calling step goes on and presses its button, so the dialog still
  // gets an answer.
  ASSERT_NE(line, nullptr) << "no input line " << index << " in " << env.TopTitle();
  line->SetText(text);
}

// The "?" for a missing line makes the caller's comparison fail with a readable value and avoids
// reading through a null pointer.
std::string Shown(test::TOptionsEnv& env, int index) {
  tv::TInputLine* line = InputLineOf(env.Top(), index);
  return line != nullptr ? line->Data : "?";
}

// Chooses radio button kind in "Select validator" and presses OK.
void Choose(test::TOptionsEnv& env, TValidatorKind kind, TValidatorKind shownFirst) {
  // The two kinds are captured by value because the step runs after Choose has returned. env is
  // captured by reference and has to outlive the queue.
  env.Then([&env, kind, shownFirst] {
    ASSERT_EQ(env.TopTitle(), "Select validator");
    auto* type = dynamic_cast<tv::TCluster*>(static_cast<tv::TGroup*>(env.Top())->Current);
    ASSERT_NE(type, nullptr);
    // The radio buttons stand in the order of TValidatorKind, so a kind can be compared with the
    // cluster's Value and assigned to it directly.
    EXPECT_EQ(type->Value, uint32_t(shownFirst));
    type->Value = uint32_t(kind);
    env.Press("O~K~");
  });
}

TEST(ValidatorDialogs, FilterSetsAreShownAsSetsAndRefusedWhenTheyDoNotParse) {
  test::TOptionsEnv env;
  tv::TInputLine line(tv::TRect(3, 3, 15, 4), 79);
  Choose(env, TValidatorKind::Filter, TValidatorKind::None);
  env.Then([&] {
    EXPECT_EQ(env.TopTitle(), "Edit filter validator");
    EXPECT_EQ(Shown(env, 0), "[]");
    // Characters in a set need quotes, so this one does not parse, while the quoted form further
    // down does.
    Fill(env, 0, "[a..c]");
    env.Press("O~K~");
  });
  env.Then([&] {
    EXPECT_TRUE(env.Shows("Syntax error."));
    env.Press("O~K~");
  });
  env.Then([&] {
    EXPECT_EQ(env.TopTitle(), "Edit filter validator");
    EXPECT_EQ(Shown(env, 0), "[]");  // the text it first showed
    Fill(env, 0, "['a'..'c']");
    env.Press("O~K~");
  });
  // A single call plays all the steps above: the choice, the refused set, the error box and the
  // corrected set.
  SelectValidator(line);
  auto* filter = dynamic_cast<tv::TFilterValidator*>(line.Validator.get());
  ASSERT_NE(filter, nullptr);
  EXPECT_EQ(KindOf(filter), TValidatorKind::Filter);
  EXPECT_TRUE(filter->ValidChars.test('a') && filter->ValidChars.test('c'));
  EXPECT_FALSE(filter->ValidChars.test('d'));

  // Opened again it shows the set in the same form; Cancel leads back to the
  // choice, whose Cancel keeps the validator.
  Choose(env, TValidatorKind::Filter, TValidatorKind::Filter);
  env.Then([&] {
    EXPECT_EQ(Shown(env, 0), "['a'..'c']");
    env.Press("Cancel");
  });
  env.Then([&] {
    EXPECT_EQ(env.TopTitle(), "Select validator");
    env.Press("Cancel");
  });
  SelectValidator(line);
  // The pointer itself is compared: cancelling must keep the same validator object, not an equal
  // new one.
  EXPECT_EQ(line.Validator.get(), filter);
}

TEST(ValidatorDialogs, RangeShowsItsLimitsAndNoneRemovesTheValidator) {
  test::TOptionsEnv env;
  tv::TInputLine line(tv::TRect(3, 3, 15, 4), 79);
  Choose(env, TValidatorKind::Range, TValidatorKind::None);
  env.Then([&] {
    // Without a range validator on the line, both limits start at 0.
    EXPECT_EQ(Shown(env, 0), "0");
    EXPECT_EQ(Shown(env, 1), "0");
    Fill(env, 0, "-999999999");
    Fill(env, 1, "99");
    env.Press("O~K~");
  });
  SelectValidator(line);
  auto* range = dynamic_cast<tv::TRangeValidator*>(line.Validator.get());
  ASSERT_NE(range, nullptr);
  EXPECT_EQ(range->Min, -999999999);
  EXPECT_EQ(range->Max, 99);

  Choose(env, TValidatorKind::Range, TValidatorKind::Range);
  env.Then([&] {
    EXPECT_EQ(Shown(env, 1), "99");
    // The largest 32-bit signed value is 2147483647, so this is the first number too big.
    Fill(env, 1, "2147483648");  // beyond a LongInt: the field refuses it
    env.Press("O~K~");
  });
  env.Then([&] {
    EXPECT_EQ(env.TopTitle(), "Error");
    env.Press("O~K~");
  });
  env.Then([&] {
    EXPECT_EQ(env.TopTitle(), "Edit range validator");
    env.Press("Cancel");
  });
  // Cancel in the range dialog brings the choice back, and this step answers it. It still shows
  // Range, since the refused limit changed nothing on the line.
  Choose(env, TValidatorKind::None, TValidatorKind::Range);
  SelectValidator(line);
  EXPECT_EQ(line.Validator, nullptr);
}

TEST(ValidatorDialogs, PicturesAreCheckedAsThePictureValidatorChecksThem) {
  test::TOptionsEnv env;
  tv::TInputLine line(tv::TRect(3, 3, 15, 4), 79);
  Choose(env, TValidatorKind::Picture, TValidatorKind::None);
  env.Then([&] {
    Fill(env, 0, "{##");
    // The check box is found by its type. Setting Value to 1 ticks its first item, which becomes
    // voFill in the validator's options.
    for (tv::TView* v : static_cast<tv::TGroup*>(env.Top())->Subviews())
      if (auto* autoFill = dynamic_cast<tv::TCluster*>(v)) autoFill->Value = 1;
    env.Press("O~K~");
  });
  env.Then([&] {
    EXPECT_TRUE(env.Shows("Syntax error."));
    env.Press("O~K~");
  });
  env.Then([&] {
    // Unlike the filter dialog, which goes back to its first text, this one keeps the faulty
    // picture after the error.
    EXPECT_EQ(Shown(env, 0), "{##");  // what was typed, to be mended
    Fill(env, 0, "{##}-##");
    env.Press("O~K~");
  });
  SelectValidator(line);
  auto* picture = dynamic_cast<tv::TPXPictureValidator*>(line.Validator.get());
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->Pic, "{##}-##");
  // The box was ticked before the error and not touched again, so this also shows that the tick
  // survived the refused attempt.
  EXPECT_EQ(picture->Options & tv::voFill, tv::voFill);

  // An empty picture removes the validator.
  env.Then([&] {
    EXPECT_EQ(Shown(env, 0), "{##}-##");
    Fill(env, 0, "");
    env.Press("O~K~");
  });
  // Calls the picture dialog directly, so no step for the choice is needed. Removing the validator
  // counts as accepted, not cancelled.
  EXPECT_EQ(EditPictureValidator(line), TValidatorEdit::Accepted);
  EXPECT_EQ(line.Validator, nullptr);
}

TEST(ValidatorDialogs, ALookupCancelledKeepsTheOldStringsAndSkipsEmptyOnes) {
  test::TOptionsEnv env;
  tv::TInputLine line(tv::TRect(3, 3, 15, 4), 79);
  auto strings = std::make_unique<tv::TStringCollection>(4, 1);
  // AtInsert keeps the given order and the empty string, so the dialog gets a list that is neither
  // sorted nor free of empty texts.
  for (const char* s : {"", "red", "green"}) strings->AtInsert(strings->Count(), s);
  line.SetValidator(std::make_unique<tv::TStringLookUpValidator>(std::move(strings)));
  tv::TValidator* old = line.Validator.get();
  env.Then([&] {
    // Sorted and without the empty string.
    EXPECT_TRUE(env.Shows("green"));
    EXPECT_TRUE(env.Shows("red"));
    // Deletes an item from the list on show before cancelling, so the test would notice if the
    // dialog worked on the validator's own strings.
    env.Key(tv::kbDel);
    env.Press("Cancel");
  });
  EXPECT_EQ(EditLookupValidator(line), TValidatorEdit::Cancelled);
  EXPECT_EQ(line.Validator.get(), old);
  // All three strings are still there, the empty one included: sorting, skipping and deleting
  // touched the dialog's copy.
  EXPECT_EQ(static_cast<tv::TStringLookUpValidator*>(old)->Strings->Count(), 3);
}

TEST(ValidatorDialogs, AMissingDialogIsReportedAndTheChoiceIsNotOfferedAgain) {
  test::TOptionsEnv env;
  // Deleted after env has been set up and before SelectValidator asks for the dialog, so loading
  // it fails.
  app::Shell().ProgramResources->Delete("FilterValOptDlg");
  tv::TInputLine line(tv::TRect(3, 3, 15, 4), 79);
  // The choice is answered once. If it were offered again after the error, no step would be left
  // to close it.
  Choose(env, TValidatorKind::Filter, TValidatorKind::None);
  env.Then([&] {
    // The message names the dialog that could not be loaded.
    EXPECT_TRUE(env.Shows("FilterValOptDlg"));
    env.Press("O~K~");
  });
  SelectValidator(line);
  EXPECT_EQ(line.Validator, nullptr);
}

}  // namespace
}  // namespace korm::designers::dialog

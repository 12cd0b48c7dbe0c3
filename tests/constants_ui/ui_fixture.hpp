// Helpers of the constant UI tests: the behaviour classes in force for one
// test, a scripted run of modal dialogs on the headless screen and lookups of
// the views they show.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "constants/ui/registration.hpp"
#include "streams/registration.hpp"
#include "tv/dialog.hpp"
#include "tv/keys.hpp"
#include "ui_test_support.hpp"

namespace korm::constants::test {

// The start-up registration with the constant UI's behaviour classes in force
// while it lives; afterwards the streams/ record classes are in force again,
// as the start-up registration has them, so that a later test in the process
// (and the program's resources it may write) finds the records it expects.
class TConstantsUiInForce {
 public:
  TConstantsUiInForce() {
    streams::RegisterKormTypes();
    RegisterConstantsUI();
  }
  ~TConstantsUiInForce() {
    for (tv::TStreamRec* rec :
         {&streams::RNumberInputLineBase, &streams::RConstListButtonBase,
          &streams::RConstNameViewBase, &streams::RConstListBoxBase, &streams::RConstEditDialogBase,
          &streams::RMenuItemFieldBase, &streams::RMenuConstNameViewBase,
          &streams::RMenuConstListButtonBase})
      tv::ReplaceRegistration(*rec);
  }
  TConstantsUiInForce(const TConstantsUiInForce&) = delete;
  TConstantsUiInForce& operator=(const TConstantsUiInForce&) = delete;
};

// Steps that run one by one each time the program waits for input; a run
// that needs more steps than given fails and is ended with Esc.
struct TScript {
  explicit TScript(tv::test::THarness& h) : H(h) {
    H.Driver.WhenEmpty = [this](tv::THeadlessDriver& d) {
      if (Next < Steps.size()) {
        Steps[Next++](d);
      } else {
        ADD_FAILURE() << "the script ran out after " << Steps.size() << " steps";
        d.PushKey(tv::kbEsc);
      }
    };
  }
  ~TScript() { H.Driver.WhenEmpty = nullptr; }
  TScript& Then(std::function<void(tv::THeadlessDriver&)> step) {
    Steps.push_back(std::move(step));
    return *this;
  }
  bool Done() const { return Next == Steps.size(); }

  tv::test::THarness& H;
  std::vector<std::function<void(tv::THeadlessDriver&)>> Steps;
  size_t Next = 0;
};

using tv::test::FindView;

// The dialog at the top of the desktop.
inline tv::TDialog* TopDialog(tv::test::THarness& h) {
  return dynamic_cast<tv::TDialog*>(h.App->Desktop->First());
}

// The screen text from the cell at p on, as many characters as want has.
inline std::string ScreenAt(tv::THeadlessDriver& d, tv::TPoint p, size_t length) {
  std::string text;
  for (size_t i = 0; i < length && p.X + int(i) < d.ScreenSize().X; ++i)
    text.push_back(char(d.CharAt(p.X + int(i), p.Y)));
  return text;
}

}  // namespace korm::constants::test

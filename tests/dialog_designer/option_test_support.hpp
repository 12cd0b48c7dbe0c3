// The designer's environment with what the option dialogs add: the number
// fields' and the option dialogs' classes in force, and a few steps of a
// script in whichever dialog runs on top.
#pragma once

#include <string>
#include <string_view>

#include "constants/ui/registration.hpp"
#include "designers/dialog/option_registration.hpp"
#include "dialog_test_support.hpp"
#include "tv/dialog.hpp"

namespace korm::designers::dialog::test {

struct TOptionsEnv : TDesignerEnv {
  TOptionsEnv() {
    constants::RegisterConstantsUI();
    RegisterOptionClasses();
  }

  std::string TopTitle() const {
    auto* d = dynamic_cast<tv::TDialog*>(Top());
    return d != nullptr ? d->Title : std::string();
  }
  void Press(std::string_view title) { tv::test::QueuePress(H.Driver, Top(), title); }
  void Key(uint16_t keyCode) { H.Driver.PushKey(keyCode); }
  void Type(std::string_view text) { H.Driver.PushText(text); }
};

}  // namespace korm::designers::dialog::test

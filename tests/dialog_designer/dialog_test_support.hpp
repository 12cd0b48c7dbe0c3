// Shared helpers of the dialog designer's tests: dialogs built with the
// standard classes and written to bytes, read back with the design-time
// classes, and the program as far as the designer needs it on the headless
// driver (the program's resources, messages and local menus).
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/services/shell.hpp"
#include "designers/common/designer_registry.hpp"
#include "designers/dialog/design_controls.hpp"
#include "designers/dialog/design_dialog.hpp"
#include "streams/registration.hpp"
#include "support/shell_resources.hpp"
#include "tv/frame.hpp"
#include "tv/string_list.hpp"
#include "ui_test_support.hpp"
#include "undo/undo_stack.hpp"

namespace korm::designers::dialog::test {

using Bytes = std::vector<uint8_t>;

// The bytes of obj written with the classes in force.
inline Bytes Written(const tv::TObject* obj) {
  tv::TMemoryStream s;
  s.Put(obj);
  EXPECT_EQ(s.Status, tv::stOk);
  return s.Bytes();
}

// A dialog read from bytes with the design-time classes in force.
inline std::unique_ptr<TDesignDialog> ReadDesign(const Bytes& bytes) {
  tv::TMemoryStream s;
  s.Assign(bytes);
  std::unique_ptr<tv::TObject> obj;
  {
    auto designTime = DesignTimeClasses();
    obj = s.Get();
  }
  EXPECT_EQ(s.Status, tv::stOk);
  auto* d = dynamic_cast<TDesignDialog*>(obj.get());
  EXPECT_NE(d, nullptr);
  if (d != nullptr) obj.release();
  return std::unique_ptr<TDesignDialog>(d);
}

// The bytes of a design dialog as the designer writes them.
inline Bytes WrittenByDesigner(const TDesignDialog& d) {
  auto designTime = DesignTimeClasses();
  return Written(&d);
}

// The design-time control of the dialog whose class is T and whose text or
// title is text (the first one when text is empty).
template <class T>
T* FindControl(const tv::TGroup& d, std::string_view text = {}) {
  for (tv::TView* v : d.Subviews()) {
    auto* c = dynamic_cast<T*>(v);
    if (c == nullptr) continue;
    if constexpr (requires { c->Title; }) {
      if (text.empty() || c->Title == text) return c;
    } else if constexpr (requires { c->Text; }) {
      if (text.empty() || c->Text == text) return c;
    } else {
      return c;
    }
  }
  return nullptr;
}

// The program on the headless driver with its resources, message list, swap
// stream and the designer's local menu; steps of a script run one by one
// whenever the program waits for input.
struct TDesignerEnv {
  TDesignerEnv() {
    streams::RegisterKormTypes();
    korm::test::LoadProgramResources();
    tv::ReplaceRegistration(tv::StrListMakerRec());
    app::Shell().SwapStream = std::make_unique<tv::TMemoryStream>();
    H.Driver.WhenEmpty = [this](tv::THeadlessDriver&) {
      if (Steps.empty()) return;
      auto step = std::move(Steps.front());
      Steps.pop_front();
      step();
    };
  }
  ~TDesignerEnv() {
    EXPECT_TRUE(Steps.empty()) << Steps.size() << " steps of the script did not run";
    H.Driver.WhenEmpty = nullptr;
    undo::UndoStacks().UndoTop.reset();
    undo::UndoStacks().RedoTop.reset();
    app::ReleaseShell();
  }

  // d inserted into the desktop and selected, as while it runs.
  TDesignDialog* Show(std::unique_ptr<TDesignDialog> d) {
    TDesignDialog* raw = d.release();
    H.App->Desktop->Insert(raw);
    H.Settle();
    return raw;
  }
  void Then(std::function<void()> step) { Steps.push_back(std::move(step)); }
  tv::TView* Top() const { return H.App->Desktop->Current; }
  bool Shows(std::string_view text) {
    H.App->FlushScreen();
    return H.Driver.Find(text).X >= 0;
  }

  tv::test::THarness H;
  std::deque<std::function<void()>> Steps;
};

}  // namespace korm::designers::dialog::test

// The designers' test fixture: an application on the headless driver with the
// program's resources, message list and local menus built in memory, the
// classes a designer registers, and a script of steps that run whenever the
// program waits for input (a designer's modal run, its dialogs, its menus).
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string_view>

#include "app/services/clipboard_dialog.hpp"
#include "app/services/program_files.hpp"
#include "app/services/shell.hpp"
#include "support/shell_resources.hpp"
#include "tv/string_list.hpp"
#include "ui_test_support.hpp"
#include "undo/undo_stack.hpp"

namespace korm::designers::test {

class TDesignerFixture {
 public:
  // The shell's dialogs that designers open (file dialog, clipboard) and
  // the string list writer are in force; register_ then puts the designer's
  // classes in force.
  explicit TDesignerFixture(const std::function<void()>& register_ = nullptr) {
    korm::test::LoadProgramResources();
    tv::ReplaceRegistration(tv::StrListMakerRec());
    tv::ReplaceRegistration(app::ClipboardListRec());
    tv::ReplaceRegistration(app::ClipboardDialogRec());
    tv::ReplaceRegistration(app::ProgramFileDialogRec());
    if (register_) register_();
  }
  ~TDesignerFixture() {
    undo::UndoStacks().UndoTop.reset();
    undo::UndoStacks().RedoTop.reset();
    app::ReleaseShell();
  }
  TDesignerFixture(const TDesignerFixture&) = delete;
  TDesignerFixture& operator=(const TDesignerFixture&) = delete;

  // A step of the script.
  void Then(std::function<void()> step) { Steps.Then(std::move(step)); }
  // The view running on top of the desktop.
  tv::TView* Top() const { return H.App->Desktop->Current; }
  // Queues a click on the button titled title of the view on top.
  void Press(std::string_view title) { tv::test::QueuePress(H.Driver, Top(), title); }
  // Whether the screen shows text (code page 437), once everything was drawn.
  bool Shows(std::string_view text) {
    H.App->FlushScreen();
    return H.Driver.Find(text).X >= 0;
  }

  tv::test::THarness H;
  tv::test::TSteps Steps{H.Driver};
};

}  // namespace korm::designers::test

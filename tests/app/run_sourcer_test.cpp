// The Sourcer's dialog sequence on the headless driver with the program's own
// dialogs: the output chosen, the file asked for, the option dialogs, and
// what Cancel and a failed write leave behind.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "app/run_sourcer.hpp"
#include "constants/default_tables.hpp"
#include "resfile/resource_file.hpp"
#include "streams/registration.hpp"
#include "support/fake_services.hpp"
#include "support/shell_resources.hpp"
#include "tv/check_boxes.hpp"
#include "tv/input_line.hpp"
#include "tv/keys.hpp"
#include "tv/menu_view.hpp"
#include "tv/radio_buttons.hpp"
#include "ui_test_support.hpp"

namespace korm::app {
namespace {

using tv::test::FindView;

std::string FileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// A resource file with one menu bar, the program's resources in the shell
// and the fake services; each step runs when the program waits for input.
struct TSourcerEnv {
  TSourcerEnv() {
    test::LoadProgramResources();
    streams::RegisterKormTypes();
    File = resfile::TResourceFile::Init(std::make_unique<tv::TMemoryStream>());
    tv::TMenuBar bar(tv::TRect(0, 0, 80, 1),
                     tv::NewMenu(tv::NewItem("E~x~it", "Alt+X", tv::kbAltX, tv::cmQuit, 0)));
    File->Put(&bar, "MainMenu");
    for (constants::TTableKind kind : constants::AllTableKinds)
      Tables.Table(kind) = constants::MakeDefaultTable(kind);
    H.Driver.WhenEmpty = [this](tv::THeadlessDriver&) {
      if (Next < Steps.size()) Steps[Next++]();
    };
  }
  ~TSourcerEnv() {
    H.Driver.WhenEmpty = nullptr;
    ReleaseShell();
    std::error_code ec;
    std::filesystem::remove_all(Dir, ec);
  }

  tv::TView* Top() const { return H.App->Desktop->Current; }
  // The step that chooses item of the Sourcer dialog and presses OK.
  std::function<void()> Choose(int item) {
    return [this, item] {
      auto* type = FindView<tv::TRadioButtons>(Top());
      ASSERT_NE(type, nullptr);
      type->Press(item);
      tv::test::QueuePress(H.Driver, Top(), "O~K~");
    };
  }
  std::function<void()> Press(std::string title) {
    return [this, title] { tv::test::QueuePress(H.Driver, Top(), title); };
  }
  void Run(std::vector<std::function<void()>> steps) {
    Steps = std::move(steps);
    Next = 0;
    RunSourcer(*File, Tables, "APP.RES");
    EXPECT_EQ(Next, Steps.size()) << "the Sourcer ended before the script did";
  }

  // A directory of the test's own, so that parallel runs never share it.
  std::string Dir = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "korm-sourcer-XXXXXX").string();
    return ::mkdtemp(pattern.data()) != nullptr ? pattern : std::string();
  }();
  std::string Out = Dir + "/OUT.PAS";
  tv::test::THarness H;
  test::TFakeServices Services;
  std::unique_ptr<resfile::TResourceFile> File;
  constants::TConstantTables Tables;
  std::vector<std::function<void()>> Steps;
  size_t Next = 0;
};

TEST(RunSourcer, WritesTheChosenOutputIntoTheFileAskedFor) {
  TSourcerEnv env;
  env.Services.Files = {env.Out};
  env.Run({env.Choose(3)});  // "~M~enu unit"
  ASSERT_EQ(env.Services.FileRequests.size(), 1u);
  const auto& request = env.Services.FileRequests[0];
  EXPECT_EQ(request.Title, "Create Source");
  EXPECT_EQ(request.WildCard, "*.PAS");
  EXPECT_EQ(request.HelpCtx, 10288);
  EXPECT_EQ(request.HistoryId, 108);
  EXPECT_TRUE(request.ConfirmOverwrite) << "the output replaces a whole Pascal file";
  const std::string text = FileText(env.Out);
  EXPECT_EQ(text.substr(0, 10), "unit OUT;\r");
  EXPECT_NE(text.find("function MakeMainMenu: PMenuBar;\r\nvar"), std::string::npos) << text;
  EXPECT_TRUE(env.Services.Errors.empty());
}

TEST(RunSourcer, AResourceThatCannotBeReadIsNamedAsLeftOut) {
  TSourcerEnv env;
  // A menu bar cut short after its ObjType and part of its view fields.
  const uint8_t cut[] = {40, 0, 1, 2, 3};
  env.File->PutBuffer(cut, "Broken", sizeof cut);
  env.Services.Files = {env.Out};
  env.Run({env.Choose(3)});  // "~M~enu unit"
  EXPECT_NE(FileText(env.Out).find("function MakeMainMenu: PMenuBar;"), std::string::npos);
  EXPECT_EQ(env.Services.Errors,
            (std::vector<std::string>{
                "\x03The source leaves out 1 resource(s) that cannot be read: Broken."}));

  // An output that holds no resources of that kind says nothing.
  env.Services.Errors.clear();
  env.Services.Files = {env.Out};
  env.Run({env.Choose(5)});  // "S~u~bview unit"
  EXPECT_TRUE(env.Services.Errors.empty());
}

TEST(RunSourcer, TheDialogUnitTakesItsOptionsAndFirstObjType) {
  TSourcerEnv env;
  env.Services.Files = {env.Out};
  env.Run({env.Choose(2), [&] {
             auto* options = FindView<tv::TCheckBoxes>(env.Top());
             auto* first = FindView<tv::TInputLine>(env.Top());
             ASSERT_NE(options, nullptr);
             ASSERT_NE(first, nullptr);
             EXPECT_EQ(options->Value, 0x0Fu);  // all four preset
             EXPECT_EQ(first->Data, "1000");
             options->Value = 0x02 | 0x04;  // the records and the procedure only
             first->SetText("$10");
             tv::test::QueuePress(env.H.Driver, env.Top(), "O~K~");
           }});
  const std::string text = FileText(env.Out);
  EXPECT_NE(text.find("procedure RegisterOUT;\r\n\r\nimplementation"), std::string::npos) << text;
  EXPECT_EQ(text.find("TStreamRec"), std::string::npos) << "the file has no dialog to register";
}

TEST(RunSourcer, AFirstObjTypeThatIsNoNumberIsRefusedAndTheOptionsStay) {
  TSourcerEnv env;
  tv::TDialog dialog(tv::TRect(0, 0, 30, 8), "Ask");
  env.File->Put(&dialog, "Ask");
  env.Services.Files = {env.Out};
  env.Run({env.Choose(2),
           [&] {
             FindView<tv::TCheckBoxes>(env.Top())->Value = 0x02;  // the records
             FindView<tv::TInputLine>(env.Top())->SetText("$");
             tv::test::QueuePress(env.H.Driver, env.Top(), "O~K~");
           },
           [&] {
             env.H.App->FlushScreen();
             EXPECT_GE(env.H.Driver.Find("\"$\" is not a number.").X, 0);
             tv::test::QueuePress(env.H.Driver, env.Top(), "O~K~");
           },
           [&] {
             auto* first = FindView<tv::TInputLine>(env.Top());
             ASSERT_NE(first, nullptr);
             EXPECT_EQ(first->Data, "$");
             EXPECT_FALSE(std::filesystem::exists(env.Out));
             first->SetText("$10");
             tv::test::QueuePress(env.H.Driver, env.Top(), "O~K~");
           }});
  EXPECT_NE(FileText(env.Out).find("  RAsk: TStreamRec = \r\n    (ObjType: 16;\r\n"),
            std::string::npos)
      << FileText(env.Out);
}

TEST(RunSourcer, CancelCreatesNothingAndLeavesAnExistingFileAsItWas) {
  TSourcerEnv env;
  env.Services.Files = {env.Out};
  env.Run({env.Press("Cancel")});
  EXPECT_TRUE(env.Services.FileRequests.empty());
  EXPECT_FALSE(std::filesystem::exists(env.Out));

  env.Services.Files.clear();
  env.Run({env.Choose(0)});  // the file dialog is cancelled
  EXPECT_FALSE(std::filesystem::exists(env.Out));

  // Cancel in an option dialog: no file is made, and one that was there keeps
  // its text (it was emptied).
  for (int choice : {2, 6, 7}) {  // the dialog, string table and constant unit options
    env.Services.Files = {env.Out};
    env.Run({env.Choose(choice), env.Press("Cancel")});
    EXPECT_FALSE(std::filesystem::exists(env.Out)) << choice;
  }
  std::ofstream(env.Out) << "program Mine;";
  env.Services.Files = {env.Out};
  env.Run({env.Choose(2), env.Press("Cancel")});
  EXPECT_EQ(FileText(env.Out), "program Mine;");
  EXPECT_EQ(std::filesystem::directory_iterator(env.Dir)->path(), env.Out) << "a file left beside";
}

TEST(RunSourcer, TheResourceFileItselfIsRefusedAndKeepsItsBytes) {
  TSourcerEnv env;
  const std::string res = env.Dir + "/APP.RES";
  std::ofstream(res) << "resources";
  env.Services.Files = {env.Dir + "/./APP.RES"};
  env.Steps = {env.Choose(3)};
  env.Next = 0;
  RunSourcer(*env.File, env.Tables, res);
  EXPECT_EQ(env.Next, 1u);
  ASSERT_EQ(env.Services.Errors.size(), 1u);
  EXPECT_NE(env.Services.Errors[0].find("is the resource file itself"), std::string::npos)
      << env.Services.Errors[0];
  EXPECT_EQ(FileText(res), "resources");
}

TEST(RunSourcer, AFileThatCannotBeWrittenIsNamedAndNothingIsLeft) {
  TSourcerEnv env;
  const std::string missing = env.Dir + "/no such dir/OUT.PAS";
  env.Services.Files = {missing};
  env.Run({env.Choose(7)});  // reported before any option is asked for
  ASSERT_EQ(env.Services.Errors.size(), 1u);
  EXPECT_NE(env.Services.Errors[0].find(missing), std::string::npos) << env.Services.Errors[0];
  EXPECT_FALSE(std::filesystem::exists(env.Dir + "/no such dir"));
}

}  // namespace
}  // namespace korm::app

// What the options tests share: a host over plain objects, a program on the
// headless driver, a fresh working directory per test, and the option dialogs
// built as the program's resource file holds them.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/options/mouse_dialog.hpp"
#include "app/options/options.hpp"
#include "app/state/state_host.hpp"
#include "streams/registration.hpp"
#include "tv/controls.hpp"
#include "tv/dialog.hpp"
#include "tv/event_queue.hpp"
#include "tv/headless_driver.hpp"
#include "tv/program.hpp"

namespace korm::app::test {

namespace fs = std::filesystem;

inline std::vector<uint8_t> ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const fs::path& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

inline std::vector<uint8_t> Bytes(std::string_view text) {
  return {text.begin(), text.end()};
}

// A host over plain members; resources are stored once and read back through
// the registry, as the program's resources are.
class TFakeHost : public TStateHost {
 public:
  std::string Home;
  tv::TProgram* App = nullptr;
  std::unique_ptr<TRecentFiles> Recent = std::make_unique<TRecentFiles>();
  std::unique_ptr<TClipboard> Clip;
  std::vector<std::string> Windows;
  std::vector<std::string> Reopened;
  std::map<std::string, std::vector<uint8_t>, std::less<>> Resources;
  tv::TView* Clock = nullptr;
  tv::TView* Heap = nullptr;
  bool CanResize = true;
  std::vector<bool> ScreenRequests;

  std::string HomeDir() override { return Home; }
  std::string FindProgramFile(std::string_view name) override {
    for (const std::string& dir : {std::string("./"), Home}) {
      std::string path = dir + std::string(name);
      if (fs::exists(path)) return path;
    }
    return {};
  }
  tv::TProgram* Program() override { return App; }
  std::unique_ptr<TRecentFiles>& RecentFiles() override { return Recent; }
  std::vector<std::string> ResourceFileNames() override { return Windows; }
  void ReopenResourceFile(const std::string& name) override { Reopened.push_back(name); }
  std::unique_ptr<TClipboard>& Clipboard() override { return Clip; }
  std::unique_ptr<tv::TObject> LoadResource(std::string_view key) override {
    auto it = Resources.find(key);
    if (it == Resources.end()) return nullptr;
    tv::TMemoryStream s;
    s.Assign(it->second);
    return s.Get();
  }
  tv::TView* ClockView() override { return Clock; }
  tv::TView* HeapView() override { return Heap; }
  bool CanChangeScreenLines() override { return CanResize; }
  void SetScreenLines(bool big) override { ScreenRequests.push_back(big); }

  void AddResource(const std::string& key, const tv::TObject& object) {
    tv::TMemoryStream s;
    s.Put(&object);
    ASSERT_EQ(s.Status, tv::stOk) << key;
    Resources[key] = s.Bytes();
  }
};

// Every test runs in a directory of its own with a program directory inside;
// the options and the mouse settings start from their defaults.
class OptionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    streams::RegisterKormTypes();
    RegisterOptionsDialogs();
    char pattern[] = "/tmp/korm-options-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    Dir = pattern;
    fs::create_directory(Dir / "home");
    OldDir = fs::current_path();
    fs::current_path(Dir);
    Host.Home = (Dir / "home").string() + "/";
    Options = TOptions{};
    ApplyMouseOptions(Options);
  }
  void TearDown() override {
    ApplyMouseOptions(TOptions{});
    fs::current_path(OldDir);
    fs::remove_all(Dir);
  }

  // The files of the working directory and the program directory.
  std::vector<std::string> Files() const {
    std::vector<std::string> names;
    for (const fs::path& dir : {Dir, Dir / "home"})
      for (const auto& entry : fs::directory_iterator(dir))
        if (entry.is_regular_file()) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  fs::path Dir, OldDir;
  TFakeHost Host;
  TOptions Options;
};

// Writes fail for files that grow beyond a few bytes while it lives (which
// stops even a writer that may write anywhere).
class TFileSizeLimit {
 public:
  explicit TFileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &Old);
    OldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = Old;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~TFileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &Old);
    std::signal(SIGXFSZ, OldHandler);
  }

 private:
  rlimit Old{};
  void (*OldHandler)(int) = SIG_DFL;
};

// A program on an 80 x 25 headless screen with a clock the tests step.
class ProgramTest : public OptionsTest {
 protected:
  void SetUp() override {
    OptionsTest::SetUp();
    Driver = std::make_unique<tv::THeadlessDriver>(tv::TPoint{80, 25}, &Clock);
    App = std::make_unique<tv::TProgram>(*Driver, &Clock);
    App->InitViews();
    App->RunUntilIdle();
    Host.App = App.get();
  }
  void TearDown() override {
    Host.App = nullptr;
    App.reset();
    Driver.reset();
    OptionsTest::TearDown();
  }

  // The modal view that runs now.
  template <class T>
  T* Top() {
    return dynamic_cast<T*>(App->TopView());
  }

  tv::TManualClock Clock;
  std::unique_ptr<tv::THeadlessDriver> Driver;
  std::unique_ptr<tv::TProgram> App;
};

}  // namespace korm::app::test

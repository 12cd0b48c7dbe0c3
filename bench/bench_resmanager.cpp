// Speed of the resource manager window on a file of 16,000 resources:
// opening it and showing its list (goal: under 200 ms), changing the filter
// and deleting an entry (goal: under 20 ms each, no refills that grow with
// the square of the count), and saving it (goal: within 3x of copying the
// file).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "manager/resource_manager.hpp"
#include "resfile/file_operations.hpp"
#include "scratch.hpp"
#include "streams/registration.hpp"
#include "support/fake_services.hpp"
#include "support/shell_resources.hpp"
#include "tv/application.hpp"
#include "tv/desktop.hpp"
#include "tv/headless_driver.hpp"

using namespace korm::resfile;
using namespace korm::manager;
using namespace korm::designers;
using korm::bench::ScratchPath;

namespace {

constexpr int resourceCount = 16000;

// 16,000 resources, dialogs and static texts by turns, 100 bytes each.
const std::string& BigFile() {
  static const std::string path = [] {
    std::string p = ScratchPath("BIG.RES");
    auto rf = TResourceFile::Init(std::make_unique<tv::TMemoryStream>());
    std::vector<uint8_t> object(100, 0x55);
    char key[16];
    for (int i = 0; i < resourceCount; ++i) {
      object[0] = i % 2 == 0 ? 10 : 17;
      object[1] = 0;
      std::snprintf(key, sizeof key, "R%05d", i);
      rf->PutBuffer(object.data(), key, object.size());
    }
    if (!Save(*rf, p).Ok()) std::abort();
    return p;
  }();
  return path;
}

// The program on the headless screen, with its resources and the resource
// manager's types; every question is answered Yes.
struct TProgramOnScreen {
  tv::THeadlessDriver Driver{tv::TPoint{80, 25}};
  std::unique_ptr<tv::TApplication> App;
  korm::test::TFakeServices Services;
  TProgramOnScreen() {
    static bool registered = [] {
      korm::test::ProgramResourceImage();
      korm::streams::RegisterKormTypes();
      RegisterResourceManager();
      return true;
    }();
    (void)registered;
    korm::test::LoadProgramResources();
    Services.DefaultAnswer = tv::cmYes;
    App = std::make_unique<tv::TApplication>(Driver);
    App->InitViews();
    App->RunUntilIdle();
  }
  TResourceManager* Open(const std::string& path) {
    auto w = Services.LoadResourceAs<TResourceManager>("ResMngDlg");
    TResourceManagerRec rec;
    rec.SetName(path);
    w->SetData(&rec);
    auto* inserted = App->InsertWindow(std::move(w));
    App->RunUntilIdle();
    return inserted;
  }
  void Close(TResourceManager* w) {
    w->Modified = false;
    tv::Destroy(w);
    App->RunUntilIdle();
  }
};

void BM_OpenAndShowList(benchmark::State& state) {
  const std::string& path = BigFile();
  TProgramOnScreen p;
  for (auto _ : state) {
    TResourceManager* w = p.Open(path);
    if (w == nullptr || w->ListedCount() != resourceCount) state.SkipWithError("not opened");
    state.PauseTiming();
    p.Close(w);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_OpenAndShowList)->Unit(benchmark::kMillisecond);

void BM_ChangeFilter(benchmark::State& state) {
  TProgramOnScreen p;
  TResourceManager* w = p.Open(BigFile());
  int i = 0;
  for (auto _ : state) {
    w->Filter = (i++ % 2 == 0) ? rkDialog : rkNone;
    w->FillList();
    p.App->RunUntilIdle();
  }
  p.Close(w);
}
BENCHMARK(BM_ChangeFilter)->Unit(benchmark::kMillisecond);

void BM_DeleteEntry(benchmark::State& state) {
  TProgramOnScreen p;
  TResourceManager* w = p.Open(BigFile());
  w->List()->FocusItem(resourceCount / 2);
  for (auto _ : state) {
    w->Delete(false);
    p.App->RunUntilIdle();
  }
  p.Close(w);
}
BENCHMARK(BM_DeleteEntry)->Unit(benchmark::kMillisecond)->Iterations(500);

void BM_Save(benchmark::State& state) {
  TProgramOnScreen p;
  const std::string path = ScratchPath("SAVED.RES");
  std::filesystem::copy_file(BigFile(), path, std::filesystem::copy_options::overwrite_existing);
  TResourceManager* w = p.Open(path);
  for (auto _ : state) {
    if (!w->Save()) state.SkipWithError("not saved");
  }
  p.Close(w);
}
BENCHMARK(BM_Save)->Unit(benchmark::kMillisecond);

// The yardstick for saving: copying the file and putting it on disk.
void BM_CopyFile(benchmark::State& state) {
  const std::string& from = BigFile();
  const std::string to = ScratchPath("COPY.RES");
  std::vector<char> buf(1 << 16);
  for (auto _ : state) {
    int in = ::open(from.c_str(), O_RDONLY);
    int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ssize_t n;
    while ((n = ::read(in, buf.data(), buf.size())) > 0)
      if (::write(out, buf.data(), size_t(n)) != n) state.SkipWithError("write");
    ::fsync(out);
    ::close(in);
    ::close(out);
  }
}
BENCHMARK(BM_CopyFile)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

// Reading a resource file whose objects are out of key order, as in any file
// that was edited (new and changed objects go to the end): a 64 MB block of
// 4,000 objects stored in reverse key order next to the same objects in key
// order. Goals: listing, opening into memory and reading every object for
// check each within 1.2x of the key-ordered file; kormres pack within 1.5x of
// cp followed by sync of the copy. The counters give each ratio.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "resfile/file_operations.hpp"
#include "scratch.hpp"

extern char** environ;

using namespace korm::resfile;
using korm::bench::ScratchPath;

namespace {

constexpr int objectCount = 4000;
constexpr size_t objectSize = 16 * 1024;

// The 4,000 objects under keys in ascending order, stored in that order or
// in the reverse one.
std::string MakeFile(bool reversed) {
  const std::string path = ScratchPath(reversed ? "reversed.res" : "ordered.res");
  if (std::filesystem::exists(path)) return path;
  auto rf = TResourceFile::Init(std::make_unique<tv::TMemoryStream>());
  std::vector<uint8_t> object(objectSize, 0x5A);
  object[0] = 10;
  object[1] = 0;
  char key[32];
  for (int n = 0; n < objectCount; ++n) {
    const int i = reversed ? objectCount - 1 - n : n;
    std::snprintf(key, sizeof key, "Resource%06d", i);
    rf->PutBuffer(object.data(), key, object.size());
  }
  if (!Save(*rf, path)) std::abort();
  return path;
}

double Seconds(const std::function<void()>& run) {
  auto start = std::chrono::steady_clock::now();
  run();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Runs the operation on both files in turn; the iteration time is that of the
// reversed file, the counters give both and their ratio.
void Compare(benchmark::State& state, const std::function<void(const std::string&)>& operation) {
  const std::string ordered = MakeFile(false), reversed = MakeFile(true);
  double inOrder = 0, outOfOrder = 0;
  for (auto _ : state) {
    inOrder += Seconds([&] { operation(ordered); });
    const double seconds = Seconds([&] { operation(reversed); });
    outOfOrder += seconds;
    state.SetIterationTime(seconds);
  }
  const double n = double(state.iterations());
  state.counters["ordered_ms"] = inOrder / n * 1000;
  state.counters["reversed_ms"] = outOfOrder / n * 1000;
  state.counters["reversed_to_ordered"] = outOfOrder / inOrder;
}

// What kormres list reads: the index, and the ObjType of every object.
void List(const std::string& path) {
  std::unique_ptr<TResourceFile> rf;
  if (!OpenForReading(path, rf)) std::abort();
  for (int i = 0; i < rf->Count(); ++i) benchmark::DoNotOptimize(rf->StoredType(*rf->At(i)));
}

// What opening a resource manager window reads: the whole block, packed.
void Open(const std::string& path) {
  std::unique_ptr<TResourceFile> rf;
  if (!ReadIntoMemory(path, rf)) std::abort();
  benchmark::DoNotOptimize(rf->Count());
}

// What kormres check reads: the stored bytes of every object in key order.
void ReadEveryObject(const std::string& path) {
  std::unique_ptr<TResourceFile> rf;
  if (!OpenForReading(path, rf)) std::abort();
  for (int i = 0; i < rf->Count(); ++i) benchmark::DoNotOptimize(rf->StoredBytes(*rf->At(i)));
}

void ListOutOfOrder(benchmark::State& state) {
  Compare(state, List);
}
BENCHMARK(ListOutOfOrder)->UseManualTime()->Unit(benchmark::kMillisecond);

void OpenOutOfOrder(benchmark::State& state) {
  Compare(state, Open);
}
BENCHMARK(OpenOutOfOrder)->UseManualTime()->Unit(benchmark::kMillisecond);

void CheckReadsOutOfOrder(benchmark::State& state) {
  Compare(state, ReadEveryObject);
}
BENCHMARK(CheckReadsOutOfOrder)->UseManualTime()->Unit(benchmark::kMillisecond);

#ifdef KORMRES_PATH
double RunProcess(std::vector<std::string> args) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  double seconds = Seconds([&] {
    pid_t pid;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) std::abort();
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) std::abort();
  });
  posix_spawn_file_actions_destroy(&actions);
  return seconds;
}

// kormres pack of the reversed file against cp of the same bytes followed by
// sync of the copy (pack puts its result on disk before it replaces the file).
void PackOutOfOrderAgainstCp(benchmark::State& state) {
  const std::string source = MakeFile(true);
  const std::string work = ScratchPath("pack-work.res"), copy = ScratchPath("copy.res");
  double cpSync = 0, pack = 0;
  for (auto _ : state) {
    cpSync += RunProcess({"/bin/cp", source, copy});
    cpSync += RunProcess({"/bin/sync", copy});
    std::filesystem::copy_file(source, work, std::filesystem::copy_options::overwrite_existing);
    const double seconds = RunProcess({KORMRES_PATH, "pack", work});
    pack += seconds;
    state.SetIterationTime(seconds);
  }
  const double n = double(state.iterations());
  state.counters["cp_sync_ms"] = cpSync / n * 1000;
  state.counters["pack_ms"] = pack / n * 1000;
  state.counters["pack_to_cp_sync"] = pack / cpSync;
}
BENCHMARK(PackOutOfOrderAgainstCp)->UseManualTime()->Unit(benchmark::kMillisecond);
#endif

}  // namespace

BENCHMARK_MAIN();

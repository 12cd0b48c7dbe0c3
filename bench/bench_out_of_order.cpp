// Reading a resource file whose objects are out of key order, as in any file
// that was edited (new and changed objects go to the end): a 64 MB block of
// 4,000 objects stored in reverse key order next to the same objects in key
// order. Goals: listing, opening into memory and reading every object for
// check each within 1.2x of the key-ordered file; kormres pack within 1.5x of
// cp followed by sync of the copy. The counters give each ratio.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "bench_files.hpp"

using namespace korm::resfile;
using korm::bench::RunProcess;
using korm::bench::ScratchPath;

namespace {

constexpr int objectCount = 4000;
constexpr size_t objectSize = 16 * 1024;

// The 4,000 objects under keys in ascending order, stored in that order or
// in the reverse one.
std::string MakeFile(bool reversed) {
  return korm::bench::MakeResourceFile(reversed ? "reversed.res" : "ordered.res", objectCount,
                                       objectSize, 0, reversed);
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

// Speed of the resource-file container and of kormres as a whole process:
// listing a block of 16,000 resources (goal: well under 100 ms per run) and
// packing a 20 MB block (goal: within 3x of copying the file with cp).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "bench_files.hpp"

using namespace korm::resfile;
using korm::bench::RunProcess;
using korm::bench::ScratchPath;

namespace {

std::string MakeFile(const std::string& name, int count, size_t size, int replaceEvery) {
  return korm::bench::MakeResourceFile(name, count, size, replaceEvery);
}

void LoadIndex16000(benchmark::State& state) {
  const std::string path = MakeFile("list.res", 16000, 40, 0);
  for (auto _ : state) {
    std::unique_ptr<TResourceFile> rf;
    LoadFile(path, rf);
    benchmark::DoNotOptimize(rf->Count());
  }
}
BENCHMARK(LoadIndex16000)->Unit(benchmark::kMillisecond);

void PackInMemory20MB(benchmark::State& state) {
  std::unique_ptr<TResourceFile> source;
  LoadFile(MakeFile("pack-source.res", 1200, 16 * 1024, 6), source);
  for (auto _ : state) {
    tv::TMemoryStream target;
    source->WriteCopyTo(target, true);
    benchmark::DoNotOptimize(target.GetSize());
  }
}
BENCHMARK(PackInMemory20MB)->Unit(benchmark::kMillisecond);

#ifdef KORMRES_PATH
void KormresList16000(benchmark::State& state) {
  const std::string path = MakeFile("list.res", 16000, 40, 0);
  for (auto _ : state) {
    double seconds = RunProcess({KORMRES_PATH, "list", path});
    state.SetIterationTime(seconds);
  }
}
BENCHMARK(KormresList16000)->UseManualTime()->Unit(benchmark::kMillisecond);

// Each iteration copies the file with cp and packs it with kormres; the
// counters give both times and their ratio. Packing puts its result on disk
// (fsync) before it replaces the file, so the time of cp followed by sync of
// the copy is given as well.
void KormresPack20MBAgainstCp(benchmark::State& state) {
  const std::string source = MakeFile("pack-source.res", 1200, 16 * 1024, 6);
  const std::string work = ScratchPath("pack-work.res");
  double cp = 0, sync = 0, pack = 0;
  for (auto _ : state) {
    cp += RunProcess({"/bin/cp", source, work});
    sync += RunProcess({"/bin/sync", work});
    double seconds = RunProcess({KORMRES_PATH, "pack", work});
    pack += seconds;
    state.SetIterationTime(seconds);
  }
  const double n = double(state.iterations());
  state.counters["cp_ms"] = cp / n * 1000;
  state.counters["pack_ms"] = pack / n * 1000;
  state.counters["cp_sync_ms"] = (cp + sync) / n * 1000;
  state.counters["pack_to_cp"] = pack / cp;
  state.counters["pack_to_cp_sync"] = pack / (cp + sync);
  state.counters["MB"] = double(std::filesystem::file_size(source)) / 1e6;
}
BENCHMARK(KormresPack20MBAgainstCp)->UseManualTime()->Unit(benchmark::kMillisecond);
#endif

}  // namespace

BENCHMARK_MAIN();

// Speed of the resource-file container and of kormres as a whole process:
// listing a block of 16,000 resources (goal: well under 100 ms per run) and
// packing a 20 MB block (goal: within 3x of copying the file with cp).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "resfile/file_operations.hpp"
#include "scratch.hpp"

extern char** environ;

using namespace korm::resfile;
using korm::bench::ScratchPath;

namespace {

// A resource file with `count` resources of `size` bytes each; every
// `replaceEvery`-th one is stored twice, so packing has something to drop.
std::string MakeFile(const std::string& name, int count, size_t size, int replaceEvery) {
  const std::string path = ScratchPath(name);
  if (std::filesystem::exists(path)) return path;
  auto rf = TResourceFile::Init(std::make_unique<tv::TMemoryStream>());
  std::vector<uint8_t> object(size, 0x5A);
  object[0] = 10;
  object[1] = 0;
  char key[32];
  for (int i = 0; i < count; ++i) {
    std::snprintf(key, sizeof key, "Resource%06d", i);
    rf->PutBuffer(object.data(), key, object.size());
    if (replaceEvery > 0 && i % replaceEvery == 0) rf->PutBuffer(object.data(), key, object.size());
  }
  if (!Save(*rf, path)) std::abort();
  return path;
}

// Runs a program to its end with standard output thrown away; its duration.
double RunProcess(std::vector<std::string> args) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  auto start = std::chrono::steady_clock::now();
  pid_t pid;
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) std::abort();
  int status = 0;
  ::waitpid(pid, &status, 0);
  auto end = std::chrono::steady_clock::now();
  posix_spawn_file_actions_destroy(&actions);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) std::abort();
  return std::chrono::duration<double>(end - start).count();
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

// The string list designer on a table of 15,000 strings: opening (reading the
// stored string list), optimizing, and storing (making the string list and
// writing it). Each is expected to take under 50 ms.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "designers/string_list/string_table.hpp"

namespace {

using korm::designers::TStringEntry;

constexpr int StringCount = 15000;
// 999 gaps bridged, and the last string, which is empty, dropped.
constexpr int OptimizedCount = StringCount + 999 - 1;

// Keys in runs of 15 with a one-key gap after each run, so that optimizing
// bridges 999 gaps; every tenth string is empty. Strings of up to 2
// characters and groups of 15 keep the table within one string list record
// before and after optimizing.
std::unique_ptr<korm::designers::TStringEntryCollection> MakeTable() {
  auto t = korm::designers::NewStringTable();
  t->SetLimit(StringCount);
  for (int i = 0; i < StringCount; ++i) {
    uint16_t key = uint16_t(i / 15 * 16 + i % 15);
    std::string text = i % 10 == 9 ? std::string() : std::to_string(i % 100);
    t->AtInsert(t->Count(), TStringEntry{key, text});
  }
  return t;
}

std::vector<uint8_t> StoredTable() {
  tv::TMemoryStream s;
  if (auto maker = korm::designers::MakeStringList(*MakeTable())) maker->Store(s);
  return s.Bytes();
}

void BM_OpenStringList(benchmark::State& state) {
  tv::TMemoryStream stored;
  stored.Assign(StoredTable());
  for (auto _ : state) {
    stored.Seek(0);
    auto t = korm::designers::NewStringTable();
    auto result = korm::designers::ReadStringTable(stored, *t, nullptr);
    benchmark::DoNotOptimize(result);
    if (t->Count() != StringCount) state.SkipWithError("not every string was read");
  }
}
BENCHMARK(BM_OpenStringList)->Unit(benchmark::kMillisecond);

void BM_OptimizeStringList(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto t = MakeTable();
    state.ResumeTiming();
    korm::designers::OptimizeStringTable(*t);
    if (t->Count() != OptimizedCount)
      state.SkipWithError(("gaps not bridged: " + std::to_string(t->Count())).c_str());
  }
}
BENCHMARK(BM_OptimizeStringList)->Unit(benchmark::kMillisecond);

void BM_StoreStringList(benchmark::State& state) {
  auto t = MakeTable();
  for (auto _ : state) {
    auto maker = korm::designers::MakeStringList(*t);
    if (maker == nullptr) {
      state.SkipWithError("the table does not fit one string list");
      break;
    }
    tv::TMemoryStream s;
    maker->Store(s);
    benchmark::DoNotOptimize(s.GetSize());
  }
}
BENCHMARK(BM_StoreStringList)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

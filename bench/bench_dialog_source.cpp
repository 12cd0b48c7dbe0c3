// The dialog generator on the largest dialog the designer edits: 255
// controls, each input line with its label and a validator, in one write of
// the transfer record and the Make function.
#include <benchmark/benchmark.h>

#include <memory>

#include "constants/default_tables.hpp"
#include "sourcegen/dialog_generator.hpp"
#include "tv/controls.hpp"

namespace {

using namespace korm;

// Times the generation of source text for one crowded dialog. LargeDialog builds the dialog once,
// and BM_GenerateLargeDialog then generates from it repeatedly, each time into a fresh memory
// stream. Dialog and constant tables are made outside the loop, so the timing covers the stream,
// the writer and the generation.
std::unique_ptr<tv::TDialog> LargeDialog() {
  auto d = std::make_unique<tv::TDialog>(tv::TRect(0, 0, 80, 25), "Large");
  for (int i = 0; i < 85; ++i) {
    // Four columns start at x 1, 20, 39 and 58, and rows run from 1 to 20. From i = 80 the rows
    // start over, so i = 80 lands on i = 0 at (1, 1).
    const int16_t x = int16_t(1 + (i % 4) * 19), y = int16_t(1 + (i / 4) % 20);
    auto* line = new tv::TInputLine(tv::TRect(x + 6, y, x + 18, y + 1), 40);
    line->SetValidator(std::make_unique<tv::TFilterValidator>("0123456789"));
    d->Insert(line);
    d->Insert(new tv::TLabel(tv::TRect(x, y, x + 6, y + 1), "~F~ield", line));
    d->Insert(new tv::TButton(tv::TRect(x, y, x + 10, y + 2), "O~K~", tv::cmOk, tv::bfDefault));
    d->Insert(new tv::TRadioButtons(tv::TRect(x, y, x + 12, y + 3), {"One", "Two", "It's three"}));
  }
  return d;
}

void BM_GenerateLargeDialog(benchmark::State& state) {
  auto dialog = LargeDialog();
  auto commands = constants::MakeDefaultTable(constants::TTableKind::Commands);
  auto help = constants::MakeDefaultTable(constants::TTableKind::HelpCtxs);
  const sourcegen::TSourceTables tables{commands.get(), help.get(), nullptr};
  size_t bytes = 0;
  for (auto _ : state) {
    auto stream = std::make_unique<tv::TMemoryStream>();
    // Taken before the move: the writer then owns the stream, and this reference is good only
    // while the writer lives.
    const tv::TMemoryStream& out = *stream;
    sourcegen::TSourceWriter writer(std::move(stream));
    sourcegen::GenerateDialog(writer, *dialog, "Large",
                              sourcegen::gpDeclarations | sourcegen::gpCode |
                                  sourcegen::goTransferRecord | sourcegen::goInheritedMethods,
                              tables);
    // Flushed first, so that text still buffered is in the stream when its size is taken.
    writer.Stream().Flush();
    bytes = out.Bytes().size();
    benchmark::DoNotOptimize(bytes);
  }
  // The size of the last pass, not a sum over the passes.
  state.counters["bytes"] = double(bytes);
}
BENCHMARK(BM_GenerateLargeDialog)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

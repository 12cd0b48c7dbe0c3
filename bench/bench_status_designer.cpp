// The status line designer on a line of 2000 definitions of 10 items each:
// opening it (loading the window, reading the stored line, the first full
// draw) is expected to take at most 20 ms; scrolling to the last definition
// and deleting it with its undo, each drawn, to pass without a visible pause.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "designer_bench.hpp"
#include "designers/status_line/status_designer.hpp"
#include "undo/undo_stack.hpp"

namespace {

using korm::designers::status_line::TStatusEditDialog;

constexpr int Definitions = 2000;
constexpr int ItemsPerDefinition = 10;

// The window "StatEdDlg" as the program's resources store it, and the line.
struct TImages {
  std::vector<uint8_t> Window, Line;
};

const TImages& Images() {
  static const TImages images = [] {
    TImages i;
    i.Window = korm::bench::ProgramResourceBytes("StatEdDlg");
    std::unique_ptr<tv::TStatusDef> defs;
    for (int d = Definitions; d-- > 0;) {
      std::unique_ptr<tv::TStatusItem> items;
      for (int k = ItemsPerDefinition; k-- > 0;)
        items = tv::NewStatusKey("~F" + std::to_string(k) + "~ Item", uint16_t(0x3B00 + k * 256),
                                 uint16_t(1000 + k), std::move(items));
      defs = tv::NewStatusDef(uint16_t(d * 10), uint16_t(d * 10 + 9), std::move(items),
                              std::move(defs));
    }
    tv::TStatusLine line(tv::TRect(0, 24, 80, 25), std::move(defs));
    i.Line = korm::bench::StoredBytes(line);
    korm::bench::InstallDesigner(korm::designers::status_line::RegisterStatusLineDesigner);
    return i;
  }();
  return images;
}

// The designer opened on the line.
struct TOpened : korm::bench::TOpenedDesigner<TStatusEditDialog> {
  TOpened() : TOpenedDesigner(Images().Window, Images().Line, "StatusLine") {}
};

void BM_OpenTwoThousandDefinitionLine(benchmark::State& state) {
  TOpened o;
  for (auto _ : state) {
    TStatusEditDialog* d = o.Open();
    if (d->Defs()->Range != Definitions + 1) state.SkipWithError("the line was not read");
    state.PauseTiming();
    o.Close(d);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_OpenTwoThousandDefinitionLine)->Unit(benchmark::kMillisecond);

// The focus to the last definition and back to the first, each drawn.
void BM_ScrollToTheEndAndBackWithRedraw(benchmark::State& state) {
  TOpened o;
  TStatusEditDialog* d = o.Open();
  for (auto _ : state) {
    d->Defs()->FocusItemNum(Definitions);
    o.App.FlushScreen();
    d->Defs()->FocusItemNum(0);
    o.App.FlushScreen();
  }
  o.Close(d);
}
BENCHMARK(BM_ScrollToTheEndAndBackWithRedraw)->Unit(benchmark::kMillisecond);

// One edit as the user makes it at the end of the line: the last definition
// deleted, drawn, and its undo, drawn.
void BM_DeleteAndUndoLastDefinitionWithRedraw(benchmark::State& state) {
  TOpened o;
  TStatusEditDialog* d = o.Open();
  for (auto _ : state) {
    d->Defs()->FocusItemNum(Definitions);
    d->DeleteDef();
    o.App.FlushScreen();
    korm::undo::UndoLast();
    o.App.FlushScreen();
  }
  o.Close(d);
  korm::bench::ClearUndoHistory();
}
BENCHMARK(BM_DeleteAndUndoLastDefinitionWithRedraw)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

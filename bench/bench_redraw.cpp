// Redrawing a desktop with ten overlapping windows on the headless driver:
// the cost of clipping, shadows and buffered windows per full redraw.
#include <benchmark/benchmark.h>

#include "tv/application.hpp"
#include "tv/desktop.hpp"
#include "tv/headless_driver.hpp"
#include "tv/window.hpp"

namespace {

void BM_RedrawTenOverlappingWindows(benchmark::State& state) {
  tv::TManualClock clock;
  tv::THeadlessDriver driver({80, 25}, &clock);
  tv::TApplication app(driver, &clock);
  app.InitViews();
  for (int i = 0; i < 10; ++i)
    app.Desktop->Insert(
        new tv::TWindow(tv::TRect(i * 4, i, i * 4 + 36, i + 12), "Window", int16_t(i)));
  app.RunUntilIdle();
  for (auto _ : state) {
    for (int i = 0; i < 1000; ++i) app.Desktop->Redraw();
    app.FlushScreen();
  }
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_RedrawTenOverlappingWindows)->Unit(benchmark::kMillisecond);

// The same with every window drawing its subviews again (buffers dropped).
void BM_RedrawTenWindowsWithoutBuffers(benchmark::State& state) {
  tv::TManualClock clock;
  tv::THeadlessDriver driver({80, 25}, &clock);
  tv::TApplication app(driver, &clock);
  app.InitViews();
  for (int i = 0; i < 10; ++i) {
    auto* w = new tv::TWindow(tv::TRect(i * 4, i, i * 4 + 36, i + 12), "Window", int16_t(i));
    w->Options &= ~tv::ofBuffered;
    app.Desktop->Insert(w);
  }
  app.Desktop->Options &= ~tv::ofBuffered;
  app.RunUntilIdle();
  for (auto _ : state) {
    for (int i = 0; i < 1000; ++i) app.Desktop->Redraw();
    app.FlushScreen();
  }
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_RedrawTenWindowsWithoutBuffers)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

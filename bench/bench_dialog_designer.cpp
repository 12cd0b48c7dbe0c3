// The dialog designer on the largest dialog it opens (254 controls and the
// frame: 255 subviews): opening it (reading it with the design-time classes,
// numbering, the first full draw) is expected to take at most 20 ms, and one
// keyboard move step of a control to send the terminal only the cells that
// changed (counter "bytes" per step, as the terminal driver would write them).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "designer_bench.hpp"
#include "designers/dialog/design_controls.hpp"
#include "designers/dialog/design_dialog.hpp"
#include "streams/registration.hpp"
#include "tv/controls.hpp"
#include "tv/terminal_driver.hpp"
#include "undo/undo_stack.hpp"

namespace {

using korm::designers::dialog::TDesignDialog;

constexpr int Controls = 254;

// A dialog of 78 x 23 filled with rows of small controls: labels with their
// input lines, buttons, check boxes and static texts.
const std::vector<uint8_t>& DialogImage() {
  static const std::vector<uint8_t> image = [] {
    korm::streams::RegisterKormTypes();
    tv::TView::SetCommands(tv::TCommandSet::All());
    tv::TDialog d(tv::TRect(0, 0, 78, 23), "Many controls");
    for (int i = 0; i < Controls; ++i) {
      const int x = 1 + (i % 12) * 6;
      const int y = 1 + (i / 12) % 21;
      const tv::TRect r(x, y, x + 5, y + 1);
      switch (i % 4) {
        case 0:
          d.Insert(new tv::TStaticText(r, "Text"));
          break;
        case 1:
          d.Insert(new tv::TInputLine(r, 20));
          break;
        case 2:
          d.Insert(new tv::TCheckBoxes(r, {"C"}));
          break;
        default:
          d.Insert(new tv::TButton(tv::TRect(x, y, x + 5, y + 2), "~B~", 100, tv::bfNormal));
          break;
      }
    }
    tv::TMemoryStream s;
    s.Put(&d);
    return s.Bytes();
  }();
  return image;
}

// The designer opened as the resource manager opens it: the stored dialog
// itself, read while the design-time classes are in force.
struct TSurface : korm::bench::TOpenedDesigner<TDesignDialog> {
  TSurface() : TOpenedDesigner(DialogImage(), {}, "MANY") {}
  std::unique_ptr<tv::TSubstitution> DesignTime = korm::designers::dialog::DesignTimeClasses();
};

void BM_OpenDialogOf255Subviews(benchmark::State& state) {
  TSurface surface;
  for (auto _ : state) {
    TDesignDialog* d = surface.Open();
    if (d->ControlCount != Controls) state.SkipWithError("the controls were not numbered");
    state.PauseTiming();
    surface.Close(d);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_OpenDialogOf255Subviews)->Unit(benchmark::kMillisecond);

// One step of a keyboard move (Ctrl+Enter, then an arrow key) of a selected
// control in the full dialog: the control re-placed one column over and the
// screen flushed; "bytes" is what the terminal gets for it.
void BM_KeyboardMoveStep(benchmark::State& state) {
  TSurface surface;
  TDesignDialog* d = surface.Open();
  d->SelectTab(1);
  tv::TView& control = d->Selected()->View();
  control.SetState(tv::sfDragging, true);
  surface.App.FlushScreen();
  tv::TScreenWriter writer;
  std::string out;
  writer.Render(surface.Driver.Screen(), surface.Driver.ScreenSize(), surface.Driver.ScreenSize(),
                out);
  size_t bytes = 0;
  size_t steps = 0;
  int dx = 1;
  for (auto _ : state) {
    tv::TRect r = control.GetBounds();
    r.Move(dx, 0);
    dx = -dx;
    control.Locate(r);
    surface.App.FlushScreen();
    out.clear();
    writer.Render(surface.Driver.Screen(), surface.Driver.ScreenSize(), surface.Driver.ScreenSize(),
                  out);
    bytes += out.size();
    ++steps;
  }
  state.counters["bytes"] = steps != 0 ? double(bytes) / double(steps) : 0;
  control.SetState(tv::sfDragging, false);
  surface.Close(d);
}
BENCHMARK(BM_KeyboardMoveStep);

}  // namespace

BENCHMARK_MAIN();

// The menu designer on a menu of 500 items in 20 submenus: opening it (loading
// the window, reading the stored menu, the first full draw) is expected to
// take at most 20 ms, and an edit with its redraw to pass without a visible
// pause.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "designer_bench.hpp"
#include "designers/menu/menu_edit_dialog.hpp"
#include "undo/undo_stack.hpp"

namespace {

using korm::designers::menu::TMenuEditDialog;

constexpr int SubMenus = 20;
constexpr int ItemsPerSubMenu = 24;  // 20 submenu items + 480 items = 500

// The window "MenuEdDlg" as the program's resources store it, and the menu.
struct TImages {
  std::vector<uint8_t> Window, Menu;
};

const TImages& Images() {
  static const TImages images = [] {
    TImages i;
    i.Window = korm::bench::ProgramResourceBytes("MenuEdDlg");
    std::unique_ptr<tv::TMenuItem> bar;
    for (int m = SubMenus; m-- > 0;) {
      std::unique_ptr<tv::TMenuItem> items;
      for (int k = ItemsPerSubMenu; k-- > 0;)
        items = tv::NewItem("~I~tem " + std::to_string(k), "F2", 0x3C00,
                            uint16_t(1000 + m * 100 + k), uint16_t(k), std::move(items));
      bar = tv::NewSubMenu("Menu " + std::to_string(m), 0, tv::NewMenu(std::move(items)),
                           std::move(bar));
    }
    tv::TMenuBar menuBar(tv::TRect(0, 0, 80, 1), tv::NewMenu(std::move(bar)));
    i.Menu = korm::bench::StoredBytes(menuBar);
    korm::bench::InstallDesigner(korm::designers::menu::RegisterMenuDesigner);
    return i;
  }();
  return images;
}

// The designer opened on the menu.
struct TOpened : korm::bench::TOpenedDesigner<TMenuEditDialog> {
  TOpened() : TOpenedDesigner(Images().Window, Images().Menu, "MainMenu") {}
};

void BM_OpenFiveHundredItemMenu(benchmark::State& state) {
  TOpened o;
  for (auto _ : state) {
    TMenuEditDialog* d = o.Open();
    if (d->DesignedMenu()->Count() != SubMenus) state.SkipWithError("the menu was not read");
    state.PauseTiming();
    o.Close(d);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_OpenFiveHundredItemMenu)->Unit(benchmark::kMillisecond);

// One edit as the user makes it: a new item at the focused node, drawn, and
// its undo, drawn.
void BM_InsertAndUndoItemWithRedraw(benchmark::State& state) {
  TOpened o;
  TMenuEditDialog* d = o.Open();
  d->TreeView()->FocusNode(d->DesignedMenu()->Items->SubMenu->Items.get());
  for (auto _ : state) {
    d->NewMenuItem();
    o.App.FlushScreen();
    korm::undo::UndoLast();
    o.App.FlushScreen();
  }
  o.Close(d);
  korm::bench::ClearUndoHistory();
}
BENCHMARK(BM_InsertAndUndoItemWithRedraw)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

// The menu designer on a menu of 500 items in 20 submenus: opening it (loading
// the window, reading the stored menu, the first full draw) is expected to
// take at most 20 ms, and an edit with its redraw to pass without a visible
// pause.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "constants/ui/registration.hpp"
#include "designers/common/designer_registry.hpp"
#include "designers/menu/menu_edit_dialog.hpp"
#include "designers/menu/menu_item_field.hpp"
#include "program_resources.hpp"
#include "streams/registration.hpp"
#include "tv/application.hpp"
#include "tv/desktop.hpp"
#include "tv/headless_driver.hpp"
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
    korm::resources::PrepareForWriting();
    for (const auto& r : korm::resources::ProgramResources())
      if (r.Key == "MenuEdDlg") {
        tv::TMemoryStream s;
        s.Put(r.Build().get());
        i.Window = s.Bytes();
      }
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
    tv::TMemoryStream s;
    s.Put(&menuBar);
    i.Menu = s.Bytes();
    korm::streams::RegisterKormTypes();
    korm::constants::RegisterConstantsUI();
    korm::designers::menu::RegisterMenuDesigner();
    return i;
  }();
  return images;
}

// An application on the headless driver with the designer opened on the menu.
struct TOpened {
  TOpened() : Driver({80, 25}, &Clock), App(Driver, &Clock) { App.InitViews(); }
  TMenuEditDialog* Open() {
    const TImages& images = Images();
    tv::TMemoryStream window;
    window.Assign(images.Window);
    auto* d = dynamic_cast<TMenuEditDialog*>(window.Get().release());
    Source.Assign(images.Menu);
    Source.Seek(2);
    korm::designers::TDesignerRec rec{&Source, &Key, nullptr};
    d->SetData(&rec);
    App.Desktop->Insert(d);
    App.FlushScreen();
    return d;
  }
  void Close(TMenuEditDialog* d) {
    App.Desktop->Delete(d);
    delete d;
  }

  tv::TManualClock Clock;
  tv::THeadlessDriver Driver;
  tv::TApplication App;
  tv::TMemoryStream Source;
  std::string Key = "MainMenu";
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
  korm::undo::UndoStacks().UndoTop.reset();
  korm::undo::UndoStacks().RedoTop.reset();
}
BENCHMARK(BM_InsertAndUndoItemWithRedraw)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

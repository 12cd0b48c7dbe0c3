// The Sourcer on a large resource file: 300 dialogs of 24 controls, 100 menu
// bars, 100 status lines and a string list of 15,000 strings. Reading every
// resource and writing the builder program (which holds them all) is
// expected to take well under a second; the dialog unit under 200 ms.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "constants/default_tables.hpp"
#include "sourcegen/dialog_generator.hpp"
#include "sourcegen/sourcer.hpp"
#include "streams/registration.hpp"
#include "tv/button.hpp"
#include "tv/dialog.hpp"
#include "tv/input_line.hpp"
#include "tv/keys.hpp"
#include "tv/label.hpp"
#include "tv/menu_view.hpp"
#include "tv/status_line.hpp"
#include "tv/string_list.hpp"
#include "tv/validator.hpp"

namespace {

using namespace korm;

// Registration comes first because Put stores each object through its registered stream type.
// Every key is distinct, so the file ends with 501 entries: 300 dialogs, 100 menus, 100 status
// lines and one string list.
std::unique_ptr<resfile::TResourceFile> LargeFile() {
  streams::RegisterKormTypes();
  auto rf = resfile::TResourceFile::Init(std::make_unique<tv::TMemoryStream>());
  for (int d = 0; d < 300; ++d) {
    tv::TDialog dialog(tv::TRect(0, 0, 70, 20), "Dialog " + std::to_string(d));
    for (int i = 0; i < 8; ++i) {
      // The raw pointer is kept because the label below links to this input line; inserting it
      // hands ownership to the dialog. Eight rounds of three controls make 24.
      auto* line = new tv::TInputLine(tv::TRect(12, i + 1, 40, i + 2), 30,
                                      std::make_unique<tv::TRangeValidator>(0, 999));
      dialog.Insert(line);
      dialog.Insert(new tv::TLabel(tv::TRect(2, i + 1, 11, i + 2), "~F~ield", line));
      dialog.Insert(new tv::TButton(tv::TRect(42, i + 1, 52, i + 3), "O~K~", tv::cmOk, 0));
    }
    rf->Put(&dialog, "Dialog" + std::to_string(d));
  }
  for (int m = 0; m < 100; ++m) {
    // The chain grows from its tail: each new item takes the earlier ones as its successors, so
    // command 119 ends up first and 100 last.
    std::unique_ptr<tv::TMenuItem> items;
    for (int i = 0; i < 20; ++i)
      items = tv::NewItem("~I~tem", "F2", tv::kbF2, uint16_t(100 + i), 0, std::move(items));
    tv::TMenuBar bar(tv::TRect(0, 0, 80, 1),
                     tv::NewMenu(tv::NewSubMenu("~F~ile", 0, tv::NewMenu(std::move(items)))));
    rf->Put(&bar, "Menu" + std::to_string(m));
    tv::TStatusLine line(
        tv::TRect(0, 24, 80, 25),
        tv::NewStatusDef(0, 0xFFFF, tv::NewStatusKey("~Alt+X~ Exit", tv::kbAltX, tv::cmQuit)));
    rf->Put(&line, "Status" + std::to_string(m));
  }
  // The limits are close to what the strings need. With a length byte each, 1000 texts "0" to
  // "999" take 3890 bytes, so 15 rounds take 58,350 of the 60,000.
  tv::TStrListMaker maker(60000, 1000);
  for (int i = 0; i < 15000; ++i) maker.Put(uint16_t(i), std::to_string(i % 1000));
  tv::TMemoryStream s;
  // Store writes only the record, so the type word that Put would write goes in front by hand.
  s.WriteWord(52);
  maker.Store(s);
  rf->PutBuffer(s.Bytes().data(), "Strings", s.Bytes().size());
  return rf;
}

// The file and tables are built once, outside the timed loop, so only generating the source is
// measured.
void Run(benchmark::State& state, const sourcegen::TSourcerRequest& request) {
  auto rf = LargeFile();
  constants::TConstantTables tables;
  // The table pointers start out null, so each kind is filled before the loop uses them.
  for (constants::TTableKind kind : constants::AllTableKinds)
    tables.Table(kind) = constants::MakeDefaultTable(kind);
  size_t bytes = 0;
  for (auto _ : state) {
    auto stream = std::make_unique<tv::TMemoryStream>();
    // The writer takes over the stream, so this pointer is good only while the writer lives,
    // within one iteration.
    tv::TMemoryStream* out = stream.get();
    sourcegen::TSourceWriter writer(std::move(stream));
    sourcegen::WriteSourcerOutput(writer, *rf, "BIG.RES", "BIG.PAS", request,
                                  sourcegen::TSourceTables::Of(tables));
    bytes = size_t(out->GetSize());
    benchmark::DoNotOptimize(bytes);
  }
  // This is the size of the last iteration's output, not a sum over all of them.
  state.counters["output_bytes"] = double(bytes);
}

void BM_Builder(benchmark::State& state) {
  Run(state, {sourcegen::TSourcerChoice::Builder});
}
BENCHMARK(BM_Builder)->Unit(benchmark::kMillisecond);

void BM_DialogUnit(benchmark::State& state) {
  Run(state, {sourcegen::TSourcerChoice::Dialogs,
              sourcegen::goInheritedMethods | sourcegen::goRegistrationRecord |
                  sourcegen::goRegistrationProcedure | sourcegen::goTransferRecord});
}
BENCHMARK(BM_DialogUnit)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

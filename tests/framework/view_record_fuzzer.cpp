// Fuzz target: a view read from any bytes with the framework's view, control
// and menu types is shown in a program on the headless screen, given keys and
// clicks and asked for its data, without reading out of bounds or hanging.
//
// Input: a two-byte length n, n bytes of the record, then pairs of bytes that
// each make one event.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <vector>

#include "tv/collection.hpp"
#include "tv/controls.hpp"
#include "tv/desktop.hpp"
#include "tv/headless_driver.hpp"
#include "tv/keys.hpp"
#include "tv/menu_view.hpp"
#include "tv/program.hpp"
#include "tv/validator.hpp"
#include "tv/view_registration.hpp"

namespace {

constexpr uint16_t kKeys[] = {tv::kbTab,
                              tv::kbShiftTab,
                              tv::kbEnter,
                              tv::kbEsc,
                              tv::kbLeft,
                              tv::kbRight,
                              tv::kbUp,
                              tv::kbDown,
                              tv::kbHome,
                              tv::kbEnd,
                              tv::kbPgUp,
                              tv::kbPgDn,
                              tv::kbDel,
                              tv::kbIns,
                              tv::kbBack,
                              tv::kbAltA,
                              tv::kbShiftIns,
                              tv::kbCtrlY,
                              tv::kbF10,
                              ' ',
                              'a',
                              '1',
                              '~',
                              '-'};

void AddEvent(tv::THeadlessDriver& driver, uint8_t a, uint8_t b) {
  const tv::TPoint where{int16_t(b % 40), int16_t(b / 40 % 12)};
  switch (a % 4) {
    case 0:
    case 1:
      driver.PushKey(kKeys[(a / 4u + b) % std::size(kKeys)]);
      break;
    case 2:
      driver.PushClick(where, (a & 0x10) ? tv::mbRightButton : tv::mbLeftButton);
      break;
    default:
      driver.PushWheel(where, uint8_t(1 + (a >> 2) % 2));
      break;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool registered = [] {
    tv::RegisterCollections();
    tv::RegisterValidators();
    tv::RegisterViews();
    tv::RegisterControls();
    tv::RegisterMenus();
    return true;
  }();
  (void)registered;
  if (size < 2) return 0;
  const size_t n = std::min<size_t>(data[0] | data[1] << 8, size - 2);
  tv::TMemoryStream s;
  s.Assign(std::vector<uint8_t>(data + 2, data + 2 + n));
  std::unique_ptr<tv::TView> view = s.GetAs<tv::TView>();
  if (view == nullptr) return 0;

  tv::TManualClock clock;
  tv::THeadlessDriver driver({40, 12}, &clock);
  // Modal loops that the events start end on Esc, mouse loops on a release.
  // Releases come seldom: over a menu one chooses an item, which may open
  // another menu.
  int waits = 0;
  driver.WhenEmpty = [&waits](tv::THeadlessDriver& d) {
    if (++waits % 8 == 0)
      d.PushMouseUp({0, 0});
    else
      d.PushKey(tv::kbEsc);
  };
  tv::TProgram program(driver, &clock);
  program.InitViews();
  tv::TView::SetCommands(tv::TCommandSet::All());
  tv::TView* shown = view.release();
  program.Desktop->Insert(shown);
  program.RunUntilIdle();
  for (size_t i = 2 + n; i + 1 < size && i < 2 + n + 64; i += 2) {
    AddEvent(driver, data[i], data[i + 1]);
    program.RunUntilIdle();
  }
  // Events may have closed the view (a window's close icon).
  if (program.Desktop->IndexOf(shown) != 0) {
    std::vector<uint8_t> rec(size_t(shown->DataSize()) + 1);
    shown->GetData(rec.data());
    program.Desktop->Redraw();
    program.FlushScreen();
  }
  return 0;
}

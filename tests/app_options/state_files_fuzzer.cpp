// Reads KORM.CFG, KORM.DSK and KORM.CLP from arbitrary bytes: no crash, no
// hang, no read out of bounds, and a file that fails leaves the options as
// they were. The first byte chooses the reader; the rest is the whole file.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "app/state/clipboard_file.hpp"
#include "app/state/config_file.hpp"
#include "app/state/desktop_file.hpp"
#include "streams/registration.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace korm::app;
  static const bool registered = (korm::streams::RegisterKormTypes(), true);
  (void)registered;
  if (size == 0) return 0;
  // The whole file, its signature included.
  tv::TMemoryStream s;
  s.Assign(std::vector<uint8_t>(data + 1, data + size));
  switch (data[0] % 3) {
    case 0: {
      TOptions options;
      TOptions before = options;
      if (!LoadConfig(s, options) && options.Palettes != before.Palettes) std::abort();
      break;
    }
    case 1: {
      std::unique_ptr<TRecentFiles> recent;
      std::vector<std::string> windows;
      LoadDesktop(s, recent, windows);
      break;
    }
    default: {
      std::unique_ptr<TClipboard> clipboard = LoadClipboard(s);
      if (clipboard != nullptr) {
        tv::TMemoryStream out;
        StoreClipboard(out, *clipboard);
      }
      break;
    }
  }
  return 0;
}

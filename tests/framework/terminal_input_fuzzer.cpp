// Fuzz target: the terminal byte parser takes any bytes, split anywhere and
// at any times, without reading out of bounds and with sane events.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "tv/terminal_input.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  tv::TTerminalInput in;
  in.SetLinuxConsole(data[0] & 1);
  in.SetBackspaceIsDel(data[0] & 2);
  if (data[0] & 4) in.AddKeyString("\x1b[[1", tv::TNamedKey::F12, tv::tmShift);
  int64_t now = 0;
  size_t i = 1;
  while (i < size) {
    // Each chunk: a length byte and a pause, then the bytes.
    size_t len = std::min<size_t>(data[i] % 16 + 1, size - i - 1);
    now += data[i] >> 4 << 2;
    ++i;
    in.Feed(std::string_view(reinterpret_cast<const char*>(data + i), len), now);
    i += len;
    tv::TEvent ev;
    while (in.Poll(ev, now)) {
      if (ev.What == 0) std::abort();
    }
  }
  tv::TEvent ev;
  while (in.Poll(ev, now + 1000)) {
  }
  return 0;
}

// Builds the records the check and dump tests feed kormres.
#pragma once

#include "../resfile/test_support.hpp"
#include "kormres_run.hpp"

namespace korm::test {

// The 22-byte view record.
inline TBytes& ViewRecord(TBytes& b, int16_t x, int16_t y, int16_t w, int16_t h, uint16_t state,
                          uint16_t options, uint16_t eventMask, uint16_t helpCtx = 0,
                          uint8_t growMode = 0, uint8_t dragMode = 0x20) {
  return b.Word(uint16_t(x))
      .Word(uint16_t(y))
      .Word(uint16_t(w))
      .Word(uint16_t(h))
      .Word(0)
      .Word(0)
      .Byte(growMode)
      .Byte(dragMode)
      .Word(helpCtx)
      .Word(state)
      .Word(options)
      .Word(eventMask);
}

// The default button "O~K~" at (3, 11), 10 x 2, help context 10006, cmOk,
// bfDefault: 33 bytes.
inline Bytes OkButton() {
  TBytes b;
  b.Word(12);
  ViewRecord(b, 3, 11, 10, 2, 0x0001, 0x0035, 0x0311, 10006);
  return b.Str("O~K~").Word(10).Byte(1).Byte(1).B;
}

}  // namespace korm::test

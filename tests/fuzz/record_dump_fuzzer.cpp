// Decodes arbitrary bytes as a stored record, as `kormres dump` does: no crash,
// no hang, no read out of bounds, whatever the bytes claim.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "tools/kormres/record_dump.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  korm::kormres::TRecordDump dump =
      korm::kormres::DumpRecord(std::vector<uint8_t>(data, data + size));
  (void)dump;
  return 0;
}

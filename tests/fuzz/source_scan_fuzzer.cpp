// Scans arbitrary text as Pascal source for constants of each table's prefix:
// no crash, no hang, no read out of bounds, and a table that stays usable.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "constants/constant_file.hpp"
#include "constants/source_scanner.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace korm::constants;
  if (size == 0) return 0;
  const char* prefixes[] = {"CM", "HC", "KB"};
  tv::TMemoryStream source;
  source.Write(data + 1, size - 1);
  source.Seek(0);
  TConstantTable scanned;
  ScanSource(source, scanned, prefixes[data[0] % 3]);
  for (const TConstant& c : scanned) (void)ValueToText(c.Value, &scanned, true, true);
  return 0;
}

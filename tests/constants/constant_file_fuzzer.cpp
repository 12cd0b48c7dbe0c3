// Feeds arbitrary bytes to the constant file reader and the source scanner:
// neither may crash, hang or read out of bounds, and both leave usable tables.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "constants/constant_file.hpp"
#include "constants/source_scanner.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace korm::constants;
  auto s = std::make_unique<tv::TMemoryStream>();
  s->Write(CtfHeader.data(), CtfHeader.size());
  s->Write(data, size);
  s->Seek(0);
  TConstantTables tables;
  ReadTables(std::move(s), tables);
  for (TTableKind kind : AllTableKinds) {
    const TConstantTable* table = tables.Table(kind).get();
    if (table == nullptr) std::abort();
    for (const TConstant& c : *table) (void)ValueToText(c.Value, table, true, true);
  }

  tv::TMemoryStream source;
  source.Write(data, size);
  source.Seek(0);
  TConstantTable scanned;
  ScanSource(source, scanned, "CM");
  return 0;
}

// Feeds arbitrary bytes, its header included, to the constant file reader:
// it may not crash, hang or read out of bounds, and leaves usable tables.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "constants/constant_file.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace korm::constants;
  // The whole file, its header included.
  auto s = std::make_unique<tv::TMemoryStream>();
  s->Write(data, size);
  s->Seek(0);
  TConstantTables tables;
  ReadTables(std::move(s), tables);
  for (TTableKind kind : AllTableKinds) {
    const TConstantTable* table = tables.Table(kind).get();
    if (table == nullptr) std::abort();
    for (const TConstant& c : *table) (void)ValueToText(c.Value, table, true, true);
  }

  return 0;
}

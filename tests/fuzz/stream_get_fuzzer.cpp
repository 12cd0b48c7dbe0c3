// Reads tagged objects from arbitrary bytes with the framework's registered
// types: no crash, no hang, no read out of bounds, whatever the bytes claim.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "registered_types.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  korm::fuzz::RegisterFrameworkTypes();
  tv::TMemoryStream s;
  s.Assign(std::vector<uint8_t>(data, data + size));
  tv::TMemoryStream scratch;
  // Several objects in a row, as a record with nested objects reads them.
  for (int i = 0; i < 8 && s.Status == tv::stOk && s.GetPos() < s.GetSize(); ++i) {
    std::unique_ptr<tv::TObject> obj = s.Get();
    if (obj) korm::fuzz::Exercise(obj.get(), scratch);
  }
  return 0;
}

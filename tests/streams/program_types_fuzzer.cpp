// Reads tagged objects from arbitrary bytes with every type of the start-up
// registration in force (the program's own classes included, as KORM.CLP and
// KORM.DSK bring them in): no crash, no hang, no read out of bounds.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "streams/registration.hpp"
#include "tv/stream.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool registered = [] {
    korm::streams::RegisterKormTypes();
    return true;
  }();
  (void)registered;
  tv::TMemoryStream s;
  s.Assign(std::vector<uint8_t>(data, data + size));
  tv::TMemoryStream scratch;
  for (int i = 0; i < 8 && s.Status == tv::stOk && s.GetPos() < s.GetSize(); ++i) {
    std::unique_ptr<tv::TObject> obj = s.Get();
    scratch.Seek(0);
    scratch.Put(obj.get());
    scratch.Reset();
  }
  return 0;
}

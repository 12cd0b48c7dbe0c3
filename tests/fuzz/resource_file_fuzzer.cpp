// Opens arbitrary bytes as a resource file, lists it, reads every entry and
// writes a copy: nothing may crash or hang, and a copy of a container that
// opened must open again with the same keys.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "registered_types.hpp"
#include "resfile/resource_file.hpp"
#include "resfile/type_names.hpp"

using namespace korm::resfile;

namespace {

void CheckCopy(TResourceFile& rf, bool pack) {
  tv::TMemoryStream target;
  rf.WriteCopyTo(target, pack);
  if (rf.Stream().Status != tv::stOk || target.Status != tv::stOk) return;
  auto copy = std::make_unique<tv::TMemoryStream>();
  copy->Assign(target.Bytes());
  auto again = TResourceFile::Init(std::move(copy));
  if (!again || again->Count() != rf.Count()) std::abort();
  for (int i = 0; i < rf.Count(); ++i)
    if (again->KeyAt(i) != rf.KeyAt(i)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  korm::fuzz::RegisterFrameworkTypes();
  auto s = std::make_unique<tv::TMemoryStream>();
  s->Assign(std::vector<uint8_t>(data, data + size));
  auto rf = TResourceFile::Init(std::move(s));
  if (!rf) return 0;

  tv::TMemoryStream scratch;
  bool allInside = true;
  for (int i = 0; i < rf->Count(); ++i) {
    TResourceItem& e = *rf->At(i);
    if (auto type = rf->StoredType(e)) (void)ResourceTypeName(*type);
    allInside = allInside && rf->EntryInStream(e);
    (void)rf->StoredBytes(e);
    std::unique_ptr<tv::TObject> obj = rf->Get(e.Key);
    if (obj && rf->Stream().Status == tv::stOk) korm::fuzz::Exercise(obj.get(), scratch);
    rf->Stream().Reset();
  }
  CheckCopy(*rf, false);
  if (allInside) CheckCopy(*rf, true);
  return 0;
}

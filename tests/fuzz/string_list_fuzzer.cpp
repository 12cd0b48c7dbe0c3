// Reads arbitrary bytes as a string list record (what follows ObjType 52),
// looks up keys, and reads and writes it back as `kormres check` does. Time
// and memory stay in proportion to the bytes, whatever the index claims.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "tools/kormres/command.hpp"
#include "tools/kormres/record_check.hpp"
#include "tv/string_list.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool registered = (korm::kormres::RegisterReadingTypes(), true);
  (void)registered;
  tv::TMemoryStream s;
  s.Assign(std::vector<uint8_t>(data, data + size));
  tv::TStringList list(s);
  s.Reset();
  for (const tv::TStrIndexRec& r : list.IndexRecords())
    (void)list.Get(uint16_t(r.Key + r.Count - 1));
  size_t visited = 0;
  list.ForEachString([&visited](uint16_t, const std::string&) { return ++visited < 70000; });
  if (visited > 65536) std::abort();  // a key is visited once at most

  std::vector<uint8_t> stored = {52, 0};
  stored.insert(stored.end(), data, data + size);
  bool readable = false;
  (void)korm::kormres::CheckStoredObject(stored, readable, false);
  return 0;
}

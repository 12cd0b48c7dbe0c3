// Feeds arbitrary bytes to the help file reader and lays out every topic.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "tv/help_file.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto s = std::make_unique<tv::TMemoryStream>();
  s->Assign(std::vector<uint8_t>(data, data + size));
  tv::THelpFile f(std::move(s));
  for (uint16_t c : f.Contexts()) f.GetTopic(c)->Layout(40);
  return 0;
}

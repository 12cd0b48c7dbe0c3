// Feeds arbitrary text to the set constructor reader and the formatter; a set
// that reads back must write out as a constructor that reads back the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "sourcegen/literals.hpp"
#include "sourcegen/source_writer.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace korm::sourcegen;
  std::string_view text(reinterpret_cast<const char*>(data), size);
  tv::TCharSet set;
  if (ParseSetLiteral(text, set)) {
    tv::TCharSet again;
    if (!ParseSetLiteral(SetLiteral(set), again) || again != set) std::abort();
  }
  if (FormatStr(text, {1, "two", 3}).size() > MaxFormatted) std::abort();
  (void)QuoteBody(text);
  return 0;
}

// Checks arbitrary bytes as a stored object the way `kormres check` does:
// read with every class of a user's file in force (and with the dialog
// designer's), stored again, compared.
// Nothing may crash, hang or read out of bounds, whatever the bytes claim.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "tools/kormres/command.hpp"
#include "tools/kormres/record_check.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool registered = (korm::kormres::RegisterReadingTypes(), true);
  (void)registered;
  const std::vector<uint8_t> stored(data, data + size);
  bool readable = false;
  (void)korm::kormres::CheckStoredObject(stored, readable, false);
  // As check --design does it: dialogs with the dialog designer's classes.
  (void)korm::kormres::CheckStoredObject(stored, readable, true);
  return 0;
}

// A picture validator made from arbitrary text checks arbitrary input: the
// syntax check, the input checks with and without automatic fill, and the
// record stored and read back, without crash, hang or read out of bounds.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "tv/validator.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  // The first byte: where the picture ends and whether to fill in.
  const size_t split = std::min<size_t>(data[0] >> 1, size - 1);
  const std::string picture(reinterpret_cast<const char*>(data + 1), split);
  const std::string input(reinterpret_cast<const char*>(data + 1 + split), size - 1 - split);
  tv::TPXPictureValidator v(picture, data[0] & 1);
  std::string text = input;
  (void)v.IsValidInput(text, false);
  if (text.size() > 255 + input.size() + picture.size()) std::abort();
  text = input;
  (void)v.IsValidInput(text, true);
  (void)v.IsValid(input);
  tv::TMemoryStream s;
  v.Store(s);
  s.Seek(0);
  tv::TPXPictureValidator back(s);
  (void)back.IsValid(input);
  return 0;
}

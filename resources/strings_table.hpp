// The texts of the program's message list ("Strings").
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace korm::resources {

struct TNumberedText {
  uint16_t Number;
  const char* Text;
};

// Hints of the help contexts 10000..10317, the messages 16384..16431 and the
// hints of the standard contexts 65281..65318. A text starting with character 3
// is centred by the message box.
const std::vector<TNumberedText>& MessageTexts();

}  // namespace korm::resources

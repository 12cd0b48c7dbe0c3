// The names of the resources a Sourcer output holds: the identifiers made
// from their keys, in alphabetical order, each once.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace korm::sourcegen {

class TSourceNames {
 public:
  // Adds the key's identifier unless it is present already.
  void Add(std::string_view key);
  // Letters compared without regard to case, as Pascal compares identifiers;
  // names that differ only in case in the order of their characters.
  const std::vector<std::string>& Sorted() const { return Names; }

 private:
  std::vector<std::string> Names;
};

}  // namespace korm::sourcegen

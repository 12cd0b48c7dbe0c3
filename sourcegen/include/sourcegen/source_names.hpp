// The names of the resources a Sourcer output holds: the identifiers made
// from their keys, in alphabetical order, each once.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "resfile/resource_file.hpp"

namespace korm::sourcegen {

// The identifier of each resource of a file in the Sourcer's outputs: its key
// made a Pascal identifier (PascalName), with "_2", "_3" ... added where that
// is the identifier of an earlier key of the index without regard to case, as
// Pascal compares identifiers. Keys such as "About" and "ABOUT", or "A-B" and
// "A_B", so get functions and types of their own instead of declaring one
// twice.
class TSourceIdentifiers {
 public:
  explicit TSourceIdentifiers(const resfile::TResourceFile& rf);
  // The identifier of key; PascalName(key) for a key the file does not hold.
  std::string Of(std::string_view key) const;

 private:
  std::map<std::string, std::string, std::less<>> Names;
};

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
